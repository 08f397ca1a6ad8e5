#include "sqlite2/StatementRunner.h"

#include "sqlite2/ColumnTypeRewrite.h"

#include <sqlite3.h>

#include <array>
#include <memory>
#include <optional>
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

// Steps one prepared statement to its end, feeding its rows to sink.
int StepToEnd(sqlite3* db, sqlite3_stmt* statement, const RowSink& sink, std::string& errorText) {
    std::vector<char*> values;
    std::vector<char*> names;
    std::vector<std::array<char, 32>> realTexts;
    for (;;) {
        const int rc = sqlite3_step(statement);
        if (rc == SQLITE_DONE)
            return SQLITE_OK;
        if (rc != SQLITE_ROW)
            return Fail(db, rc, errorText);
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
                // The old engine wrote computed numbers with "%.15g": 20 reads "20", not "20.0".
                sqlite3_snprintf(static_cast<int>(sizeof realTexts[cell]), realTexts[cell].data(), "%.15g",
                                 sqlite3_column_double(statement, i));
                values[cell] = realTexts[cell].data();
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

int RunStatements(sqlite3* db, const char* sql, const RowSink& sink, std::string& errorText) {
    const char* rest = sql == nullptr ? "" : sql;
    while (*rest != '\0') {
        StatementPtr statement;
        const char* tail = nullptr;
        int rc = Prepare(db, rest, -1, statement, &tail);
        if (rc != SQLITE_OK)
            return Fail(db, rc, errorText);
        const std::string_view text(rest, static_cast<size_t>(tail - rest));
        rest = tail;
        if (!statement)
            continue; // only blanks or a comment
        // Prepared first so that the engine finds where the statement ends (a trigger body holds
        // semicolons); the rewritten text then replaces it.
        if (const std::optional<std::string> rewritten = DeclareDecimalColumnsReal(text)) {
            rc = Prepare(db, rewritten->c_str(), static_cast<int>(rewritten->size()), statement, nullptr);
            if (rc != SQLITE_OK)
                return Fail(db, rc, errorText);
        }
        rc = StepToEnd(db, statement.get(), sink, errorText);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace sqlite2compat
