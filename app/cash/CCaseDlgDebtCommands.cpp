// The cash register view's commands on debts: the partner's debt summary, settling the selected
// operations and a quick payment. The work is CashDebtCommands'; the view picks the operations
// and shows them afresh once their payments are stored.
#include "app/cash/CCaseDlg.h"

#include "app/cash/CashDebtCommands.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

// Payments are stored only while no load of the list runs, so that the rows they refresh are
// there; the operator is told to try again.
bool RefuseWhileBusy(const CCaseDlg& view) {
    if (!view.IsBusy())
        return false;
    ShowMessageBox(u"Програмата е заета с изчисления. Моля, опитайте отново след малко..."_s,
                   mb::Ok | mb::IconWarning);
    return true;
}

// The rows of the operations that were paid show their new sums (on the payments tab the list is
// loaded again once).
void ShowPaidOperations(CCaseDlg& view, const QList<int>& recIds) {
    if (recIds.isEmpty())
        return;
    if (view.Mode() == CCaseDlg::ModePayments) {
        view.ShowOperation(recIds.last());
        return;
    }
    for (const int recId : recIds)
        view.ShowOperation(recId);
}

} // namespace

void CCaseDlg::OnDebtSummary() {
    if (SelectedRowCount() != 1)
        return;
    CashDebtCommands::ShowOperationPartnerDebts(m_doc, this, SelectedOperationId());
}

void CCaseDlg::OnPartnerDebts() {
    if (Mode() != ModeOperations || SelectedRowCount() < 1)
        return;
    CashDebtCommands::ShowSelectedOperationsDebts(m_doc, this, SelectedOperationIds());
}

void CCaseDlg::OnQuickSettle() {
    if (SelectedRowCount() < 1 || RefuseWhileBusy(*this))
        return;
    ShowPaidOperations(*this, CashDebtCommands::SettleInFull(m_doc, this, SelectedOperationIds()));
}

void CCaseDlg::OnSettleByDistributing() {
    if (SelectedRowCount() < 1 || RefuseWhileBusy(*this))
        return;
    ShowPaidOperations(*this, CashDebtCommands::SettleByDistributing(m_doc, this, SelectedOperationIds()));
}

void CCaseDlg::OnQuickPayment() {
    if (SelectedRowCount() != 1 || RefuseWhileBusy(*this))
        return;
    const int recId = SelectedOperationId();
    if (CashDebtCommands::EnterPayment(m_doc, this, recId))
        ShowPaidOperations(*this, {recId});
}
