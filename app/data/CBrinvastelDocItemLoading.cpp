// Loading one item: by its code (LoadItem) or by its barcode (FindItemByBarcode). Both read every
// stored column, so that an item loaded, edited in one field and stored again keeps the others.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_stock_item.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// The precisions a load rounds to; -1 from the caller means the setting.
struct Precisions {
    int costArgument; // as the caller passed it, for the recipe cost computation
    int cost;
    int sell;
};

Precisions ResolvePrecisions(int costPrecision, int sellPrecision) {
    return {costPrecision, costPrecision == -1 ? CBrinvastelDoc::GetCostPricePrecision() : costPrecision,
            sellPrecision == -1 ? CBrinvastelDoc::GetSellPricePrecision() : sellPrecision};
}

// How one row of the item statements is read: both statements give the same 24 columns first.
enum class RowKind {
    ByCode,   // column 4 the quantity of the whole firm or of the store, column 24 that of the firm,
              // column 25 the rowid
    ByBarcode // column 4 the quantity of the whole firm, column 24 the rowid
};

// Fills *out from one row of the item statements.
void ReadItemRow(CBrinvastelDoc& doc, const SqlTable& table, int row, RowKind kind,
                 const Precisions& precisions, int computeDirtyCost, st_stock_item* out) {
    out->code = table.text(row, 0);
    out->stock_name = table.text(row, 1);
    out->stock_group = table.toInt(row, 2);
    out->units = table.text(row, 3);
    // A quantity that the engine gives back as NULL means the row is damaged.
    if (table.isNull(row, 4) && kind == RowKind::ByCode)
        CBrinvastelDoc::ReportDamagedItem(out->code, QString(), 0);
    out->quantity = table.toDouble(row, 4);
    out->min_quantity = table.toDouble(row, 5);
    out->price_1 = RoundNumber(table.toDouble(row, 7), precisions.sell);
    out->price_2 = RoundNumber(table.toDouble(row, 8), precisions.sell);
    out->last_price = table.toDouble(row, 10);
    out->is_material = table.toInt(row, 11);
    out->is_recipe = table.toInt(row, 12);
    out->is_service = table.toInt(row, 13);
    out->is_hidden = table.toInt(row, 14);
    out->is_dirty = table.toInt(row, 15);
    out->location = table.text(row, 16);
    out->barcode = table.text(row, 17);
    out->use_secondary_unit = table.toInt(row, 18);
    out->secondary_unit = table.text(row, 19);
    out->unit_conv_coef = table.toDouble(row, 20);
    out->price1_vat = table.toInt(row, 21);
    out->price2_vat = table.toInt(row, 22);
    out->description = table.text(row, 23);
    out->total_quantity = table.toDouble(row, kind == RowKind::ByCode ? 24 : 4);
    out->rowid = table.toInt64(row, kind == RowKind::ByCode ? 25 : 24);

    const double storedCost = RoundNumber(table.toDouble(row, 6), precisions.cost);
    if (out->is_recipe == 0) {
        out->cost_price = storedCost;
        out->work_costs = 0.0;
    } else {
        out->work_costs = RoundNumber(table.toDouble(row, 9), precisions.cost);
        if (out->is_service == 0)
            out->cost_price = storedCost;
        // A recipe's cost is its computed one; a stale one is computed now when the caller asks,
        // and always for a service, whose cost no stock can carry.
        const double cost = (computeDirtyCost == 1 || out->is_service != 0) && out->is_dirty == 1
                                ? doc.ComputeRecipeCostPrice(out->code, 1, precisions.costArgument, 1)
                                : RoundNumber(table.toDouble(row, 10), precisions.cost);
        out->last_price = cost;
        if (out->is_service != 0 || out->total_quantity <= 0.0)
            out->cost_price = cost;
    }
    if (out->is_service != 0) {
        out->quantity = 0.0;
        out->min_quantity = 0.0;
        if (kind == RowKind::ByCode)
            out->total_quantity = 0.0;
    }
}

// A store's join gives no row both for an unknown code and for an item the store never held; only
// the item itself tells them apart. 1 the item exists; 0 it does not (*noSuchItem set) or the read
// failed (reported).
int ItemWithoutStoreRow(CBrinvastelDoc& doc, const QString& code, bool* noSuchItem) {
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1),
                           SqlGateway::Format("SELECT code FROM stocks WHERE code = '%q' LIMIT 1;",
                                              ToAnsi(code).constData()),
                           &table))
        return 0;
    if (table.rows() > 0)
        return 1;
    *noSuchItem = true;
    return 0;
}

} // namespace

int CBrinvastelDoc::LoadItem(const QString& code, st_stock_item* out, int computeDirtyCost, int costPrecision,
                             int sellPrecision, int storeId, bool* noSuchItem) {
    bool missing = false;
    if (noSuchItem == nullptr)
        noSuchItem = &missing;
    *noSuchItem = false;
    out->Reset();
    out->code = code;
    const Precisions precisions = ResolvePrecisions(costPrecision, sellPrecision);
    const QByteArray ansiCode = ToAnsi(code);
    const QByteArray sql =
        storeId == -1 || storeId == -2
            ? SqlGateway::Format(
                  "SELECT code, stock_name, stock_group, units, ROUND(quantity, 5), ROUND(min_quantity, 5), "
                  "ROUND(cost_price, %d), ROUND(price_1, %d), ROUND(price_2, %d), ROUND(work_costs, %d), "
                  "ROUND(last_price, %d), is_material, is_recipe, is_service, is_hidden, is_dirty, location, "
                  "barcode, use_secondary_unit, secondary_unit, ROUND(unit_conv_coef, 5), price1_vat, "
                  "price2_vat, description, ROUND(quantity, 5), rowid FROM stocks WHERE code = '%q';",
                  precisions.cost, precisions.sell, precisions.sell, precisions.cost, precisions.cost,
                  ansiCode.constData())
            : SqlGateway::Format(
                  "SELECT s.code, s.stock_name, s.stock_group, s.units, ROUND(sq.quantity, 5), "
                  "ROUND(s.min_quantity, 5), ROUND(s.cost_price, %d), ROUND(s.price_1, %d), "
                  "ROUND(s.price_2, %d), ROUND(s.work_costs, %d), ROUND(s.last_price, %d), s.is_material, "
                  "s.is_recipe, s.is_service, s.is_hidden, s.is_dirty, s.location, s.barcode, "
                  "s.use_secondary_unit, s.secondary_unit, ROUND(s.unit_conv_coef, 5), s.price1_vat, "
                  "s.price2_vat, s.description, ROUND(s.quantity, 5), s.rowid FROM stocks AS s INNER JOIN "
                  "(SELECT "
                  "store_id, code, quantity FROM stores_qtty) AS sq ON s.code = sq.code WHERE s.code = '%q' "
                  "AND sq.store_id = '%d';",
                  precisions.cost, precisions.sell, precisions.sell, precisions.cost, precisions.cost,
                  ansiCode.constData(), storeId);
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return 0;
    if (table.rows() == 0) {
        if (storeId != -1 && storeId != -2)
            return ItemWithoutStoreRow(*this, code, noSuchItem);
        *noSuchItem = true;
        return 0;
    }
    // Codes are unique; should several rows come back, the last one is kept.
    for (int row = 1; row <= table.rows(); ++row)
        ReadItemRow(*this, table, row, RowKind::ByCode, precisions, computeDirtyCost, out);
    return 1;
}

int CBrinvastelDoc::FindItemByBarcode(const QString& barcode, st_stock_item* out, int* count,
                                      int costPrecision, int sellPrecision, int computeDirtyCost,
                                      int includeServices) {
    out->Reset();
    out->barcode = barcode;
    const Precisions precisions = ResolvePrecisions(costPrecision, sellPrecision);
    // The unary plus keeps the index on is_service out of the plan but also drops the column's
    // affinity, so the flag is compared with the number 0: the text '0' would match no row.
    const char* filter = includeServices == 0 ? " AND +is_service = 0 " : "";
    const QByteArray sql = SqlGateway::Format(
        "SELECT code, stock_name, stock_group, units, ROUND(quantity, 5), ROUND(min_quantity, 5), "
        "ROUND(cost_price, %d), ROUND(price_1, %d), ROUND(price_2, %d), ROUND(work_costs, %d), "
        "ROUND(last_price, %d), is_material, is_recipe, is_service, is_hidden, is_dirty, location, barcode, "
        "use_secondary_unit, secondary_unit, ROUND(unit_conv_coef, 5), price1_vat, price2_vat, description, "
        "rowid FROM stocks WHERE barcode = '%q' %s;",
        precisions.cost, precisions.sell, precisions.sell, precisions.cost, precisions.cost,
        ToAnsi(barcode).constData(), filter);
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1), sql, &table))
        return 0;
    *count = table.rows();
    // Callers look at the count: with several items of one barcode the last one is left here.
    for (int row = 1; row <= table.rows(); ++row)
        ReadItemRow(*this, table, row, RowKind::ByBarcode, precisions, computeDirtyCost, out);
    return 1;
}
