#include "app/reports/sales/PivotItemStatements.h"

#include "app/data/SqlGateway.h"
#include "app/reports/sales/PivotItemConditions.h"

#include <QByteArrayList>

namespace PivotItemStatements {

namespace {

// A line's value after its note's percentage discount.
constexpr const char* LineValue = "si.end_price - (sm.discount / 100  * si.end_price)";
// The same less the line's cost.
constexpr const char* LineProfit =
    "si.end_price - (sm.discount / 100  * si.end_price) - (ABS(si.quantity) * si.cost_price)";

// The month sums count the active store's lines only. The store id is compared as a number: the
// unary plus (which keeps the engine off the store index) leaves the column without affinity, so a
// quoted id would never match.
QByteArray StoreCondition(const PivotItemConditions& c) {
    return c.storeId >= 0 ? SqlGateway::Format("AND +si.store_id = %d ", c.storeId) : QByteArray();
}

// The items list keeps the lines of the chosen groups; the group filter writes the ids from numbers.
QByteArray GroupCondition(const PivotItemConditions& c) {
    return c.groupIds.isEmpty() ? QByteArray() : "AND si.item_group IN (" + c.groupIds + ") ";
}

QByteArray Order(const PivotItemConditions& c) {
    if (c.itemSortMode != 1)
        return " ORDER BY s.stock_name ASC";
    return c.numericCodes ? " ORDER BY si.item_code COLLATE NUMERIC ASC" : " ORDER BY si.item_code ASC";
}

QByteArray ValueList(int precision) {
    QByteArrayList values;
    for (int month = 1; month <= 12; ++month)
        values.append(SqlGateway::Format("ROUND(mt%d.month_total, %d)", month, precision));
    return values.join(", ");
}

// Twelve grouped sums of the lines of each month, joined to the items by code. Every month ends
// at day 31: the dates are compared as YYYY-MM-DD texts, so day 31 lies after every day of the
// month and before the next month.
QByteArray MonthJoins(const PivotItemConditions& c, const char* amount) {
    const QByteArray store = StoreCondition(c);
    QByteArray joins;
    for (int month = 1; month <= 12; ++month)
        joins += SqlGateway::Format(
            "LEFT JOIN ( SELECT si.item_code AS item_code, SUM(%s) AS month_total FROM stokovi_items AS si "
            "INNER JOIN (SELECT doc_id, discount FROM stokovi_main) AS sm ON sm.doc_id = si.doc_id WHERE "
            "si.doc_dt >= '%.4d-%.2d-01' AND si.doc_dt <= '%.4d-%.2d-31' %s GROUP BY si.item_code ) AS mt%d "
            "ON mt%d.item_code = si.item_code ",
            amount, c.year, month, c.year, month, store.constData(), month, month);
    return joins;
}

// Every item with a stock-note line in the year (in any store), limited by the groups only. The
// year's lines are grouped per item before the month sums are joined, so each item looks its
// sums up once rather than once per line (the same rows, several times faster on a year of
// half a million lines).
QByteArray Build(const PivotItemConditions& c, const char* amount) {
    return SqlGateway::Format(
        "SELECT DISTINCT si.item_code, s.stock_name, g.name, %s FROM (SELECT si.item_code AS item_code, "
        "si.item_group AS item_group FROM stokovi_items AS si WHERE si.doc_dt >= '%.4d-01-01' AND si.doc_dt "
        "<= '%.4d-12-31' %s GROUP BY si.item_code) AS si LEFT JOIN (SELECT id, name FROM groups) AS g ON "
        "g.id "
        "= si.item_group LEFT JOIN (SELECT code, stock_name FROM stocks) AS s ON s.code = si.item_code %s%s;",
        ValueList(c.precision).constData(), c.year, c.year, GroupCondition(c).constData(),
        MonthJoins(c, amount).constData(), Order(c).constData());
}

} // namespace

QByteArray Turnover(const PivotItemConditions& conditions) {
    return Build(conditions, LineValue);
}

QByteArray Profit(const PivotItemConditions& conditions) {
    return Build(conditions, LineProfit);
}

} // namespace PivotItemStatements
