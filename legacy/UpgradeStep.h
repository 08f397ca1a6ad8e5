#pragma once

#include "legacy/LegacyExport.h"
#include "legacy/UpgradeStatement.h"

// How a step treats a statement that failed after the busy tries.
enum class UpgradeFailureMode {
    Silent,     // skipped without a word; the step goes on
    Reported,   // shown with ShowDatabaseError; the step goes on
    RolledBack, // shown, the step's transaction rolled back, the step answers 0
};

// One run of an upgrade step on the connection it was given: its transaction, its statements
// under the busy rule and the step's failure mode. Whatever the mode, BEGIN, the version record,
// COMMIT, the queries whose rows the step needs and the statements of a table rebuild are checked:
// their failure is shown, rolls the step back and makes it answer 0, so the database stays at the
// version it had. Once the step has failed, nothing more runs on it.
class LEGACY_EXPORT UpgradeStep {
public:
    UpgradeStep(sqlite* db, UpgradeFailureMode mode) : m_db(db), m_mode(mode) {}
    UpgradeStep(const UpgradeStep&) = delete;
    UpgradeStep& operator=(const UpgradeStep&) = delete;

    sqlite* db() const { return m_db; }
    bool failed() const { return m_failed; }

    // Opens the step's transaction with "BEGIN". A failure (a transaction already open, a database
    // still busy) is shown and ends the step without touching a transaction it did not open.
    bool Begin();
    // Runs a statement; a failure is treated by the step's mode. True when it ran.
    bool Exec(const QByteArray& sql);
    // Runs a statement whose failure ends the step in any mode.
    bool Require(const QByteArray& sql);
    // Runs a query whose rows the step needs; a failure ends the step in any mode.
    bool Query(const QByteArray& sql, UpgradeRows* rows);
    // Runs a query whose failure is treated by the step's mode (rows stay empty then).
    bool QueryInMode(const QByteArray& sql, UpgradeRows* rows);
    // Records the new schema version: up to 8 in the table `version`, later as the settings row
    // `dbversion`.
    bool RecordVersion(int version);
    // Ends the step: "COMMIT" when nothing failed. 1 when the step's work is committed, else 0.
    int Finish();
    // Ends the step as failed on the given result: shows it, rolls back.
    void Fail(UpgradeStatementResult result);

private:
    // Treats a failed result by the step's mode.
    void Treat(UpgradeStatementResult result);

    sqlite* m_db;
    UpgradeFailureMode m_mode;
    bool m_failed = false;
};
