/*
 * Carries statements to the database under one busy rule, in two forms. The Try form answers an
 * outcome. The reporting form passes a failure to the document's error report. Exec resumes a text
 * of several statements at the one refused as busy, Query fills an owned table, and Format builds
 * statement texts with the engine's printf.
 */
#include "app/data/SqlGateway.h"

#include "app/data/BusyRule.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "sqlite2/sqlite.h"

#include <algorithm>
#include <cstdarg>

SqlOutcome SqlGateway::TryExec(sqlite* db, const QByteArray& sql, const BusyPolicy& busy) {
    if (db == nullptr)
        return {SQLITE_MISUSE, QByteArrayLiteral("no database connection")};
    // Where the next run begins: the statement that was refused, never one that already ran.
    qsizetype resumeAt = 0;
    return BusyRule::Run(busy, [&](char** error) {
        int stoppedAt = 0;
        // Example: for "A; B; C" with B refused as busy, stoppedAt is B's offset in the text just
        // run, so the next run starts at B and A is not run again.
        const int rc = sqlite_exec_resumable(db, sql.constData() + resumeAt, &stoppedAt, error);
        resumeAt += stoppedAt;
        return rc;
    });
}

SqlOutcome SqlGateway::TryQuery(sqlite* db, const QByteArray& sql, SqlTable* table, const BusyPolicy& busy) {
    table->Clear();
    if (db == nullptr)
        return {SQLITE_MISUSE, QByteArrayLiteral("no database connection")};
    return BusyRule::Run(busy, [&](char** error) {
        char** cells = nullptr;
        int rows = 0;
        int columns = 0;
        const int rc = sqlite_get_table(db, sql.constData(), &cells, &rows, &columns, error);
        // On failure the partial result is freed rather than adopted, so *table stays as empty as
        // the Clear above left it.
        if (rc == SQLITE_OK)
            table->Adopt(cells, rows, columns);
        else
            sqlite_free_table(cells);
        return rc;
    });
}

bool SqlGateway::Exec(sqlite* db, const QByteArray& sql, const BusyPolicy& busy, SqlReport report) {
    const SqlOutcome outcome = TryExec(db, sql, busy);
    Report(outcome, report);
    return outcome.ok();
}

bool SqlGateway::Query(sqlite* db, const QByteArray& sql, SqlTable* table, const BusyPolicy& busy,
                       SqlReport report) {
    const SqlOutcome outcome = TryQuery(db, sql, table, busy);
    Report(outcome, report);
    return outcome.ok();
}

void SqlGateway::Report(const SqlOutcome& outcome, SqlReport report) {
    // A stop is the owner's own request, not a failure to tell anybody about.
    if (outcome.ok() || outcome.stopped || report == SqlReport::None)
        return;
    QString text;
    // An outcome can fail with SQLITE_OK and only an error text; it is reported as SQLITE_ERROR so
    // the report carries a failing code.
    int rc = outcome.rc == SQLITE_OK ? SQLITE_ERROR : outcome.rc;
    const int show = report == SqlReport::ShowAndLog ? 1 : 0;
    CBrinvastelDoc::ReportDBError(&text, &rc, outcome.error.isEmpty() ? nullptr : outcome.error.constData(),
                                  show, 0, 1);
}

QByteArray SqlGateway::Format(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    char* text = sqlite_vmprintf(format, arguments);
    va_end(arguments);
    // The engine's buffer is copied here, then freed with the engine's own release function.
    QByteArray result(text);
    sqlite_freemem(text);
    return result;
}
