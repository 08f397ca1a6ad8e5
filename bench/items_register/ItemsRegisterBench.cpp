// The items register on 100,000 items (see DataOpsDatabase): how soon the loader's first rows arrive
// and how long the whole list takes beside the engine's command-line shell running the same
// statement, a search text load, sorting the row store by name and by quantity, and the register as
// the operator opens it and types into its search box. Aims: first rows within 300 ms, the whole
// list within twice the shell's time, a sort under 200 ms; and the export of the whole list beside
// the shell writing the same rows as a CSV file, within twice the shell's time.
#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/ItemsRegisterLoader.h"
#include "app/items/ItemsRegisterQuery.h"
#include "app/items/ItemsRegisterRowStore.h"
#include "app/shell/IViewHost.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ExportTiming.h"
#include "bench/data_ops/ShellTiming.h"
#include "bench/data_ops/UiStallMeter.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

// Rows of the first page, as the register asks for them.
constexpr int FirstPageRows = 200;

// The statement the register runs on every item, without a store, ordered by name.
QByteArray WholeListStatement() {
    return ItemsRegisterQuery::Build(ItemsRegisterQueryInput{});
}

st_items_register_load WholeListLoad(const QString& path, const QString& search = {}) {
    st_items_register_load block;
    block.databasePath = path;
    block.statement = WholeListStatement();
    block.firstStatement = ItemsRegisterQuery::BuildFirstRows(ItemsRegisterQueryInput{}, FirstPageRows);
    block.searchText = search;
    return block;
}

// One load through the loader thread; the milliseconds to the first rows and to the end.
struct LoadTimes {
    double firstMs = -1;
    double wholeMs = -1;
    size_t rows = 0;
};

LoadTimes RunLoader(const st_items_register_load& block) {
    std::mutex mutex;
    std::condition_variable told;
    bool notified = false;
    ItemsRegisterLoader loader(block, [&] {
        std::lock_guard lock(mutex);
        notified = true;
        told.notify_all();
    });
    LoadTimes times;
    const auto start = std::chrono::steady_clock::now();
    auto elapsedMs = [&] {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    loader.Start();
    // Room for the whole list, as the register's row store reserves it.
    std::vector<ListRow> rows;
    rows.reserve(size_t(DataOpsDatabase::Items) + 1000);
    while (true) {
        {
            std::unique_lock lock(mutex);
            told.wait_for(lock, std::chrono::milliseconds(100), [&] { return notified; });
            notified = false;
        }
        loader.TakeRows(&rows);
        if (times.firstMs < 0 && !rows.empty())
            times.firstMs = elapsedMs();
        if (loader.Result() != ItemsRegisterLoader::Running)
            break;
    }
    times.wholeMs = elapsedMs();
    times.rows = rows.size();
    return times;
}

// (a) and (b): the loader alone, first rows (counter) and the whole list (iteration time).
void BM_LoaderFirstRowsAndWholeList(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    double firstTotalMs = 0;
    size_t rows = 0;
    for (auto _ : state) {
        const LoadTimes times = RunLoader(WholeListLoad(session.path));
        firstTotalMs += times.firstMs;
        rows = times.rows;
        state.SetIterationTime(times.wholeMs / 1000.0);
    }
    state.counters["first_rows_ms"] = firstTotalMs / double(state.iterations());
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LoaderFirstRowsAndWholeList)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// (c): a search text that about one item in ten matches, through the loader.
void BM_LoaderSearchText(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    size_t rows = 0;
    for (auto _ : state) {
        const LoadTimes times = RunLoader(WholeListLoad(session.path, u"7"_s));
        rows = times.rows;
        state.SetIterationTime(times.wholeMs / 1000.0);
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(BM_LoaderSearchText)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The same statement in the sqlite3 shell, its start-up taken off.
void BM_Shell_WholeListStatement(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    // The shell knows neither the NUMERIC collation nor our byte-wise text functions; the statement
    // uses neither.
    ShellTiming::MeasureStatement(state, session.path, WholeListStatement());
}
BENCHMARK(BM_Shell_WholeListStatement)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// (d): the whole list in the row store, sorted by a column as a header click sorts it.
void SortBench(benchmark::State& state, int cell, int type) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    std::vector<st_items_register_row> rows;
    if (ItemsRegisterLoader::LoadAll(WholeListLoad(session.path), &rows) != ItemsRegisterLoader::Done) {
        state.SkipWithError("the list could not be loaded");
        return;
    }
    ItemsRegisterRowStore loaded;
    loaded.Reserve(int(rows.size()));
    for (const st_items_register_row& row : rows)
        loaded.AddRow(row, -1);
    bool ascending = false;
    for (auto _ : state) {
        state.PauseTiming();
        ItemsRegisterRowStore store = loaded;
        // A copy shares the rows until it changes them: the copy made here, outside the timing.
        store.SetTag(0, store.Tag(0));
        ascending = !ascending;
        state.ResumeTiming();
        store.SortRows(cell, type, ascending);
        benchmark::DoNotOptimize(store.GetRowCode(0));
    }
    state.counters["rows"] = double(loaded.RowCount());
}
void BM_SortByName(benchmark::State& state) {
    SortBench(state, st_items_register_row::Name, 2);
}
void BM_SortByQuantity(benchmark::State& state) {
    SortBench(state, st_items_register_row::Quantity, 4);
}
BENCHMARK(BM_SortByName)->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByQuantity)->Iterations(6)->Unit(benchmark::kMillisecond);

class BenchHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

// Waits in the event loop until the view's next loadFinished; false after the time-out.
bool WaitForLoad(CNomenclaturesDlg& view, int timeoutMs = 120000) {
    QEventLoop loop;
    bool finished = false;
    const auto connection = QObject::connect(&view, &CNomenclaturesDlg::loadFinished, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    loop.exec();
    QObject::disconnect(connection);
    return finished;
}

// (e): the register opened as the operator opens it: first rows in the list (counter) and the whole
// list (iteration time).
void BM_ViewFirstRowsAndWholeList(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    Profile::WriteInt(u"Settings"_s, u"ModuleItemsDirectSearch"_s, 1);
    double firstTotalMs = 0;
    double gapMaxMs = 0;
    int rows = 0;
    for (auto _ : state) {
        BenchHost host;
        QElapsedTimer clock;
        clock.start();
        qint64 firstMs = -1;
        CNomenclaturesDlg view(*session.doc, host);
        const auto arrived = QObject::connect(&view, &CNomenclaturesDlg::rowsArrived, [&] {
            if (firstMs < 0)
                firstMs = clock.elapsed();
        });
        UiStallMeter gaps;
        view.resize(1200, 700);
        view.OnInitialUpdate();
        view.show();
        if (!WaitForLoad(view)) {
            state.SkipWithError("the register did not load");
            return;
        }
        const qint64 wholeMs = clock.elapsed();
        QObject::disconnect(arrived);
        // Without a first page the whole list is the first rows.
        firstTotalMs += double(firstMs >= 0 ? firstMs : wholeMs);
        gapMaxMs = std::max(gapMaxMs, double(gaps.LongestMs()));
        rows = view.Rows().RowCount();
        state.SetIterationTime(double(wholeMs) / 1000.0);
        view.StopWorkers();
    }
    state.counters["first_rows_ms"] = firstTotalMs / double(state.iterations());
    state.counters["max_ui_gap_ms"] = gapMaxMs;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ViewFirstRowsAndWholeList)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// The register opened on the whole list as the operator opens it, its list loaded; none when it did
// not load.
std::unique_ptr<CNomenclaturesDlg> OpenWholeList(BenchSession& session, BenchHost& host) {
    Profile::WriteInt(u"Settings"_s, u"ModuleItemsDirectSearch"_s, 1);
    auto view = std::make_unique<CNomenclaturesDlg>(*session.doc, host);
    view->resize(1200, 700);
    view->OnInitialUpdate();
    view->show();
    if (!WaitForLoad(*view))
        return nullptr;
    return view;
}

// (f): one keystroke in the search box of the open register until the narrowed list is shown
// (iteration time, the 500 ms typing pause included; the counter without it), and the longest pause
// of the window meanwhile.
void BM_ViewSearchKeystroke(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    BenchHost host;
    const std::unique_ptr<CNomenclaturesDlg> opened = OpenWholeList(session, host);
    if (opened == nullptr) {
        state.SkipWithError("the register did not load");
        return;
    }
    CNomenclaturesDlg& view = *opened;
    const int allRows = view.Rows().RowCount();
    double afterPauseMs = 0;
    double gapMaxMs = 0;
    int narrowed = 0;
    const QString keys = u"77"_s;
    int keyIndex = 0;
    for (auto _ : state) {
        UiStallMeter gaps;
        view.SearchBox()->setFocus();
        QElapsedTimer clock;
        clock.start();
        QTest::keyClick(view.SearchBox(), keys[keyIndex % keys.size()].toLatin1());
        ++keyIndex;
        if (!WaitForLoad(view)) {
            state.SkipWithError("the search did not load");
            return;
        }
        const qint64 ms = clock.elapsed();
        afterPauseMs += double(ms - 500);
        gapMaxMs = std::max(gapMaxMs, double(gaps.LongestMs()));
        narrowed = view.Rows().RowCount();
        state.SetIterationTime(double(ms) / 1000.0);
    }
    view.StopWorkers();
    state.counters["after_typing_pause_ms"] = afterPauseMs / double(state.iterations());
    state.counters["max_ui_gap_ms"] = gapMaxMs;
    state.counters["rows_before"] = allRows;
    state.counters["rows_after"] = narrowed;
}
BENCHMARK(BM_ViewSearchKeystroke)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

// (g): the export of the whole list (100,000 items) as a CSV file from the open register, as the
// operator runs it: the rows copied, made into lines and written whole off the window's thread
// (iteration time, from the command to the message), beside the sqlite3 shell writing the list
// statement's rows as a CSV file right after each export (counter shell_ms), and the window's
// longest pause meanwhile.
void BM_ViewExportCsv(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    BenchHost host;
    const std::unique_ptr<CNomenclaturesDlg> view = OpenWholeList(session, host);
    if (view == nullptr) {
        state.SkipWithError("the register did not load");
        return;
    }
    const QString file = QFileInfo(session.path).absolutePath() + u"/items.csv"_s;
    ExportTiming::MeasureBesideShell(
        state, session.path, WholeListStatement(), file,
        [&view, &file](const QStringList& messages, ExportTiming::Pauses* pauses) {
            const double ms =
                pauses->Time([&view] { view->HandleCommand(CNomenclaturesDlg::ID_EXPORT_CSV); });
            return messages == QStringList{u"Файлът беше записан успешно."_s} && QFile::exists(file) ? ms
                                                                                                     : -1;
        });
    view->StopWorkers();
}
BENCHMARK(BM_ViewExportCsv)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
