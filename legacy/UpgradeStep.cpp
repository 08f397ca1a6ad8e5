/*
 * Runs an upgrade step's statements on one connection. Begin opens the transaction, Exec and
 * QueryInMode pass failures to Treat by the mode, Require and Query end the step through Fail in
 * any mode, and Finish commits. They share m_failed: once Begin or Fail sets it, every later call
 * returns false or 0 without running SQL.
 */
#include "legacy/UpgradeStep.h"

#include "legacy/UpgradeMessages.h"

bool UpgradeStep::Begin() {
    if (m_failed)
        return false;
    UpgradeStatementResult result = RunUpgradeStatement(m_db, "BEGIN");
    if (result.ok())
        return true;
    // No transaction of the step's own is open (a caller's may be): there is nothing to roll back.
    m_failed = true;
    ShowDatabaseError(result.code, result.message.constData());
    return false;
}

bool UpgradeStep::Exec(const QByteArray& sql) {
    if (m_failed)
        return false;
    const UpgradeStatementResult result = RunUpgradeStatement(m_db, sql);
    if (!result.ok())
        Treat(result);
    return result.ok();
}

bool UpgradeStep::QueryInMode(const QByteArray& sql, UpgradeRows* rows) {
    rows->clear();
    if (m_failed)
        return false;
    const UpgradeStatementResult result = RunUpgradeQuery(m_db, sql, rows);
    if (!result.ok()) {
        // Emptied again, so a failed query always leaves rows empty for the caller.
        rows->clear();
        Treat(result);
    }
    return result.ok();
}

void UpgradeStep::Treat(UpgradeStatementResult result) {
    switch (m_mode) {
    case UpgradeFailureMode::Silent:
        break;
    case UpgradeFailureMode::Reported:
        // m_failed stays false here, so later statements still run.
        ShowDatabaseError(result.code, result.message.constData());
        break;
    case UpgradeFailureMode::RolledBack:
        Fail(result);
        break;
    }
}

bool UpgradeStep::Require(const QByteArray& sql) {
    if (m_failed)
        return false;
    const UpgradeStatementResult result = RunUpgradeStatement(m_db, sql);
    if (!result.ok())
        Fail(result);
    return result.ok();
}

bool UpgradeStep::Query(const QByteArray& sql, UpgradeRows* rows) {
    rows->clear();
    if (m_failed)
        return false;
    const UpgradeStatementResult result = RunUpgradeQuery(m_db, sql, rows);
    if (!result.ok())
        Fail(result);
    return result.ok();
}

bool UpgradeStep::RecordVersion(int version) {
    // For example, version 5 becomes UPDATE version SET version = '5'; version 9 and later replace
    // the settings row dbversion.
    if (version <= 8)
        return Require(FormatUpgradeSql("UPDATE version SET version = '%d';", version));
    return Require(FormatUpgradeSql("REPLACE INTO settings VALUES('dbversion', '%d');", version));
}

int UpgradeStep::Finish() {
    if (m_failed)
        return 0;
    // COMMIT goes through Require, so a failed commit is rolled back, shown, and gives 0.
    return Require("COMMIT") ? 1 : 0;
}

void UpgradeStep::Fail(UpgradeStatementResult result) {
    // A second Fail neither rolls back again nor shows a second message.
    if (m_failed)
        return;
    m_failed = true;
    // A busy or failed ROLLBACK leaves the transaction open; the caller's closing of the connection
    // after a step answered 0 discards it.
    RunUpgradeStatement(m_db, "ROLLBACK");
    ShowDatabaseError(result.code, result.message.constData());
}
