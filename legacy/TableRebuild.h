#pragma once

#include "legacy/LegacyExport.h"

#include <QByteArray>

class UpgradeStep;

// A table given a new definition with its rows kept: the rows go into a temporary copy, the table
// is dropped and created anew, the rows come back and the copy is dropped. The statements are the
// step's own, since each names its columns.
struct TableRebuild {
    QByteArray table;          // the table rebuilt, e.g. "stocks"
    QByteArray copy;           // its copy, e.g. "stocks_tmp"
    QByteArray copyDefinition; // "CREATE TEMPORARY TABLE [stocks_tmp] (...);"
    QByteArray copyIn;         // "INSERT INTO [stocks_tmp] ... SELECT ... FROM [stocks];"
    QByteArray definition;     // "CREATE TABLE [stocks] (...);"
    QByteArray copyBack;       // "INSERT INTO [stocks] (...) SELECT ... FROM [stocks_tmp];"
};

// The rebuild of a table whose copy has the table's new column definitions (the text between the
// parentheses of its CREATE TABLE) and whose named columns ("[a], [b]") go into the copy and back;
// the other columns take their defaults.
LEGACY_EXPORT TableRebuild ColumnsRebuild(const QByteArray& table, const QByteArray& copy,
                                          const QByteArray& columnDefinitions,
                                          const QByteArray& copiedColumns);

// Runs the rebuild on the step. Every statement is checked: a failure (a copy that failed above
// all) rolls the step back, so the table is never dropped while its rows are not safe. A table
// the database lacks is only created with its new definition. The copy is dropped with
// "DROP TABLE", so no copy outlives the rebuild. True when the table now has its new definition.
// When the copy would only take named columns as they stand, under the types and constraints the
// new definition gives them, the table itself is renamed to the copy's name instead of being
// copied (the rows move once, not twice); the new table's stored definition is the same.
// Older versions let columns be NULL that the new definition declares NOT NULL: before the copy, a
// NULL in such a column (one of that name that the table lets be NULL) becomes the column's DEFAULT,
// else '' for text and 0 for numbers, so that no old row stops the upgrade.
LEGACY_EXPORT bool RebuildTable(UpgradeStep& step, const TableRebuild& rebuild);
