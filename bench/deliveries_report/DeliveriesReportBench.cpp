// The deliveries report over the generated database's year of deliveries (see DataOpsDatabase),
// every line (detailed) and one row per item (summary), made by the reports' worker body as the view
// loads them (here on the calling thread), beside the same statement stepped through SQLite's C
// interface. The report is checked against the documents: its line count, value and VAT against
// sums read straight from the lines (the counters *_off are 0 when they agree). Aim: within 1.3
// times the C interface, stepped after each load (c_interface_ms).
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/reports/stock/DeliveriesConditions.h"
#include "app/reports/stock/DeliveriesReportStatements.h"
#include "app/reports/stock/DeliveriesRowMaker.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/CInterfaceTiming.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

DeliveriesConditions WholeYear(bool summary) {
    DeliveriesConditions conditions;
    conditions.from = QDate(2023, 1, 1);
    conditions.to = QDate(2023, 12, 31);
    conditions.summary = summary;
    conditions.orderByCode = CBrinvastelDoc::GetItemSortMode() == 1;
    conditions.pricePrecision = 2;
    return conditions;
}

bool Ready(benchmark::State& state) {
    if (BenchSession::Get().Ready())
        return true;
    state.SkipWithError("the benchmark database could not be made");
    return false;
}

struct LineSums {
    double lines = 0;
    double value = 0;
    double vat = 0;
};

// The year's delivery lines summed straight from the lines: count, value, and VAT at the firm's 20 %
// (every generated supplier is VAT-registered and no line has a discount).
bool DocumentSums(LineSums* sums) {
    SqlTable table;
    if (!SqlGateway::TryQuery(BenchSession::Get().doc->GetDB(1),
                              "SELECT COUNT(*), SUM(ROUND(end_price, 2)), SUM(ROUND(end_price * 0.2, 2)) "
                              "FROM supplies_items WHERE doc_dt >= '2023-01-01' AND doc_dt <= '2023-12-31';",
                              &table)
             .ok() ||
        table.rows() < 1)
        return false;
    sums->lines = table.toDouble(1, 0);
    sums->value = table.toDouble(1, 1);
    sums->vat = table.toDouble(1, 2);
    return true;
}

void Year(benchmark::State& state, bool summary) {
    if (!Ready(state))
        return;
    const DeliveriesConditions conditions = WholeYear(summary);
    st_report_load_job job;
    job.Reset();
    job.statement = DeliveriesReportStatements::Build(conditions);
    job.databasePath = BenchSession::Get().path;
    job.pricePrecision = conditions.pricePrecision;
    job.summary = summary ? 1 : 0;
    job.maySeeAmounts = 1;
    std::vector<ListRow> rows;
    ReportLoadFound found;
    // The yardstick is stepped right after each load, so that both see the machine alike: a
    // virtual machine's speed drifts over a run by more than the aim allows.
    double cInterfaceMs = 0;
    for (auto _ : state) {
        rows.clear();
        QElapsedTimer clock;
        clock.start();
        if (ReportLoadWorker::LoadAll(job, std::make_shared<DeliveriesRowMaker>(job), &rows, &found) !=
            ReportLoadWorker::Done) {
            state.SkipWithError("the report could not be loaded");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.PauseTiming();
        const double ms = CInterfaceTiming::StatementMs(BenchSession::Get().path, job.statement);
        state.ResumeTiming();
        if (ms < 0) {
            state.SkipWithError("the statement failed in the C interface");
            return;
        }
        cInterfaceMs += ms;
    }
    state.counters["c_interface_ms"] = cInterfaceMs / double(state.iterations());
    LineSums sums;
    if (!DocumentSums(&sums) || found.totals.size() != size_t(DeliveriesRowMaker::TotalCount)) {
        state.SkipWithError("the documents could not be summed");
        return;
    }
    state.counters["rows"] = double(rows.size());
    if (!summary)
        state.counters["lines_off"] = double(rows.size()) - sums.lines;
    state.counters["value_off"] =
        std::round((found.totals[DeliveriesRowMaker::ValueTotal] - sums.value) * 100) / 100;
    state.counters["vat_off"] =
        std::round((found.totals[DeliveriesRowMaker::VatTotal] - sums.vat) * 100) / 100;
}

void BM_DetailedYear(benchmark::State& state) {
    Year(state, false);
}
BENCHMARK(BM_DetailedYear)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_SummaryYear(benchmark::State& state) {
    Year(state, true);
}
BENCHMARK(BM_SummaryYear)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
