// The repair of the stock data that the step 21 to 22 runs first: one items row per code and one
// per-store quantity row per item and store.
#include "helperfunc/Numbers.h"
#include "legacy/ItemQuantityAtDate.h"
#include "legacy/UpgradeCells.h"
#include "legacy/UpgradeStep.h"

#include <QHash>
#include <QList>
#include <utility>

namespace {

// An item and a store whose per-store row is missing or not alone.
struct DamagedPair {
    QByteArray code;
    int store;
};

// Keeps the first items row the engine returns for the code, with its prices rounded to 5
// decimals, its work costs only when it is a recipe and no quantities when it is a service.
bool MergeDuplicatedCode(UpgradeStep& step, const QByteArray& code) {
    UpgradeRows rows;
    if (!step.Query(
            FormatUpgradeSql(
                "SELECT code, stock_name, stock_group, units, ROUND(quantity, 5), ROUND(min_quantity, 5), "
                "ROUND(cost_price, %d), ROUND(price_1, %d), ROUND(price_2, %d), ROUND(work_costs, %d), "
                "ROUND(last_price, %d), is_material, is_recipe, is_service, is_hidden, is_dirty, location, "
                "barcode, use_secondary_unit, secondary_unit, ROUND(unit_conv_coef, 5), price1_vat, "
                "price2_vat FROM stocks WHERE code = '%q' LIMIT 0,1;",
                5, 5, 5, 5, 5, code.constData()),
            &rows))
        return false;
    if (rows.isEmpty())
        return true;
    QList<QByteArray> cell = rows.first();
    cell.resize(23);
    const auto integer = [&cell](int column) { return static_cast<int>(UpgradeCellInteger(cell[column])); };
    const auto decimal = [&cell](int column) { return UpgradeCellDecimal(cell[column]); };
    const bool recipe = integer(12) != 0;
    const bool service = integer(13) != 0;
    const QByteArray insert = FormatUpgradeSql(
        "INSERT INTO stocks VALUES('%q', '%q', '%d', '%q', '%.5f', '%.5f', '%.5f', '%.5f', '%.5f', '%.5f', "
        "'%.5f', "
        "'%d', '%d', '%d', '%d', '%d', '%q', '%q', '%d', '%q', '%.5f', '%d', '%d');",
        cell[0].constData(), cell[1].constData(), integer(2), cell[3].constData(), service ? 0.0 : decimal(4),
        service ? 0.0 : decimal(5), RoundNumber(decimal(6), 5), RoundNumber(decimal(7), 5),
        RoundNumber(decimal(8), 5), recipe ? RoundNumber(decimal(9), 5) : 0.0, decimal(10), integer(11),
        integer(12), integer(13), integer(14), integer(15), cell[16].constData(), cell[17].constData(),
        integer(18), cell[19].constData(), decimal(20), integer(21), integer(22));
    return step.Exec(FormatUpgradeSql("DELETE FROM stocks WHERE code = '%q';", code.constData())) &&
           step.Exec(insert);
}

} // namespace

int FixDataBeforeUpgrade21_TO_22(sqlite* db) {
    UpgradeStep step(db, UpgradeFailureMode::RolledBack);
    if (!step.Begin())
        return 0;

    UpgradeRows rows;
    if (!step.Query("SELECT id FROM stores ORDER BY id ASC", &rows))
        return 0;
    QList<int> stores;
    for (const QList<QByteArray>& row : rows) {
        if (!row.isEmpty() && !row.first().isNull())
            stores.append(static_cast<int>(UpgradeCellInteger(row.first())));
    }

    if (!step.Query("SELECT code, cnt FROM (SELECT code, COUNT(code) AS cnt FROM stocks GROUP BY code);",
                    &rows))
        return 0;
    QList<QByteArray> codes;
    QList<QByteArray> duplicated;
    for (const QList<QByteArray>& row : rows) {
        if (row.size() < 2 || row[0].isNull())
            continue;
        codes.append(row[0]);
        if (!row[1].isNull() && UpgradeCellInteger(row[1]) != 1)
            duplicated.append(row[0]);
    }

    // The per-store rows counted in one pass (the stores' numbers compared as numbers, the codes
    // byte for byte, as the lookup of one pair compares them).
    if (!step.Query("SELECT code, store_id, COUNT(*) FROM stores_qtty WHERE code IS NOT NULL GROUP BY code, "
                    "store_id;",
                    &rows))
        return 0;
    QHash<std::pair<QByteArray, long long>, long long> perStoreRows;
    for (const QList<QByteArray>& row : rows) {
        if (row.size() == 3)
            perStoreRows[{row[0], UpgradeCellInteger(row[1])}] += UpgradeCellInteger(row[2]);
    }
    QList<DamagedPair> damaged;
    bool severalRows = false;
    for (const QByteArray& code : codes) {
        for (int store : stores) {
            const long long count = perStoreRows.value({code, store});
            if (count == 1)
                continue;
            damaged.append({code, store});
            severalRows = severalRows || count >= 2;
        }
    }

    for (const QByteArray& code : duplicated) {
        if (!MergeDuplicatedCode(step, code))
            return 0;
    }

    const QDateTime referenceDate(QDate(2000, 1, 1), QTime(0, 0));
    for (const DamagedPair& pair : damaged) {
        if (pair.store == -1) {
            // No store has that number: the value means "no store". Nothing of the fix is kept.
            RunUpgradeStatement(db, "ROLLBACK");
            return 0;
        }
        if (severalRows &&
            !step.Exec(FormatUpgradeSql("DELETE FROM stores_qtty WHERE store_id = '%d' AND code = '%q';",
                                        pair.store, pair.code.constData())))
            return 0;
        double quantity = 0;
        const UpgradeStatementResult read =
            ItemQuantityAtDate(db, pair.code, referenceDate, pair.store, 1, &quantity);
        if (!read.ok()) {
            // A quantity that could not be read is not written as 0: the fix stops instead.
            step.Fail(read);
            return 0;
        }
        if (!step.Exec(FormatUpgradeSql("INSERT INTO stores_qtty VALUES('%d', '%q', '%f');", pair.store,
                                        pair.code.constData(), RoundNumber(quantity, 5))))
            return 0;
    }
    return step.Finish();
}
