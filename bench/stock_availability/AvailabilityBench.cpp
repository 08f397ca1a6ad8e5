// The availability report on the generated database (see DataOpsDatabase): every item that is not a
// service (about 99,000 of 100,000), read on the interface thread as the report view reads it, beside
// the sqlite3 shell running the same statement. Counters: the rows, the longest pause of the event
// loop while the rows are read (the windows keep painting), and the rows whose quantity differs from
// the sum of the item's store quantities (0).
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/reports/stock/AvailabilityReportLoad.h"
#include "app/reports/stock/AvailabilityReportQuery.h"
#include "app/reports/stock/AvailabilityRowFormat.h"
#include "app/shell/widgets/ListRowStore.h"
#include "app/shell/widgets/TypedComparer.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ShellTiming.h"
#include "bench/data_ops/UiStallMeter.h"

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <unordered_map>

namespace {

QByteArray AllItems() {
    AvailabilityConditions conditions;
    conditions.itemSortMode = CBrinvastelDoc::GetItemSortMode();
    conditions.itemCodesMode = BenchSession::Get().doc->GetItemCodesMode();
    return AvailabilityReportQuery::Statement(conditions);
}

bool Ready(benchmark::State& state) {
    if (BenchSession::Get().Ready())
        return true;
    state.SkipWithError("the benchmark database could not be made");
    return false;
}

// The rows whose quantity is not the sum of the item's quantities in the stores.
int RowsUnlikeStores(const ListRowStore& rows, benchmark::State& state) {
    SqlTable stores;
    if (!SqlGateway::TryQuery(BenchSession::Get().doc->GetDB(1),
                              "SELECT code, TOTAL(quantity) FROM stores_qtty GROUP BY code;", &stores)
             .ok()) {
        state.SkipWithError("the store quantities could not be read");
        return -1;
    }
    std::unordered_map<QString, double> inStores;
    for (int row = 1; row <= stores.rows(); ++row)
        inStores[stores.text(row, 0)] = stores.toDouble(row, 1);
    int unlike = 0;
    for (int row = 0; row < rows.RowCount(); ++row) {
        const auto found = inStores.find(rows.Cell(row, AvailabilityRowFormat::Code));
        const double shown = TypedComparer::DecimalOf(rows.Cell(row, AvailabilityRowFormat::Quantity));
        if (found == inStores.end() || std::abs(found->second - shown) > 1e-5)
            ++unlike;
    }
    return unlike;
}

// The whole report as the view reads it: the statement's rows made into the row store.
void BM_AllItems(benchmark::State& state) {
    if (!Ready(state))
        return;
    CBrinvastelDoc& doc = *BenchSession::Get().doc;
    const QByteArray statement = AllItems();
    AvailabilityPricing pricing = AvailabilityPricing::Of(doc);
    pricing.maySeePrices = true;
    const AvailabilityRowFormat format(pricing, QString());
    ListRowStore rows(AvailabilityRowFormat::CellCount);
    double gapMs = 0;
    for (auto _ : state) {
        UiStallMeter gaps;
        QElapsedTimer clock;
        clock.start();
        if (!AvailabilityReportLoad::Run(doc, statement, format, &rows)) {
            state.SkipWithError("the report could not be read");
            return;
        }
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        gapMs = std::max(gapMs, double(gaps.LongestMs()));
    }
    state.counters["rows"] = rows.RowCount();
    state.counters["max_ui_gap_ms"] = gapMs;
    state.counters["rows_unlike_stores"] = RowsUnlikeStores(rows, state);
}
BENCHMARK(BM_AllItems)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The same statement in the sqlite3 shell.
void BM_Shell_AllItems(benchmark::State& state) {
    if (!Ready(state))
        return;
    ShellTiming::MeasureStatement(state, BenchSession::Get().path, AllItems());
}
BENCHMARK(BM_Shell_AllItems)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
