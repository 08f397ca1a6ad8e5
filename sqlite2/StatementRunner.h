#pragma once

#include "sqlite2/sqlite.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>

struct sqlite3;

namespace sqlite2compat {

// Receives one result row: column count, cell texts (null for NULL) and column names. Answers
// false to stop the run.
using RowSink = std::function<bool(int columnCount, char** values, char** columnNames)>;
// Receives one result row as typed cells. Answers false to stop the run.
using CellSink = std::function<bool(int columnCount, const sqlite_cell* cells)>;

// What a run reports besides its result code.
struct RunOutcome {
    // The engine's text of the failure; empty on success.
    std::string errorText;
    // Rows inserted, changed or deleted by the run's own INSERT, UPDATE and DELETE statements;
    // rows that triggers and foreign keys change on their behalf do not count.
    int changes = 0;
    // Where the run stopped, as a byte offset in sql: the start of the statement that failed (the
    // statements before it have run), or the end of sql when every statement ran.
    size_t stoppedAt = 0;
};

// The result code of the old engine for an SQLite 3 code: extended codes reduced to their
// primary code, "not a database" (which the old engine did not have) reported as corrupt (11).
int ToVersion2Code(int sqlite3Code);

// Runs the statements of sql one after the other and hands every result row to sink (as texts) or
// to cellSink (as typed cells) when one is given. Each CREATE TABLE / ALTER TABLE runs with its decimal
// columns declared REAL, and a plain BEGIN runs as BEGIN IMMEDIATE. Before each statement interrupted is
// looked at: when set, the run stops with 9 (interrupt). Stops at the first failure and answers its
// old-engine code with the engine's text and where the failed statement begins; a sink that stops the
// run gives 4 (abort).
int RunStatements(sqlite3* db, const char* sql, const RowSink& sink, const CellSink& cellSink,
                  const std::atomic<bool>& interrupted, RunOutcome& outcome);

} // namespace sqlite2compat
