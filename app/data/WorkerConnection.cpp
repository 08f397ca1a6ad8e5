/*
 * Gives a worker thread a database connection where every wait and every statement watches the
 * stop function. Open retries until the file exists and opens, Query and StreamCells rerun a
 * statement while the engine answers busy or locked, and Pause sleeps between tries in 10 ms
 * steps. The handle is shared with other threads only under m_mutex, which Close and Interrupt
 * also take, so an interrupt never reaches a closed handle. A failure not caused by a stop is kept
 * in m_failure for the owner to read afterwards. Query and StreamCells need a successful Open
 * first; without one they return false and record nothing.
 */
#include "app/data/WorkerConnection.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "sqlite2/sqlite.h"

#include <QFile>
#include <chrono>
#include <thread>
#include <utility>

// The lambda holds the atomic by reference, so the flag must outlive this connection.
WorkerConnection::WorkerConnection(const std::atomic<bool>& stop) : m_stop([&stop] { return stop.load(); }) {}

WorkerConnection::WorkerConnection(std::function<bool()> stop) : m_stop(std::move(stop)) {}

WorkerConnection::~WorkerConnection() {
    Close();
}

bool WorkerConnection::Open(const QString& path, int maxAttempts) {
    Close();
    const QByteArray name = QFile::encodeName(path);
    for (int attempt = 0; attempt < maxAttempts; ++attempt) {
        if (IsStopRequested())
            return false;
        // A missing file would be created empty by the engine, and a load would then show an
        // empty list as if it were the firm's.
        if (QFile::exists(path)) {
            char* error = nullptr;
            sqlite* db = sqlite_open(name.constData(), 0, &error);
            sqlite_freemem(error);
            if (db != nullptr) {
                std::lock_guard lock(m_mutex);
                // Checked again under the lock: a stop requested during the open closes the new
                // handle rather than handing it out.
                if (IsStopRequested()) {
                    sqlite_close(db);
                    return false;
                }
                m_db = db;
                // A stop that comes before the statement begins still interrupts it.
                sqlite_progress_handler(m_db, 1000, &WorkerConnection::ProgressCheck, this);
                return true;
            }
        }
        if (!Pause(OpenPauseMs))
            return false;
    }
    // Only reached after every attempt, e.g. 50 tries 100 ms apart (about five seconds); no engine
    // text is kept.
    m_failure = SqlOutcome{SQLITE_CANTOPEN, {}, false};
    return false;
}

sqlite* WorkerConnection::db() const {
    std::lock_guard lock(m_mutex);
    return m_db;
}

BusyPolicy WorkerConnection::Busy() const {
    BusyPolicy busy{MaxQueryAttempts, QueryPauseMs};
    busy.stop = m_stop;
    busy.retryLocked = true;
    return busy;
}

bool WorkerConnection::Query(const QByteArray& sql, SqlTable* table) {
    sqlite* connection = db();
    if (connection == nullptr)
        return false;
    const SqlOutcome outcome = SqlGateway::TryQuery(connection, sql, table, Busy());
    // A failure while stopping comes from the stop, so it is not recorded as the database's.
    if (!outcome.ok() && !outcome.stopped && !IsStopRequested())
        m_failure = outcome;
    // Even a successful run answers false when a stop came meanwhile, so a stopped load counts as
    // one.
    return outcome.ok() && !IsStopRequested();
}

namespace {

struct StreamState {
    const WorkerConnection::CellFunction* onRow;
    bool rowSeen = false;
    bool endedByCaller = false;
};

// A nonzero answer asks the engine to end the statement; endedByCaller tells that end apart from a
// failure.
int StreamRow(void* argument, int columnCount, const sqlite_cell* cells) {
    auto* state = static_cast<StreamState*>(argument);
    state->rowSeen = true;
    if ((*state->onRow)(columnCount, cells))
        return 0;
    state->endedByCaller = true;
    return 1;
}

} // namespace

bool WorkerConnection::StreamCells(const QByteArray& sql, const CellFunction& onRow) {
    sqlite* db = this->db();
    if (db == nullptr)
        return false;
    for (int attempt = 0; attempt < MaxQueryAttempts; ++attempt) {
        if (IsStopRequested())
            return false;
        StreamState state{&onRow};
        char* error = nullptr;
        const int rc = sqlite_exec_cells(db, sql.constData(), &StreamRow, &state, &error);
        const QByteArray errorText(error == nullptr ? "" : error);
        sqlite_freemem(error);
        // Rows already handed on cannot be taken back: only a wait before the first one is retried.
        if ((rc != SQLITE_BUSY && rc != SQLITE_LOCKED) || state.rowSeen) {
            // An end asked for by onRow also leaves rc not OK, but it is not recorded as a
            // failure.
            const bool failed = rc != SQLITE_OK && !state.endedByCaller && !IsStopRequested();
            if (failed)
                m_failure = SqlOutcome{rc, errorText, false};
            return rc == SQLITE_OK && !state.endedByCaller && !IsStopRequested();
        }
        if (!Pause(QueryPauseMs))
            return false;
    }
    // Still busy after MaxQueryAttempts runs (2500 runs 100 ms apart, about four minutes).
    m_failure = SqlOutcome{SQLITE_BUSY, {}, false};
    return false;
}

void WorkerConnection::Close() {
    // Taken away under the lock, so that Interrupt() never touches a closed connection.
    std::lock_guard lock(m_mutex);
    if (m_db != nullptr)
        sqlite_close(m_db);
    m_db = nullptr;
}

void WorkerConnection::Interrupt() {
    std::lock_guard lock(m_mutex);
    if (m_db != nullptr)
        sqlite_interrupt(m_db);
}

bool WorkerConnection::Pause(int milliseconds) const {
    // Each 10 ms step checks the stop first, e.g. Pause(100) sleeps at most ten times; Pause(0)
    // sleeps none but still checks.
    for (int waited = 0; waited < milliseconds; waited += 10) {
        if (IsStopRequested())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return !IsStopRequested();
}

int WorkerConnection::ProgressCheck(void* argument) {
    // A nonzero answer makes the engine abort the statement; Open registers this to run every 1000
    // steps.
    return static_cast<WorkerConnection*>(argument)->IsStopRequested() ? 1 : 0;
}
