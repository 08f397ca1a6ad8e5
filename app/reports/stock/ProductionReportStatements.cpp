/*
 * Builds the SQLite statement text of the production report over production_cmp joined to its
 * groups. It gives one row per product line, or, in the summary, one row per item code with summed
 * quantity and value. Both forms share one period-and-store clause and the group and producer
 * filters. RowLayout tells QuantityValueRowMaker which result column fills each shown column of
 * either list.
 */
#include "app/reports/stock/ProductionReportStatements.h"

#include "app/data/SqlGateway.h"
#include "app/reports/stock/ProductionConditions.h"
#include "app/reports/stock/ReportStatementParts.h"
#include "helperfunc/TextConversion.h"

namespace ProductionReportStatements {

namespace {

// " AND produced_by IN( 'a', 'b') ", each name quoted; empty without a choice.
QByteArray ProducerCondition(const QStringList& producers) {
    // No chosen producer gives no condition, so every maker is listed.
    if (producers.isEmpty())
        return {};
    QByteArray list;
    for (const QString& name : producers) {
        if (!list.isEmpty())
            list += ",";
        // Each name is converted to ANSI and escaped by %q, then joined with commas into one IN
        // list.
        list += SqlGateway::Format(" '%q'", ToAnsi(name).constData());
    }
    return "AND produced_by IN(" + list + ") ";
}

// groupIds is already written as a comma-separated list and is inserted as it stands.
QByteArray GroupCondition(const QByteArray& groupIds) {
    return groupIds.isEmpty() ? QByteArray() : " AND pc.group_id IN(" + groupIds + ") ";
}

using ReportStatementParts::Day;

} // namespace

// An invalid date in the period gives an empty statement.
QByteArray Build(const ProductionConditions& conditions) {
    if (!conditions.from.isValid() || !conditions.to.isValid())
        return {};
    const int p = conditions.pricePrecision;
    // The period and store conditions use unqualified columns, which fits both selects because
    // only production_cmp has doc_dt and store_id among their tables.
    const QByteArray period = "WHERE (doc_dt >= '" + Day(conditions.from) + "' AND doc_dt <= '" +
                              Day(conditions.to) + "') " +
                              ReportStatementParts::StoreCondition("store_id", conditions.storeId) + " ";
    const QByteArray filters = GroupCondition(conditions.groupIds) + ProducerCondition(conditions.producers);
    // The summary sums each line's rounded quantity times rounded cost price, so its value equals
    // the sum of the detailed lines' values.
    if (conditions.summary)
        return SqlGateway::Format(
                   "SELECT pc.code, pc.stock_name, pc.group_id, pc.units, ROUND( SUM(pc.quantity), 5), "
                   "ROUND( SUM( ROUND( ( ROUND(pc.quantity, 5) * ROUND(pc.cost_price, %d) ), %d)), %d) AS "
                   "total, pc.produced_by, g.name FROM production_cmp AS pc INNER JOIN (SELECT id, NAME FROM "
                   "groups) AS g ON pc.group_id = g.id ",
                   p, p, p) +
               period + filters + "GROUP BY pc.code " +
               (!conditions.orderByCode   ? "ORDER BY pc.stock_name ASC;"
                : conditions.numericCodes ? "ORDER BY pc.code + 0, pc.code ASC;"
                                          : "ORDER BY pc.code ASC;");
    // The detailed list is ordered by date and document first, then by code or by name.
    return SqlGateway::Format(
               "SELECT pc.doc_id, pc.doc_dt, pc.code, pc.stock_name, pc.group_id, pc.units, "
               "ROUND(pc.quantity, 5), ROUND(pc.cost_price, %d), ROUND( ( ROUND(pc.quantity, 5) * "
               "ROUND(pc.cost_price, %d) ), %d) AS total, pc.produced_by, g.name, pc.store_id, "
               "stor.description FROM production_cmp AS pc INNER JOIN (SELECT id, NAME FROM groups) AS g "
               "ON pc.group_id = g.id INNER JOIN (SELECT id, description FROM stores) AS stor ON stor.id = "
               "pc.store_id ",
               p, p, p) +
           period + filters +
           (conditions.orderByCode ? "ORDER BY pc.doc_dt, pc.doc_id, pc.code ASC;"
                                   : "ORDER BY pc.doc_dt, pc.doc_id, pc.stock_name ASC;");
}

// The first list maps the detailed columns and the second the summary's. -1 stands in the unit
// price place, because the grouped select has no cost price column.
const QuantityValueRowMaker::Layout& RowLayout() {
    static const QuantityValueRowMaker::Layout layout = {
        {DocumentDate, DocumentNumber, Code, Name, GroupName, Units, Quantity, CostPrice, Value, ProducedBy,
         StoreName},
        {SumCode, SumName, SumGroupName, SumUnits, SumQuantity, -1, SumValue}};
    return layout;
}

} // namespace ProductionReportStatements
