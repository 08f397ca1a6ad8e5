/*
 * Builds the SQLite statement text of the deliveries report. It uses one of two selects over
 * supplies_main joined to its items, partner, firm data, groups and, in the detailed one, stores.
 * Each select then takes the supplier and store conditions and an ORDER BY. Both selects compute
 * each line's share of the document discount, its VAT and its total in SQL. For example, end_price
 * 100 with document discount 10% gives a share of 10. A VAT-registered partner, a document with
 * VAT and a firm VAT of 20 give VAT 18 and a total of 108.
 */
#include "app/reports/stock/DeliveriesReportStatements.h"

#include "app/data/SqlGateway.h"
#include "app/reports/stock/DeliveriesConditions.h"
#include "app/reports/stock/ReportStatementParts.h"

namespace DeliveriesReportStatements {

namespace {

using namespace ReportStatementParts;

// Every line of the period's deliveries with its store's name: value, discount, the document
// discount's share, VAT and total as the supplier's and the firm's copies of the document give them.
constexpr char DetailedSelect[] =
    "SELECT sm.doc_dt, sm.doc_id, si.item_code, si.item_name, si.item_group, g.name, si.item_units, "
    "ROUND(si.quantity, 5), ROUND(si.price, %d), ROUND(si.discount, 2), ROUND(si.discount_sum, %d), "
    "si.end_price, sm.discount, ROUND((sm.discount/100 * si.end_price), 2) AS sum_discount, "
    "ROUND((ROUND(si.end_price - (sm.discount/100 * si.end_price) ,2) * ((CASE WHEN (sm.vat_sum <> 0) "
    "THEN 1 ELSE 0 END) * sp.partner_vat_registered * sf.firm_vat_value/100)) ,2) AS sum_vat, "
    "ROUND(si.end_price - ROUND((sm.discount/100 * si.end_price) ,2) + ROUND((ROUND(si.end_price - "
    "(sm.discount/100 * si.end_price) ,2) * ((CASE WHEN (sm.vat_sum <> 0) THEN 1 ELSE 0 END) * "
    "sp.partner_vat_registered * sf.firm_vat_value/100)) ,2) ,2) AS sum_total, "
    "ROUND(si.transport_costs, %d), sp.partner_name, sm.invoice_no, si.store_id, sto.description FROM "
    "supplies_main AS sm INNER JOIN (SELECT doc_id, item_code, item_name, item_group, item_units, "
    "quantity, price, discount, discount_sum, end_price, transport_costs, store_id FROM supplies_items) "
    "AS si ON sm.doc_id = si.doc_id INNER JOIN (SELECT doc_id, partner_name, partner_vat_registered FROM "
    "supplies_partners WHERE (doc_dt >= '%s' AND doc_dt <= '%s')) AS sp ON sm.doc_id = sp.doc_id INNER "
    "JOIN (SELECT doc_id, firm_vat_reg, firm_vat_value FROM supplies_firmdata WHERE (doc_dt >= '%s' AND "
    "doc_dt <= '%s')) AS sf ON sm.doc_id = sf.doc_id INNER JOIN (SELECT id, description FROM stores) AS "
    "sto ON sto.id = si.store_id INNER JOIN (SELECT * FROM groups) AS g ON si.item_group = g.id WHERE "
    "(sm.doc_dt >= '%s' AND sm.doc_dt <= '%s') %s ";

// The same amounts without the store's name, for the summary; the line's own date is in the period
// too.
constexpr char SummarySelect[] =
    "SELECT sm.doc_dt, sm.doc_id, si.item_code, si.item_name, si.item_group, g.name, si.item_units, "
    "ROUND(si.quantity, 5), ROUND(si.price, %d), ROUND(si.discount, 2), ROUND(si.discount_sum, %d), "
    "si.end_price, sm.discount, ROUND((sm.discount/100 * si.end_price) ,2) AS sum_discount, "
    "ROUND((ROUND(si.end_price - (sm.discount/100 * si.end_price) ,2) * ((CASE WHEN (sm.vat_sum <> 0) "
    "THEN 1 ELSE 0 END) * sp.partner_vat_registered * sf.firm_vat_value/100)) ,2) AS sum_vat, "
    "ROUND(si.end_price - ROUND((sm.discount/100 * si.end_price) ,2) + ROUND((ROUND(si.end_price - "
    "(sm.discount/100 * si.end_price) ,2) * ((CASE WHEN (sm.vat_sum <> 0) THEN 1 ELSE 0 END) * "
    "sp.partner_vat_registered * sf.firm_vat_value/100)) ,2) ,2) AS sum_total, "
    "ROUND(si.transport_costs, %d), sp.partner_name, sm.invoice_no, si.store_id FROM supplies_main AS "
    "sm INNER JOIN (SELECT * FROM supplies_items WHERE (doc_dt >= '%s' AND doc_dt <= '%s')) AS si ON "
    "sm.doc_id = si.doc_id INNER JOIN (SELECT * FROM supplies_partners WHERE (doc_dt >= '%s' AND doc_dt "
    "<= '%s')) AS sp ON sm.doc_id = sp.doc_id INNER JOIN (SELECT * FROM groups) AS g ON si.item_group = "
    "g.id INNER JOIN (SELECT * FROM supplies_firmdata WHERE (doc_dt >= '%s' AND doc_dt <= '%s')) AS sf "
    "ON sm.doc_id = sf.doc_id WHERE (sm.doc_dt >= '%s' AND sm.doc_dt <= '%s') %s ";

} // namespace

// A period without two valid dates gives an empty statement.
QByteArray Build(const DeliveriesConditions& c) {
    if (!c.from.isValid() || !c.to.isValid())
        return {};
    // One precision rounds the unit price, the line's discount sum and the transport costs, so
    // three precision arguments come first in either select.
    const int p = c.pricePrecision;
    const QByteArray from = Day(c.from);
    const QByteArray to = Day(c.to);
    const char* f = from.constData();
    const char* t = to.constData();
    // The group condition fills the last %s inside the select. It is empty text when no group is
    // chosen.
    const QByteArray groups = InCondition(" AND si.item_group IN(%s) ", IdList(c.groupIds));
    // The summary select also limits the items themselves to the period, so it takes four date
    // pairs where the detailed select takes three.
    QByteArray sql =
        c.summary ? SqlGateway::Format(SummarySelect, p, p, p, f, t, f, t, f, t, f, t, groups.constData())
                  : SqlGateway::Format(DetailedSelect, p, p, p, f, t, f, t, f, t, groups.constData());
    // The supplier filter goes on the document's partner_id and is appended after the select's own
    // WHERE.
    sql += InCondition("AND sm.partner_id IN(%s) ", IdList(c.supplierIds));
    // The store is the line's own, the one its quantity went into and the detailed list shows.
    if (c.storeId >= 0)
        sql += ' ' + StoreCondition("si.store_id", c.storeId) + ' ';
    // The summary is ordered only by item code or name. The detailed list is ordered by date and
    // document first. The row maker keeps the summary in this order.
    if (c.summary)
        sql += c.orderByCode ? " ORDER BY si.item_code ASC;" : " ORDER BY si.item_name ASC;";
    else
        sql += c.orderByCode ? " ORDER BY sm.doc_dt ASC, sm.doc_id ASC, si.item_code ASC;"
                             : " ORDER BY sm.doc_dt ASC, sm.doc_id ASC, si.item_name ASC;";
    return sql;
}

} // namespace DeliveriesReportStatements
