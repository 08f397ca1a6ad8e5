#include "app/data/SqlGateway.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "sqlite2/sqlite.h"

#include <cstdarg>

namespace {

// Takes over an engine error text, freeing it.
QByteArray TakeError(char* error) {
    QByteArray text = error == nullptr ? QByteArray() : QByteArray(error);
    sqlite_freemem(error);
    return text;
}

// Runs the attempt until the engine stops answering busy or the runs are used up.
template <typename Attempt> SqlOutcome RunUnderBusyRule(const BusyPolicy& busy, Attempt attempt) {
    SqlOutcome outcome;
    for (int run = 0; run < busy.maxRuns; ++run) {
        char* error = nullptr;
        outcome.rc = attempt(&error);
        outcome.error = TakeError(error);
        if (outcome.rc != SQLITE_BUSY)
            break;
        UiWait::Pause(busy.pauseMs);
    }
    return outcome;
}

} // namespace

SqlOutcome SqlGateway::TryExec(sqlite* db, const QByteArray& sql, const BusyPolicy& busy) {
    if (db == nullptr)
        return {SQLITE_MISUSE, QByteArrayLiteral("no database connection")};
    return RunUnderBusyRule(
        busy, [&](char** error) { return sqlite_exec(db, sql.constData(), nullptr, nullptr, error); });
}

SqlOutcome SqlGateway::TryQuery(sqlite* db, const QByteArray& sql, SqlTable* table, const BusyPolicy& busy) {
    table->Clear();
    if (db == nullptr)
        return {SQLITE_MISUSE, QByteArrayLiteral("no database connection")};
    return RunUnderBusyRule(busy, [&](char** error) {
        char** cells = nullptr;
        int rows = 0;
        int columns = 0;
        const int rc = sqlite_get_table(db, sql.constData(), &cells, &rows, &columns, error);
        if (rc == SQLITE_OK)
            table->Adopt(cells, rows, columns);
        else
            sqlite_free_table(cells);
        return rc;
    });
}

bool SqlGateway::Exec(sqlite* db, const QByteArray& sql) {
    const SqlOutcome outcome = TryExec(db, sql);
    Report(outcome);
    return outcome.ok();
}

bool SqlGateway::Query(sqlite* db, const QByteArray& sql, SqlTable* table) {
    const SqlOutcome outcome = TryQuery(db, sql, table);
    Report(outcome);
    return outcome.ok();
}

void SqlGateway::Report(const SqlOutcome& outcome) {
    if (outcome.ok())
        return;
    QString text;
    int rc = outcome.rc == SQLITE_OK ? SQLITE_ERROR : outcome.rc;
    CBrinvastelDoc::ReportDBError(&text, &rc, outcome.error.isEmpty() ? nullptr : outcome.error.constData(),
                                  1, 0, 1);
}

QByteArray SqlGateway::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char* text = sqlite_vmprintf(format, arguments);
    va_end(arguments);
    QByteArray result(text);
    sqlite_freemem(text);
    return result;
}
