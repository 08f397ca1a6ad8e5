/*
 * Builds the SQL of the transfers report from its conditions and tells the row maker which result
 * columns feed each list column. Build forms one WHERE clause from the period, store, direction,
 * partner store and groups. It then selects either one row per transfer line with both stores'
 * names or, for the summary, one row per item code. Quantities round to 5 decimals, and prices and
 * values round to the chosen precision.
 */
#include "app/reports/stock/TransfersReportStatements.h"

#include "app/data/SqlGateway.h"
#include "app/reports/stock/ReportStatementParts.h"
#include "app/reports/stock/TransfersConditions.h"

namespace TransfersReportStatements {

namespace {

using ReportStatementParts::Day;

// The store and direction; stores are compared as numbers.
QByteArray StoreCondition(const TransfersConditions& conditions) {
    const int store = conditions.storeId;
    // Without a chosen store, no store condition is written, and the partner store is ignored as
    // well.
    if (store < 0)
        return {};
    QByteArray sql;
    // When neither or both directions are picked, the store may be at either end. With store 2
    // leaving only, the condition is "AND ti.store_from = 2".
    if (conditions.leaves == conditions.receives)
        sql = SqlGateway::Format("AND (ti.store_from = %d OR ti.store_to = %d) ", store, store);
    else if (conditions.leaves)
        sql = SqlGateway::Format("AND ti.store_from = %d ", store);
    else
        sql = SqlGateway::Format("AND ti.store_to = %d ", store);
    const int other = conditions.otherStoreId;
    // The partner may be at either end, so together with the direction, store 2 leaving with
    // partner 5 keeps only the lines from 2 to 5.
    if (other >= 0)
        sql += SqlGateway::Format("AND (ti.store_from = %d OR ti.store_to = %d) ", other, other);
    return sql;
}

} // namespace

QByteArray Build(const TransfersConditions& conditions) {
    if (!conditions.from.isValid() || !conditions.to.isValid())
        return {};
    const int p = conditions.pricePrecision;
    QByteArray where = "WHERE (ti.doc_dt >= '" + Day(conditions.from) + "' AND ti.doc_dt <= '" +
                       Day(conditions.to) + "') " + StoreCondition(conditions);
    if (!conditions.groupIds.isEmpty())
        where += "AND ti.item_group IN(" + conditions.groupIds + ") ";
    // The quantity is rounded to 5 decimals and the cost price to the precision, and the product
    // is rounded again: 2 × 1.234 at 2 decimals becomes 2 × 1.23 = 2.46.
    const QByteArray lineValue =
        SqlGateway::Format("ROUND( ROUND(ti.item_qtty, 5) * ROUND(ti.item_costprice, %d), %d)", p, p);
    const QByteArray groups = "LEFT JOIN groups AS g ON g.id = ti.item_group ";
    // The summary adds up the rounded line values. Numeric codes order first by ti.item_code + 0,
    // with the text of the code breaking ties.
    if (conditions.summary)
        return "SELECT ti.item_code, ti.item_name, g.name, ti.item_units, ROUND( SUM(ti.item_qtty), 5), " +
               SqlGateway::Format("ROUND( SUM(%s), %d) ", lineValue.constData(), p) +
               "FROM transfers_items AS ti " + groups + where + "GROUP BY ti.item_code " +
               (!conditions.orderByCode   ? "ORDER BY ti.item_name ASC;"
                : conditions.numericCodes ? "ORDER BY ti.item_code + 0, ti.item_code ASC;"
                                          : "ORDER BY ti.item_code ASC;");
    // Lines are ordered by day, then document, then code or name, so the lines of one document
    // stay together.
    return SqlGateway::Format(
               "SELECT ti.doc_id, ti.doc_dt, ti.item_code, ti.item_name, g.name, ti.item_units, "
               "ROUND(ti.item_qtty, 5), ROUND(ti.item_costprice, %d), %s, sf.description, "
               "st.description FROM transfers_items AS ti ",
               p, lineValue.constData()) +
           groups +
           "LEFT JOIN stores AS sf ON sf.id = ti.store_from LEFT JOIN stores AS st ON st.id = ti.store_to " +
           where +
           (conditions.orderByCode ? "ORDER BY ti.doc_dt, ti.doc_id, ti.item_code ASC;"
                                   : "ORDER BY ti.doc_dt, ti.doc_id, ti.item_name ASC;");
}

// The -1 in the summary layout stands where the detailed layout has the cost price, because the
// summary has no price column.
const QuantityValueRowMaker::Layout& RowLayout() {
    static const QuantityValueRowMaker::Layout layout = {
        {DocumentDate, DocumentNumber, Code, Name, GroupName, Units, Quantity, CostPrice, Value,
         StoreFromName, StoreToName},
        {SumCode, SumName, SumGroupName, SumUnits, SumQuantity, -1, SumValue}};
    return layout;
}

} // namespace TransfersReportStatements
