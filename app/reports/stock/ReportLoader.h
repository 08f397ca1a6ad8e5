#pragma once

#include "app/reports/stock/st_report_load_job.h"
#include "app/shell/widgets/ListRow.h"

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class CWaitBoxDlg;
struct SqlOutcome;
class IViewHost;
class QObject;
class QTimer;
class ReportLoadWorker;
class ReportRowMaker;

// The one way a threaded report loads its rows: a worker (ReportLoadWorker) per load on a
// connection of its own, started from the job the view built when the conditions were applied, one
// load at a time. Lives on the user-interface thread, as a member of the view. While a load runs it
// shows the wait box; the rows reach this thread by queued calls as the worker hands them over and
// go to the view all at once, with the totals, when the load has ended; every end (also a failure or
// the operator's Cancel) closes the wait box, shows the elapsed seconds in pane 5 of the status bar
// and gives the view its end, so that it restores its controls; a failed open or statement is then
// reported through the database error report. A stop asks the worker to end (flag and interrupt of
// its statement) and waits for its thread with the window painting; a worker that has not ended
// after the bound is left to end by itself and is never killed. Destroying the loader stops a load.
class ReportLoader {
public:
    static const QString WaitText; // "Програмата генерира Вашата справка. Моля, почакайте..."
    static const QString LongWaitText; // the same, adding that it may take a while
    static const QString StoppingText; // "Прекъсвам обработката на данните. Моля, почакайте..."
    // "В момента програмата обработва друга Ваша заявка. Желаете ли да прекъснете този процес?"
    static const QString InterruptQuestion;
    static constexpr int StopWaitMs = 5000; // how long a stop waits for the worker's thread
    static constexpr int PollMs = 200;

    // What a new load does to one that still runs.
    enum class WhileRunning {
        Replace, // the running load is stopped and the new one starts
        Ask,     // the operator is asked first (InterruptQuestion); No keeps the running load
    };
    struct Options {
        QString waitText = LongWaitText;
        QString stoppingText = StoppingText;
        WhileRunning whileRunning = WhileRunning::Replace;
        bool cancellable = true; // the wait box offers Cancel
        // Told every PollMs while a load runs, with the result rows read so far (for a progress).
        std::function<void(int rowsRead)> onProgress;
    };

    // How a load ended, handed to the view on the user-interface thread.
    struct End {
        int result = 0;             // ReportLoadWorker's Done, Stopped, OpenFailed or QueryFailed
        std::vector<ListRow> rows;  // every row of a completed load, in order; none otherwise
        std::vector<double> totals; // the row maker's totals of a completed load; none otherwise
        double seconds = 0;         // from the start of the load to its end
    };
    using EndFunction = std::function<void(End& end)>;

    // host: the status bar's pane 5; onEnd: what the view does with each load's end.
    ReportLoader(IViewHost& host, Options options, EndFunction onEnd);
    ~ReportLoader();
    ReportLoader(const ReportLoader&) = delete;
    ReportLoader& operator=(const ReportLoader&) = delete;

    // Starts a load of the job with the report's row maker (made for this job). A load that still
    // runs is replaced or, in Ask mode, asked about. False, with nothing changed, for an empty
    // statement, when the operator keeps the running load, or while a stop waits for its worker.
    bool Start(const st_report_load_job& job, std::shared_ptr<ReportRowMaker> maker);
    // True from Start until the view has been given the load's end.
    bool IsRunning() const { return m_worker != nullptr; }
    // Rows of the running load that have reached this thread so far.
    int RowsTaken() const { return int(m_rows.size()); }
    // Result rows the running load has read so far, also those left out; 0 when none runs.
    int RowsRead() const;
    // The operator's cancel: stops a running load and gives the view its end (Stopped).
    void Cancel();
    // Stops a running load without giving the view an end (the view is going, or starts another
    // load at once). Waits for the worker with the window painting.
    void Stop();

    // The wait box while a load runs (null otherwise); for tests.
    CWaitBoxDlg* WaitBox() const { return m_waitBox.get(); }

private:
    void TakeRows(int load);
    // Ends the load: the wait box closes, pane 5 shows the seconds, the view gets its end and a
    // failure is reported.
    void Finish(End end, const SqlOutcome& failure);
    // Asks the running worker to stop and waits for it; drops what it handed over.
    void StopWorker();
    void ShowWaitBox(const QString& text);
    void CloseWaitBox();

    IViewHost& m_host;
    const Options m_options;
    const EndFunction m_onEnd;
    // Receives the worker's queued calls; its posted calls go with it.
    const std::unique_ptr<QObject> m_receiver;
    std::unique_ptr<ReportLoadWorker> m_worker;
    int m_load = 0; // the running load's number: calls queued for an earlier one are passed over
    // While a stop waits for the worker: the events it lets through (the wait box's Cancel, the
    // view's timers) start or stop nothing.
    bool m_stopping = false;
    std::vector<ListRow> m_rows;
    QElapsedTimer m_clock;
    std::unique_ptr<CWaitBoxDlg> m_waitBox;
    QTimer* m_poll; // a child of m_receiver
};
