#pragma once

#include <QByteArray>
#include <QStringList>

struct sqlite;

// Every row of the query, each as its cells' texts joined by "|"; a failed query fails the test.
QStringList Rows(sqlite* db, const QByteArray& sql);

// The names of the database's own tables, in name order.
QStringList TableNames(sqlite* db);

// Every table with its columns (name, type, not null, default, key) and every index statement:
// two databases with equal descriptions have the same schema.
QStringList SchemaDescription(sqlite* db);

// The schema entries as stored and every row of every table (sorted): two databases with equal
// contents hold the same data in the same tables.
QStringList DatabaseContents(sqlite* db);
