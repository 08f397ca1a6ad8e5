// The cash register's operations as the cash views read them back: the number of the operation
// stored last and one operation with its payments.
#include "app/data/CBrinvastelDoc.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/st_cash_operation.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QList>

namespace {

// A stored date; an empty cell reads as now, never as a failed conversion.
QDateTime ReadDate(const SqlTable& table, int row, int column) {
    const char* cell = table.raw(row, column);
    if (cell == nullptr || *cell == '\0')
        return QDateTime::currentDateTime();
    return GetSqlDateStrAsOleDate(table.text(row, column), 0, nullptr);
}

// Reads the operation's payments by date (ties in the order they were stored).
bool LoadPayments(sqlite* db, int operationId, QList<CDBCaseRecordEntry>* payments) {
    SqlTable table;
    if (!SqlGateway::Query(
            db,
            SqlGateway::Format("SELECT id, pay_dt, amount FROM cash_register_cmp WHERE rec_id = "
                               "'%d' ORDER BY pay_dt ASC, id ASC;",
                               operationId),
            &table))
        return false;
    payments->clear();
    for (int row = 1; row <= table.rows(); ++row)
        payments->append(
            CDBCaseRecordEntry(table.toInt(row, 0), ReadDate(table, row, 1), table.toDouble(row, 2)));
    return true;
}

} // namespace

int CBrinvastelDoc::GetLastCashOperationID(bool* ok) {
    SqlTable table;
    const bool done =
        SqlGateway::Query(GetDB(1), QByteArrayLiteral("SELECT MAX(rec_id) FROM cash_register;"), &table);
    if (ok != nullptr)
        *ok = done;
    return done ? table.toInt(1, 0) : 0; // MAX of no rows is NULL: 0
}

int CBrinvastelDoc::LoadCashOperation(st_cash_operation* out, int operationId,
                                      QList<CDBCaseRecordEntry>* payments) {
    if (out == nullptr)
        return 0;
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1),
            SqlGateway::Format(
                "SELECT rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, partner_id, amount, "
                "based_on_doc_id, invoice_id, bank_payment, store_id, (SELECT COALESCE(SUM(amount), 0) "
                "FROM cash_register_cmp WHERE cash_register_cmp.rec_id = cash_register.rec_id), (SELECT "
                "COUNT(*) FROM cash_register_cmp WHERE cash_register_cmp.rec_id = cash_register.rec_id) "
                "FROM cash_register WHERE rec_id = '%d';",
                operationId),
            &table) ||
        table.rows() < 1)
        return 0;
    QList<CDBCaseRecordEntry> loadedPayments;
    if (payments != nullptr && !LoadPayments(GetDB(1), operationId, &loadedPayments))
        return 0;

    st_cash_operation operation;
    operation.rec_id = table.toInt(1, 0);
    operation.op_type = table.toInt(1, 1);
    operation.osnovanie = table.text(1, 2);
    operation.doc_dt = ReadDate(table, 1, 3);
    operation.pay_to_dt = ReadDate(table, 1, 4);
    operation.description = table.text(1, 5);
    operation.partner_id = table.toInt(1, 6);
    // The amounts as stored, every decimal: an operation saved again compares them as stored.
    operation.amount = table.toDouble(1, 7);
    operation.based_on_doc_id = static_cast<long long>(table.toDouble(1, 8));
    // An income is based on a stock note, an expense on a delivery note.
    operation.based_on_doc_type = operation.op_type == 0 ? 0 : 2;
    operation.invoice_id = static_cast<long long>(table.toDouble(1, 9));
    operation.bank_payment = table.toInt(1, 10);
    operation.store_id = table.toInt(1, 11);
    operation.paid_amount = RoundNumber(table.toDouble(1, 12), 2);
    operation.remaining_amount = RoundNumber(operation.amount - operation.paid_amount, 2);
    operation.payment_count = table.toInt(1, 13);
    *out = operation;
    if (payments != nullptr)
        *payments = loadedPayments;
    return 1;
}
