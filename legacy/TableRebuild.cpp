#include "legacy/TableRebuild.h"

#include "legacy/UpgradeStep.h"

namespace {

// True when the table exists; false also when the lookup failed (the step has then failed).
bool TableExists(UpgradeStep& step, const QByteArray& table, bool* exists) {
    UpgradeRows rows;
    if (!step.Query(FormatUpgradeSql("SELECT name FROM sqlite_master WHERE type = 'table' AND name = '%q';",
                                     table.constData()),
                    &rows))
        return false;
    *exists = !rows.isEmpty();
    return true;
}

} // namespace

TableRebuild ColumnsRebuild(const QByteArray& table, const QByteArray& copy,
                            const QByteArray& columnDefinitions, const QByteArray& copiedColumns) {
    return {table,
            copy,
            "CREATE TEMPORARY TABLE [" + copy + "] (" + columnDefinitions + ");",
            "INSERT INTO [" + copy + "] (" + copiedColumns + ") SELECT " + copiedColumns + " FROM [" + table +
                "];",
            "CREATE TABLE [" + table + "] (" + columnDefinitions + ");",
            "INSERT INTO [" + table + "] (" + copiedColumns + ") SELECT " + copiedColumns + " FROM [" + copy +
                "];"};
}

bool RebuildTable(UpgradeStep& step, const TableRebuild& rebuild) {
    bool exists = false;
    if (!TableExists(step, rebuild.table, &exists))
        return false;
    if (!exists)
        return step.Require(rebuild.definition);
    return step.Require(rebuild.copyDefinition) && step.Require(rebuild.copyIn) &&
           step.Require(FormatUpgradeSql("DROP TABLE [%q];", rebuild.table.constData())) &&
           step.Require(rebuild.definition) && step.Require(rebuild.copyBack) &&
           step.Require(FormatUpgradeSql("DROP TABLE [%q];", rebuild.copy.constData()));
}
