/*
 * Builds the SQL text of the cash register's lists and summary from a CashListFilter. Every
 * statement appends the same OperationConditions, so the lists and the summary filter store, type,
 * payment methods, partners and paid status alike. The period applies to the operation's date in
 * the operations statements and to the payment's date in the payments statements. Operations read
 * their paid sum and payment count from a grouped join of cash_register_cmp, and names come
 * through left joins. Only numbers and dates are spliced into the text; the search text never
 * reaches SQL.
 */
#include "app/cash/CashListQuery.h"

#include "app/data/SqlGateway.h"
#include "helperfunc/Dates.h"

#include <QStringList>

namespace {

// What an operations row and a payments row read of their operation besides its own columns.
constexpr char PaidSums[] = "LEFT JOIN (SELECT rec_id, SUM(amount) AS paid, COUNT(*) AS payments FROM "
                            "cash_register_cmp GROUP BY rec_id) AS pay ON pay.rec_id = r.rec_id ";
// Left joins keep operations whose partner or store row is missing; the COALESCE calls in the
// select then show '-' or empty text for them.
constexpr char Names[] = "LEFT JOIN partners AS p ON p.partner_id = r.partner_id "
                         "LEFT JOIN stores AS s ON s.id = r.store_id ";

// The order of the selected columns must match OperationColumn, since the rows are read by
// position.
constexpr char OperationSelect[] =
    "SELECT r.rec_id, r.based_on_doc_id, r.doc_dt, r.invoice_id, r.pay_to_dt, r.description, "
    "COALESCE(p.partner_name, '-'), r.op_type, r.amount, COALESCE(pay.paid, 0), r.osnovanie, "
    "r.bank_payment, COALESCE(pay.payments, 0), COALESCE(s.description, '') FROM cash_register AS r ";

QByteArray Day(const QDateTime& date) {
    return GetDateAsSQLString(date).toLatin1();
}

// The day after `date`: stored dates of the last day, with or without a time, sort below it.
QByteArray DayAfter(const QDateTime& date) {
    return GetDateAsSQLString(date.addDays(1)).toLatin1();
}

// The conditions on the operation but its period, each beginning with " AND".
QByteArray OperationConditions(const CashListFilter& filter) {
    QByteArray sql;
    // -1 means every store, so no condition is added.
    if (filter.storeId != -1)
        sql += SqlGateway::Format(" AND r.store_id = %d", filter.storeId);
    if (filter.type == CashListFilter::IncomeOnly)
        sql += " AND r.op_type = 0";
    else if (filter.type == CashListFilter::ExpenseOnly)
        sql += " AND r.op_type = 1";
    // When all four methods are allowed, nothing is added; cash and card alone, for example, give
    // " AND r.bank_payment IN (0, 3)".
    if (filter.methods != std::array<bool, 4>{true, true, true, true}) {
        QByteArrayList methods;
        for (int method = 0; method < int(filter.methods.size()); ++method)
            if (filter.methods[size_t(method)])
                methods.append(QByteArray::number(method));
        sql += " AND r.bank_payment IN (" + methods.join(", ") + ")";
    }
    if (!filter.partnerIds.isEmpty()) {
        QByteArrayList ids;
        for (const int id : filter.partnerIds)
            ids.append(QByteArray::number(id));
        sql += " AND r.partner_id IN (" + ids.join(", ") + ")";
    }
    // Paid: the payments cover the amount, to the stotinka. A negative amount is paid by negative
    // payments, as the payment dialog expects them: the payments taken in the amount's direction
    // reach its absolute value.
    const char* covered = "(CASE WHEN ROUND(r.amount, 2) < 0 THEN -1 ELSE 1 END) * ROUND(COALESCE((SELECT "
                          "SUM(c.amount) FROM cash_register_cmp AS c WHERE c.rec_id = r.rec_id), 0), 2) >= "
                          "ABS(ROUND(r.amount, 2))";
    // Example: an amount of -50.00 with payments of -20.00 and -30.00 gives -1 * -50.00 = 50.00 >=
    // 50.00, so it is paid. A single payment of +50.00 on that amount gives -50.00, so it is
    // unpaid. The sum counts the operation's payments of every date.
    if (filter.status == CashListFilter::PaidOnly)
        sql += QByteArray(" AND ") + covered;
    else if (filter.status == CashListFilter::UnpaidOnly)
        sql += QByteArray(" AND NOT (") + covered + ")";
    // Each part begins with " AND", so the whole text follows the period condition directly.
    return sql;
}

QByteArray InPeriod(const char* column, const CashListFilter& filter) {
    // A half-open range: from the first day's start up to, but not including, the day after the
    // last.
    return QByteArray(column) + " >= '" + Day(filter.from) + "' AND " + column + " < '" +
           DayAfter(filter.to) + "'";
}

} // namespace

namespace CashListQuery {

QByteArray Operations(const CashListFilter& filter) {
    // The record number breaks ties between operations of the same date, so the order is fixed.
    return OperationSelect + QByteArray(PaidSums) + Names + "WHERE " + InPeriod("r.doc_dt", filter) +
           OperationConditions(filter) + " ORDER BY r.doc_dt ASC, r.rec_id ASC;";
}

QByteArray Operation(int recId) {
    // No period or filter condition is applied, so the row is read whatever the filter says.
    return OperationSelect + QByteArray(PaidSums) + Names + SqlGateway::Format("WHERE r.rec_id = %d;", recId);
}

QByteArray Payments(const CashListFilter& filter) {
    // The column order must match PaymentColumn. The inner join lists only payments whose
    // operation exists. The operation's conditions apply, but the period is the payment's.
    return "SELECT r.rec_id, r.based_on_doc_id, c.pay_dt, r.invoice_id, r.description, "
           "COALESCE(p.partner_name, '-'), r.op_type, c.amount, r.osnovanie, r.bank_payment, "
           "COALESCE(s.description, '') FROM cash_register_cmp AS c JOIN cash_register AS r ON r.rec_id = "
           "c.rec_id " +
           QByteArray(Names) + "WHERE " + InPeriod("c.pay_dt", filter) + OperationConditions(filter) +
           " ORDER BY c.pay_dt ASC, r.rec_id ASC, c.id ASC;";
}

QByteArray DocumentTotals(const CashListFilter& filter) {
    // For each op_type, this splits the operations' amounts into those dated before the period and
    // those within it. Only operations after the period are excluded, so the first sum covers the
    // whole earlier history.
    return "SELECT r.op_type, SUM(CASE WHEN r.doc_dt < '" + Day(filter.from) +
           "' THEN r.amount ELSE 0 END), SUM(CASE WHEN r.doc_dt >= '" + Day(filter.from) +
           "' THEN r.amount ELSE 0 END) FROM cash_register AS r WHERE r.doc_dt < '" + DayAfter(filter.to) +
           "'" + OperationConditions(filter) + " GROUP BY r.op_type;";
}

QByteArray PaymentTotals(const CashListFilter& filter) {
    // The same split for payments by their own date; the paid-status condition still judges the
    // operation by all of its payments.
    return "SELECT r.op_type, SUM(CASE WHEN c.pay_dt < '" + Day(filter.from) +
           "' THEN c.amount ELSE 0 END), SUM(CASE WHEN c.pay_dt >= '" + Day(filter.from) +
           "' THEN c.amount ELSE 0 END) FROM cash_register_cmp AS c JOIN cash_register AS r ON r.rec_id = "
           "c.rec_id WHERE c.pay_dt < '" +
           DayAfter(filter.to) + "'" + OperationConditions(filter) + " GROUP BY r.op_type;";
}

} // namespace CashListQuery
