#pragma once

#include "app/data/SqlTable.h"

#include <QByteArray>
#include <functional>

struct sqlite;

// How long a statement waits for a database that another connection holds: it is run again after
// each busy answer, with a pause after every busy answer (the last one included). A text of several
// statements is taken up again at the statement that was refused: those before it have taken
// effect and never run twice.
struct BusyPolicy {
    BusyPolicy() = default;
    BusyPolicy(int runs, int pause) : maxRuns(runs), pauseMs(pause) {}

    int maxRuns = 2500;
    int pauseMs = 100; // about 250 seconds in all
    // The owner's stop request (a worker's stop flag, a job's cancel event): asked before every run
    // and during the pauses; once it answers true the wait ends with a stopped outcome. Empty: the
    // wait runs its course.
    std::function<bool()> stop;
    // Also wait while a table is locked by another statement of a shared cache (workers' reads).
    bool retryLocked = false;
};

// Who learns of a failed statement.
enum class SqlReport {
    ShowAndLog, // a message box and a line in the day's error log (the user-interface thread)
    LogOnly,    // only the line in the log (workers, which show no message)
    None,       // nobody: the caller hands the outcome on itself
};

// What the engine answered for one statement.
struct SqlOutcome {
    int rc = 0;           // the engine's result code
    QByteArray error;     // the engine's error text (code page 1251), empty when none
    bool stopped = false; // the owner's stop ended the wait or the statement; nothing is reported
    // A statement has failed when the engine gave an error text or was still busy at the end.
    bool ok() const { return rc == 0 && error.isEmpty(); }
};

// The one road by which the program's statements reach the database. Every statement runs under
// the busy rule; the reporting forms hand a failure to the error report (a message box, and a line
// in the day's error log) and answer false, so callers only decide what survives a failure.
// Statement texts are code page 1251; build them with Format(), which quotes text values (%q).
class SqlGateway {
public:
    // Runs the statements of sql under the busy rule; nothing is reported. A statement refused as
    // busy is run again from where it begins: the statements before it are not run again.
    static SqlOutcome TryExec(sqlite* db, const QByteArray& sql, const BusyPolicy& busy = {});
    // Runs a query under the busy rule into *table (emptied first); nothing is reported. A query
    // is one statement (a refused text of several is run again whole).
    static SqlOutcome TryQuery(sqlite* db, const QByteArray& sql, SqlTable* table,
                               const BusyPolicy& busy = {});

    // TryExec, and a failure reported (shown, without the statement, and logged).
    static bool Exec(sqlite* db, const QByteArray& sql, const BusyPolicy& busy = {},
                     SqlReport report = SqlReport::ShowAndLog);
    // TryQuery, and a failure reported (shown, without the statement, and logged).
    static bool Query(sqlite* db, const QByteArray& sql, SqlTable* table, const BusyPolicy& busy = {},
                      SqlReport report = SqlReport::ShowAndLog);
    // Reports a failed outcome in the mode; an ok or stopped outcome reports nothing.
    static void Report(const SqlOutcome& outcome, SqlReport report = SqlReport::ShowAndLog);

    // The engine's printf: %q doubles quotes in a text, %d, %I64d, %.5f and the rest as printf.
    static QByteArray Format(const char* format, ...);
};
