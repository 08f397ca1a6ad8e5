#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite;

// One statement of a document's save. Most may change any number of rows; one that must change an
// exact number (the UPDATE that links a stock note to its invoice changes exactly one row) says
// so, with the message that tells the operator why the save was undone otherwise.
struct CountedStatement {
    QString sql;
    int expectedChanges = -1; // -1: any number
    QString mismatchText;     // shown when the count differs
};

// Runs the statements of a document's save, in order, as one transaction (a savepoint inside a caller's):
// every statement and the commit under the busy rule. A failed statement is reported (shown and
// logged), a changed-rows count that differs from the expected one is shown with its text; either
// undoes the whole save, runs no later statement and answers false. True only after the commit.
// The statements are code page 1251 text held in QStrings (FromAnsi), as the collecting routines
// of the document hand them back.
bool RunStatementTransaction(sqlite* db, const QList<CountedStatement>& statements);
// The same for statements that may each change any number of rows.
bool RunStatementTransaction(sqlite* db, const QStringList& statements);

// The save of a new document that must be stored under a free number. The transaction begins
// first; `prepare` then resolves the number and collects the statements inside it, so that no other
// workstation can store the same number between the check and the insert (a plain BEGIN takes the
// write lock at once); then the statements run as above and everything commits. False, with
// nothing stored, when `prepare` answers false (it has reported why) or anything else failed.
bool RunNumberedStatementTransaction(sqlite* db,
                                     const std::function<bool(QList<CountedStatement>*)>& prepare);
