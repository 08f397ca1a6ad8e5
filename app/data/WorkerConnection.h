#pragma once

#include "app/data/SqlGateway.h"

#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <mutex>

struct sqlite;
struct sqlite_cell;

// A worker thread's own connection to the database file: opened with a bounded number of attempts,
// queries retried while another connection holds the file (busy or locked), and stoppable from any
// thread through the owner's stop flag, which also interrupts a statement under way. Keep it where
// both the worker and the stopping thread can reach it for as long as either may (a shared block).
class WorkerConnection {
public:
    static constexpr int DefaultOpenAttempts = 50; // about five seconds, then the load gives up
    static constexpr int OpenPauseMs = 100;
    static constexpr int MaxQueryAttempts = 2500;
    static constexpr int QueryPauseMs = 100;

    // stop: the owner's stop request, read while waiting and by the engine's progress callback.
    explicit WorkerConnection(const std::atomic<bool>& stop);
    // The same with the stop request asked through a function (null: never stopped); it must be
    // safe to call from the worker's thread.
    explicit WorkerConnection(std::function<bool()> stop);
    // Closes the connection.
    ~WorkerConnection();
    WorkerConnection(const WorkerConnection&) = delete;
    WorkerConnection& operator=(const WorkerConnection&) = delete;

    // Opens the file, trying again every OpenPauseMs up to maxAttempts times; false when it could
    // not be opened or a stop came meanwhile. The file must exist: opening never creates one.
    bool Open(const QString& path, int maxAttempts = DefaultOpenAttempts);
    // Runs a query into *table while the engine answers busy or locked (at most MaxQueryAttempts
    // runs, QueryPauseMs apart); false after a failure, after the last busy answer or on a stop.
    bool Query(const QByteArray& sql, SqlTable* table);
    // Runs a query and hands each row to onRow as it comes, as typed cells (numbers as numbers,
    // texts in code page 1251 bytes; valid during the call only), without building a table; onRow
    // answers false to end the query. A busy or locked answer before the first row is waited out as
    // Query() does; false after a failure, on a stop, or when onRow ended it.
    using CellFunction = std::function<bool(int columnCount, const sqlite_cell* cells)>;
    bool StreamCells(const QByteArray& sql, const CellFunction& onRow);
    // Closes the connection (nothing when it is not open).
    void Close();
    // Interrupts the statement under way; safe from any thread, nothing when none runs.
    void Interrupt();

    // Sleeps in short steps that watch the stop flag; false when stopped meanwhile.
    bool Pause(int milliseconds) const;
    bool IsStopRequested() const { return m_stop && m_stop(); }
    // How the last Open, Query or StreamCells that failed without a stop failed: the engine's result
    // code (SQLITE_CANTOPEN for an open, SQLITE_BUSY when still busy at the end) and its error text;
    // a default (ok) outcome while none has. For the worker's owner to report on its own thread.
    const SqlOutcome& LastFailure() const { return m_failure; }
    // The connection (null when not open), for the gateway's routines on the worker's thread.
    sqlite* db() const;
    // The busy rule of the worker's statements: busy and locked answers waited out for
    // MaxQueryAttempts runs, QueryPauseMs apart, ended by the stop request.
    BusyPolicy Busy() const;

private:
    static int ProgressCheck(void* argument);

    const std::function<bool()> m_stop;
    mutable std::mutex m_mutex; // guards m_db against an interrupt from another thread
    sqlite* m_db = nullptr;
    SqlOutcome m_failure; // written and read on the worker's thread
};
