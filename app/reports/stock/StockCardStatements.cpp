/*
 * Builds the SQL text for loading a stock card. Movements() joins seven selects with UNION ALL,
 * one per movement kind. Each select projects the same 17 values in the order of
 * StockCardStatements::Column, with 0, '' or -1 in the positions its kind does not use. Every
 * select shares one WHERE shape: the item, the first day, and a store condition that is added only
 * for a storeId of 0 or more. Texts are converted with ToAnsi and quoted through
 * SqlGateway::Format's %q.
 */
#include "app/reports/stock/StockCardStatements.h"

#include "app/data/SqlGateway.h"
#include "app/reports/stock/StockCardMovement.h"
#include "helperfunc/TextConversion.h"

namespace StockCardStatements {

namespace {

using Kind = StockCardMovement::Kind;

// The yyyy-MM-dd form is zero padded and contains only digits and dashes. A later day therefore
// also compares greater as text, and it can be inserted with %s without quoting.
QByteArray SqlDay(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
}

// The lines of one table: the item, the first day and the store (a column compared as a number).
QByteArray Where(const char* alias, const char* codeColumn, const QByteArray& code, const QByteArray& from,
                 const QByteArray& storeCondition) {
    // With storeId 3 this gives " WHERE si.item_code = '<code>' AND si.doc_dt >= '<day>' AND
    // si.store_id = 3". The store condition is appended as given and is empty for all stores.
    return SqlGateway::Format(" WHERE %s.%s = '%q' AND %s.doc_dt >= '%s'", alias, codeColumn,
                              code.constData(), alias, from.constData()) +
           storeCondition;
}

// A negative storeId means all stores, so no condition is added.
QByteArray StoreIs(const char* column, int storeId) {
    if (storeId < 0)
        return {};
    return SqlGateway::Format(" AND %s = %d", column, storeId);
}

} // namespace

QByteArray Movements(const QString& code, int storeId, const QDate& from) {
    // The code is converted once and reused in each of the seven WHERE clauses.
    const QByteArray item = ToAnsi(code);
    const QByteArray first = SqlDay(from);
    // The first select names kind, day and doc, which the final ORDER BY uses. For deliveries,
    // VatRate is the firm's rate only when the document's vat_sum is nonzero. VatInCost is 1 only
    // when firm_vat_reg is 0; a missing firmdata row counts as 1, so it gives 0.
    QByteArray sql;
    // Deliveries: the supplier's name as the document keeps it; VAT where the document charged it.
    sql += SqlGateway::Format(
        "SELECT %d AS kind, si.doc_dt AS day, si.doc_id AS doc, si.quantity, 0, si.price, si.discount_sum, "
        "si.end_price, COALESCE(sm.discount, 0), CASE WHEN COALESCE(sm.vat_sum, 0) != 0 THEN "
        "COALESCE(sf.firm_vat_value, 0) ELSE 0 END, CASE WHEN COALESCE(sf.firm_vat_reg, 1) = 0 THEN 1 ELSE "
        "0 END, si.transport_costs, 0, COALESCE(sp.partner_name, ''), si.invoice_no, si.store_id, -1 "
        "FROM supplies_items AS si LEFT JOIN supplies_main AS sm ON sm.doc_id = si.doc_id "
        "LEFT JOIN supplies_partners AS sp ON sp.doc_id = si.doc_id "
        "LEFT JOIN supplies_firmdata AS sf ON sf.doc_id = si.doc_id",
        int(Kind::Delivery));
    sql += Where("si", "item_code", item, first, StoreIs("si.store_id", storeId));
    // Production: who produced it.
    sql += SqlGateway::Format(
        " UNION ALL SELECT %d, pc.doc_dt, pc.doc_id, pc.quantity, 0, 0, 0, 0, 0, 0, 0, 0, pc.cost_price, "
        "COALESCE(pc.produced_by, p.produced_by, ''), '', pc.store_id, -1 FROM production_cmp AS pc "
        "LEFT JOIN production AS p ON p.doc_id = pc.doc_id",
        int(Kind::Production));
    // Production lines are matched on pc.code rather than item_code. The producer falls back from
    // the line's field to the document's field, then to ''.
    sql += Where("pc", "code", item, first, StoreIs("pc.store_id", storeId));
    // Transfers: from one store to another.
    sql += SqlGateway::Format(" UNION ALL SELECT %d, ti.doc_dt, ti.doc_id, ti.item_qtty, 0, 0, 0, 0, 0, 0, "
                              "0, 0, ti.item_costprice, "
                              "'', '', ti.store_from, ti.store_to FROM transfers_items AS ti",
                              int(Kind::Transfer));
    // A transfer belongs to a store when it leaves it or arrives there. With all stores, both
    // sides are returned in Store and OtherStore.
    sql += Where("ti", "item_code", item, first,
                 storeId < 0
                     ? QByteArray()
                     : SqlGateway::Format(" AND (ti.store_from = %d OR ti.store_to = %d)", storeId, storeId));
    // Materials used in production: the product they went into.
    sql += SqlGateway::Format(
        " UNION ALL SELECT %d, pe.doc_dt, pe.doc_id, pe.quantity, 0, 0, 0, 0, 0, 0, 0, 0, pe.cost_price, "
        "COALESCE(ps.stock_name, pp.stock_name, pp.code, ''), '', pe.store_id, -1 "
        "FROM production_cmp_entries AS pe LEFT JOIN production_cmp AS pp ON pp.doc_id = pe.doc_id AND "
        "pp.seq_id = pe.owner_id LEFT JOIN stocks AS ps ON ps.code = pp.code",
        int(Kind::UsedInProduction));
    // The material's line is matched on pe.code. Its Partner value is the product's name from
    // stocks, then the product line's own stock_name, then its code.
    sql += Where("pe", "code", item, first, StoreIs("pe.store_id", storeId));
    // Materials of sold recipes and services: the item sold.
    sql += SqlGateway::Format(
        " UNION ALL SELECT %d, sd.doc_dt, sd.doc_id, sd.quantity, 0, 0, 0, 0, 0, 0, 0, 0, sd.price, "
        "COALESCE(ss.stock_name, sd.part_of_code, ''), '', sd.store_id, -1 FROM soldmat AS sd "
        "LEFT JOIN stocks AS ss ON ss.code = sd.part_of_code",
        int(Kind::UsedInSale));
    // sd.code is the material and part_of_code is the sold item, whose name comes from stocks or
    // falls back to the code.
    sql += Where("sd", "code", item, first, StoreIs("sd.store_id", storeId));
    // Sales: the stock note's customer and the invoice it was invoiced with.
    sql += SqlGateway::Format(
        " UNION ALL SELECT %d, ni.doc_dt, ni.doc_id, ni.quantity, 0, ni.price, ni.discount_sum, "
        "ni.end_price, "
        "COALESCE(nm.discount, 0), CASE WHEN COALESCE(nf.firm_vat_reg, 0) != 0 THEN "
        "COALESCE(nf.firm_vat_value, 0) ELSE 0 END, 0, 0, ni.cost_price, COALESCE(np.partner_name, ''), "
        "CASE WHEN ni.invoiced != 0 THEN ni.invoice_id ELSE 0 END, ni.store_id, -1 "
        "FROM stokovi_items AS ni LEFT JOIN stokovi_main AS nm ON nm.doc_id = ni.doc_id "
        "LEFT JOIN stokovi_partners AS np ON np.doc_id = ni.doc_id "
        "LEFT JOIN stokovi_firmdata AS nf ON nf.doc_id = ni.doc_id",
        int(Kind::Sale));
    // For sales, VatRate is the firm's rate only when firm_vat_reg is nonzero, and a missing
    // firmdata row reads as 0, meaning no VAT. Invoice is 0 for a line that was not invoiced.
    sql += Where("ni", "item_code", item, first, StoreIs("ni.store_id", storeId));
    // Stock counts: expected and found.
    sql += SqlGateway::Format(
        " UNION ALL SELECT %d, rc.doc_dt, rc.doc_id, rc.projected_quantity, rc.actual_quantity, 0, 0, 0, 0, "
        "0, 0, 0, rc.cost_price, '', '', rc.store_id, -1 FROM revisions_cmp AS rc",
        int(Kind::Revision));
    // The expected quantity goes into Quantity and the counted one into Found. The rows builder
    // takes Found - Quantity as the difference.
    sql += Where("rc", "item_code", item, first, StoreIs("rc.store_id", storeId));
    // ORDER BY uses the first select's aliases. Within one day, movements follow the numeric order
    // of StockCardMovement::Kind and then the document id.
    sql += " ORDER BY day ASC, kind ASC, doc ASC;";
    return sql;
}

QByteArray QuantityNow(const QString& code, int storeId) {
    // With storeId -1 the firm-wide quantity is read from stocks; otherwise the store's own row in
    // stores_qtty is read.
    if (storeId < 0)
        return SqlGateway::Format("SELECT quantity FROM stocks WHERE code = '%q';", ToAnsi(code).constData());
    return SqlGateway::Format("SELECT quantity FROM stores_qtty WHERE code = '%q' AND store_id = %d;",
                              ToAnsi(code).constData(), storeId);
}

QByteArray StoreNames() {
    return "SELECT id, description FROM stores;";
}

} // namespace StockCardStatements
