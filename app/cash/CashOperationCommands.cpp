/*
 * Runs the operator's new, edit and delete commands on one cash operation. New and edit open
 * CNewCaseOpDlg; when it returns OK, it holds the save locks and the statements it collected.
 * StoreCollected then runs those statements, reads the stored number and releases the locks on
 * both outcomes. Delete has no dialog and runs its statements under save locks it takes through
 * CashOperationStore.
 */
#include "app/cash/CashOperationCommands.h"

#include "app/cash/CNewCaseOpDlg.h"
#include "app/cash/CashOperationStore.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_cash_operation.h"
#include "app/resources/ProgramStrings.h"
#include "helperfunc/TextConversion.h"
#include "platform/MessageBox.h"

namespace CashOperationCommands {

namespace {

// Runs the dialog's statements while it holds the save locks, then lets the locks go. Answers the
// stored operation's number, 0 when nothing was stored (the failure was reported).
int StoreCollected(CBrinvastelDoc& doc, CNewCaseOpDlg& dialog) {
    int number = 0;
    // On failure the collected statements are cleared from the dialog.
    if (CashOperationStore::Run(doc, dialog.GetStatements())) {
        // Read while the locks still keep every other writer out.
        number = dialog.IsNewOperation() == 1 ? doc.GetLastCashOperationID() : dialog.GetOperation().rec_id;
    } else {
        dialog.ClearStatements();
    }
    // Released only after the number has been read, since that read relies on the locks keeping
    // other writers out.
    dialog.ReleaseSaveLocks();
    return number;
}

} // namespace

int NewOperation(CBrinvastelDoc& doc, QWidget* parent, int viewMode) {
    // The checks run in this order: active store (an id of -1 means none), then right, then view
    // mode.
    if (doc.GetActiveStore().id == -1) {
        ShowMessageBox(LoadMyString(ProgramString::NeedsActiveStore), mb::Ok | mb::IconInformation);
        return 0;
    }
    if (RefuseWithoutRight(doc, UserRight::CreateCashOperations))
        return 0;
    if (viewMode == 1) {
        ShowMessageBox(LoadMyString(ProgramString::SwitchToOperationsMode), mb::Ok | mb::IconError);
        return 0;
    }
    CNewCaseOpDlg dialog(&doc, parent);
    if (dialog.DoModal() != mb::IdOk)
        return 0;
    return StoreCollected(doc, dialog);
}

int EditOperation(CBrinvastelDoc& doc, QWidget* parent, int operationId) {
    if (RefuseWithoutRight(doc, UserRight::EditCashOperations))
        return 0;
    st_cash_operation operation;
    QList<CDBCaseRecordEntry> payments;
    const int loaded = doc.LoadCashOperation(&operation, operationId, &payments);
    // Only a result of 0 stops the edit; any other result opens the dialog with what was loaded.
    if (loaded == 0) {
        ShowMessageBox(LoadMyString(ProgramString::OperationNotPossibleNow), mb::Ok | mb::IconError);
        return 0;
    }
    CNewCaseOpDlg dialog(&doc, parent);
    dialog.SetOperation(operation, payments, doc.GetPartnerName(operation.partner_id));
    if (dialog.DoModal() != mb::IdOk)
        return 0;
    // Edit answers 1 or 0, not the operation's number.
    return StoreCollected(doc, dialog) != 0 ? 1 : 0;
}

int DeleteOperation(CBrinvastelDoc& doc, QWidget* parent, int operationId) {
    if (RefuseWithoutRight(doc, UserRight::DeleteCashOperations))
        return 0;
    // The question comes before the locks are taken, so no lock is held while the operator
    // decides.
    if (ShowMessageBox(LoadMyString(ProgramString::DeleteThisRecord), mb::YesNo | mb::IconWarning) !=
        mb::IdYes)
        return 0;
    return CashOperationStore::RunUnderSaveLocks(doc, parent,
                                                 CashOperationStore::DeletedOperation(operationId))
               ? 1
               : 0;
}

} // namespace CashOperationCommands
