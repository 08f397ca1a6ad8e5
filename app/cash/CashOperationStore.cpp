#include "app/cash/CashOperationStore.h"

#include "app/cash/CashSaveLocks.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/KeptLastId.h"
#include "app/data/LoadedRecord.h"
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
#include "platform/MessageBox.h"

#include <cmath>

using namespace Qt::StringLiterals;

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

// An amount a save again writes when the operator changed it: checked, and left as the window holds
// it (the loaded amount itself while its shown text is unchanged).
double Checked(StorableValues& values, double amount) {
    values.Column(2, {amount});
    return amount;
}

// A statement that may change any number of rows.
CountedStatement AnyRows(const QByteArray& sql) {
    return CountedStatement::Any(FromAnsi(sql));
}

// A query run inside the transaction that must find one row, else the change is undone with the
// text.
CountedStatement FindsOne(const QByteArray& sql, const QString& refusal) {
    return CountedStatement::Finds(1, FromAnsi(sql), refusal);
}

const QList<KeptLastId::IdColumn> kOperationIds{{"cash_register", "rec_id"}, {"cash_register_cmp", "rec_id"}};
const QList<KeptLastId::IdColumn> kPaymentIds{{"cash_register_cmp", "id"}};

// The ids just given are kept, so that none is given again once its record is deleted.
void AppendKeptIds(Statements* statements) {
    statements->append(
        AnyRows(KeptLastId::KeepLargestStatement(KeptLastId::kCashOperations, {"cash_register", "rec_id"})));
    statements->append(
        AnyRows(KeptLastId::KeepLargestStatement(KeptLastId::kCashPayments, {"cash_register_cmp", "id"})));
}

// What is paid on the operation of the row at hand of `cash_register`.
const char* const kPaidSum = "(SELECT COALESCE(SUM(p.amount), 0) FROM cash_register_cmp p WHERE p.rec_id = "
                             "cash_register.rec_id)";

// The insertion of a payment of the operation the condition picks, under an id never given: one row
// when it exists, none otherwise, so that no payment is ever stored without its operation. `amount`
// is the SQL of the amount.
QByteArray PaymentInsertOf(const QByteArray& operationCondition, const QByteArray& date,
                           const QByteArray& amount) {
    const QByteArray id = KeptLastId::NextIdExpression(KeptLastId::kCashPayments, kPaymentIds);
    return SqlGateway::Format("INSERT INTO cash_register_cmp (id, rec_id, pay_dt, amount) SELECT %s, rec_id, "
                              "'%q', %s FROM cash_register WHERE %s;",
                              id.constData(), date.constData(), amount.constData(),
                              operationCondition.constData());
}

QByteArray PaymentInsert(StorableValues& values, const QByteArray& operationCondition,
                         const CDBCaseRecordEntry& payment) {
    return PaymentInsertOf(operationCondition, SqlDate(payment.GetPayDate()),
                           SqlGateway::Format("%.2f", Amount(values, payment.GetAmount())));
}

QByteArray OperationNumbered(int operationId) {
    return SqlGateway::Format("rec_id = '%d'", operationId);
}

// The operation a window read, saved again: a newcomer under its number (stored by a copy that
// gives numbers again) has no store or based-on document of its own.
RecordChange LoadedOperation(const st_cash_operation& loaded) {
    RecordChange change(RewrittenRecord::Kind::CashOperation, "cash_register",
                        OperationNumbered(loaded.rec_id));
    change.Identity(SqlGateway::Format("COALESCE(store_id, 0) = %d AND COALESCE(based_on_doc_id, 0) = %lld",
                                       loaded.store_id, loaded.based_on_doc_id));
    return change;
}

// A date field, compared by the day it holds (an older copy may have stored a time after it).
void Day(RecordChange& change, const char* column, const QString& caption, const QDateTime& loaded,
         const QDateTime& now) {
    const QByteArray is = SqlDate(now);
    change.Shown(column, caption, SqlGateway::Format("substr(%s, 1, 10)", column), FromAnsi(SqlDate(loaded)),
                 FromAnsi(is), SqlGateway::Format("'%q'", is.constData()));
}

// The header fields the operation dialog shows.
RecordChange ChangedHeader(StorableValues& values, const st_cash_operation& loaded,
                           const st_cash_operation& changed) {
    RecordChange change = LoadedOperation(loaded);
    values.Ansi(changed.osnovanie);
    values.Ansi(changed.description);
    change.Integer("op_type", u"вид (приход или разход)"_s, loaded.op_type, changed.op_type)
        .Text("osnovanie", u"основание"_s, loaded.osnovanie, changed.osnovanie);
    Day(change, "doc_dt", u"дата"_s, loaded.doc_dt, changed.doc_dt);
    Day(change, "pay_to_dt", u"падеж"_s, loaded.pay_to_dt, changed.pay_to_dt);
    change.Text("description", u"описание"_s, loaded.description, changed.description)
        .Integer("partner_id", u"контрагент"_s, loaded.partner_id, changed.partner_id)
        .Number("amount", u"общо задължение"_s, loaded.amount, Checked(values, changed.amount), 2)
        .Integer("bank_payment", u"начин на плащане"_s, loaded.bank_payment, changed.bank_payment);
    return change;
}

QByteArray PaymentNumbered(int operationId, const CDBCaseRecordEntry& payment) {
    return SqlGateway::Format("id = '%d' AND rec_id = '%d'", payment.GetID(), operationId);
}

// A payment of the operation as a window read it and as it is now.
RecordChange PaymentChange(StorableValues& values, int operationId, const CDBCaseRecordEntry& loaded,
                           const QDateTime& date, double amount) {
    RecordChange change(RewrittenRecord::Kind::Payment, "cash_register_cmp",
                        PaymentNumbered(operationId, loaded));
    Day(change, "pay_dt", u"дата"_s, loaded.GetPayDate(), date);
    change.Number("amount", u"сума"_s, loaded.GetAmount(), Checked(values, amount), 2);
    return change;
}

void AppendChangedPayment(StorableValues& values, int operationId, const CDBCaseRecordEntry& loaded,
                          const QDateTime& date, double amount, Statements* statements) {
    const RecordChange change = PaymentChange(values, operationId, loaded, date, amount);
    if (change.Changed())
        statements->append(change.Statements());
}

void AppendRemovedPayment(int operationId, const CDBCaseRecordEntry& loaded, Statements* statements) {
    StorableValues values;
    statements->append(
        PaymentChange(values, operationId, loaded, loaded.GetPayDate(), loaded.GetAmount()).Removal());
}

// The header columns a new operation's dialog sets.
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
    const QByteArray id = KeptLastId::NextIdExpression(KeptLastId::kCashOperations, kOperationIds);
    statements.append(AnyRows(SqlGateway::Format(
        "INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, partner_id, "
        "amount, based_on_doc_id, invoice_id, bank_payment, store_id) SELECT %s, '%d', '%q', '%q', '%q', "
        "'%q', "
        "'%d', %.2f, '%lld', '%lld', '%d', '%d';",
        id.constData(), operation.op_type, header.ground.constData(), header.docDate.constData(),
        header.dueDate.constData(), header.description.constData(), operation.partner_id, header.amount,
        operation.based_on_doc_id, operation.invoice_id, operation.bank_payment, operation.store_id)));
    // The operation just inserted has the largest number: it is given one above every number ever
    // given, and the cash save locks keep every other writer of the table out meanwhile.
    for (const CDBCaseRecordEntry& payment : payments)
        statements.append(
            AnyRows(PaymentInsert(values, "rec_id = (SELECT MAX(rec_id) FROM cash_register)", payment)));
    AppendKeptIds(&statements);
    if (!values.Check())
        return std::nullopt;
    return statements;
}

std::optional<Statements> ChangedOperation(const st_cash_operation& loaded,
                                           const QList<CDBCaseRecordEntry>& loadedPayments,
                                           const st_cash_operation& changed,
                                           const QList<CDBCaseRecordEntry>& payments) {
    StorableValues values;
    Statements statements;
    // The partner and the based-on document the changed operation names must still be there when
    // the statements run, and the operation must be the one the dialog read.
    RequiredPartner::AppendStillExist(changed.partner_id, &statements);
    RequiredCashSource::AppendStillExists(loaded.based_on_doc_type, loaded.based_on_doc_id, &statements);
    statements.append(ChangedHeader(values, loaded, changed).Statements());
    // The payments the operator changed or removed, then those he added; payments stored meanwhile
    // stay.
    QList<int> loadedIds;
    for (const CDBCaseRecordEntry& before : loadedPayments) {
        loadedIds.append(before.GetID());
        const auto after =
            std::find_if(payments.begin(), payments.end(), [&](const CDBCaseRecordEntry& payment) {
                return payment.GetID() == before.GetID();
            });
        if (after == payments.end())
            AppendRemovedPayment(loaded.rec_id, before, &statements);
        else
            AppendChangedPayment(values, loaded.rec_id, before, after->GetPayDate(), after->GetAmount(),
                                 &statements);
    }
    bool added = false;
    for (const CDBCaseRecordEntry& payment : payments) {
        if (loadedIds.contains(payment.GetID()))
            continue;
        statements.append(AnyRows(PaymentInsert(values, OperationNumbered(loaded.rec_id), payment)));
        added = true;
    }
    if (added)
        AppendKeptIds(&statements);
    if (!values.Check())
        return std::nullopt;
    return statements;
}

Statements DeletedOperation(int operationId) {
    // Its number and its payments' ids are kept before they go (an operation stored before numbers
    // were kept has none kept yet).
    Statements statements;
    AppendKeptIds(&statements);
    return statements +
           Statements{
               AnyRows(SqlGateway::Format("DELETE FROM cash_register_cmp WHERE rec_id = '%d';", operationId)),
               AnyRows(SqlGateway::Format("DELETE FROM cash_register WHERE rec_id = '%d';", operationId))};
}

std::optional<Statements> AddedPayment(int operationId, const QDateTime& date, double amount,
                                       std::optional<double> shownRemainder) {
    StorableValues values;
    Statements statements{FindsOne(SqlGateway::Format("SELECT rec_id FROM cash_register WHERE %s;",
                                                      OperationNumbered(operationId).constData()),
                                   RewrittenRecord::GoneText(RewrittenRecord::Kind::CashOperation))};
    if (shownRemainder)
        statements.append(FindsOne(
            SqlGateway::Format(
                "SELECT rec_id FROM cash_register WHERE %s AND ABS(amount - %s - %.2f) < 0.005;",
                OperationNumbered(operationId).constData(), kPaidSum, RoundNumber(*shownRemainder, 2)),
            u"Плащанията или задължението по операцията са променени междувременно: остатъкът за плащане "
            u"вече не е "
            u"%1 ЛВ.\n\nОперацията не е извършена."_s.arg(
                QString::asprintf("%.2f", RoundNumber(*shownRemainder, 2)))));
    statements.append(
        AnyRows(PaymentInsert(values, OperationNumbered(operationId), CDBCaseRecordEntry(0, date, amount))));
    AppendKeptIds(&statements);
    if (!values.Check())
        return std::nullopt;
    return statements;
}

Statements SettledRemainder(int operationId, const QDateTime& date) {
    const QByteArray remainder = SqlGateway::Format("ROUND(amount - %s, 2)", kPaidSum);
    Statements statements{FindsOne(SqlGateway::Format("SELECT rec_id FROM cash_register WHERE %s;",
                                                      OperationNumbered(operationId).constData()),
                                   RewrittenRecord::GoneText(RewrittenRecord::Kind::CashOperation))};
    statements.append(AnyRows(PaymentInsertOf(OperationNumbered(operationId) + " AND " + remainder + " <> 0",
                                              SqlDate(date), remainder)));
    AppendKeptIds(&statements);
    return statements;
}

std::optional<Statements> ChangedPayment(int operationId, const CDBCaseRecordEntry& loaded,
                                         const QDateTime& date, double amount) {
    StorableValues values;
    Statements statements;
    AppendChangedPayment(values, operationId, loaded, date, amount, &statements);
    if (!values.Check())
        return std::nullopt;
    return statements;
}

Statements RemovedPayment(int operationId, const CDBCaseRecordEntry& loaded) {
    Statements statements;
    AppendRemovedPayment(operationId, loaded, &statements);
    return statements;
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

bool RunCollectedUnderSaveLocks(CBrinvastelDoc& doc, QWidget* owner,
                                const std::function<bool(Statements*, QString* refusal)>& collect) {
    CashSaveLocks locks(CBrinvastelDoc::GetDBFolder(0));
    if (!locks.AcquireWithWaitBox(owner))
        return false;
    QString refusal;
    const bool stored = RunNumberedStatementTransaction(
        doc.GetDB(1), [&](Statements* statements) { return collect(statements, &refusal); });
    locks.Release();
    if (!refusal.isEmpty()) {
        SaveRefusalWatch::Note();
        ShowMessageBox(refusal, mb::Ok | mb::IconWarning);
    }
    return stored;
}

} // namespace CashOperationStore
