#pragma once

#include "platform/MessageBox.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

struct sqlite;
class TransactionGuard;

// One statement of a document's save. Most may change any number of rows; one the save relies on
// says how many rows it must change (the UPDATE that rewrites a stored document's header changes
// exactly one; the UPDATE that links a stock note to its invoice changes exactly one), with the
// message that tells the operator why the save was undone otherwise. A query may stand in the list
// as a check made inside the transaction: then the rows it answers are counted instead.
struct CountedStatement {
    QString sql;
    int expectedChanges = -1;              // -1: any number
    QString mismatchText;                  // shown when the count differs
    bool atLeast = false;                  // expectedChanges is the least number of rows, not the exact one
    bool isQuery = false;                  // a SELECT: the rows it answers are counted
    QString mismatchCaption{};             // the message's caption (empty: the program's name)
    unsigned mismatchIcon = mb::IconError; // the message's icon

    // A statement that may change any number of rows.
    static CountedStatement Any(const QString& sql);
    // A statement that must change exactly `rows` rows, else the save is undone with the text.
    static CountedStatement Exactly(int rows, const QString& sql, const QString& mismatchText);
    // A statement that must change `rows` rows or more, else the save is undone with the text.
    static CountedStatement AtLeast(int rows, const QString& sql, const QString& mismatchText);
    // A query that must answer exactly `rows` rows, else the save is undone with the text.
    static CountedStatement Finds(int rows, const QString& sql, const QString& mismatchText);

    // Whether `rows` changed (or found) rows are what the statement requires.
    bool Accepts(int rows) const;
};

// Tells a window whether a save it ran was refused since the watch began: a record gone or a state
// changed meanwhile, found by a count or a check inside the save's transaction (or by an earlier
// check that gives the same word) and already shown to the operator in the refusal's own words. A
// window that follows a failed save with a general error message shows that message only when no
// refusal was shown, so that the refusal stays the one message.
class SaveRefusalWatch {
public:
    SaveRefusalWatch();
    bool Refused() const;
    // Counts one refusal shown (RunCountedStatement and the earlier checks call it).
    static void Note();

private:
    unsigned m_start;
};

// Runs the statements of a document's save, in order, as one transaction (a savepoint inside a caller's):
// every statement and the commit under the busy rule. A failed statement is reported (shown and
// logged), a changed-rows count that differs from the expected one is shown with its text; either
// undoes the whole save, runs no later statement and answers false. True only after the commit.
// The statements are code page 1251 text held in QStrings (FromAnsi), as the collecting routines
// of the document hand them back.
bool RunStatementTransaction(sqlite* db, const QList<CountedStatement>& statements);
// Runs one statement in a transaction the caller holds, with the same rules: false after a failure
// (reported, the transaction rolled back) or a count it does not accept (its text shown, the
// transaction rolled back).
bool RunCountedStatement(TransactionGuard& transaction, sqlite* db, const CountedStatement& statement);
// The same for statements that may each change any number of rows.
bool RunStatementTransaction(sqlite* db, const QStringList& statements);

// The save of a new document that must be stored under a free number. The transaction begins
// first; `prepare` then resolves the number and collects the statements inside it, so that no other
// workstation can store the same number between the check and the insert (a plain BEGIN takes the
// write lock at once); then the statements run as above and everything commits. False, with
// nothing stored, when `prepare` answers false (it has reported why) or anything else failed.
bool RunNumberedStatementTransaction(sqlite* db,
                                     const std::function<bool(QList<CountedStatement>*)>& prepare);
