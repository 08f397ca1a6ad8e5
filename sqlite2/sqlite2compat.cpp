// The version-2 interface over SQLite 3. sqlite.h and sqlite3.h both define the result codes
// with the same values, so the two headers live side by side without a warning.
#include "sqlite2/sqlite.h"

#include "sqlite2/ByteTextFunctions.h"
#include "sqlite2/FormatTranslation.h"
#include "sqlite2/NumericCollation.h"
#include "sqlite2/StatementRunner.h"
#include "sqlite2/UserFunctions.h"

#include <sqlite3.h>

#include <atomic>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

struct sqlite {
    sqlite3* handle = nullptr;
    // Rows changed by the last sqlite_exec / sqlite_get_table call, all its statements together.
    int lastChanges = 0;
    // sqlite_exec / sqlite_get_table calls under way; more than one when a row callback runs SQL.
    int callDepth = 0;
    // The engine is inside a statement of this connection. What it calls meanwhile (the progress
    // handler pumps the UI) must not run SQL on it: SQLite 3 forbids that.
    bool insideStatement = false;
    // Set by sqlite_interrupt from any thread; looked at between the statements of a call.
    std::atomic<bool> interruptRequested{false};
};

namespace {

using sqlite2compat::CellSink;
using sqlite2compat::RowSink;

const char* const kMisuseText = "library routine called out of sequence";

// Gives flag a value for a scope and puts the former one back.
class FlagScope {
public:
    FlagScope(bool& flag, bool value) : m_flag(flag), m_former(flag) { m_flag = value; }
    ~FlagScope() { m_flag = m_former; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& m_flag;
    bool m_former;
};

// A copy the caller frees with sqlite_freemem; null when memory runs out.
char* CopyForCaller(const char* text) {
    // Plain copy: table queries copy every cell, so this stays free of printf parsing.
    const size_t size = std::strlen(text) + 1;
    auto* copy = static_cast<char*>(sqlite3_malloc64(size));
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

void SetError(char** errmsg, const std::string& text) {
    if (errmsg != nullptr && !text.empty())
        *errmsg = CopyForCaller(text.c_str());
}

int ReportMisuse(char** errmsg) {
    SetError(errmsg, kMisuseText);
    return SQLITE_MISUSE;
}

// Runs sql on the connection and keeps the change count of the call. Refused, running nothing,
// without a connection or from inside one of its statements.
int Run(sqlite* db, const char* sql, const RowSink& sink, char** errmsg, const CellSink& cellSink = {},
        size_t* stoppedAt = nullptr) {
    if (errmsg != nullptr)
        *errmsg = nullptr;
    if (db == nullptr || db->handle == nullptr || db->insideStatement)
        return ReportMisuse(errmsg);
    // An interrupt meant for an earlier call must not stop this one; a call made from a row
    // callback belongs to the running one and keeps its interrupt.
    if (db->callDepth == 0)
        db->interruptRequested = false;
    sqlite2compat::RunOutcome outcome;
    int rc = SQLITE_OK;
    ++db->callDepth;
    {
        const FlagScope inside(db->insideStatement, true);
        try {
            rc = sqlite2compat::RunStatements(db->handle, sql, sink, cellSink, db->interruptRequested,
                                              outcome);
        } catch (const std::bad_alloc&) {
            rc = SQLITE_NOMEM;
            outcome.errorText = "out of memory";
        }
    }
    --db->callDepth;
    db->lastChanges = outcome.changes;
    if (stoppedAt != nullptr)
        *stoppedAt = outcome.stoppedAt;
    SetError(errmsg, outcome.errorText);
    return rc;
}

// The printf template formatted with the old engine's conversions; null when memory runs out.
char* FormatSql(const char* format, va_list arguments) {
    const std::string translated = sqlite2compat::TranslateFormat(format);
    return sqlite3_vmprintf(translated.c_str(), arguments);
}

int ReportNoMemory(char** errmsg) {
    if (errmsg != nullptr)
        *errmsg = CopyForCaller("out of memory");
    return SQLITE_NOMEM;
}

// Cells of a table query; the first row's column names become row 0.
class TableCollector {
public:
    TableCollector() = default;
    TableCollector(const TableCollector&) = delete;
    TableCollector& operator=(const TableCollector&) = delete;
    ~TableCollector() {
        for (char* cell : m_cells)
            sqlite3_free(cell);
    }

    bool AddRow(int columnCount, char** values, char** names) {
        if (m_rows == 0) {
            m_columns = columnCount;
            if (!Append(columnCount, names))
                return false;
        } else if (columnCount != m_columns) {
            m_incompatible = true;
            return false;
        }
        if (!Append(columnCount, values))
            return false;
        ++m_rows;
        return true;
    }

    // The block sqlite_free_table frees: one leading slot holds the cell count.
    char** Release() {
        auto** block = static_cast<char**>(sqlite3_malloc64((m_cells.size() + 1) * sizeof(char*)));
        if (block == nullptr)
            return nullptr;
        block[0] = reinterpret_cast<char*>(static_cast<std::intptr_t>(m_cells.size()));
        // A query without rows has no cells, and an empty vector's data() may be null.
        if (!m_cells.empty())
            std::memcpy(block + 1, m_cells.data(), m_cells.size() * sizeof(char*));
        m_cells.clear();
        return block + 1;
    }

    int Rows() const { return m_rows; }
    int Columns() const { return m_columns; }
    bool Incompatible() const { return m_incompatible; }
    bool OutOfMemory() const { return m_outOfMemory; }

private:
    bool Append(int count, char** texts) {
        for (int i = 0; i < count; ++i) {
            char* copy = nullptr;
            if (texts[i] != nullptr && (copy = CopyForCaller(texts[i])) == nullptr) {
                m_outOfMemory = true;
                return false;
            }
            m_cells.push_back(copy);
        }
        return true;
    }

    std::vector<char*> m_cells;
    int m_rows = 0;
    int m_columns = 0;
    bool m_incompatible = false;
    bool m_outOfMemory = false;
};

// Registers what every connection needs to answer as the old engine: the NUMERIC collation and
// the byte-wise text functions.
int PrepareConnection(sqlite3* handle) {
    int rc = sqlite2compat::RegisterNumericCollation(handle);
    if (rc == SQLITE_OK)
        rc = sqlite2compat::RegisterByteTextFunctions(handle);
    return rc;
}

// SQLite 3 reads the file only at the first statement; a cheap read now refuses a file that is
// not a database, as the old engine did at opening. A lock held by another connection is no
// failure: the caller's busy rule meets it at its first statement.
int CheckReadable(sqlite3* handle) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(handle, "SELECT count(*) FROM sqlite_master", -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW || rc == SQLITE_DONE)
            rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    const int primary = rc & 0xff;
    return (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) ? SQLITE_OK : rc;
}

} // namespace

sqlite* sqlite_open(const char* filename, int /*mode*/, char** errmsg) {
    if (errmsg != nullptr)
        *errmsg = nullptr;
    sqlite3* handle = nullptr;
    // No busy timeout: a locked database answers 5 at once and the caller's retry rule runs.
    int rc = sqlite3_open_v2(filename != nullptr ? filename : "", &handle,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK)
        rc = PrepareConnection(handle);
    if (rc == SQLITE_OK)
        rc = CheckReadable(handle);
    sqlite* db = nullptr;
    if (rc == SQLITE_OK)
        db = new (std::nothrow) sqlite;
    if (db == nullptr) {
        if (errmsg != nullptr)
            *errmsg = CopyForCaller(handle != nullptr && rc != SQLITE_OK ? sqlite3_errmsg(handle)
                                                                         : "out of memory");
        sqlite3_close(handle);
        return nullptr;
    }
    db->handle = handle;
    return db;
}

void sqlite_close(sqlite* db) {
    if (db == nullptr)
        return;
    sqlite3_close(db->handle);
    delete db;
}

int sqlite_exec(sqlite* db, const char* sql, sqlite_callback callback, void* arg, char** errmsg) {
    RowSink sink;
    if (callback != nullptr && db != nullptr)
        sink = [db, callback, arg](int columnCount, char** values, char** names) {
            // Between two rows the statement waits: SQLite 3 and the old engine both let the
            // callback run SQL on the connection.
            const FlagScope between(db->insideStatement, false);
            return callback(arg, columnCount, values, names) == 0;
        };
    return Run(db, sql, sink, errmsg);
}

int sqlite_exec_cells(sqlite* db, const char* sql, sqlite_cell_callback callback, void* arg, char** errmsg) {
    CellSink sink;
    if (callback != nullptr && db != nullptr)
        sink = [db, callback, arg](int columnCount, const sqlite_cell* cells) {
            const FlagScope between(db->insideStatement, false);
            return callback(arg, columnCount, cells) == 0;
        };
    return Run(db, sql, {}, errmsg, sink);
}

int sqlite_exec_resumable(sqlite* db, const char* sql, int* stoppedAt, char** errmsg) {
    size_t offset = 0;
    const int rc = Run(db, sql, RowSink(), errmsg, {}, &offset);
    if (stoppedAt != nullptr)
        *stoppedAt = static_cast<int>(offset);
    return rc;
}

int sqlite_exec_printf(sqlite* db, const char* sqlFormat, sqlite_callback callback, void* arg, char** errmsg,
                       ...) {
    va_list arguments;
    va_start(arguments, errmsg);
    char* sql = FormatSql(sqlFormat, arguments);
    va_end(arguments);
    if (sql == nullptr)
        return ReportNoMemory(errmsg);
    const int rc = sqlite_exec(db, sql, callback, arg, errmsg);
    sqlite3_free(sql);
    return rc;
}

int sqlite_get_table(sqlite* db, const char* sql, char*** result, int* nrow, int* ncolumn, char** errmsg) {
    if (errmsg != nullptr)
        *errmsg = nullptr;
    if (result != nullptr)
        *result = nullptr;
    if (nrow != nullptr)
        *nrow = 0;
    if (ncolumn != nullptr)
        *ncolumn = 0;
    if (result == nullptr)
        return ReportMisuse(errmsg);
    TableCollector table;
    const RowSink sink = [&table](int columnCount, char** values, char** names) {
        return table.AddRow(columnCount, values, names);
    };
    int rc = Run(db, sql, sink, errmsg);
    if (rc == SQLITE_ABORT && (table.Incompatible() || table.OutOfMemory())) {
        if (errmsg != nullptr) {
            sqlite3_free(*errmsg);
            *errmsg = nullptr;
        }
        if (table.OutOfMemory())
            return ReportNoMemory(errmsg);
        // One flat table cannot hold rows of different widths.
        SetError(errmsg, "sqlite_get_table() called with two or more incompatible queries");
        return SQLITE_ERROR;
    }
    if (rc != SQLITE_OK)
        return rc;
    // With no rows no column names are known: ncolumn stays 0 and the table holds no cell.
    char** cells = table.Release();
    if (cells == nullptr)
        return ReportNoMemory(errmsg);
    *result = cells;
    if (nrow != nullptr)
        *nrow = table.Rows();
    if (ncolumn != nullptr)
        *ncolumn = table.Columns();
    return SQLITE_OK;
}

int sqlite_get_table_printf(sqlite* db, const char* sqlFormat, char*** result, int* nrow, int* ncolumn,
                            char** errmsg, ...) {
    va_list arguments;
    va_start(arguments, errmsg);
    char* sql = FormatSql(sqlFormat, arguments);
    va_end(arguments);
    if (sql == nullptr) {
        if (result != nullptr)
            *result = nullptr;
        if (nrow != nullptr)
            *nrow = 0;
        if (ncolumn != nullptr)
            *ncolumn = 0;
        return ReportNoMemory(errmsg);
    }
    const int rc = sqlite_get_table(db, sql, result, nrow, ncolumn, errmsg);
    sqlite3_free(sql);
    return rc;
}

void sqlite_free_table(char** result) {
    if (result == nullptr)
        return;
    char** block = result - 1;
    const auto count = static_cast<size_t>(reinterpret_cast<std::intptr_t>(block[0]));
    for (size_t i = 0; i < count; ++i)
        sqlite3_free(result[i]);
    sqlite3_free(block);
}

char* sqlite_mprintf(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char* text = FormatSql(format, arguments);
    va_end(arguments);
    return text;
}

char* sqlite_vmprintf(const char* format, va_list arguments) {
    return FormatSql(format, arguments);
}

void sqlite_freemem(void* p) {
    sqlite3_free(p);
}

int sqlite_changes(sqlite* db) {
    return db != nullptr ? db->lastChanges : 0;
}

int sqlite_last_insert_rowid(sqlite* db) {
    return db != nullptr ? static_cast<int>(sqlite3_last_insert_rowid(db->handle)) : 0;
}

void sqlite_interrupt(sqlite* db) {
    if (db == nullptr)
        return;
    db->interruptRequested = true;
    sqlite3_interrupt(db->handle);
}

void sqlite_progress_handler(sqlite* db, int nOps, int (*progress)(void*), void* arg) {
    if (db != nullptr)
        sqlite3_progress_handler(db->handle, nOps, progress, arg);
}

int sqlite_create_function(sqlite* db, const char* name, int argumentCount,
                           void (*body)(sqlite_func* context, int argumentCount, const char** arguments),
                           void* userData) {
    if (db == nullptr || db->handle == nullptr || name == nullptr || body == nullptr || db->insideStatement)
        return SQLITE_MISUSE;
    return sqlite2compat::CreateFunction(db->handle, name, argumentCount, body, userData);
}
