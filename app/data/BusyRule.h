#pragma once

#include "app/data/SqlGateway.h"
#include "app/data/UiWait.h"
#include "sqlite2/sqlite.h"

#include <QByteArray>
#include <algorithm>

// The busy rule of the gateway's statements in one place, for every way the gateway runs them
// (SqlGateway, SqlCellQuery). Not for callers: they take the gateway's routines.
namespace BusyRule {

// The slice in which a pause watches its owner's stop request.
inline constexpr int kStopWatchSliceMs = 10;

// Takes over an engine error text, freeing it.
inline QByteArray TakeError(char* error) {
    QByteArray text = error == nullptr ? QByteArray() : QByteArray(error);
    sqlite_freemem(error);
    return text;
}

inline bool StopRequested(const BusyPolicy& busy) {
    return busy.stop && busy.stop();
}

inline SqlOutcome StoppedOutcome() {
    SqlOutcome outcome;
    outcome.rc = SQLITE_INTERRUPT;
    outcome.error = QByteArrayLiteral("interrupted");
    outcome.stopped = true;
    return outcome;
}

// Pauses between two runs; false when the owner asked to stop meanwhile.
inline bool PauseWatchingStop(const BusyPolicy& busy) {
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

inline bool IsBusyAnswer(const BusyPolicy& busy, int rc) {
    return rc == SQLITE_BUSY || (busy.retryLocked && rc == SQLITE_LOCKED);
}

// Runs the attempt until the engine stops answering busy, the runs are used up or the owner asks
// to stop. The attempt is called again after each busy answer; it keeps its own place in the text.
template <typename Attempt> SqlOutcome Run(const BusyPolicy& busy, Attempt attempt) {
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

} // namespace BusyRule
