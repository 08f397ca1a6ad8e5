/*
 * Nests transactions per connection. The first guard on a connection issues BEGIN and each inner
 * one issues a SAVEPOINT named by its depth, counted in a thread_local map. Exec and Query run
 * under the guard's busy policy. On the first failure the guard keeps the outcome, reports it and
 * rolls back, and after that refuses every further call. Commit ends with COMMIT or RELEASE. The
 * destructor rolls back anything left open, so returning before Commit undoes the writes. Inner
 * guards must close before outer ones, since their depth names the savepoint.
 */
#include "app/data/TransactionGuard.h"

#include <unordered_map>
#include <utility>

namespace {

// Open guards per connection on this thread; a connection is used by one thread only.
thread_local std::unordered_map<sqlite*, int> t_openGuards;

} // namespace

TransactionGuard::TransactionGuard(sqlite* db, BusyPolicy busy, SqlReport report)
    : m_db(db), m_busy(std::move(busy)), m_report(report), m_level(t_openGuards[db]) {
    QByteArray begin = QByteArrayLiteral("BEGIN");
    if (m_level > 0) {
        // For example, a second guard on the same connection has level 1 and uses the savepoint
        // bv_savepoint_1.
        m_savepoint = "bv_savepoint_" + QByteArray::number(m_level);
        begin = "SAVEPOINT " + m_savepoint;
    }
    const SqlOutcome outcome = SqlGateway::TryExec(m_db, begin, m_busy);
    if (!outcome.ok()) {
        m_failure = outcome;
        SqlGateway::Report(outcome, m_report);
        if (m_level == 0)
            t_openGuards.erase(m_db);
        return;
    }
    m_open = true;
    ++t_openGuards[m_db];
}

TransactionGuard::~TransactionGuard() {
    Rollback();
}

bool TransactionGuard::Exec(const QByteArray& sql) {
    if (!m_open)
        return false;
    const SqlOutcome outcome = SqlGateway::TryExec(m_db, sql, m_busy);
    // Fail always answers false, so a failed statement answers false after it has been reported
    // and rolled back.
    return outcome.ok() || Fail(outcome);
}

bool TransactionGuard::Query(const QByteArray& sql, SqlTable* table) {
    if (!m_open) {
        table->Clear();
        return false;
    }
    const SqlOutcome outcome = SqlGateway::TryQuery(m_db, sql, table, m_busy);
    return outcome.ok() || Fail(outcome);
}

bool TransactionGuard::Commit() {
    if (!m_open)
        return false;
    const QByteArray commit = m_savepoint.isEmpty() ? QByteArrayLiteral("COMMIT") : "RELEASE " + m_savepoint;
    const SqlOutcome outcome = SqlGateway::TryExec(m_db, commit, m_busy);
    if (!outcome.ok())
        return Fail(outcome);
    Close();
    return true;
}

void TransactionGuard::Rollback() {
    if (!m_open)
        return;
    // The engine may already have rolled back on its own (a full disk); the statement's answer
    // then changes nothing. A stop never cuts the rollback short.
    if (m_savepoint.isEmpty())
        SqlGateway::TryExec(m_db, QByteArrayLiteral("ROLLBACK"));
    else
        SqlGateway::TryExec(m_db, "ROLLBACK TO " + m_savepoint + "; RELEASE " + m_savepoint);
    Close();
}

bool TransactionGuard::Fail(const SqlOutcome& outcome) {
    // Only the first failure is kept; later ones are still reported.
    if (m_failure.ok())
        m_failure = outcome;
    SqlGateway::Report(outcome, m_report);
    Rollback();
    return false;
}

void TransactionGuard::Close() {
    m_open = false;
    // The entry is removed when the count reaches zero, so the next guard on this connection
    // begins with BEGIN.
    if (--t_openGuards[m_db] <= 0)
        t_openGuards.erase(m_db);
}

bool RunInTransaction(sqlite* db, const QList<QByteArray>& statements) {
    TransactionGuard transaction(db);
    for (const QByteArray& statement : statements) {
        // The guard has already rolled back, so none of the statements stays applied.
        if (!transaction.Exec(statement))
            return false;
    }
    return transaction.Commit();
}
