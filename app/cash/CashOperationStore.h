#pragma once

#include "app/data/StatementTransaction.h"

#include <QDateTime>
#include <QList>
#include <optional>

class CBrinvastelDoc;
class CDBCaseRecordEntry;
class QWidget;
struct st_cash_operation;

// The statements that write the cash register's operations (`cash_register`) and their payments
// (`cash_register_cmp`), and the one transaction they run in. Each builder answers the statements
// of one change, to be run whole; a text or a number the database cannot store refuses the change
// (reported) before anything is run. Dates are stored as "YYYY-MM-DD", amounts with 2 decimals.
namespace CashOperationStore {

using Statements = QList<CountedStatement>;

// A new operation from its type, ground, both dates, description, partner, amount, payment method,
// store and based-on document, with its payments, which take the number the operation is given.
// Refused at run time, with nothing stored, when its store, partner or based-on document no
// longer exists.
std::optional<Statements> NewOperation(const st_cash_operation& operation,
                                       const QList<CDBCaseRecordEntry>& payments);
// The same fields of the stored operation `operation.rec_id` changed (its based-on document,
// invoice and store stay) and its payments replaced by these. Refused at run time, with nothing
// changed, when the operation, its partner or its based-on document no longer exists.
std::optional<Statements> ChangedOperation(const st_cash_operation& operation,
                                           const QList<CDBCaseRecordEntry>& payments);
// The operation with its payments removed.
Statements DeletedOperation(int operationId);
// One more payment of a stored operation; refused at run time when the operation no longer exists.
std::optional<Statements> AddedPayment(int operationId, const QDateTime& date, double amount);
// A stored payment (its `cash_register_cmp` id) with a new date and amount; refused at run time
// when the payment no longer exists.
std::optional<Statements> ChangedPayment(int paymentId, const QDateTime& date, double amount);
// A stored payment removed.
Statements RemovedPayment(int paymentId);

// Runs the statements as one transaction on the document's connection (a failure is reported and
// undoes them all); true after the commit.
bool Run(CBrinvastelDoc& doc, const Statements& statements);
// Takes both cash save locks (a wait box over `owner` while another save holds one), runs the
// statements as one transaction and lets the locks go; true after the commit.
bool RunUnderSaveLocks(CBrinvastelDoc& doc, QWidget* owner, const Statements& statements);

} // namespace CashOperationStore
