#pragma once

#include <QList>

class CBrinvastelDoc;
class QWidget;

// The cash register's commands on the debts of the chosen operations, apart from the view that
// offers them: the debt summary of an operation's partner, and the quick payments that settle the
// operations. Payments are dated today and stored under the save locks in one transaction.
namespace CashDebtCommands {

// The debt summary of the operation's partner; an operation that cannot be loaded is told.
void ShowOperationPartnerDebts(CBrinvastelDoc& doc, QWidget* parent, int recId);
// The summary limited to the chosen operations, which must all be of one partner.
void ShowSelectedOperationsDebts(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds);
// Pays what is left on each chosen operation as it stands when the payments are stored (a payment
// stored meanwhile is counted). Answers the operations that were paid (empty when nothing was
// stored).
QList<int> SettleInFull(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds);
// Asks for a sum and spreads it over the chosen operations, oldest due date first, as their
// remainders stand inside the save's transaction; a sum above what is left to pay is refused.
// Answers the operations that were paid.
QList<int> SettleByDistributing(CBrinvastelDoc& doc, QWidget* parent, const QList<int>& recIds);
// The payment dialog for the operation, opened with what is left to pay; true once the payment is
// stored. Refused when what is left to pay changed meanwhile.
bool EnterPayment(CBrinvastelDoc& doc, QWidget* parent, int recId);

} // namespace CashDebtCommands
