/*
 * Registers one factory per view id in the shell's view table, each building one of four
 * stock-operation dialogs on the given document, host and parent widget.
 */
#include "app/stockops/StockOpsModule.h"

#include "app/shell/ShellModules.h"
#include "app/stockops/CGKForm.h"
#include "app/stockops/CProductionDlg.h"
#include "app/stockops/CRevisionDlg.h"
#include "app/stockops/CTransfersDlg.h"

void AddStockOpsModule(ShellModules& modules) {
    // Assigning by id replaces any factory already registered under the same view id.
    modules.views[CProductionDlg::ViewIdProduction] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                         QWidget* parent) {
        // The cast makes every lambda return CModuleView* instead of its own dialog's pointer
        // type, so all four share one signature.
        return static_cast<CModuleView*>(new CProductionDlg(doc, host, parent));
    };
    modules.views[CRevisionDlg::ViewIdStockCounts] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                        QWidget* parent) {
        return static_cast<CModuleView*>(new CRevisionDlg(doc, host, parent));
    };
    modules.views[CGKForm::ViewIdWarrantyCards] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CGKForm(doc, host, parent));
    };
    modules.views[CTransfersDlg::ViewIdTransfers] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                       QWidget* parent) {
        return static_cast<CModuleView*>(new CTransfersDlg(doc, host, parent));
    };
}
