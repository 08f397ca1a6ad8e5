#pragma once

#include "app/data/SqlTable.h"

#include <QByteArray>

struct sqlite;

// How long a statement waits for a database that another connection holds: it is run again after
// each busy answer, with a pause after every busy answer (the last one included).
struct BusyPolicy {
    int maxRuns = 2500;
    int pauseMs = 100; // about 250 seconds in all
};

// What the engine answered for one statement.
struct SqlOutcome {
    int rc = 0;       // the engine's result code
    QByteArray error; // the engine's error text (code page 1251), empty when none
    // A statement has failed when the engine gave an error text or was still busy at the end.
    bool ok() const { return rc == 0 && error.isEmpty(); }
};

// The one road by which the program's statements reach the database. Every statement runs under
// the busy rule; the reporting forms hand a failure to the error report (a message box, and a line
// in the day's error log) and answer false, so callers only decide what survives a failure.
// Statement texts are code page 1251; build them with Format(), which quotes text values (%q).
class SqlGateway {
public:
    // Runs the statements of sql under the busy rule; nothing is reported.
    static SqlOutcome TryExec(sqlite* db, const QByteArray& sql, const BusyPolicy& busy = {});
    // Runs a query under the busy rule into *table (emptied first); nothing is reported.
    static SqlOutcome TryQuery(sqlite* db, const QByteArray& sql, SqlTable* table,
                               const BusyPolicy& busy = {});

    // TryExec, and a failure reported (shown, without the statement, and logged).
    static bool Exec(sqlite* db, const QByteArray& sql);
    // TryQuery, and a failure reported (shown, without the statement, and logged).
    static bool Query(sqlite* db, const QByteArray& sql, SqlTable* table);
    // Reports a failed outcome as Exec() and Query() do; an ok outcome reports nothing.
    static void Report(const SqlOutcome& outcome);

    // The engine's printf: %q doubles quotes in a text, %d, %I64d, %.5f and the rest as printf.
    static QByteArray Format(const char* format, ...);
};
