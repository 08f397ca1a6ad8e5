#include "sqlite2/StatementRunner.h"

#include "sqlite2/ColumnTypeRewrite.h"
#include "sqlite2/OldEngineText.h"
#include "sqlite2/StatementKind.h"

#include <sqlite3.h>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace sqlite2compat {

namespace {

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using StatementPtr = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

int Prepare(sqlite3* db, const char* sql, int length, StatementPtr& statement, const char** tail) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, length, &raw, tail);
    statement.reset(raw);
    return rc;
}

int Fail(sqlite3* db, int rc, std::string& errorText) {
    errorText = sqlite3_errmsg(db);
    return ToVersion2Code(rc);
}

// The row's cells as they are stored, without making texts of numbers.
void ReadCells(sqlite3_stmt* statement, std::vector<sqlite_cell>& cells) {
    for (size_t i = 0; i < cells.size(); ++i) {
        const int column = static_cast<int>(i);
        sqlite_cell& cell = cells[i];
        cell = sqlite_cell{};
        switch (sqlite3_column_type(statement, column)) {
        case SQLITE_NULL:
            cell.type = SQLITE_CELL_NULL;
            break;
        case SQLITE_INTEGER:
            cell.type = SQLITE_CELL_INTEGER;
            cell.integer = sqlite3_column_int64(statement, column);
            break;
        case SQLITE_FLOAT:
            cell.type = SQLITE_CELL_REAL;
            cell.real = OldEngineReal(sqlite3_column_double(statement, column));
            break;
        default:
            cell.type = SQLITE_CELL_TEXT;
            cell.text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            cell.length = sqlite3_column_bytes(statement, column);
            if (cell.text == nullptr)
                cell.type = SQLITE_CELL_NULL; // out of memory for the conversion
            break;
        }
    }
}

// Steps one prepared statement to its end, feeding its rows to sink or cellSink.
int StepToEnd(sqlite3* db, sqlite3_stmt* statement, const RowSink& sink, const CellSink& cellSink,
              std::string& errorText) {
    std::vector<sqlite_cell> cells;
    std::vector<char*> values;
    std::vector<char*> names;
    std::vector<RealText> realTexts;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return SQLITE_OK;
        if (rc != SQLITE_ROW)
            return Fail(db, rc, errorText);
        if (cellSink) {
            cells.resize(static_cast<size_t>(sqlite3_column_count(statement)));
            ReadCells(statement, cells);
            if (!cellSink(static_cast<int>(cells.size()), cells.data())) {
                errorText = "callback requested query abort";
                return SQLITE_ABORT;
            }
            continue;
        }
        if (!sink)
            continue;
        const int columnCount = sqlite3_column_count(statement);
        if (names.empty()) {
            for (int i = 0; i < columnCount; ++i)
                names.push_back(const_cast<char*>(sqlite3_column_name(statement, i)));
        }
        values.assign(static_cast<size_t>(columnCount), nullptr);
        realTexts.resize(static_cast<size_t>(columnCount));
        for (int i = 0; i < columnCount; ++i) {
            const size_t cell = static_cast<size_t>(i);
            if (sqlite3_column_type(statement, i) == SQLITE_FLOAT) {
                // A whole number held as a double reads "20", as the old engine wrote it, not "20.0".
                values[cell] =
                    const_cast<char*>(FormatReal(sqlite3_column_double(statement, i), realTexts[cell]));
            } else {
                values[cell] =
                    reinterpret_cast<char*>(const_cast<unsigned char*>(sqlite3_column_text(statement, i)));
            }
        }
        if (!sink(columnCount, values.data(), names.data())) {
            errorText = "callback requested query abort";
            return SQLITE_ABORT;
        }
    }
}

} // namespace

int ToVersion2Code(int sqlite3Code) {
    const int primary = sqlite3Code & 0xff;
    return primary == SQLITE_NOTADB ? SQLITE_CORRUPT : primary;
}

int RunStatements(sqlite3* db, const char* sql, const RowSink& sink, const CellSink& cellSink,
                  const std::atomic<bool>& interrupted, RunOutcome& outcome) {
    const char* const start = sql == nullptr ? "" : sql;
    const char* rest = start;
    // The failed statement begins where the run stopped; on success the whole text has run.
    const auto stopAt = [&](const char* statement) {
        outcome.stoppedAt = static_cast<size_t>(statement - start);
    };
    while (*rest != '\0') {
        stopAt(rest);
        // SQLite 3 forgets an interrupt that arrives while no statement runs, between two of ours.
        if (interrupted.load()) {
            outcome.errorText = "interrupted";
            return SQLITE_INTERRUPT;
        }
        StatementPtr statement;
        const char* tail = nullptr;
        int rc = Prepare(db, rest, -1, statement, &tail);
        if (rc != SQLITE_OK)
            return Fail(db, rc, outcome.errorText);
        const std::string_view text(rest, static_cast<size_t>(tail - rest));
        rest = tail;
        if (!statement)
            continue; // only blanks or a comment
        // Prepared first so that the engine finds where the statement ends (a trigger body holds
        // semicolons); the rewritten text then replaces it.
        std::optional<std::string> rewritten = DeclareDecimalColumnsReal(text);
        // A plain BEGIN locks at once, as the old engine's did: a backup's BEGIN must keep writers
        // out while it copies, and two deferred transactions that both read and then write would
        // each hold what the other needs, so under the callers' busy-retry rule both retry for ever.
        if (!rewritten && IsPlainBegin(text))
            rewritten = "BEGIN IMMEDIATE";
        if (rewritten) {
            rc = Prepare(db, rewritten->c_str(), static_cast<int>(rewritten->size()), statement, nullptr);
            if (rc != SQLITE_OK)
                return Fail(db, rc, outcome.errorText);
        }
        rc = StepToEnd(db, statement.get(), sink, cellSink, outcome.errorText);
        if (rc != SQLITE_OK)
            return rc;
        // sqlite3_changes keeps the count of the last INSERT, UPDATE or DELETE through any other
        // statement, so only those add it.
        if (sqlite3_stmt_readonly(statement.get()) == 0 && MayChangeRows(text))
            outcome.changes += sqlite3_changes(db);
    }
    stopAt(rest);
    return SQLITE_OK;
}

} // namespace sqlite2compat
