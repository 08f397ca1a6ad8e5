#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

// Times a statement stepped through SQLite's own C interface: the yardstick of the loaders, the
// least any reader of the same rows must spend. Programs that include it link SQLite's library.
namespace CInterfaceTiming {

// The statement stepped to its end, every column read by its type as the program's adapter reads
// it; milliseconds, negative when it failed.
inline double StatementMs(const QString& path, const QByteArray& statement) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    const auto start = std::chrono::steady_clock::now();
    sqlite3_stmt* prepared = nullptr;
    double sum = 0;
    long long bytes = 0;
    bool ok =
        sqlite3_prepare_v2(db, statement.constData(), int(statement.size()), &prepared, nullptr) == SQLITE_OK;
    int rc = SQLITE_ROW;
    while (ok && (rc = sqlite3_step(prepared)) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(prepared);
        for (int column = 0; column < columns; ++column) {
            switch (sqlite3_column_type(prepared, column)) {
            case SQLITE_INTEGER:
                sum += double(sqlite3_column_int64(prepared, column));
                break;
            case SQLITE_FLOAT:
                sum += sqlite3_column_double(prepared, column);
                break;
            case SQLITE_NULL:
                break;
            default:
                benchmark::DoNotOptimize(sqlite3_column_text(prepared, column));
                bytes += sqlite3_column_bytes(prepared, column);
                break;
            }
        }
    }
    sqlite3_finalize(prepared);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    sqlite3_close(db);
    benchmark::DoNotOptimize(sum);
    benchmark::DoNotOptimize(bytes);
    return ok && rc == SQLITE_DONE ? ms : -1;
}

} // namespace CInterfaceTiming
