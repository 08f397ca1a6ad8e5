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

// True when no table, index or view of the main or the temporary database has the name; false
// also when the lookup failed (the step has then failed).
bool NameFree(UpgradeStep& step, const QByteArray& name, bool* free) {
    UpgradeRows rows;
    if (!step.Query(FormatUpgradeSql("SELECT name FROM (SELECT name FROM sqlite_master UNION ALL SELECT name "
                                     "FROM sqlite_temp_master) WHERE lower(name) = lower('%q');",
                                     name.constData()),
                    &rows))
        return false;
    *free = rows.isEmpty();
    return true;
}

// True when the copy would hold the table's rows unchanged: it takes named columns as they stand,
// and its column definitions begin the new definition's, so each column kept has the same type and
// constraints in both. The table itself can then serve as the copy.
bool CopiesColumnsAsTheyStand(const TableRebuild& rebuild) {
    const QByteArray copyStart = "CREATE TEMPORARY TABLE [" + rebuild.copy + "] (";
    const QByteArray start = "CREATE TABLE [" + rebuild.table + "] (";
    if (!rebuild.copyDefinition.startsWith(copyStart) || !rebuild.copyDefinition.endsWith(");") ||
        !rebuild.definition.startsWith(start) || !rebuild.definition.endsWith(");"))
        return false;
    const QByteArray copyColumns = rebuild.copyDefinition.mid(copyStart.size()).chopped(2);
    const QByteArray columns = rebuild.definition.mid(start.size()).chopped(2);
    if (columns != copyColumns && !columns.startsWith(copyColumns + ","))
        return false;
    const QByteArray inStart = "INSERT INTO [" + rebuild.copy + "] (";
    const QByteArray inEnd = " FROM [" + rebuild.table + "];";
    const QByteArray separator = ") SELECT ";
    if (!rebuild.copyIn.startsWith(inStart) || !rebuild.copyIn.endsWith(inEnd))
        return false;
    const QByteArray named = rebuild.copyIn.mid(inStart.size()).chopped(inEnd.size());
    const qsizetype half = (named.size() - separator.size()) / 2;
    return half > 0 && named.size() == 2 * half + separator.size() && named.left(half) == named.right(half) &&
           named.mid(half, separator.size()) == separator;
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
    bool copyNameFree = false;
    if (!NameFree(step, rebuild.copy, &copyNameFree))
        return false;
    if (copyNameFree && CopiesColumnsAsTheyStand(rebuild)) {
        // The rows are copied once: the table, renamed to the copy's name, is the copy; its
        // indexes go with it when it is dropped.
        return step.Require(FormatUpgradeSql("ALTER TABLE [%q] RENAME TO [%q];", rebuild.table.constData(),
                                             rebuild.copy.constData())) &&
               step.Require(rebuild.definition) && step.Require(rebuild.copyBack) &&
               step.Require(FormatUpgradeSql("DROP TABLE [%q];", rebuild.copy.constData()));
    }
    return step.Require(rebuild.copyDefinition) && step.Require(rebuild.copyIn) &&
           step.Require(FormatUpgradeSql("DROP TABLE [%q];", rebuild.table.constData())) &&
           step.Require(rebuild.definition) && step.Require(rebuild.copyBack) &&
           step.Require(FormatUpgradeSql("DROP TABLE [%q];", rebuild.copy.constData()));
}
