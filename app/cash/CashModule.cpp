#include "app/cash/CashModule.h"

#include "app/cash/CCaseDlg.h"
#include "app/shell/ShellModules.h"

void AddCashModule(ShellModules& modules) {
    modules.views[CCaseDlg::ViewIdCash] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CCaseDlg(doc, host, parent));
    };
}
