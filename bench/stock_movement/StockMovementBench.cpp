// The stock movement report on the generated database (see DataOpsDatabase): the whole firm over the
// generated year (100,000 items, 1,000,000 document lines), loaded on a worker thread as the report
// view loads it, beside the sqlite3 shell running the same statement. Counters: the longest pause of
// the event loop while the worker runs (the wait box keeps moving), and how long a cancel in the
// middle of a load takes until the worker has ended. Aims: within 1.5 times the shell; a cancel
// within 200 ms.
#include "app/data/BackgroundWorker.h"
#include "app/data/ListLoad.h"
#include "app/reports/stock/StockMovementConditions.h"
#include "app/reports/stock/StockMovementRowMaker.h"
#include "app/reports/stock/StockMovementStatements.h"
#include "app/shell/widgets/ListRow.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ShellTiming.h"
#include "bench/data_ops/UiStallMeter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

StockMovementConditions WholeFirmYear() {
    StockMovementConditions conditions;
    conditions.from = QDate(2023, 1, 1);
    conditions.to = QDate(2023, 12, 31);
    conditions.storeId = -1;
    conditions.orderByName = CBrinvastelDoc::GetItemSortMode() == 0;
    conditions.numericCodes = BenchSession::Get().doc->GetItemCodesMode() != 0;
    return conditions;
}

ListLoadInput LoadInput(const QString& path) {
    ListLoadInput input;
    input.databasePath = path;
    input.statement = StockMovementStatements::Build(WholeFirmYear());
    input.keyColumn = -1;
    return input;
}

// One load of the report on a worker; the rows arrive on this thread through queued calls.
class MovementLoad {
public:
    explicit MovementLoad(const QString& path)
        : m_input(LoadInput(path)), m_worker([this] {
              QMetaObject::invokeMethod(
                  &m_receiver, [this] { Take(); }, Qt::QueuedConnection);
          }) {}

    void Start() {
        const ListLoadInput input = m_input;
        m_worker.Start([input](BackgroundWorker<ListRow>::Job& job) {
            StockMovementRowMaker maker({false, true, QString()});
            return ListLoad<ListRow>::Run(job, input, maker);
        });
    }
    // Runs the event loop until the worker has ended; its result.
    int Wait() {
        while (m_worker.Result() == BackgroundWorkerCore::Running) {
            QEventLoop loop;
            QTimer::singleShot(2, &loop, &QEventLoop::quit);
            loop.exec();
            Take();
        }
        return m_worker.Result();
    }
    // Asks the worker to stop and waits for its end; true when it ended.
    bool Stop() { return m_worker.Stop(5000); }
    size_t Rows() const { return m_rows.size(); }

private:
    void Take() {
        while (m_worker.Take(&m_rows, 4000)) {
        }
    }

    ListLoadInput m_input;
    QObject m_receiver;
    std::vector<ListRow> m_rows;
    BackgroundWorker<ListRow> m_worker;
};

bool Ready(benchmark::State& state) {
    if (BenchSession::Get().Ready())
        return true;
    state.SkipWithError("the benchmark database could not be made");
    return false;
}

// The whole report as the view loads it: statement, rows made on the worker, handed to this thread.
void BM_WholeFirmYear(benchmark::State& state) {
    if (!Ready(state))
        return;
    double gapMs = 0;
    size_t rows = 0;
    for (auto _ : state) {
        UiStallMeter gaps;
        QElapsedTimer clock;
        clock.start();
        MovementLoad load(BenchSession::Get().path);
        load.Start();
        if (load.Wait() != BackgroundWorkerCore::Done) {
            state.SkipWithError("the report could not be loaded");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        gapMs = std::max(gapMs, double(gaps.LongestMs()));
        rows = load.Rows();
    }
    state.counters["rows"] = double(rows);
    state.counters["max_ui_gap_ms"] = gapMs;
}
BENCHMARK(BM_WholeFirmYear)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same statement in the sqlite3 shell.
void BM_Shell_WholeFirmYear(benchmark::State& state) {
    if (!Ready(state))
        return;
    ShellTiming::MeasureStatement(state, BenchSession::Get().path,
                                  StockMovementStatements::Build(WholeFirmYear()));
}
BENCHMARK(BM_Shell_WholeFirmYear)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// A cancel a quarter of the way into a load: the time from the request to the worker's end
// (iteration time), the longest of them as a counter.
void BM_CancelMidLoad(benchmark::State& state) {
    if (!Ready(state))
        return;
    double longestMs = 0;
    for (auto _ : state) {
        MovementLoad load(BenchSession::Get().path);
        load.Start();
        QEventLoop loop;
        QTimer::singleShot(state.range(0), &loop, &QEventLoop::quit);
        loop.exec();
        QElapsedTimer clock;
        clock.start();
        if (!load.Stop()) {
            state.SkipWithError("the worker did not end");
            return;
        }
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        longestMs = std::max(longestMs, ms);
    }
    state.counters["longest_cancel_ms"] = longestMs;
}
BENCHMARK(BM_CancelMidLoad)
    ->Arg(100)
    ->Arg(500)
    ->Arg(1500)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
