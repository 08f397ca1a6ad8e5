#include "app/cash/CashModule.h"

#include "app/cash/CCaseDlg.h"
#include "app/cash/CQuickContragentDebtReportDlg.h"
#include "app/shell/PartnerDebtsHook.h"
#include "app/shell/ShellModules.h"

void AddCashModule(ShellModules& modules) {
    modules.views[CCaseDlg::ViewIdCash] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CCaseDlg(doc, host, parent));
    };
    // The partners register and picker open a partner's debts through the shell.
    PartnerDebtsHook::Install([](CBrinvastelDoc& doc, int partnerId, QWidget* parent) {
        ShowPartnerDebts(doc, partnerId, QString(), parent);
    });
}
