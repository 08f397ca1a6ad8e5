#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite;

// One statement of a sale document's save. Most may change any number of rows; one that must
// change an exact number (the UPDATE that links a stock note to its invoice changes exactly one
// row) says so, with the message that tells the operator why the save was undone otherwise.
struct SaleStatement {
    QString sql;
    int expectedChanges = -1; // -1: any number
    QString mismatchText;     // shown when the count differs
};

// Runs the statements of a save, in order, as one transaction (a savepoint inside a caller's):
// every statement and the commit under the busy rule. A failed statement is reported (shown and
// logged), a changed-rows count that differs from the expected one is shown with its text; either
// undoes the whole save, runs no later statement and answers false. True only after the commit.
bool RunSaleTransaction(sqlite* db, const QList<SaleStatement>& statements);
// The same for statements that may each change any number of rows.
bool RunSaleTransaction(sqlite* db, const QStringList& statements);
