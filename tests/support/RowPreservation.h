#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

struct sqlite;

// Rows put into every table of a database and checked again after the database was changed:
// the tests of the schema upgrade use it to show that no row is lost or altered on the way.
namespace RowPreservation {

// Puts `rows` rows into every table: each column gets a value of its declared type that differs
// from row to row and from the column's default (texts with Cyrillic letters, NULL nowhere).
// A row that cannot be stored fails the test.
void FillEveryTable(sqlite* db, int rows);

// One table as it was: its columns and every row's cells (NULL as "<NULL>").
struct TableRows {
    QString table;
    QStringList columns;
    QList<QStringList> rows;
};

// What the comparison leaves out: columns named "table.column" that a step rewrites on purpose,
// and per table an SQL condition that picks the rows compared (on both sides).
struct Exclusions {
    QStringList columns;
    QMap<QString, QByteArray> rowFilters;
};

// What the upgrade from the version to the current schema changes on purpose and other tests check:
// the settings rows of the version and of the cost price precision; the numbers of the invoices and
// proformas kept under negative numbers by the step 9 to 10 and the invoice numbers of the notes (and
// their lines) made from them; the receipts of invoices made payments by the step 19 to 20; the cost
// and last prices of recipes and services, which the step 23 to 24 moves.
Exclusions ChangedByTheUpgrade(int version);

// Every table with its rows, the exclusions' row filters applied.
QList<TableRows> Snapshot(sqlite* db, const Exclusions& exclusions = {});

// The differences between the snapshot and the database now, one text per table that lost a
// row, gained one or changed a cell in a column both layouts share; empty when every row is kept.
QStringList Differences(const QList<TableRows>& before, sqlite* db, const Exclusions& exclusions = {});

} // namespace RowPreservation
