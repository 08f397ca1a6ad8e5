// The stock movement report on the generated database (see DataOpsDatabase): the whole firm over the
// generated year (100,000 items, 1,000,000 document lines), loaded on a worker thread as the report
// view loads it, beside the sqlite3 shell running the same statement. Counters: the longest pause of
// the event loop while the worker runs (the wait box keeps moving), and how long a cancel in the
// middle of a load takes until the worker has ended; and the report checked against the documents
// (rows whose balance does not add up, or that do not close with the firm's quantity now: both 0).
// Aims: within 1.5 times the shell; a cancel within 200 ms.
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/ReportLoader.h"
#include "app/reports/stock/StockMovementConditions.h"
#include "app/reports/stock/StockMovementRowMaker.h"
#include "app/reports/stock/StockMovementStatements.h"
#include "app/shell/IViewHost.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ShellTiming.h"
#include "bench/data_ops/UiStallMeter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <unordered_map>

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

st_movement_report_job Job(const QString& path) {
    st_movement_report_job job;
    job.statement = StockMovementStatements::Build(WholeFirmYear());
    job.databasePath = path;
    return job;
}

class BenchHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

// One load of the report as the view runs it: the report loader with its wait box, the rows made
// on its worker and handed to this thread.
class MovementLoad {
public:
    MovementLoad()
        : m_loader(m_host, Options(), [this](ReportLoader::End& end) {
              m_result = end.result;
              m_rows = std::move(end.rows);
          }) {}

    bool Start() {
        const st_movement_report_job job = Job(BenchSession::Get().path);
        return m_loader.Start(job, std::make_shared<StockMovementRowMaker>(job));
    }
    // Runs the event loop until the load has ended; its result.
    int Wait() {
        while (m_loader.IsRunning()) {
            QEventLoop loop;
            QTimer::singleShot(5, &loop, &QEventLoop::quit);
            loop.exec();
        }
        return m_result;
    }
    void Cancel() { m_loader.Cancel(); }
    bool IsRunning() const { return m_loader.IsRunning(); }
    const std::vector<ListRow>& Rows() const { return m_rows; }
    int ProgressReports() const { return m_progress; }

private:
    ReportLoader::Options Options() {
        ReportLoader::Options options;
        options.whileRunning = ReportLoader::WhileRunning::Ask;
        options.onProgress = [this](int) { ++m_progress; };
        return options;
    }

    BenchHost m_host;
    int m_result = -1;
    std::vector<ListRow> m_rows;
    int m_progress = 0;
    ReportLoader m_loader;
};

double Amount(QStringView text) {
    return text == u"-" ? 0 : text.toDouble();
}

// The report checked against the generated documents: every row's opening and movements make its
// closing, and, the year holding every document, a goods item opens with 0 and closes with the
// firm's quantity now. Counters of the rows that do not.
void CheckBalances(const std::vector<ListRow>& rows, benchmark::State& state) {
    SqlTable items;
    if (!SqlGateway::TryQuery(BenchSession::Get().doc->GetDB(1),
                              "SELECT code, quantity, is_service FROM stocks;", &items)
             .ok()) {
        state.SkipWithError("the items could not be read");
        return;
    }
    std::unordered_map<QString, std::pair<double, bool>> now;
    for (int row = 1; row <= items.rows(); ++row)
        now[items.text(row, 0)] = {items.toDouble(row, 1), items.toInt(row, 2) == 1};
    int unbalanced = 0;
    int unlike = 0;
    for (const ListRow& row : rows) {
        double balance = Amount(row.Cell(4));
        const int signs[] = {1, 1, -1, -1, 1, -1, 1};
        for (int movement = 0; movement < 7; ++movement)
            balance += signs[movement] * Amount(row.Cell(5 + movement));
        const double closing = Amount(row.Cell(12));
        const auto item = now.find(row.Cell(0).toString());
        const bool service = item != now.end() && item->second.second;
        if (!service && std::abs(balance - closing) > 1e-6)
            ++unbalanced;
        if (!service &&
            (item == now.end() || std::abs(closing - item->second.first) > 1e-6 || Amount(row.Cell(4)) != 0))
            ++unlike;
    }
    state.counters["rows_unbalanced"] = unbalanced;
    state.counters["rows_unlike_stock"] = unlike;
}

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
    int progress = 0;
    for (auto _ : state) {
        UiStallMeter gaps;
        QElapsedTimer clock;
        clock.start();
        MovementLoad load;
        if (!load.Start() || load.Wait() != ReportLoadWorker::Done) {
            state.SkipWithError("the report could not be loaded");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        gapMs = std::max(gapMs, double(gaps.LongestMs()));
        rows = load.Rows().size();
        progress = load.ProgressReports();
        CheckBalances(load.Rows(), state);
    }
    state.counters["rows"] = double(rows);
    state.counters["progress_reports"] = double(progress);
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

// The operator's cancel some time into a load (the argument, in ms): the time from the request to
// the worker's end (iteration time), the longest of them as a counter.
void BM_CancelMidLoad(benchmark::State& state) {
    if (!Ready(state))
        return;
    double longestMs = 0;
    for (auto _ : state) {
        MovementLoad load;
        if (!load.Start()) {
            state.SkipWithError("the report could not be started");
            return;
        }
        QEventLoop loop;
        QTimer::singleShot(state.range(0), &loop, &QEventLoop::quit);
        loop.exec();
        QElapsedTimer clock;
        clock.start();
        load.Cancel();
        if (load.IsRunning()) {
            state.SkipWithError("the load did not end");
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
