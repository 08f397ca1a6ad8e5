/*
 * Builds the SQL text of the stock, cost and recipe statements through SqlGateway::Format, quoting
 * codes and days with %q. A store id equal to kWholeFirm sends a statement to the firm's row in
 * `stocks`, any other id to `stores_qtty`. QuantityAtDate stacks the current quantity over one
 * summed query per kMovements entry, and MovementSign reads that same table, so both follow its
 * order.
 */
#include "app/data/StockStatements.h"

#include "app/data/SqlGateway.h"

#include <array>

namespace {

// One kind of stock movement: where it is kept and what it sums. Kinds are numbered from 1 by
// their place here (type 0 is the current quantity).
struct Movement {
    const char* table;
    // SQL expression summed per item; for counts it is the counted minus the expected quantity, so
    // a surplus adds.
    const char* value;
    const char* itemColumn;
    // Column of the store the movement touches; a transfer appears twice, by `store_from` and by
    // `store_to`.
    const char* storeColumn;
    // +1 when the movement raised the quantity, -1 when it lowered it.
    int sign;
};

// A kind's type is its index plus one, which MovementQuery and MovementSign both rely on, so
// inserting an entry renumbers every later type.
constexpr std::array<Movement, StockStatements::MovementKinds> kMovements = {{
    {"supplies_items", "quantity", "item_code", "store_id", +1},     // 1 receipts from deliveries
    {"stokovi_items", "quantity", "item_code", "store_id", -1},      // 2 sales on stock notes
    {"production_cmp", "quantity", "code", "store_id", +1},          // 3 products made
    {"production_cmp_entries", "quantity", "code", "store_id", -1},  // 4 materials consumed
    {"soldmat", "quantity", "code", "store_id", -1},                 // 5 recipe materials sold
    {"transfers_items", "item_qtty", "item_code", "store_from", -1}, // 6 sent to another store
    {"transfers_items", "item_qtty", "item_code", "store_to", +1},   // 7 received from another store
    {"revisions_cmp", "actual_quantity - projected_quantity", "item_code", "store_id", +1}, // 8 counts
}};
// Only the count kind names its sum `total` and skips rows where the counted quantity equals the
// expected one.
constexpr int kCountType = 8;

// One movement kind summed after the day.
QByteArray MovementQuery(int type, const QByteArray& code, const QByteArray& day, int storeId) {
    const Movement& movement = kMovements[static_cast<size_t>(type - 1)];
    // Column and table names go in through %s, the code and day through %q.
    QByteArray sql =
        SqlGateway::Format("SELECT %d AS OPTYPE, ROUND(SUM(%s), 5)%s FROM %s WHERE %s = '%q' AND "
                           "doc_dt > '%q'",
                           type, movement.value, type == kCountType ? " AS total" : "", movement.table,
                           movement.itemColumn, code.constData(), day.constData());
    // The whole firm adds no store filter, so the movements of every store are summed.
    if (storeId != kWholeFirm)
        sql += SqlGateway::Format(" AND +%s = %d", movement.storeColumn, storeId);
    if (type == kCountType)
        sql += " AND (actual_quantity != projected_quantity)";
    // With the item fixed, GROUP BY leaves one row at most and none when nothing moved, where a
    // bare SUM would answer a row of NULL.
    return sql + " GROUP BY " + movement.itemColumn;
}

} // namespace

QByteArray StockStatements::ServiceFlag(const QByteArray& code) {
    return SqlGateway::Format("SELECT is_service FROM stocks WHERE code = '%q' LIMIT 1;", code.constData());
}

QByteArray StockStatements::Quantity(const QByteArray& code, int storeId) {
    // The firm's figures come from `stocks`; a service is filtered out and so answers no row.
    if (storeId == kWholeFirm)
        return SqlGateway::Format("SELECT ROUND(quantity, 5), ROUND(min_quantity, 5) FROM stocks "
                                  "WHERE code = '%q' AND +is_service = 0;",
                                  code.constData());
    // For a store, the quantity comes from stores_qtty and the minimum from `stocks`; the inner
    // join drops services and items the store holds no row for.
    return SqlGateway::Format(
        "SELECT ROUND(sq.quantity, 5), ROUND(s.min_quantity, 5) FROM stores_qtty AS sq INNER JOIN "
        "(SELECT code, is_service, min_quantity FROM stocks WHERE +is_service = 0) AS s ON sq.code = s.code "
        "WHERE store_id = '%d' AND sq.code = '%q';",
        storeId, code.constData());
}

QByteArray StockStatements::AddToFirm(const QByteArray& code, double quantity, bool rounded) {
    // `rounded` wraps the sum in ROUND(..., 5), so adding 0.2 to a stored 0.1 keeps 0.3 rather
    // than a binary remainder.
    return SqlGateway::Format(rounded
                                  ? "UPDATE stocks SET quantity = ROUND((quantity + %.5f), 5) WHERE code = "
                                    "'%q' AND +is_service = 0;"
                                  : "UPDATE stocks SET quantity = (quantity + %.5f) WHERE code = '%q' AND "
                                    "+is_service = 0;",
                              quantity, code.constData());
}

QByteArray StockStatements::SubtractFromFirm(const QByteArray& code, double quantity, double costPrice) {
    // -1.0 means leave cost_price as it is; any other value, 0 included, is written.
    if (costPrice == -1.0)
        return SqlGateway::Format(
            "UPDATE stocks SET quantity = (quantity - %.5f) WHERE code = '%q' AND +is_service = 0;", quantity,
            code.constData());
    return SqlGateway::Format(
        "UPDATE stocks SET quantity = (quantity - %.5f), cost_price = '%.5f' WHERE code = "
        "'%q' AND +is_service = 0;",
        quantity, costPrice, code.constData());
}

QByteArray StockStatements::MoveInStore(const QByteArray& code, int storeId, char sign, double quantity,
                                        bool semicolon) {
    const char* into = sign == '+' ? "REPLACE INTO stores_qtty(store_id, code, quantity)"
                                   : "REPLACE INTO stores_qtty (store_id, code, quantity)";
    // The row is written only while the store exists: a store deleted meanwhile gets no row back,
    // and the statement changes nothing (the saves check their stores before, in the same
    // transaction, and say so).
    const QByteArray format = QByteArray(into) +
                              " SELECT '%d', '%q', (COALESCE((SELECT quantity FROM stores_qtty WHERE "
                              "store_id = '%d' AND code = '%q'), 0) " +
                              sign + " %.5f) WHERE EXISTS (SELECT 1 FROM stores WHERE id = %d)" +
                              (semicolon ? ";" : "");
    // Arguments follow the placeholders: store and code of the new row, the same for the lookup,
    // the quantity, then the store for EXISTS; sign '-' and 3 on a store with no row writes -3.
    return SqlGateway::Format(format.constData(), storeId, code.constData(), storeId, code.constData(),
                              quantity, storeId);
}

QByteArray StockStatements::SetCostPrice(const QByteArray& code, double price) {
    return SqlGateway::Format("UPDATE stocks SET cost_price = '%.5f' WHERE code = '%q' AND +is_service = 0;",
                              price, code.constData());
}

QByteArray StockStatements::CostFigures(const QByteArray& code) {
    // Columns in order: cost price, work costs, recipe, service and stale flags, last price,
    // quantity.
    return SqlGateway::Format("SELECT cost_price, work_costs, is_recipe, is_service, is_dirty, last_price, "
                              "quantity FROM stocks WHERE code = '%q';",
                              code.constData());
}

QByteArray StockStatements::RecipeComponents(const QByteArray& recipeCode) {
    // The LEFT JOIN keeps a component whose item is missing from `stocks`, with that item's
    // figures NULL.
    return SqlGateway::Format(
        "SELECT sc.code, s.cost_price, sc.quantity, sc.randeman, s.is_dirty, s.quantity, "
        "s.last_price, s.is_recipe, s.is_service FROM stocks_cmp AS sc LEFT JOIN (SELECT "
        "code, quantity, cost_price, last_price, is_dirty, is_recipe, is_service FROM "
        "stocks) AS s ON s.code = sc.code  WHERE sc.owner_code = '%q';",
        recipeCode.constData());
}

QByteArray StockStatements::StoreRecipeCost(const QByteArray& recipeCode, double cost) {
    // A recipe's computed cost goes to last_price, not cost_price, and no service filter applies.
    return SqlGateway::Format("UPDATE stocks SET last_price = '%.5f' WHERE code = '%q';", cost,
                              recipeCode.constData());
}

// Example: A uses X and B uses A; with A current, a change of X marks A, then B through the
// recursion.
QByteArray StockStatements::MarkDependentRecipes(const QByteArray& code) {
    // The current recipes that use the item, then every recipe that uses one of the set, stale or
    // not; UNION keeps each recipe once, which also ends the recursion on a cycle.
    return SqlGateway::Format(
        "WITH RECURSIVE dependents(code) AS (SELECT owner_code FROM stocks_cmp WHERE code = '%q' AND "
        "owner_code IN (SELECT code FROM stocks WHERE is_dirty = 0) UNION SELECT sc.owner_code FROM "
        "stocks_cmp AS sc INNER JOIN dependents AS d ON sc.code = d.code) "
        "UPDATE stocks SET is_dirty = 1 WHERE code IN (SELECT code FROM dependents);",
        code.constData());
}

QByteArray StockStatements::MarkDependentRecipes(const QList<QByteArray>& codes) {
    QByteArray list;
    for (const QByteArray& code : codes)
        list += (list.isEmpty() ? "" : ", ") + SqlGateway::Format("'%q'", code.constData());
    return "WITH RECURSIVE dependents(code) AS (SELECT owner_code FROM stocks_cmp WHERE code IN (" + list +
           ") AND owner_code IN (SELECT code FROM stocks WHERE is_dirty = 0) UNION SELECT sc.owner_code FROM "
           "stocks_cmp AS sc INNER JOIN dependents AS d ON sc.code = d.code) "
           "UPDATE stocks SET is_dirty = 1 WHERE code IN (SELECT code FROM dependents);";
}

QByteArray StockStatements::ClearDirty(const QByteArray& code) {
    // Only a stale row is changed, so the change count tells whether the flag had been set.
    return SqlGateway::Format("UPDATE stocks SET is_dirty = '%d' WHERE code = '%q' AND is_dirty = '%d';", 0,
                              code.constData(), 1);
}

// The type 0 row is the current quantity; a store with no stores_qtty row for the item gives none.
QByteArray StockStatements::QuantityAtDate(const QByteArray& code, const QByteArray& day, int storeId) {
    QByteArray sql =
        storeId == kWholeFirm
            ? SqlGateway::Format("SELECT 0 AS OPTYPE, quantity FROM stocks WHERE code = '%q'",
                                 code.constData())
            : SqlGateway::Format("SELECT 0 AS OPTYPE, quantity FROM stores_qtty WHERE code = '%q' AND "
                                 "+store_id = %d",
                                 code.constData(), storeId);
    for (int type = 1; type <= MovementKinds; ++type)
        sql += " UNION ALL " + MovementQuery(type, code, day, storeId);
    return sql + ' ';
}

// Type 2, sales on stock notes, gives -1; type 0 and any number outside 1 to 8 give 0.
int StockStatements::MovementSign(int type) {
    return type >= 1 && type <= MovementKinds ? kMovements[static_cast<size_t>(type - 1)].sign : 0;
}
