#include "app/cash/CashOperationStore.h"

#include "app/cash/CashSaveLocks.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredRecord.h"
#include "app/data/RequiredStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_cash_operation.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace CashOperationStore {

namespace {

QByteArray SqlDate(const QDateTime& date) {
    return GetDateAsSQLString(date).toLatin1();
}

// An amount as its NUMERIC(13, 2) column holds it.
double Amount(StorableValues& values, double amount) {
    values.Column(2, {amount});
    return RoundNumber(amount, 2);
}

// A statement that may change any number of rows.
CountedStatement AnyRows(const QByteArray& sql) {
    return CountedStatement::Any(FromAnsi(sql));
}

// A statement that must change exactly the record's one row, else the change is undone with the
// record's refusal.
CountedStatement OneRow(const QByteArray& sql, RewrittenRecord::Kind kind) {
    return RewrittenRecord::Header(kind, FromAnsi(sql));
}

// The insertion of a payment of the operation the condition picks: one row when it exists, none
// otherwise, so that no payment is ever stored without its operation.
QByteArray PaymentInsert(StorableValues& values, const QByteArray& operationCondition,
                         const CDBCaseRecordEntry& payment) {
    const QByteArray date = SqlDate(payment.GetPayDate());
    return SqlGateway::Format("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) SELECT rec_id, '%q', "
                              "%.2f FROM cash_register WHERE %s;",
                              date.constData(), Amount(values, payment.GetAmount()),
                              operationCondition.constData());
}

QByteArray OperationNumbered(int operationId) {
    return SqlGateway::Format("rec_id = '%d'", operationId);
}

// The header columns an operation's dialog sets.
struct HeaderValues {
    QByteArray ground;
    QByteArray docDate;
    QByteArray dueDate;
    QByteArray description;
    double amount = 0.0;
};

HeaderValues Header(StorableValues& values, const st_cash_operation& operation) {
    return {values.Ansi(operation.osnovanie), SqlDate(operation.doc_dt), SqlDate(operation.pay_to_dt),
            values.Ansi(operation.description), Amount(values, operation.amount)};
}

} // namespace

std::optional<Statements> NewOperation(const st_cash_operation& operation,
                                       const QList<CDBCaseRecordEntry>& payments) {
    StorableValues values;
    const HeaderValues header = Header(values, operation);
    Statements statements;
    // The operation's store, partner and based-on document must still be there when the statements
    // run.
    RequiredStore::AppendStillExist({operation.store_id}, &statements);
    RequiredPartner::AppendStillExist(operation.partner_id, &statements);
    RequiredCashSource::AppendStillExists(operation.based_on_doc_type, operation.based_on_doc_id,
                                          &statements);
    statements.append(AnyRows(SqlGateway::Format(
        "INSERT INTO cash_register (op_type, osnovanie, doc_dt, pay_to_dt, description, partner_id, amount, "
        "based_on_doc_id, invoice_id, bank_payment, store_id) VALUES ('%d', '%q', '%q', '%q', '%q', '%d', "
        "%.2f, '%lld', '%lld', '%d', '%d');",
        operation.op_type, header.ground.constData(), header.docDate.constData(), header.dueDate.constData(),
        header.description.constData(), operation.partner_id, header.amount, operation.based_on_doc_id,
        operation.invoice_id, operation.bank_payment, operation.store_id)));
    // The operation just inserted has the largest number: the row number is given as one more than
    // the largest, and the cash save locks keep every other writer of the table out meanwhile.
    for (const CDBCaseRecordEntry& payment : payments)
        statements.append(
            AnyRows(PaymentInsert(values, "rec_id = (SELECT MAX(rec_id) FROM cash_register)", payment)));
    if (!values.Check())
        return std::nullopt;
    return statements;
}

std::optional<Statements> ChangedOperation(const st_cash_operation& operation,
                                           const QList<CDBCaseRecordEntry>& payments) {
    StorableValues values;
    const HeaderValues header = Header(values, operation);
    Statements statements;
    // The partner and the based-on document the changed operation names must still be there when
    // the statements run.
    RequiredPartner::AppendStillExist(operation.partner_id, &statements);
    RequiredCashSource::AppendStillExists(operation.based_on_doc_type, operation.based_on_doc_id,
                                          &statements);
    statements.append(OneRow(
        SqlGateway::Format("UPDATE cash_register SET op_type = '%d', osnovanie = '%q', doc_dt = '%q', "
                           "pay_to_dt = '%q', description = '%q', partner_id = '%d', amount = %.2f, "
                           "bank_payment = '%d' WHERE rec_id = '%d';",
                           operation.op_type, header.ground.constData(), header.docDate.constData(),
                           header.dueDate.constData(), header.description.constData(), operation.partner_id,
                           header.amount, operation.bank_payment, operation.rec_id),
        RewrittenRecord::Kind::CashOperation));
    statements.append(
        AnyRows(SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id = '%d';", operation.rec_id)));
    for (const CDBCaseRecordEntry& payment : payments)
        statements.append(AnyRows(PaymentInsert(values, OperationNumbered(operation.rec_id), payment)));
    if (!values.Check())
        return std::nullopt;
    return statements;
}

Statements DeletedOperation(int operationId) {
    return {AnyRows(SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id = '%d';", operationId)),
            AnyRows(SqlGateway::Format("DELETE FROM cash_register WHERE rec_id = '%d';", operationId))};
}

std::optional<Statements> AddedPayment(int operationId, const QDateTime& date, double amount) {
    StorableValues values;
    const QByteArray sql =
        PaymentInsert(values, OperationNumbered(operationId), CDBCaseRecordEntry(0, date, amount));
    if (!values.Check())
        return std::nullopt;
    return Statements{OneRow(sql, RewrittenRecord::Kind::CashOperation)};
}

std::optional<Statements> ChangedPayment(int paymentId, const QDateTime& date, double amount) {
    StorableValues values;
    const QByteArray day = SqlDate(date);
    const QByteArray sql =
        SqlGateway::Format("UPDATE cash_register_cmp SET pay_dt = '%q', amount = %.2f WHERE "
                           "id = '%d';",
                           day.constData(), Amount(values, amount), paymentId);
    if (!values.Check())
        return std::nullopt;
    return Statements{OneRow(sql, RewrittenRecord::Kind::Payment)};
}

Statements RemovedPayment(int paymentId) {
    return {AnyRows(SqlGateway::Format("DELETE FROM cash_register_cmp WHERE id = '%d';", paymentId))};
}

bool Run(CBrinvastelDoc& doc, const Statements& statements) {
    return RunStatementTransaction(doc.GetDB(1), statements);
}

bool RunUnderSaveLocks(CBrinvastelDoc& doc, QWidget* owner, const Statements& statements) {
    CashSaveLocks locks(CBrinvastelDoc::GetDBFolder(0));
    if (!locks.AcquireWithWaitBox(owner))
        return false;
    const bool stored = Run(doc, statements);
    locks.Release();
    return stored;
}

} // namespace CashOperationStore
