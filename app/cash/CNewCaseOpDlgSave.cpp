// The cash operation dialog's OK: its checks, the statements that store the operation and the two
// save locks they run under.
#include "app/cash/CNewCaseOpDlg.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/FocusAndSelect.h"
#include "app/shell/widgets/StorableTextCheck.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

// Runs the checks in this order and stops at the first one that fails, leaving the operator at the
// field concerned. A missing partner opens the partner picker but still returns false, so OK has
// to be pressed again. A zero amount, and an operation with no payments, each need a Yes to pass.
// The description and ground texts are checked last.
bool CNewCaseOpDlg::CheckOperation() {
    if (m_operation.description.isEmpty()) {
        ShowBalloonAtWindow(u"Въведете описание"_s,
                            u"Моля, въведете кратко текстово описание на операцията."_s, m_descriptionEdit);
        FocusAndSelectAll(m_descriptionEdit);
        return false;
    }
    if (m_operation.partner_id == 0) {
        OnChoosePartner();
        return false;
    }
    if (!CheckStorableNumbers({{m_totalDueEdit, m_operation.amount, 2}}))
        return false;
    if (m_operation.amount == 0.0 &&
        ShowMessageBox(u"Размерът на задължението е 0 лв. Сигурни ли сте?"_s, mb::YesNo | mb::IconWarning,
                       u"Внимание"_s) != mb::IdYes) {
        FocusAndSelectAll(m_totalDueEdit);
        return false;
    }
    if (m_payments.isEmpty() && ShowMessageBox(u"Не е въведено нито едно плащане. Сигурни ли сте?"_s,
                                               mb::YesNo | mb::IconWarning, u"Потвърдете"_s) != mb::IdYes)
        return false;
    return CheckStorableTexts(
        {{m_descriptionEdit, m_operation.description}, {m_groundEdit, m_operation.osnovanie}});
}

// TakeValues comes first because every check reads m_operation.
void CNewCaseOpDlg::OnOK() {
    TakeValues();
    if (!CheckOperation())
        return;
    // A new operation gets the active store before its statements are built, so the stored row
    // carries that store.
    if (IsNewOperation() == 1)
        m_operation.store_id = m_doc->GetActiveStore().id;
    const std::optional<CashOperationStore::Statements> statements =
        IsNewOperation() == 1 ? CashOperationStore::NewOperation(m_operation, m_payments)
                              : CashOperationStore::ChangedOperation(m_loadedOperation, m_loadedPayments,
                                                                     m_operation, m_payments);
    if (!statements)
        return; // reported
    // Escape waits while the locks are awaited: the wait box has its own Cancel.
    m_cancelLock = 1;
    const int locked = AcquireSaveLocks();
    m_cancelLock = 0;
    if (locked == 0)
        return; // the operator was told; the operation stays on screen
    // The statements are kept only once the locks are held. OnOK leaves the locks held after
    // accept; ReleaseSaveLocks is the call that frees them.
    m_statements = *statements;
    accept();
}

// Escape or closing the window is ignored while m_cancelLock is set, that is, while the wait for
// the save locks runs.
void CNewCaseOpDlg::reject() {
    if (m_cancelLock == 0)
        QDialog::reject();
}

int CNewCaseOpDlg::AcquireSaveLocks() {
    return m_locks.AcquireWithWaitBox(this) ? 1 : 0;
}

// Returns whatever m_locks.Release answers.
int CNewCaseOpDlg::ReleaseSaveLocks() {
    return m_locks.Release();
}
