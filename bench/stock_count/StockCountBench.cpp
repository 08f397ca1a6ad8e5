// A new stock count's expected quantities on the generated database (see DataOpsDatabase): 100,000
// items in the store, 1,000,000 document lines in the year. The count is dated at the end of June,
// so half the year's movements lie after it and the full statement runs, with the later movements
// of every kind backed out per item. Measured as the view builds its lines (the later-documents
// check, the statement under the progress pump, the lines made from its rows) beside the sqlite3
// shell running the same statement. Aim: within 1.5 times the shell.
// Then one line's change in a count of 99,000 lines, as the view makes it after a quantity typed:
// the line's cells written again, the list refreshed, its figure columns fitted and the totals under
// the list taken ("change_ms", the median of the changes; aim 5 ms); the totals' own part of it
// beside ("totals_ms").
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CDBRevisionComponent.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/stockops/RevisionLineBuilder.h"
#include "app/stockops/RevisionLineStatements.h"
#include "app/stockops/RevisionRows.h"
#include "app/stockops/RevisionTotals.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ShellTiming.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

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

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// One line's change in a count of 99,000 lines shown whole in the count's list, its columns as the
// view lays them out; lines spread over the list, each given an ordinary counted quantity (the
// widest figure of a column is rarely among them).
void BM_CountLineChange(benchmark::State& state) {
    constexpr int Lines = 99000;
    constexpr int Changes = 40;
    QList<CDBRevisionComponent> lines;
    lines.reserve(Lines);
    for (int line = 0; line < Lines; ++line)
        lines.append(CDBRevisionComponent(QStringLiteral("%1").arg(line + 1, 6, 10, QLatin1Char('0')),
                                          QStringLiteral("Артикул %1").arg(line + 1), 1,
                                          QStringLiteral("Стоки"), QStringLiteral("бр."), line % 500,
                                          line % 500 + (line % 3 == 0), 1.25 + line % 1000, 2.5 + line % 700,
                                          2.25 + line % 700));
    RevisionRowFormat format;
    RevisionRows rows;
    rows.Fill(lines, {}, format);
    CSortedListCtrl list;
    list.SetOwnerData([&rows](int row, int column) { return rows.Cell(row, column); });
    list.SetRowStore(&rows.Store());
    for (int column = 0; column < RevisionRows::ColumnCount; ++column)
        list.InsertColumn(column, QStringLiteral("%1").arg(column), Qt::AlignRight, 100);
    ListColumnLayout layout(&list, ListId::StockCountLines);
    layout.ApplyRememberedWidths();
    list.resize(1300, 600);
    list.SetItemCount(rows.RowCount());
    list.show();
    list.FitFigureColumns();
    QCoreApplication::processEvents();
    std::vector<double> changes;
    std::vector<double> totals;
    for (auto _ : state) {
        for (int change = 0; change < Changes; ++change) {
            const int row = int((qint64(change) * 7919 + 13) % rows.RowCount());
            CDBRevisionComponent& line = lines[rows.LineOf(row)];
            line.actual_quantity = line.projected_quantity + 1 + change % 5;
            const auto start = std::chrono::steady_clock::now();
            rows.Refresh(row, line, format);
            list.RefreshItems();
            list.FitFigureColumns();
            const auto totalsStart = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(RevisionTotals::Of(rows, format.costPrecision, format.pricePrecision));
            totals.push_back(MsSince(totalsStart));
            changes.push_back(MsSince(start));
            QCoreApplication::processEvents();
        }
        state.SetIterationTime(Median(changes) / 1000.0);
    }
    state.counters["lines"] = rows.RowCount();
    state.counters["change_ms"] = Median(changes);
    state.counters["longest_change_ms"] = *std::max_element(changes.begin(), changes.end());
    state.counters["totals_ms"] = Median(totals);
}
BENCHMARK(BM_CountLineChange)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
