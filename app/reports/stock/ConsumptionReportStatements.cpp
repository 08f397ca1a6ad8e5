/*
 * Builds the SQLite statement text of the consumption report from its conditions. Sold materials
 * come from soldmat and production materials from production_cmp_entries joined to their
 * production document; either list alone, or both joined by UNION ALL. Each select yields the
 * columns of ConsumptionReportStatements::Column in the same order, so the row maker reads either
 * one alike. The filter fragments are built once and put into both selects.
 */
#include "app/reports/stock/ConsumptionReportStatements.h"

#include "app/data/SqlGateway.h"
#include "app/reports/stock/ConsumptionConditions.h"
#include "app/reports/stock/ReportStatementParts.h"
#include "helperfunc/TextConversion.h"

#include <QByteArrayList>

namespace ConsumptionReportStatements {

namespace {

using namespace ReportStatementParts;

// The sold materials of the period: name and unit from the current item card, the stored value.
constexpr char SoldSelect[] =
    "SELECT sm.doc_id, sm.doc_dt, sm.code AS code, s.stock_name, sm.group_id, s.units, "
    "ROUND(sm.quantity, 5), ROUND(sm.price, %d), ROUND(sm.total, %d), g.name, sm.part_of_code, "
    "sm.store_id, sto.description FROM soldmat AS sm INNER JOIN (SELECT code, stock_name, units FROM "
    "stocks) AS s ON sm.code = s.code INNER JOIN (SELECT id, NAME FROM groups) AS g ON sm.group_id = "
    "g.id INNER JOIN (SELECT id, description FROM stores) AS sto ON sto.id = sm.store_id WHERE "
    "(sm.doc_dt >= '%s' AND sm.doc_dt <= '%s') %s %s %s %s";

// The production materials of the period: name, group and unit as the production stored them, the
// value as quantity times cost price.
constexpr char ProductionSelect[] =
    "SELECT pc.doc_id, pc.doc_dt, pc.code%s, pc.stock_name, pc.stock_group, pc.units, "
    "ROUND(pc.quantity, 5), ROUND(pc.cost_price, %d), ROUND(( ROUND(pc.quantity, 5) * "
    "ROUND(pc.cost_price, %d)), %d), g.name, p.code, p.store_id, sto.description FROM production_cmp "
    "AS p INNER JOIN (SELECT * FROM production_cmp_entries WHERE doc_dt >= '%s' AND doc_dt <= '%s') "
    "AS pc ON pc.owner_id = p.seq_id AND pc.doc_id = p.doc_id INNER JOIN (SELECT id, NAME FROM "
    "groups) AS g ON pc.stock_group = g.id INNER JOIN (SELECT id, description FROM stores) AS sto ON "
    "sto.id = p.store_id WHERE (p.doc_dt >= '%s' AND p.doc_dt <= '%s') %s %s %s";

// The chosen recipe codes, each quoted by the engine's own rule.
QByteArray CodeList(const QStringList& codes) {
    // Example: codes A1 and B2 give "'A1', 'B2'". No chosen code gives an empty text.
    QByteArrayList texts;
    for (const QString& code : codes)
        texts.append(SqlGateway::Format("'%q'", ToAnsi(code).constData()));
    return texts.join(", ");
}

} // namespace

// An invalid date in the period gives no statement, because there is no day text to compare doc_dt
// with.
QByteArray Build(const ConsumptionConditions& conditions) {
    if (!conditions.from.isValid() || !conditions.to.isValid())
        return {};
    // Asking for neither data set also gives an empty statement, which the header names as the
    // failure result.
    if (!conditions.soldMaterials && !conditions.productionMaterials)
        return {};
    // One precision rounds the unit price, the value, and in production the product of quantity
    // and cost price.
    const int p = conditions.pricePrecision;
    const QByteArray from = Day(conditions.from);
    const QByteArray to = Day(conditions.to);
    // The customer filter is used only by the sold select. Production has no customer.
    const QByteArray customers = InCondition("AND customer_id IN(%s) ", IdList(conditions.customerIds));
    const QByteArray codes = CodeList(conditions.recipeCodes);
    // The same quoted code list filters sold lines by the recipe they were part of, and
    // productions by the produced item. Both appear in the RecipeCode column.
    const QByteArray soldRecipes = InCondition("AND sm.part_of_code IN (%s) ", codes);
    const QByteArray producedRecipes = InCondition("AND p.code IN (%s) ", codes);
    const QByteArray groups = IdList(conditions.groupIds);
    // The group ids filter sold lines by sm.group_id and production lines by pc.stock_group, the
    // group stored with the entry.
    const QByteArray soldGroups = InCondition(" AND sm.group_id IN(%s) ", groups);
    const QByteArray producedGroups = InCondition(" AND pc.stock_group IN(%s) ", groups);
    // The production store is that of its document (p), not of the entry.
    const QByteArray producedStore = StoreCondition("p.store_id", conditions.storeId);

    // codeAlias follows pc.code: empty when production stands alone, " AS code" inside the union.
    const auto production = [&](const char* codeAlias) {
        // The argument order follows the placeholders: alias, three precisions, the entries'
        // period, the documents' period, then store, recipe and group conditions.
        return SqlGateway::Format(ProductionSelect, codeAlias, p, p, p, from.constData(), to.constData(),
                                  from.constData(), to.constData(), producedStore.constData(),
                                  producedRecipes.constData(), producedGroups.constData());
    };
    // Sold materials only, ordered by document and then by name.
    if (!conditions.productionMaterials)
        return SqlGateway::Format(SoldSelect, p, p, from.constData(), to.constData(),
                                  StoreCondition("store_id", conditions.storeId).constData(),
                                  customers.constData(), soldRecipes.constData(), soldGroups.constData()) +
               " ORDER BY sm.doc_id ASC, s.stock_name ASC";
    // Production materials only, ordered by production document and then by material name.
    if (!conditions.soldMaterials)
        return production("") + " ORDER BY p.doc_id ASC, pc.stock_name ASC";
    // Both data sets: UNION ALL keeps every row of each, including equal ones. The sold select
    // takes its store condition on sm.store_id here.
    return SqlGateway::Format(SoldSelect, p, p, from.constData(), to.constData(), customers.constData(),
                              StoreCondition("sm.store_id", conditions.storeId).constData(),
                              soldRecipes.constData(), soldGroups.constData()) +
           " UNION ALL " + production(" AS code") +
           " ORDER BY sm.doc_id, pc.doc_id ASC, s.stock_name, pc.stock_name ASC";
}

} // namespace ConsumptionReportStatements
