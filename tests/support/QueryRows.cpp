/*
 * Turns SQLite query results into string lists that tests compare directly. Rows is the base: it
 * runs a query through SqlGateway, reports a failure to the test but still returns whatever the
 * table holds, and joins each row's cells with '|'. The schema and contents helpers build on
 * TableNames and Rows.
 */
#include "tests/support/QueryRows.h"

#include "app/data/SqlGateway.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

QStringList Rows(sqlite* db, const QByteArray& sql) {
    SqlTable table;
    const SqlOutcome outcome = SqlGateway::TryQuery(db, sql, &table);
    if (!outcome.ok())
        ADD_FAILURE() << sql.constData() << ": " << outcome.error.constData();
    QStringList result;
    // SqlTable rows are read from 1 and columns from 0.
    for (int row = 1; row <= table.rows(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columns(); ++column)
            cells.append(table.text(row, column));
        result.append(cells.join(u'|'));
    }
    return result;
}

QStringList TableNames(sqlite* db) {
    return Rows(
        db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%' ORDER BY name;");
}

QStringList SchemaDescription(sqlite* db) {
    QStringList result;
    for (const QString& table : TableNames(db))
        result.append(table + u": "_s + Rows(db, "PRAGMA table_info([" + table.toUtf8() + "]);").join(u';'));
    result.append(
        Rows(db, "SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL ORDER BY name;"));
    return result;
}

QStringList DatabaseContents(sqlite* db) {
    QStringList result = Rows(db, "SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY name;");
    for (const QString& table : TableNames(db)) {
        QStringList rows = Rows(db, "SELECT * FROM [" + table.toUtf8() + "];");
        // Sorted so storage order does not affect the comparison.
        rows.sort();
        result.append(table + u": "_s + rows.join(u';'));
    }
    return result;
}
