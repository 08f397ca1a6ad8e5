#include "legacy/TableRebuild.h"

#include "legacy/UpgradeStep.h"

#include <algorithm>
#include <iterator>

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

// A column the new definition declares NOT NULL, with the value a NULL of the old rows becomes:
// the column's default, else '' for text and 0 for numbers.
struct NotNullColumn {
    QByteArray name;
    QByteArray fill;
};

// The definitions between the outer parentheses of a CREATE TABLE, split at the commas outside
// parentheses and quotes ("NUMERIC (13,2)" stays whole).
QList<QByteArray> ColumnDefinitions(const QByteArray& createTable) {
    QList<QByteArray> parts;
    const qsizetype open = createTable.indexOf('(');
    const qsizetype close = createTable.lastIndexOf(')');
    if (open < 0 || close <= open)
        return parts;
    int depth = 0;
    bool quoted = false;
    QByteArray current;
    for (const char c : createTable.mid(open + 1, close - open - 1)) {
        if (c == '\'')
            quoted = !quoted;
        else if (!quoted && c == '(')
            ++depth;
        else if (!quoted && c == ')')
            --depth;
        if (!quoted && depth == 0 && c == ',') {
            parts.append(current.trimmed());
            current.clear();
            continue;
        }
        current += c;
    }
    parts.append(current.trimmed());
    return parts;
}

// The literal after DEFAULT in a column definition: a quoted text, a parenthesised expression or
// one word; empty without DEFAULT.
QByteArray DefaultLiteral(const QByteArray& definition) {
    const qsizetype at = definition.toUpper().indexOf("DEFAULT");
    if (at < 0)
        return {};
    const QByteArray rest = definition.mid(at + 7).trimmed();
    if (rest.startsWith('\'')) {
        for (qsizetype end = 1; end < rest.size(); ++end) {
            if (rest.at(end) != '\'')
                continue;
            if (end + 1 < rest.size() && rest.at(end + 1) == '\'') {
                ++end;
                continue;
            }
            return rest.left(end + 1);
        }
        return {};
    }
    if (rest.startsWith('(')) {
        int depth = 0;
        for (qsizetype end = 0; end < rest.size(); ++end) {
            depth += rest.at(end) == '(' ? 1 : rest.at(end) == ')' ? -1 : 0;
            if (depth == 0)
                return rest.left(end + 1);
        }
        return {};
    }
    qsizetype end = 0;
    while (end < rest.size() && rest.at(end) != ' ' && rest.at(end) != ',')
        ++end;
    return rest.left(end);
}

QList<NotNullColumn> NotNullColumns(const QByteArray& createTable) {
    static const char* const kTableConstraints[] = {"PRIMARY", "UNIQUE", "CHECK", "FOREIGN", "CONSTRAINT"};
    static const char* const kNumberTypes[] = {"INT", "NUM", "DEC", "REAL", "FLOA", "DOUB", "BOOL"};
    QList<NotNullColumn> columns;
    for (const QByteArray& definition : ColumnDefinitions(createTable)) {
        QByteArray name;
        QByteArray rest;
        if (definition.startsWith('[')) {
            const qsizetype end = definition.indexOf(']');
            if (end < 0)
                continue;
            name = definition.mid(1, end - 1);
            rest = definition.mid(end + 1);
        } else {
            const qsizetype end = definition.indexOf(' ');
            name = end < 0 ? definition : definition.left(end);
            rest = end < 0 ? QByteArray() : definition.mid(end);
        }
        const QByteArray upperName = name.toUpper();
        const QByteArray upper = rest.toUpper().simplified();
        if (name.isEmpty() || std::any_of(std::begin(kTableConstraints), std::end(kTableConstraints),
                                          [&](const char* word) { return upperName == word; }))
            continue;
        if (!upper.contains("NOT NULL"))
            continue;
        QByteArray fill = DefaultLiteral(rest);
        if (fill.isEmpty()) {
            const bool number = std::any_of(std::begin(kNumberTypes), std::end(kNumberTypes),
                                            [&](const char* type) { return upper.contains(type); });
            fill = number ? "0" : "''";
        }
        columns.append({name, fill});
    }
    return columns;
}

// Older versions let columns be NULL that the new definition declares NOT NULL: before the rows
// are copied, such a NULL becomes the column's default, else '' or 0, so that no old row stops the
// upgrade. Only columns the old table lets be NULL are looked at, in one pass over the table.
bool FillNullsOfNotNullColumns(UpgradeStep& step, const TableRebuild& rebuild) {
    const QList<NotNullColumn> wanted = NotNullColumns(rebuild.definition);
    if (wanted.isEmpty())
        return true;
    UpgradeRows info;
    if (!step.Query(FormatUpgradeSql("PRAGMA table_info([%q]);", rebuild.table.constData()), &info))
        return false;
    QList<QByteArray> assignments;
    QList<QByteArray> conditions;
    for (const NotNullColumn& column : wanted) {
        // table_info: cid, name, type, notnull, dflt_value, pk.
        const bool nullable = std::any_of(info.cbegin(), info.cend(), [&](const QList<QByteArray>& row) {
            return row.size() > 3 && row.at(1).compare(column.name, Qt::CaseInsensitive) == 0 &&
                   row.at(3) == "0";
        });
        if (!nullable)
            continue;
        assignments.append("[" + column.name + "] = IFNULL([" + column.name + "], " + column.fill + ")");
        conditions.append("[" + column.name + "] IS NULL");
    }
    if (assignments.isEmpty())
        return true;
    return step.Require("UPDATE [" + rebuild.table + "] SET " + assignments.join(", ") + " WHERE " +
                        conditions.join(" OR ") + ";");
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
    if (!FillNullsOfNotNullColumns(step, rebuild))
        return false;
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
