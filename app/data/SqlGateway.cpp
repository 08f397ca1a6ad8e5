#include "app/data/SqlGateway.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UiWait.h"
#include "sqlite2/sqlite.h"

#include <algorithm>
#include <cstdarg>

namespace {

// The slice in which a pause watches its owner's stop request.
constexpr int kStopWatchSliceMs = 10;

// Takes over an engine error text, freeing it.
QByteArray TakeError(char* error) {
    QByteArray text = error == nullptr ? QByteArray() : QByteArray(error);
    sqlite_freemem(error);
    return text;
}

bool StopRequested(const BusyPolicy& busy) {
    return busy.stop && busy.stop();
}

SqlOutcome StoppedOutcome() {
    SqlOutcome outcome;
    outcome.rc = SQLITE_INTERRUPT;
    outcome.error = QByteArrayLiteral("interrupted");
    outcome.stopped = true;
    return outcome;
}

// Pauses between two runs; false when the owner asked to stop meanwhile.
bool PauseWatchingStop(const BusyPolicy& busy) {
    if (!busy.stop) {
        UiWait::Pause(busy.pauseMs);
        return true;
    }
    for (int waited = 0; waited < busy.pauseMs; waited += kStopWatchSliceMs) {
        if (busy.stop())
            return false;
        UiWait::Pause(std::min(kStopWatchSliceMs, busy.pauseMs - waited));
    }
    return !busy.stop();
}

bool IsBusyAnswer(const BusyPolicy& busy, int rc) {
    return rc == SQLITE_BUSY || (busy.retryLocked && rc == SQLITE_LOCKED);
}

// Runs the attempt until the engine stops answering busy, the runs are used up or the owner asks
// to stop. The attempt is called again after each busy answer; it keeps its own place in the text.
template <typename Attempt> SqlOutcome RunUnderBusyRule(const BusyPolicy& busy, Attempt attempt) {
    SqlOutcome outcome;
    for (int run = 0; run < busy.maxRuns; ++run) {
        if (StopRequested(busy))
            return StoppedOutcome();
        char* error = nullptr;
        outcome.rc = attempt(&error);
        outcome.error = TakeError(error);
        if (!IsBusyAnswer(busy, outcome.rc))
            break;
        if (!PauseWatchingStop(busy))
            return StoppedOutcome();
    }
    // A statement interrupted on its owner's request (a worker's progress check) is a stop too.
    if (outcome.rc == SQLITE_INTERRUPT && StopRequested(busy))
        outcome.stopped = true;
    return outcome;
}

} // namespace

SqlOutcome SqlGateway::TryExec(sqlite* db, const QByteArray& sql, const BusyPolicy& busy) {
    if (db == nullptr)
        return {SQLITE_MISUSE, QByteArrayLiteral("no database connection")};
    // Where the next run begins: the statement that was refused, never one that already ran.
    qsizetype resumeAt = 0;
    return RunUnderBusyRule(busy, [&](char** error) {
        int stoppedAt = 0;
        const int rc = sqlite_exec_resumable(db, sql.constData() + resumeAt, &stoppedAt, error);
        resumeAt += stoppedAt;
        return rc;
    });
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
    QByteArray result(text);
    sqlite_freemem(text);
    return result;
}
