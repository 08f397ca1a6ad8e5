#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

struct sqlite;

// The net under every writer of a number column: temporary triggers on one connection that abort
// an INSERT, UPDATE or REPLACE putting into a NUMERIC(p, s) column of the schema a value the column
// cannot hold, by the rule of StorableValues::Column (a number that needs more than 13 - s digits
// before the point once rounded to s decimals, infinity, or a text); the refusal names the value and
// its limit in the operator's words. The
// triggers live in the connection, not in the file, and are made from the schema's own
// declarations, so a writer that forgot its own check still cannot store such a value. NULL passes
// (a NaN the engine computed is NULL); an UPDATE checks only the values it changes, so a row an older
// program stored keeps its other columns.
class NumberColumnGuard {
public:
    // One number column of the schema.
    struct Column {
        QByteArray table;
        QByteArray name;
        int decimals;
    };

    // Every NUMERIC(p, s) column of the current schema, in the tables' order.
    static QList<Column> Columns();
    // The statements that make the triggers (code page 1251).
    static QList<QByteArray> Statements();
    // Makes the triggers on the connection of a database of the current schema; true when done.
    // A failure is logged, not shown: the writers' own checks still stand.
    static bool Install(sqlite* db);

    // The refusal of a number a column with the decimals cannot hold: the writers' own words, with
    // the value and the limit, no table or column named ("Числото 120000000 е твърде голямо ...
    // най-много 11 цифри преди десетичната точка.").
    static QString NumberRefusal(double value, int decimals);
    // The refusal of a text that is no number, stored into a number column.
    static QString TextRefusal(const QString& text);
    // True for a text of the engine that is one of the triggers' refusals (code page 1251).
    static bool IsRefusal(const QByteArray& engineText);
};
