// The sales report on the generated database (see DataOpsDatabase): the stock notes of the whole
// generated year, every line (detailed) and one row per item (summary), made on the reports' worker as
// the view loads them, beside the sqlite3 shell running the same statement. The report is checked
// against the documents: its line count, quantity and value against sums read straight from the
// lines (the counters *_off are 0 when they agree). Aim: within 1.5 times the shell.
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/reports/sales/SalesReportConditions.h"
#include "app/reports/sales/SalesReportStatements.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ShellTiming.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

SalesReportConditions WholeYear(bool summary) {
    SalesReportConditions conditions;
    conditions.from = QDate(2023, 1, 1);
    conditions.to = QDate(2023, 12, 31);
    conditions.summary = summary;
    conditions.orderByCode = CBrinvastelDoc::GetItemSortMode() == 1;
    conditions.numericCodes = BenchSession::Get().doc->GetItemCodesMode() != 0;
    return conditions;
}

bool Ready(benchmark::State& state) {
    if (BenchSession::Get().Ready())
        return true;
    state.SkipWithError("the benchmark database could not be made");
    return false;
}

// The year's stock note lines summed straight from the lines: count, quantity, value.
bool DocumentSums(double* lines, double* quantity, double* value) {
    SqlTable sums;
    if (!SqlGateway::TryQuery(
             BenchSession::Get().doc->GetDB(1),
             "SELECT COUNT(*), SUM(ROUND(quantity, 5)), SUM(ROUND(end_price + discount_sum, 2)) "
             "FROM stokovi_items WHERE doc_dt >= '2023-01-01' AND doc_dt <= '2023-12-31';",
             &sums)
             .ok() ||
        sums.rows() < 1)
        return false;
    *lines = sums.toDouble(1, 0);
    *quantity = sums.toDouble(1, 1);
    *value = sums.toDouble(1, 2);
    return true;
}

void Year(benchmark::State& state, bool summary) {
    if (!Ready(state))
        return;
    const SalesReportConditions conditions = WholeYear(summary);
    st_sell_report_job job;
    job.Reset();
    job.statement = SalesReportStatements::Build(conditions);
    job.databasePath = BenchSession::Get().path;
    job.summary = summary ? 1 : 0;
    job.maySeeAmounts = 1;
    std::vector<ListRow> rows;
    ReportLoadFound found;
    for (auto _ : state) {
        rows.clear();
        QElapsedTimer clock;
        clock.start();
        if (ReportLoadWorker::LoadAll(job, std::make_shared<SalesRowMaker>(job, conditions.orderByCode),
                                      &rows, &found) != ReportLoadWorker::Done) {
            state.SkipWithError("the report could not be loaded");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    double lines = 0, quantity = 0, value = 0;
    if (!DocumentSums(&lines, &quantity, &value) ||
        found.totals.size() != size_t(SalesRowMaker::TotalCount)) {
        state.SkipWithError("the documents could not be summed");
        return;
    }
    state.counters["rows"] = double(rows.size());
    if (!summary)
        state.counters["lines_off"] = double(rows.size()) - lines;
    state.counters["quantity_off"] =
        std::round((found.totals[SalesRowMaker::QuantityTotal] - quantity) * 1e5) / 1e5;
    state.counters["value_off"] = std::round((found.totals[SalesRowMaker::ValueTotal] - value) * 100) / 100;
}

void BM_DetailedYear(benchmark::State& state) {
    Year(state, false);
}
BENCHMARK(BM_DetailedYear)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_SummaryYear(benchmark::State& state) {
    Year(state, true);
}
BENCHMARK(BM_SummaryYear)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same statements in the sqlite3 shell.
void BM_Shell_DetailedYear(benchmark::State& state) {
    if (Ready(state))
        ShellTiming::MeasureStatement(state, BenchSession::Get().path,
                                      SalesReportStatements::Build(WholeYear(false)));
}
BENCHMARK(BM_Shell_DetailedYear)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_Shell_SummaryYear(benchmark::State& state) {
    if (Ready(state))
        ShellTiming::MeasureStatement(state, BenchSession::Get().path,
                                      SalesReportStatements::Build(WholeYear(true)));
}
BENCHMARK(BM_Shell_SummaryYear)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
