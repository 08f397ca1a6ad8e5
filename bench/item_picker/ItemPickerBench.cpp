// The item picker on 100,000 items (see DataOpsDatabase): how soon the first rows reach the list and
// how long the whole list takes, through the loader alone and through the dialog as the operator
// opens it, beside the engine's command-line shell running the same statement. Aim: first rows
// within 300 ms.
#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/ItemPickerLoader.h"
#include "app/items/ItemPickerQuery.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/DataOpsDatabase.h"
#include "bench/data_ops/ShellTiming.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

using Session = BenchSession;

// The statement the picker runs when it opens on every item, without a store.
QByteArray WholeListStatement() {
    return ItemPickerQuery::Build(ItemPickerQueryInput{});
}

st_item_picker_load WholeListLoad(const QString& path) {
    st_item_picker_load block;
    block.databasePath = path;
    block.statement = WholeListStatement();
    return block;
}

// The loader alone: time to the first handed-over rows (counter) and to the last (iteration time).
void BM_LoaderFirstRowsAndWholeList(benchmark::State& state) {
    Session& session = Session::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    double firstTotalMs = 0;
    size_t rowsLoaded = 0;
    for (auto _ : state) {
        std::mutex mutex;
        std::condition_variable told;
        bool notified = false;
        ItemPickerLoader loader(WholeListLoad(session.path), [&] {
            std::lock_guard lock(mutex);
            notified = true;
            told.notify_all();
        });
        const auto start = std::chrono::steady_clock::now();
        loader.Start();
        std::vector<ListRow> rows;
        bool first = true;
        while (true) {
            {
                std::unique_lock lock(mutex);
                told.wait(lock, [&] { return notified; });
                notified = false;
            }
            loader.TakeRows(&rows);
            if (first && !rows.empty()) {
                first = false;
                firstTotalMs +=
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count();
            }
            if (loader.Result() != ItemPickerLoader::Running)
                break;
        }
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        rowsLoaded = rows.size();
    }
    state.counters["first_rows_ms"] = firstTotalMs / double(state.iterations());
    state.counters["rows"] = double(rowsLoaded);
}
BENCHMARK(BM_LoaderFirstRowsAndWholeList)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The dialog as the operator opens it with the whole list shown at once: time from opening to the
// first rows in the list (counter) and to the whole list (iteration time).
void BM_DialogFirstRowsAndWholeList(benchmark::State& state) {
    Session& session = Session::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    CBrinvastelDoc::SetDirectSearchMode(0);
    double firstTotalMs = 0;
    int rowsListed = 0;
    for (auto _ : state) {
        CNomenclatureSelectionDlg dlg(session.doc.get(), {});
        QElapsedTimer clock;
        qint64 firstMs = -1;
        qint64 wholeMs = -1;
        QObject::connect(&dlg, &CNomenclatureSelectionDlg::rowsArrived, [&] {
            if (firstMs < 0)
                firstMs = clock.elapsed();
        });
        QObject::connect(&dlg, &CNomenclatureSelectionDlg::loadFinished, [&] {
            wholeMs = clock.elapsed();
            rowsListed = dlg.Rows().RowCount();
            dlg.reject();
        });
        clock.start();
        dlg.DoModal();
        firstTotalMs += double(firstMs);
        state.SetIterationTime(double(wholeMs) / 1000.0);
    }
    state.counters["first_rows_ms"] = firstTotalMs / double(state.iterations());
    state.counters["rows"] = rowsListed;
}
BENCHMARK(BM_DialogFirstRowsAndWholeList)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same statement in the sqlite3 shell, its start-up taken off.
void BM_Shell_WholeListStatement(benchmark::State& state) {
    Session& session = Session::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    // The shell knows neither the NUMERIC collation nor our byte-wise text functions; the statement
    // uses neither.
    ShellTiming::MeasureStatement(state, session.path, WholeListStatement());
}
BENCHMARK(BM_Shell_WholeListStatement)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
