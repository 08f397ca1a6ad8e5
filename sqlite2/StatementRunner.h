#pragma once

#include <functional>
#include <string>

struct sqlite3;

namespace sqlite2compat {

// Receives one result row: column count, cell texts (null for NULL) and column names. Answers
// false to stop the run.
using RowSink = std::function<bool(int columnCount, char** values, char** columnNames)>;

// The result code of the old engine for an SQLite 3 code: extended codes reduced to their
// primary code, "not a database" (which the old engine did not have) reported as corrupt (11).
int ToVersion2Code(int sqlite3Code);

// Runs the statements of sql one after the other, each CREATE TABLE / ALTER TABLE with its
// decimal columns declared REAL, and hands every result row to sink when one is given. Stops at
// the first failure and answers its old-engine code with the engine's text in errorText; a sink
// that stops the run gives 4 (abort).
int RunStatements(sqlite3* db, const char* sql, const RowSink& sink, std::string& errorText);

} // namespace sqlite2compat
