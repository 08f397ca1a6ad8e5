// A new stock count's expected quantities on the generated database (see DataOpsDatabase): 100,000
// items in the store, 1,000,000 document lines in the year. The count is dated at the end of June,
// so half the year's movements lie after it and the full statement runs, with the later movements
// of every kind backed out per item. Measured as the view builds its lines (the later-documents
// check, the statement under the progress pump, the lines made from its rows) beside the sqlite3
// shell running the same statement. Aim: within 1.5 times the shell.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CDBRevisionComponent.h"
#include "app/stockops/RevisionLineBuilder.h"
#include "app/stockops/RevisionLineStatements.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ShellTiming.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

constexpr int CountedStore = 1;
const QDateTime CountDate(QDate(2023, 6, 30), QTime(18, 0));

RevisionBuildInput Input() {
    RevisionBuildInput input;
    input.isNew = true;
    input.date = CountDate;
    input.storeId = CountedStore;
    input.skipSameDate = true;
    return input;
}

void BM_ExpectedQuantities(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    if (!RevisionLineBuilder::HasLaterDocuments(*session.doc, CountDate, CountedStore)) {
        state.SkipWithError("the store has no documents after the count's date");
        return;
    }
    qsizetype lines = 0;
    for (auto _ : state) {
        QList<CDBRevisionComponent> built;
        QElapsedTimer clock;
        clock.start();
        const bool ok = RevisionLineBuilder::Build(*session.doc, Input(), &built);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!ok) {
            state.SkipWithError("the lines could not be built");
            return;
        }
        lines = built.size();
    }
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ExpectedQuantities)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same statement in the sqlite3 shell.
void BM_Shell_ExpectedQuantities(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    RevisionLineQuery query;
    query.storeId = CountedStore;
    query.day = "2023-06-30";
    query.skipSameDate = true;
    query.orderByName = CBrinvastelDoc::GetItemSortMode() == 0;
    query.numericCodes = session.doc->GetItemCodesMode() == 1;
    ShellTiming::MeasureStatement(state, session.path, RevisionLineStatements::ExpectedQuantities(query));
}
BENCHMARK(BM_Shell_ExpectedQuantities)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
