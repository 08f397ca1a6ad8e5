/*
 * Registers a factory under the sales view id that builds a CSellDlg for the shell.
 */
#include "app/sales/SalesModule.h"

#include "app/sales/CSellDlg.h"
#include "app/shell/ShellModules.h"

void AddSalesModule(ShellModules& modules) {
    modules.views[CSellDlg::ViewIdSales] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CSellDlg(doc, host, parent));
    };
}
