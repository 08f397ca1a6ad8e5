/*
 * Computes an item's quantity at a date from one UNION ALL query that returns the current quantity
 * as type 0 and, as types 1 to 8, the movement sums dated strictly after the date. MovementsQuery
 * builds that query for the whole firm or for one store. ItemQuantityAtDate first reads the item's
 * service flag, then runs the query and folds the typed sums into one quantity.
 * GetItemQttyAtDateUpgradeProc converts the code to code page 1251, calls it and shows any
 * failure.
 */
#include "legacy/ItemQuantityAtDate.h"

#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "legacy/UpgradeCells.h"
#include "legacy/UpgradeMessages.h"

#include <array>

namespace {

// The current quantity (type 0) and the movement sums after the date (types 1 to 8).
QByteArray MovementsQuery(const QByteArray& code, const QByteArray& date, int store) {
    // For the whole firm, type 0 comes from stocks and no movement is limited to a store, so types
    // 6 and 7 sum the same transfers and cancel out in the result.
    if (store == -1)
        return FormatUpgradeSql(
            "SELECT 0 AS OPTYPE, quantity FROM stocks WHERE code = '%q' UNION ALL SELECT 1 AS OPTYPE, "
            "ROUND(SUM(quantity), 5) FROM supplies_items WHERE item_code = '%q' AND doc_dt > '%q' GROUP BY "
            "item_code UNION ALL SELECT 2 AS OPTYPE, ROUND(SUM(quantity), 5) FROM stokovi_items WHERE "
            "item_code = "
            "'%q' AND doc_dt > '%q' GROUP BY item_code UNION ALL SELECT 3 AS OPTYPE, ROUND(SUM(quantity), 5) "
            "FROM "
            "production_cmp WHERE code = '%q' AND doc_dt > '%q' GROUP BY code UNION ALL SELECT 4 AS OPTYPE, "
            "ROUND(SUM(quantity), 5) FROM production_cmp_entries WHERE code = '%q' AND doc_dt > '%q' GROUP "
            "BY code "
            "UNION ALL SELECT 5 AS OPTYPE, ROUND(SUM(quantity), 5) FROM soldmat WHERE code = '%q' AND doc_dt "
            "> "
            "'%q' GROUP BY code UNION ALL SELECT 6 AS OPTYPE, ROUND(SUM(item_qtty), 5) FROM transfers_items "
            "WHERE "
            "item_code = '%q' AND doc_dt > '%q' GROUP BY item_code UNION ALL SELECT 7 AS OPTYPE, "
            "ROUND(SUM(item_qtty), 5) FROM transfers_items WHERE item_code = '%q' AND doc_dt > '%q' GROUP BY "
            "item_code UNION ALL SELECT 8 AS OPTYPE, ROUND(SUM(actual_quantity - projected_quantity), 5) AS "
            "total "
            "FROM revisions_cmp WHERE item_code = '%q' AND doc_dt > '%q' AND (actual_quantity != "
            "projected_quantity) GROUP BY item_code ",
            code.constData(), code.constData(), date.constData(), code.constData(), date.constData(),
            code.constData(), date.constData(), code.constData(), date.constData(), code.constData(),
            date.constData(), code.constData(), date.constData(), code.constData(), date.constData(),
            code.constData(), date.constData());
    // For one store, each movement is limited to that store; type 6 holds the transfers leaving it
    // (store_from) and type 7 those arriving (store_to).
    return FormatUpgradeSql(
        "SELECT 0 AS OPTYPE, quantity FROM stores_qtty WHERE code = '%q' AND store_id = '%d' UNION ALL "
        "SELECT 1 "
        "AS OPTYPE, ROUND(SUM(quantity), 5) FROM supplies_items WHERE item_code = '%q' AND doc_dt > '%q' AND "
        "store_id = '%d' GROUP BY item_code UNION ALL SELECT 2 AS OPTYPE, ROUND(SUM(quantity), 5) FROM "
        "stokovi_items WHERE item_code = '%q' AND doc_dt > '%q' AND store_id = '%d' GROUP BY item_code UNION "
        "ALL "
        "SELECT 3 AS OPTYPE, ROUND(SUM(quantity), 5) FROM production_cmp WHERE code = '%q' AND doc_dt > '%q' "
        "AND "
        "store_id = '%d' GROUP BY code UNION ALL SELECT 4 AS OPTYPE, ROUND(SUM(quantity), 5) FROM "
        "production_cmp_entries WHERE code = '%q' AND doc_dt > '%q' AND store_id = '%d' GROUP BY code UNION "
        "ALL "
        "SELECT 5 AS OPTYPE, ROUND(SUM(quantity), 5) FROM soldmat WHERE code = '%q' AND doc_dt > '%q' AND "
        "store_id = '%d' GROUP BY code UNION ALL SELECT 6 AS OPTYPE, ROUND(SUM(item_qtty), 5) FROM "
        "transfers_items WHERE item_code = '%q' AND doc_dt > '%q' AND store_from = '%d' GROUP BY item_code "
        "UNION "
        "ALL SELECT 7 AS OPTYPE, ROUND(SUM(item_qtty), 5) FROM transfers_items WHERE item_code = '%q' AND "
        "doc_dt "
        "> '%q' AND store_to = '%d' GROUP BY item_code UNION ALL SELECT 8 AS OPTYPE, "
        "ROUND(SUM(actual_quantity - "
        "projected_quantity), 5) AS total FROM revisions_cmp WHERE item_code = '%q' AND doc_dt > '%q' AND "
        "store_id = '%d' AND (actual_quantity != projected_quantity) GROUP BY item_code ",
        code.constData(), store, code.constData(), date.constData(), store, code.constData(),
        date.constData(), store, code.constData(), date.constData(), store, code.constData(),
        date.constData(), store, code.constData(), date.constData(), store, code.constData(),
        date.constData(), store, code.constData(), date.constData(), store, code.constData(),
        date.constData(), store);
}

} // namespace

// Each type is grouped to at most one row, and a type without movements gives no row, so its sum
// stays 0.
UpgradeStatementResult ItemQuantityAtDate(sqlite* db, const QByteArray& code, const QDateTime& date,
                                          int store, int mode, double* quantity) {
    *quantity = 0;
    UpgradeRows rows;
    // A failed read, a code without an items row, or is_service 1 all return here with the
    // quantity still 0; only the first carries a failed result.
    UpgradeStatementResult result = RunUpgradeQuery(
        db, FormatUpgradeSql("SELECT is_service FROM stocks WHERE code = '%q' LIMIT 1;", code.constData()),
        &rows);
    if (!result.ok() || rows.isEmpty() || rows.first().isEmpty() ||
        UpgradeCellInteger(rows.first().first()) == 1)
        return result;

    // The date goes to SQL text and then to code page 1251, and is compared with doc_dt as text,
    // so movements dated exactly at the date are not undone.
    result = RunUpgradeQuery(db, MovementsQuery(code, ToAnsi(GetDateAsSQLString(date)), store), &rows);
    if (!result.ok())
        return result;
    // Only a single store with mode 1 starts from zero; store -1 always undoes from the current
    // quantity, whatever the mode.
    const bool movementsOnly = store != -1 && mode == 1;
    std::array<double, 9> sums{};
    for (const QList<QByteArray>& row : rows) {
        if (row.size() < 2 || row[0].isNull() || row[1].isNull())
            continue;
        const long long type = UpgradeCellInteger(row[0]);
        // Rows with an unknown type or a NULL cell are skipped, not treated as failures.
        if (type < 0 || type > 8)
            continue;
        sums[static_cast<size_t>(type)] = type == 0 && movementsOnly ? 0 : UpgradeCellDecimal(row[1]);
    }
    // Types 1, 3, 7 and 8 raise the quantity, with 8 being actual minus projected; types 2, 4, 5
    // and 6 lower it.
    const double incoming = sums[1] + sums[3] + sums[7] + sums[8];
    const double outgoing = sums[2] + sums[4] + sums[5] + sums[6];
    // With a current quantity of 10, incoming 4 and outgoing 3 after the date, undoing gives 10 -
    // 4 + 3 = 9, while mode 1 gives 0 + 4 - 3 = 1.
    const double value = movementsOnly ? sums[0] + incoming - outgoing : sums[0] - incoming + outgoing;
    *quantity = RoundNumber(value, 5);
    return result;
}

double GetItemQttyAtDateUpgradeProc(sqlite* db, const QString& code, const QDateTime& date, int store,
                                    int mode) {
    double quantity = 0;
    // A character that code page 1251 cannot hold becomes "?" in the code, so such a code matches
    // no items row and gives 0.
    UpgradeStatementResult result = ItemQuantityAtDate(db, ToAnsi(code), date, store, mode, &quantity);
    if (!result.ok()) {
        // The caller sees 0 after a failure, the same value as a real empty stock.
        ShowDatabaseError(result.code, result.message.constData());
        return 0;
    }
    return quantity;
}
