#pragma once

#include "app/data/SqlGateway.h"

#include <QByteArray>
#include <QList>

struct sqlite;

// One change made of several statements, kept whole: it begins in the constructor, runs each
// statement under the busy rule, and commits only when asked; a failed statement, a failed commit,
// a stop or a guard that goes out of scope uncommitted rolls everything back. Failures are reported
// in the guard's reporting mode and answered as false, never thrown; Failure() keeps the first one
// for a caller that hands it on itself (SqlReport::None).
//
// Guards nest: a guard opened while another is open on the same connection (a routine with its
// own transaction called inside a caller's) becomes a savepoint of the caller's transaction, so
// its rollback undoes only its own statements and its commit leaves the outer decision open.
class TransactionGuard {
public:
    // Every statement of the guard, its begin and its commit run under the busy policy (and its
    // stop request); failures go to the report.
    explicit TransactionGuard(sqlite* db, BusyPolicy busy = {}, SqlReport report = SqlReport::ShowAndLog);
    ~TransactionGuard();
    TransactionGuard(const TransactionGuard&) = delete;
    TransactionGuard& operator=(const TransactionGuard&) = delete;

    // True while the transaction is open: begun and neither committed nor rolled back.
    bool IsOpen() const { return m_open; }
    // True when this guard is a savepoint inside another guard's transaction.
    bool IsNested() const { return m_level > 0; }
    // The first failure of the guard (its begin, a statement or the commit); ok() while none.
    const SqlOutcome& Failure() const { return m_failure; }
    // True when the owner's stop request ended the guard (which then rolled back, reporting nothing).
    bool WasStopped() const { return m_failure.stopped; }

    // Runs a statement; the first failure is reported, rolls back and closes the guard. A closed
    // guard runs nothing and answers false.
    bool Exec(const QByteArray& sql);
    // A query inside the transaction, with the same failure rule as Exec().
    bool Query(const QByteArray& sql, SqlTable* table);
    // Commits (or releases the savepoint). A failure is reported and rolls back. Answers true
    // only when the change is now part of the database (or of the enclosing transaction).
    bool Commit();
    // Undoes the guard's statements; nothing is reported.
    void Rollback();

private:
    bool Fail(const SqlOutcome& outcome);
    void Close();

    sqlite* m_db;
    BusyPolicy m_busy;
    SqlReport m_report;
    int m_level = 0;
    bool m_open = false;
    QByteArray m_savepoint;
    SqlOutcome m_failure;
};

// Runs the statements as one transaction under the guard; answers true when all were committed.
bool RunInTransaction(sqlite* db, const QList<QByteArray>& statements);
