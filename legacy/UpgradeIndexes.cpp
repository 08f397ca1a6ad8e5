/*
 * Creates and drops indexes through an UpgradeStep, so each statement runs under the step's busy
 * retries and failure mode.
 */
#include "legacy/UpgradeIndexes.h"

#include "legacy/UpgradeStep.h"

void CreateIndexes(UpgradeStep& step, std::initializer_list<UpgradeIndex> indexes) {
    for (const UpgradeIndex& index : indexes)
        step.Exec(FormatUpgradeSql("CREATE %sINDEX [%q] ON [%q] ([%q]);", index.unique ? "UNIQUE " : "",
                                   index.name, index.table, index.column));
}

bool SweepIndexes(UpgradeStep& step) {
    static const char* const kListing =
        "SELECT name FROM (SELECT * FROM sqlite_master UNION ALL SELECT * FROM sqlite_temp_master) "
        "WHERE TYPE='index' AND NAME LIKE 'idx%';";
    UpgradeRows rows;
    // A failed listing returns true in a silent or reported step, because the step has not failed;
    // it returns false only when the step is rolled back or had already failed.
    if (!step.QueryInMode(kListing, &rows))
        return !step.failed();
    for (const QList<QByteArray>& row : rows) {
        // A row with no first cell or a NULL name is skipped, never formatted into a DROP.
        if (row.isEmpty() || row.first().isNull())
            continue;
        step.Exec(FormatUpgradeSql("DROP INDEX [%q];", row.first().constData()));
    }
    return !step.failed();
}
