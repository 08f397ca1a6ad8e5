/*
 * Composes, as code-page text, the SQL a stock count reads with; nothing is executed here. The
 * line statements are a base SELECT followed by GroupClause, ExclusionClause and OrderClause, in
 * that order, because OrderClause ends the statement with a semicolon. ExpectedQuantity holds the
 * arithmetic that pairs with the movement columns of ExpectedQuantities through kMovementSigns.
 * Each remaining statement serves one lookup: the header, the posted lines, later documents,
 * locking lines or whether a number is taken.
 */
#include "app/stockops/RevisionLineStatements.h"

#include "app/data/RequiredItem.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/Numbers.h"

namespace {

// The id list is inserted as given, so "3, 7" becomes " AND s.stock_group IN(3, 7) ". An empty
// list adds nothing and keeps every group.
QByteArray GroupClause(const RevisionLineQuery& query) {
    if (query.groupIds.isEmpty())
        return {};
    return " AND s.stock_group IN(" + query.groupIds + ") ";
}

// Items another count of the store holds on a later day (or, when skipping them, the same day).
QByteArray ExclusionClause(const RevisionLineQuery& query) {
    // skipSameDate switches >= to >, so a count on the same day excludes the item only when
    // skipping. Counts on earlier days never exclude it.
    return SqlGateway::Format(query.skipSameDate
                                  ? " AND s.code NOT IN (SELECT item_code FROM revisions_cmp WHERE doc_dt >= "
                                    "'%q' AND store_id = '%d') "
                                  : " AND s.code NOT IN (SELECT item_code FROM revisions_cmp WHERE doc_dt > "
                                    "'%q' AND store_id = '%d') ",
                              query.day.constData(), query.storeId);
}

QByteArray OrderClause(const char* table, const char* codeColumn, const char* nameColumn, bool orderByName,
                       bool numericCodes) {
    // Example: table "s" with name ordering off and numeric codes on gives " ORDER BY s.code
    // COLLATE NUMERIC ASC;".
    if (orderByName)
        return QByteArray(" ORDER BY ") + table + '.' + nameColumn + " ASC;";
    return QByteArray(" ORDER BY ") + table + '.' + codeColumn + (numericCodes ? " COLLATE NUMERIC" : "") +
           " ASC;";
}

// The signs with which each later movement (in the order of the statement's columns 12-19) turns
// the current quantity back into the quantity at the end of the count's day.
constexpr double kMovementSigns[8] = {-1, +1, -1, +1, +1, +1, -1, -1};

} // namespace

QByteArray RevisionLineStatements::CurrentQuantities(const RevisionLineQuery& query) {
    // The store quantity and the group come through INNER JOINs, so an item with no quantity row
    // for the store, or with no matching group, gets no line. Services and hidden items are left
    // out.
    return SqlGateway::Format(
               "SELECT s.code, s.stock_name, s.stock_group, s.units, st.quantity, s.cost_price, s.is_recipe, "
               "s.price_1, s.price_2, s.price1_vat, s.price2_vat, g.name, s.rowid FROM stocks AS s INNER "
               "JOIN "
               "(SELECT "
               "code, quantity FROM stores_qtty WHERE store_id = '%d') AS st ON s.code = st.code INNER JOIN "
               "(SELECT id, name FROM groups) AS g ON s.stock_group = g.id WHERE is_service = '0' AND "
               "is_hidden = '0' ",
               query.storeId) +
           GroupClause(query) + ' ' + ExclusionClause(query) +
           OrderClause("s", "code", "stock_name", query.orderByName, query.numericCodes);
}

// Each movement is summed only over documents dated strictly after the day, so movements on the
// count's day itself stay in the expected quantity.
QByteArray RevisionLineStatements::ExpectedQuantities(const RevisionLineQuery& query) {
    const char* day = query.day.constData();
    const int store = query.storeId;
    // The LEFT JOINs leave a movement column NULL for an item with no such movement. The arguments
    // are the store id for the quantity join, then eight day/store pairs in the order of the
    // joins, so a new join needs its pair at the matching place. Transfers are matched on
    // store_from and store_to separately, and count corrections are summed as counted minus
    // expected.
    return SqlGateway::Format(
               "SELECT s.code, s.stock_name, s.stock_group, s.units, st.quantity, s.cost_price, s.is_recipe, "
               "s.price_1, s.price_2, s.price1_vat, s.price2_vat, g.name, supl.total, sells.total, "
               "prod.total, prodcmp.total, soldmat.total, trfrom.total, trto.total, rev.total, s.rowid FROM "
               "stocks AS "
               "s INNER JOIN (SELECT id, name FROM groups) AS g ON g.id = s.stock_group INNER JOIN (SELECT "
               "code, quantity FROM stores_qtty WHERE store_id = '%d') AS st ON st.code = s.code LEFT JOIN "
               "(SELECT item_code, ROUND(SUM(quantity), 5) AS total FROM supplies_items WHERE doc_dt > '%q' "
               "AND store_id = '%d' GROUP BY item_code) AS supl ON supl.item_code = s.code LEFT JOIN (SELECT "
               "item_code, ROUND(SUM(quantity), 5) AS total FROM stokovi_items WHERE doc_dt > '%q' AND "
               "store_id = '%d' GROUP BY item_code) AS sells ON sells.item_code = s.code LEFT JOIN (SELECT "
               "code, ROUND(SUM(quantity), 5) AS total FROM production_cmp WHERE doc_dt > '%q' AND store_id "
               "= "
               "'%d' GROUP BY code) AS prod ON prod.code = s.code LEFT JOIN (SELECT code, "
               "ROUND(SUM(quantity), "
               "5) AS total FROM production_cmp_entries WHERE doc_dt > '%q' AND store_id = '%d' GROUP BY "
               "code) "
               "AS prodcmp ON prodcmp.code = s.code LEFT JOIN (SELECT code, ROUND(SUM(quantity), 5) AS total "
               "FROM soldmat WHERE doc_dt > '%q' AND store_id = '%d' GROUP BY code) AS soldmat ON "
               "soldmat.code "
               "= s.code LEFT JOIN (SELECT item_code, ROUND(SUM(item_qtty), 5) AS total FROM transfers_items "
               "WHERE doc_dt > '%q' AND store_from = '%d' GROUP BY item_code) AS trfrom ON trfrom.item_code "
               "= "
               "s.code LEFT JOIN (SELECT item_code, ROUND(SUM(item_qtty), 5) AS total FROM transfers_items "
               "WHERE doc_dt > '%q' AND store_to = '%d' GROUP BY item_code) AS trto ON trto.item_code = "
               "s.code "
               "LEFT JOIN (SELECT DISTINCT item_code, ROUND(SUM(actual_quantity - projected_quantity), 5) AS "
               "total FROM revisions_cmp WHERE doc_dt > '%q' AND store_id = '%d' GROUP BY item_code) AS rev "
               "ON "
               "rev.item_code = s.code WHERE s.is_service = '0' AND s.is_hidden = '0' ",
               store, day, store, day, store, day, store, day, store, day, store, day, store, day, store, day,
               store) +
           GroupClause(query) + ExclusionClause(query) +
           OrderClause("s", "code", "stock_name", query.orderByName, query.numericCodes);
}

double RevisionLineStatements::ExpectedQuantity(double storeQuantity, const double (&movements)[8]) {
    double expected = storeQuantity;
    // Example: a store quantity of 10, with 4 delivered, 3 sold and 2 sent away after the day,
    // gives 10 − 4 + 3 + 2 = 11. The sum is rounded to 5 decimals to drop floating-point residue
    // from the additions.
    for (int kind = 0; kind < 8; ++kind)
        expected += kMovementSigns[kind] * movements[kind];
    return RoundNumber(expected, 5);
}

QByteArray RevisionLineStatements::StoredLines(qint64 number, bool orderByName, bool numericCodes) {
    // The LEFT JOIN keeps the lines of deleted items. Their prices and current name come back
    // NULL, and their item row comes back 0.
    return SqlGateway::Format(
               "SELECT rc.item_code, rc.item_name, rc.group_id, rc.group_name, rc.item_units, "
               "rc.projected_quantity, rc.actual_quantity, rc.cost_price, s.price_1, s.price_2, "
               "s.price1_vat, s.price2_vat, s.stock_name, COALESCE(s.item_row, 0) FROM revisions_cmp AS rc "
               "LEFT JOIN (SELECT code, price_1, price_2, price1_vat, price2_vat, stock_name, rowid AS "
               "item_row "
               "FROM stocks) AS s ON s.code = rc.item_code WHERE rc.doc_id = '%lld' ",
               number) +
           OrderClause("rc", "item_code", "item_name", orderByName, numericCodes);
}

QByteArray RevisionLineStatements::StoredHeader(qint64 number) {
    return SqlGateway::Format("SELECT doc_dt, notes, store_id FROM revisions WHERE doc_id = '%lld';", number);
}

QList<QByteArray> RevisionLineStatements::LaterDocuments(const QByteArray& day, int storeId) {
    // The "+" keeps the engine on the date index; the store id is then compared as the number it is.
    const char* d = day.constData();
    // There is one query per kind of document, so the caller can stop at the first hit, and LIMIT
    // 1 keeps each query to a single row. A transfer counts when the store is at either end.
    return {
        SqlGateway::Format("SELECT doc_id FROM supplies_main WHERE doc_dt > '%q' AND +store_id = %d LIMIT 1;",
                           d, storeId),
        SqlGateway::Format("SELECT doc_id FROM stokovi_main WHERE doc_dt > '%q' AND +store_id = %d LIMIT 1;",
                           d, storeId),
        SqlGateway::Format("SELECT doc_id FROM production WHERE doc_dt > '%q' AND +store_id = %d LIMIT 1;", d,
                           storeId),
        SqlGateway::Format("SELECT doc_id FROM transfers_main WHERE doc_dt > '%q' AND (+object_from = %d OR "
                           "+object_to = %d) LIMIT 1;",
                           d, storeId, storeId),
    };
}

QByteArray RevisionLineStatements::LockingLines(const QByteArray& code, const QByteArray& day, qint64 number,
                                                int storeId) {
    // With number 0, any count of the store on the day or later locks the item. Otherwise the item
    // is locked by a count on a later day, or on the same day with a higher number. Example: count
    // 12 on day D is locked by count 15 on D but not by count 9 on D.
    if (number == 0)
        return SqlGateway::Format("SELECT item_code FROM revisions_cmp WHERE item_code = '%q' AND doc_dt >= "
                                  "'%q' AND +store_id = %d LIMIT 1;",
                                  code.constData(), day.constData(), storeId);
    return SqlGateway::Format(
        "SELECT item_code FROM revisions_cmp WHERE item_code = '%q' AND (doc_dt > '%q' OR "
        "(doc_dt >= '%q' AND doc_id > '%lld')) AND +store_id = %d LIMIT 1;",
        code.constData(), day.constData(), day.constData(), number, storeId);
}

QByteArray RevisionLineStatements::PostedQuantities(qint64 number) {
    // RowOfCodeSql supplies the item-row expression for each line's code, and ordering by rowid
    // returns the lines in the order they were inserted.
    return SqlGateway::Format(
        "SELECT item_code, actual_quantity, %s FROM revisions_cmp WHERE doc_id = '%lld' "
        "ORDER BY rowid;",
        RequiredItem::RowOfCodeSql("item_code").constData(), number);
}

QByteArray RevisionLineStatements::NumberTaken(qint64 number) {
    return SqlGateway::Format("SELECT doc_id FROM revisions WHERE doc_id = '%lld';", number);
}
