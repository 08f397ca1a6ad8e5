// The two item lists (the item picker and the items register) loaded whole at 100,000 and 300,000
// generated items (ListItemsDatabase), each beside the same statement run by the sqlite3 shell and
// stepped through SQLite's own C interface. Per list and size:
//   - loader: the whole load through the list's loader into the list's row store (iteration time,
//     the median of the runs), the time to the first rows, "x_shell" and "x_c_api" (the load over
//     the shell's and the C interface's time), and "extra_bytes_per_row" (the heap the row store
//     and its rows take beyond their texts' characters);
//   - view: the list's window opened as the operator opens it: the first rows shown, the whole list
//     shown, and the longest pause of the window's event loop meanwhile ("max_ui_stall_ms"; and
//     "max_ui_busy_ms", the longest of it the window's thread spent computing, which tells the
//     program's own stalls from a busy machine's scheduling);
//   - change (the register): one item's change as the register makes it after its card or a price
//     typed in the list: its cells set, the view refreshed and the figure columns fitted, on the
//     whole list loaded ("change_ms", the median of the changes).
// Aims: the whole load within 1.3 times the shell, first rows within 150 ms, no stall over 50 ms,
// at most 400 bytes per row beyond the texts, one item's change within 5 ms.
#include "app/data/CBrinvastelDoc.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/ItemPickerLoader.h"
#include "app/items/ItemPickerQuery.h"
#include "app/items/ItemsRegisterLoader.h"
#include "app/items/ItemsRegisterQuery.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListRowStore.h"
#include "bench/data_ops/CInterfaceTiming.h"
#include "bench/data_ops/ShellTiming.h"
#include "bench/data_ops/UiStallMeter.h"
#include "bench/list_loads/ListItemsDatabase.h"
#include "platform/Profile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <condition_variable>
#include <malloc.h>
#include <memory>
#include <mutex>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Runs = 5;
constexpr int ViewRuns = 3;

enum class List { Picker, Register };

QByteArray WholeListStatement(List list) {
    return list == List::Picker ? ItemPickerQuery::Build(ItemPickerQueryInput{})
                                : ItemsRegisterQuery::Build(ItemsRegisterQueryInput{});
}

int CellsPerRow(List list) {
    return list == List::Picker ? int(st_item_picker_row::CellCount) : int(st_items_register_row::CellCount);
}

double Median(std::vector<double> values) {
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// The statement in the sqlite3 shell, its start-up (a shell that runs "SELECT 1;") taken off; the
// median of the runs in milliseconds, negative when the shell failed.
double ShellMs(const QString& path, const QByteArray& statement) {
    double baseline = -1;
    for (int run = 0; run < 3; ++run) {
        const double seconds = ShellTiming::RunShell(path, "SELECT 1;\n");
        if (seconds >= 0 && (baseline < 0 || seconds < baseline))
            baseline = seconds;
    }
    std::vector<double> runs;
    for (int run = 0; run < Runs; ++run) {
        const double seconds = ShellTiming::RunShell(path, statement + '\n');
        if (seconds < 0 || baseline < 0)
            return -1;
        runs.push_back(std::max(0.0, seconds - baseline) * 1000);
    }
    return Median(runs);
}

struct LoadFigures {
    double firstMs = -1;
    double wholeMs = -1;
    int rows = 0;
    double extraBytesPerRow = -1;
};

// Heap bytes in use now.
size_t HeapInUse() {
    return mallinfo2().uordblks;
}

// One load through the list's loader thread into a row store of the list's shape, taken as the
// list's window takes it (batches appended when the loader tells).
template <typename Loader, typename Block> LoadFigures RunLoader(const Block& block, int cellsPerRow) {
    LoadFigures figures;
    const size_t heapBefore = HeapInUse();
    auto store = std::make_unique<ListRowStore>(cellsPerRow);
    {
        std::mutex mutex;
        std::condition_variable told;
        bool notified = false;
        Loader loader(block, [&] {
            std::lock_guard lock(mutex);
            notified = true;
            told.notify_all();
        });
        const auto start = std::chrono::steady_clock::now();
        loader.Start();
        std::vector<ListRow> rows;
        while (true) {
            {
                std::unique_lock lock(mutex);
                told.wait(lock, [&] { return notified; });
                notified = false;
            }
            loader.TakeRows(&rows);
            if (!rows.empty()) {
                store->AppendRows(&rows);
                if (figures.firstMs < 0)
                    figures.firstMs = MsSince(start);
            }
            if (loader.Result() != Loader::Running)
                break;
        }
        figures.wholeMs = MsSince(start);
    }
    figures.rows = store->RowCount();
    // What the store holds beyond its texts' characters: slots, cell ends, row order, each row's
    // string header and the heap's own bookkeeping, and room reserved but not used.
    qint64 textBytes = 0;
    for (int row = 0; row < store->RowCount(); ++row)
        for (int cell = 0; cell < cellsPerRow; ++cell)
            textBytes += store->Cell(row, cell).size() * qint64(sizeof(QChar));
    const qint64 heapBytes = qint64(HeapInUse()) - qint64(heapBefore);
    if (figures.rows > 0)
        figures.extraBytesPerRow = double(heapBytes - textBytes) / figures.rows;
    return figures;
}

LoadFigures RunListLoader(List list, const QString& path) {
    if (list == List::Picker) {
        st_item_picker_load block;
        block.databasePath = path;
        block.statement = WholeListStatement(list);
        return RunLoader<ItemPickerLoader>(block, CellsPerRow(list));
    }
    st_items_register_load block;
    block.databasePath = path;
    block.statement = WholeListStatement(list);
    // The register shows its first page early, as the view asks for it.
    block.firstStatement = ItemsRegisterQuery::BuildFirstRows(ItemsRegisterQueryInput{}, 200);
    return RunLoader<ItemsRegisterLoader>(block, CellsPerRow(list));
}

void BM_Loader(benchmark::State& state, List list) {
    const int items = int(state.range(0));
    const QString path = ListItemsDatabase::Prepare(items);
    if (path.isEmpty()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    const QByteArray statement = WholeListStatement(list);
    std::vector<double> first, whole, extra;
    int rows = 0;
    for (auto _ : state) {
        for (int run = 0; run < Runs; ++run) {
            const LoadFigures figures = RunListLoader(list, path);
            first.push_back(figures.firstMs);
            whole.push_back(figures.wholeMs);
            extra.push_back(figures.extraBytesPerRow);
            rows = figures.rows;
        }
        state.SetIterationTime(Median(whole) / 1000.0);
    }
    std::vector<double> cApi;
    for (int run = 0; run < Runs; ++run)
        cApi.push_back(CInterfaceTiming::StatementMs(path, statement));
    const double shell = ShellMs(path, statement);
    const double c = Median(cApi);
    state.counters["rows"] = rows;
    state.counters["first_rows_ms"] = Median(first);
    state.counters["whole_ms"] = Median(whole);
    state.counters["shell_ms"] = shell;
    state.counters["c_api_ms"] = c;
    state.counters["x_shell"] = shell > 0 ? Median(whole) / shell : -1;
    state.counters["x_c_api"] = c > 0 ? Median(whole) / c : -1;
    state.counters["extra_bytes_per_row"] = Median(extra);
}

class BenchHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

struct ViewFigures {
    double firstMs = -1;
    double wholeMs = -1;
    double stallMs = -1;
    double stallCpuMs = -1;
    int rows = 0;
};

// The items register opened with its list shown at once.
ViewFigures OpenRegister(CBrinvastelDoc& doc) {
    Profile::WriteInt(u"Settings"_s, u"ModuleItemsDirectSearch"_s, 1);
    ViewFigures figures;
    BenchHost host;
    QElapsedTimer clock;
    clock.start();
    CNomenclaturesDlg view(doc, host);
    QObject::connect(&view, &CNomenclaturesDlg::rowsArrived, [&] {
        if (figures.firstMs < 0)
            figures.firstMs = double(clock.elapsed());
    });
    QEventLoop loop;
    QObject::connect(&view, &CNomenclaturesDlg::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    view.resize(1200, 700);
    view.OnInitialUpdate();
    view.show();
    // The stalls are counted from the first turn of the event loop with the window shown, so the
    // window's own building is not taken for a stall of the load.
    std::unique_ptr<UiStallMeter> stalls;
    QTimer::singleShot(0, &loop, [&stalls] { stalls = std::make_unique<UiStallMeter>(); });
    loop.exec();
    figures.wholeMs = double(clock.elapsed());
    figures.stallMs = stalls ? double(stalls->LongestMs()) : -1;
    figures.stallCpuMs = stalls ? stalls->LongestCpuMs() : -1;
    figures.rows = view.Rows().RowCount();
    view.StopWorkers();
    return figures;
}

// The item picker opened with its list shown at once.
ViewFigures OpenPicker(CBrinvastelDoc& doc) {
    CBrinvastelDoc::SetDirectSearchMode(0);
    ViewFigures figures;
    CNomenclatureSelectionDlg dlg(&doc, {});
    QElapsedTimer clock;
    std::unique_ptr<UiStallMeter> stalls;
    QObject::connect(&dlg, &CNomenclatureSelectionDlg::rowsArrived, [&] {
        if (figures.firstMs < 0)
            figures.firstMs = double(clock.elapsed());
    });
    QObject::connect(&dlg, &CNomenclatureSelectionDlg::loadFinished, [&] {
        figures.wholeMs = double(clock.elapsed());
        figures.stallMs = stalls ? double(stalls->LongestMs()) : -1;
        figures.stallCpuMs = stalls ? stalls->LongestCpuMs() : -1;
        figures.rows = dlg.Rows().RowCount();
        dlg.reject();
    });
    clock.start();
    // The stalls are counted from the first turn of the dialog's event loop (as the register's).
    QTimer::singleShot(0, &dlg, [&stalls] { stalls = std::make_unique<UiStallMeter>(); });
    dlg.DoModal();
    return figures;
}

void BM_View(benchmark::State& state, List list) {
    const int items = int(state.range(0));
    const QString path = ListItemsDatabase::Prepare(items);
    if (path.isEmpty()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    auto doc = std::make_unique<CBrinvastelDoc>();
    if (doc->GetDB(1) == nullptr) {
        state.SkipWithError("the benchmark database could not be opened");
        return;
    }
    std::vector<double> first, whole;
    double stall = 0;
    double stallCpu = 0;
    int rows = 0;
    for (auto _ : state) {
        for (int run = 0; run < ViewRuns; ++run) {
            const ViewFigures figures = list == List::Picker ? OpenPicker(*doc) : OpenRegister(*doc);
            first.push_back(figures.firstMs);
            whole.push_back(figures.wholeMs);
            stall = std::max(stall, figures.stallMs);
            stallCpu = std::max(stallCpu, figures.stallCpuMs);
            rows = figures.rows;
        }
        state.SetIterationTime(Median(whole) / 1000.0);
    }
    state.counters["rows"] = rows;
    state.counters["first_rows_ms"] = Median(first);
    state.counters["whole_ms"] = Median(whole);
    state.counters["max_ui_stall_ms"] = stall;
    state.counters["max_ui_busy_ms"] = stallCpu;
}

// One item's change in the register opened on the whole list: the cells its card changed set, the
// list refreshed and its figure columns fitted, as the register does after the card; items spread
// over the list, each given ordinary figures (the widest of a column is rarely among them).
void BM_RegisterItemChange(benchmark::State& state) {
    constexpr int Changes = 40;
    const int items = int(state.range(0));
    const QString path = ListItemsDatabase::Prepare(items);
    if (path.isEmpty()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    auto doc = std::make_unique<CBrinvastelDoc>();
    if (doc->GetDB(1) == nullptr) {
        state.SkipWithError("the benchmark database could not be opened");
        return;
    }
    Profile::WriteInt(u"Settings"_s, u"ModuleItemsDirectSearch"_s, 1);
    BenchHost host;
    CNomenclaturesDlg view(*doc, host);
    QEventLoop loop;
    QObject::connect(&view, &CNomenclaturesDlg::loadFinished, &loop, &QEventLoop::quit);
    QTimer::singleShot(300000, &loop, &QEventLoop::quit);
    view.resize(1200, 700);
    view.OnInitialUpdate();
    view.show();
    loop.exec();
    QCoreApplication::processEvents();
    const int rows = view.Rows().RowCount();
    if (rows == 0) {
        state.SkipWithError("the register listed no items");
        return;
    }
    using Row = st_items_register_row;
    std::vector<double> times;
    for (auto _ : state) {
        for (int change = 0; change < Changes; ++change) {
            const int row = int((qint64(change) * 7919 + 13) % rows);
            const double price = 10 + change * 3.25;
            const auto start = std::chrono::steady_clock::now();
            view.SetCellText(row, Row::Name, view.Rows().Cell(row, Row::Name) + u" "_s);
            view.SetCellText(row, Row::Price1, QString::number(price, 'f', 2));
            view.SetCellText(row, Row::Price2, QString::number(price * 0.9, 'f', 2));
            view.SetCellText(row, Row::MinQuantity, QString::number(change % 7));
            view.List()->RefreshItems();
            view.List()->FitFigureColumns();
            times.push_back(MsSince(start));
            QCoreApplication::processEvents();
        }
        state.SetIterationTime(Median(times) / 1000.0);
    }
    view.StopWorkers();
    state.counters["rows"] = rows;
    state.counters["change_ms"] = Median(times);
    state.counters["longest_change_ms"] = *std::max_element(times.begin(), times.end());
}

BENCHMARK_CAPTURE(BM_Loader, item_picker, List::Picker)
    ->Arg(100000)
    ->Arg(300000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loader, items_register, List::Register)
    ->Arg(100000)
    ->Arg(300000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_View, item_picker, List::Picker)
    ->Arg(100000)
    ->Arg(300000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_View, items_register, List::Register)
    ->Arg(100000)
    ->Arg(300000)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RegisterItemChange)->Arg(300000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
