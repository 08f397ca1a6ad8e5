/*
 * Runs SQL on an engine connection with busy retries. Each call tries up to kUpgradeBusyAttempts
 * times and pauses between tries through the installable busy wait. Each try takes over the
 * engine's error text and frees it. Queries copy the engine's result table into UpgradeRows before
 * the table is freed, and FormatUpgradeSql wraps the engine's printf into a QByteArray.
 */
#include "legacy/UpgradeStatement.h"

#include <QThread>
#include <cstdarg>

namespace {

UpgradeBusyWait& BusyWait() {
    // A function-local static, so the wait exists on first use whatever the order of static
    // initialisation.
    static UpgradeBusyWait wait;
    return wait;
}

void PauseAfterBusy() {
    // An empty std::function tests false, and the default sleep is used.
    if (BusyWait())
        BusyWait()(kUpgradeBusyPauseMs);
    else
        QThread::msleep(kUpgradeBusyPauseMs);
}

// Takes the engine's error text over and frees it.
QByteArray TakeMessage(char*& message) {
    QByteArray text(message != nullptr ? message : "");
    sqlite_freemem(message);
    message = nullptr;
    return text;
}

} // namespace

UpgradeBusyWait SetUpgradeBusyWait(UpgradeBusyWait wait) {
    // The old wait is moved out before the new one is moved in, so the caller gets back the
    // function it replaced.
    UpgradeBusyWait previous = std::move(BusyWait());
    BusyWait() = std::move(wait);
    return previous;
}

UpgradeStatementResult RunUpgradeStatement(sqlite* db, const QByteArray& sql) {
    UpgradeStatementResult result;
    qsizetype start = 0;
    for (int attempt = 1;; ++attempt) {
        char* message = nullptr;
        int stoppedAt = 0;
        // rest holds only what has not run yet. stoppedAt is relative to rest, so start adds it
        // up: stopping at 6, then at 4, resumes from byte 10 of sql.
        const QByteArray rest = sql.mid(start);
        result.code = sqlite_exec_resumable(db, rest.constData(), &stoppedAt, &message);
        result.message = TakeMessage(message);
        // A busy answer on the last try is returned as it is.
        if (result.code != SQLITE_BUSY || attempt >= kUpgradeBusyAttempts)
            return result;
        start += stoppedAt;
        PauseAfterBusy();
    }
}

UpgradeStatementResult RunUpgradeQuery(sqlite* db, const QByteArray& sql, UpgradeRows* rows) {
    rows->clear();
    UpgradeStatementResult result;
    for (int attempt = 1;; ++attempt) {
        char** table = nullptr;
        int rowCount = 0;
        int columnCount = 0;
        char* message = nullptr;
        result.code = sqlite_get_table(db, sql.constData(), &table, &rowCount, &columnCount, &message);
        result.message = TakeMessage(message);
        if (result.ok()) {
            // Row 0 of the engine's table holds the column names, so data rows run from 1 to
            // rowCount, and cell (row, column) is at row * columnCount + column.
            for (int row = 1; row <= rowCount; ++row) {
                QList<QByteArray> cells;
                for (int column = 0; column < columnCount; ++column) {
                    const char* cell = table[row * columnCount + column];
                    cells.append(cell != nullptr ? QByteArray(cell) : QByteArray());
                }
                rows->append(cells);
            }
        }
        sqlite_free_table(table);
        // A busy try appended nothing, so rows is still empty when the next try starts.
        if (result.code != SQLITE_BUSY || attempt >= kUpgradeBusyAttempts)
            return result;
        PauseAfterBusy();
    }
}

QByteArray FormatUpgradeSql(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char* text = sqlite_vmprintf(format, arguments);
    va_end(arguments);
    // A null result from vmprintf gives an empty statement.
    QByteArray sql(text != nullptr ? text : "");
    sqlite_freemem(text);
    return sql;
}
