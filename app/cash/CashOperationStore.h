#pragma once

#include "app/data/StatementTransaction.h"

#include <QDateTime>
#include <QList>
#include <functional>
#include <optional>

class CBrinvastelDoc;
class CDBCaseRecordEntry;
class QWidget;
struct st_cash_operation;

// The statements that write the cash register's operations (`cash_register`) and their payments
// (`cash_register_cmp`), and the one transaction they run in. Each builder answers the statements
// of one change, to be run whole; a text or a number the database cannot store refuses the change
// (reported) before anything is run. Dates are stored as "YYYY-MM-DD", amounts with 2 decimals.
// Operations and payments take ids never given before (KeptLastId), so a window that holds one
// never writes over a newcomer.
namespace CashOperationStore {

using Statements = QList<CountedStatement>;

// A new operation from its type, ground, both dates, description, partner, amount, payment method,
// store and based-on document, with its payments, which take the number the operation is given.
// Refused at run time, with nothing stored, when its store, partner or based-on document no
// longer exists.
std::optional<Statements> NewOperation(const st_cash_operation& operation,
                                       const QList<CDBCaseRecordEntry>& payments);
// What the operator changed of a stored operation: `loaded` and `loadedPayments` as its dialog read
// them, `changed` and `payments` as he leaves them (a payment keeps its stored id; one of an id the
// dialog did not load is new). Only the fields and payments he changed are written, so what was
// stored meanwhile in the others stays. Refused at run time, with nothing changed, when the
// operation is gone (or its number names another operation), its partner or based-on document is
// gone, a field he changed was changed meanwhile, or a payment he changed or removed was changed or
// removed meanwhile.
std::optional<Statements> ChangedOperation(const st_cash_operation& loaded,
                                           const QList<CDBCaseRecordEntry>& loadedPayments,
                                           const st_cash_operation& changed,
                                           const QList<CDBCaseRecordEntry>& payments);
// The operation with its payments removed.
Statements DeletedOperation(int operationId);
// One more payment of a stored operation; refused at run time when the operation no longer exists
// or, with `shownRemainder` given, when what is left to pay on it is no longer what the payment's
// dialog showed (a payment or the amount changed meanwhile).
std::optional<Statements> AddedPayment(int operationId, const QDateTime& date, double amount,
                                       std::optional<double> shownRemainder = std::nullopt);
// A payment of what is left to pay on the operation as it stands when the statements run (none when
// nothing is left); refused at run time when the operation no longer exists.
Statements SettledRemainder(int operationId, const QDateTime& date);
// A stored payment of the operation, `loaded` as a window read it, given a new date and amount:
// only what changed is written. Refused at run time when the payment is gone, or when a field
// changed here was changed meanwhile. Empty when nothing changed.
std::optional<Statements> ChangedPayment(int operationId, const CDBCaseRecordEntry& loaded,
                                         const QDateTime& date, double amount);
// A stored payment removed; refused at run time when it is gone or was changed meanwhile.
Statements RemovedPayment(int operationId, const CDBCaseRecordEntry& loaded);

// Runs the statements as one transaction on the document's connection (a failure is reported and
// undoes them all); true after the commit.
bool Run(CBrinvastelDoc& doc, const Statements& statements);
// Takes both cash save locks (a wait box over `owner` while another save holds one), runs the
// statements as one transaction and lets the locks go; true after the commit.
bool RunUnderSaveLocks(CBrinvastelDoc& doc, QWidget* owner, const Statements& statements);
// The same for statements that derive from stored figures: `collect` runs once the transaction has
// begun, so what it reads is what the statements change. It answers false when there is nothing to
// store (what to tell the operator goes into *refusal, shown once the transaction has ended, or
// the failure was reported); true after the commit.
bool RunCollectedUnderSaveLocks(CBrinvastelDoc& doc, QWidget* owner,
                                const std::function<bool(Statements*, QString* refusal)>& collect);

} // namespace CashOperationStore
