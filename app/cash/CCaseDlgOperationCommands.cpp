// The cash register view's commands on operations: new, change and delete. The work is
// CashOperationCommands'; the view shows the outcome in its list.
#include "app/cash/CCaseDlg.h"

#include "app/cash/CashOperationCommands.h"

void CCaseDlg::OnNewOperation() {
    const int number = CashOperationCommands::NewOperation(m_doc, this, Mode());
    if (number > 0)
        ShowOperation(number);
}

void CCaseDlg::OnEditOperation() {
    if (Mode() != ModeOperations || SelectedRowCount() != 1)
        return;
    const int number = SelectedOperationId();
    if (number > 0 && CashOperationCommands::EditOperation(m_doc, this, number) == 1)
        ShowOperation(number);
}

void CCaseDlg::OnDeleteOperation() {
    if (Mode() != ModeOperations || SelectedRowCount() != 1)
        return;
    const int number = SelectedOperationId();
    if (number > 0 && CashOperationCommands::DeleteOperation(m_doc, this, number) == 1)
        RemoveOperation(number);
}
