// The shared list on 100,000 rows: how fast rows reach an owner-data list through its row store,
// and how long a sort by a decimal column takes, in the owner's row store and in an item list's
// own typed header sort. Aim: a sort under 200 ms. And how long a column of figures of 300,000
// rows takes to measure when they are shown: aim a few milliseconds.
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ListRowStore.h"
#include "app/shell/widgets/TypedComparer.h"

#include <QHeaderView>
#include <benchmark/benchmark.h>
#include <random>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int Rows = 100000;
// As many cells as the items register keeps per row; column 4 is its quantity.
constexpr int CellsPerRow = 17;
constexpr int QuantityColumn = 4;

// The rows as a loader has formatted them: codes, names, groups, units, decimal amounts, flags.
const std::vector<QStringList>& FormattedRows() {
    static const std::vector<QStringList> rows = [] {
        std::mt19937 random(20240305);
        std::uniform_real_distribution<double> amount(0.0, 100000.0);
        std::vector<QStringList> made;
        made.reserve(Rows);
        for (int row = 0; row < Rows; ++row) {
            QStringList cells;
            cells << u"A%1"_s.arg(row, 6, 10, QChar(u'0')) << u"Артикул номер %1"_s.arg(row)
                  << u"Група %1"_s.arg(row % 40) << u"бр."_s;
            for (int column = QuantityColumn; column < 10; ++column)
                cells << QString::number(amount(random), 'f', 2);
            cells << u"1"_s << u"0"_s << u"0"_s << u"380%1"_s.arg(row, 10, 10, QChar(u'0')) << QString()
                  << u"Склад А, рафт %1"_s.arg(row % 200) << QString();
            made.push_back(cells);
        }
        return made;
    }();
    return rows;
}

// A shown owner-data list over the store, with the register's column count.
void ShowOwnerDataList(CSortedListCtrl& list, const ListRowStore& store) {
    for (int column = 0; column < CellsPerRow; ++column)
        list.InsertColumn(column, u"колона %1"_s.arg(column), Qt::AlignLeft, 80);
    list.SetColumnType(QuantityColumn, SortType::Decimal);
    list.DisableSorting();
    list.SetOwnerData([&store](int row, int column) { return store.Cell(row, column); });
    list.resize(1000, 600);
    list.show();
}

// Rows per second from formatted rows to a painted owner-data list.
void BM_LoadOwnerDataList(benchmark::State& state) {
    const std::vector<QStringList>& rows = FormattedRows();
    ListRowStore store(CellsPerRow);
    CSortedListCtrl list;
    ShowOwnerDataList(list, store);
    for (auto _ : state) {
        list.SetItemCount(0);
        store.Clear();
        store.Reserve(Rows);
        for (const QStringList& cells : rows)
            store.AppendRow(cells);
        list.SetItemCount(store.RowCount());
        list.viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_LoadOwnerDataList)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The owner's sort on a forwarded header click: the row store ordered by the decimal column,
// then the list repainted. Each round starts from the load order.
void BM_SortOwnerDataByDecimal(benchmark::State& state) {
    ListRowStore loaded(CellsPerRow);
    loaded.Reserve(Rows);
    for (const QStringList& cells : FormattedRows())
        loaded.AppendRow(cells);
    ListRowStore store = loaded;
    CSortedListCtrl list;
    ShowOwnerDataList(list, store);
    list.SetItemCount(store.RowCount());
    bool descending = false;
    for (auto _ : state) {
        state.PauseTiming();
        store = loaded;
        // A copy shares the rows until it changes them: the copy made here, outside the timing.
        store.SetTag(0, store.Tag(0));
        state.ResumeTiming();
        const int type = list.GetColumnType(QuantityColumn);
        store.SortRows(QuantityColumn, descending ? -type : type);
        list.RefreshItems();
        list.viewport()->repaint();
        descending = !descending;
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_SortOwnerDataByDecimal)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// An item list sorting itself on header clicks by a decimal column (each click turns the order).
void BM_SortItemListByDecimal(benchmark::State& state) {
    CSortedListCtrl list;
    for (int column = 0; column < 6; ++column)
        list.InsertColumn(column, u"колона %1"_s.arg(column), Qt::AlignLeft, 80);
    list.SetTypedSort(1);
    list.SetColumnType(QuantityColumn, SortType::Decimal);
    for (const QStringList& cells : FormattedRows()) {
        const int row = list.InsertItem(list.GetItemCount(), cells[0]);
        for (int column = 1; column < 6; ++column)
            list.SetItemText(row, column, cells[column]);
    }
    list.resize(1000, 600);
    list.show();
    list.SelectItem(500);
    for (auto _ : state) {
        emit list.horizontalHeader()->sectionClicked(QuantityColumn);
        list.viewport()->repaint();
    }
    state.SetItemsProcessed(state.iterations() * Rows);
}
BENCHMARK(BM_SortItemListByDecimal)->Unit(benchmark::kMillisecond);

// A report's figure column of 300,000 rows measured as the rows are shown: the longest texts
// picked by their lengths, the few widest of them measured in the list's font.
void BM_MeasureFigureColumn(benchmark::State& state) {
    constexpr int MeasuredRows = 300000;
    std::mt19937 random(20261217);
    std::uniform_real_distribution<double> amount(-10000.0, 10000.0);
    ListRowStore store(2);
    store.Reserve(MeasuredRows);
    for (int row = 0; row < MeasuredRows; ++row)
        store.AppendRow({u"Артикул номер %1"_s.arg(row), QString::number(amount(random), 'f', 2)});
    CSortedListCtrl list;
    list.InsertColumn(0, u"наименование"_s, Qt::AlignLeft, 250);
    list.InsertColumn(1, u"стойност"_s, Qt::AlignRight, 90);
    list.SetFigureColumn(1);
    list.SetOwnerData([&store](int row, int column) { return store.Cell(row, column); });
    list.SetRowStore(&store);
    list.SetItemCount(store.RowCount());
    list.resize(1000, 600);
    list.show();
    for (auto _ : state) {
        // From the caption's width, so that every round measures and resizes.
        list.SetColumnWidth(1, 90);
        list.FitFigureColumns();
        benchmark::DoNotOptimize(list.GetColumnWidth(1));
    }
    state.SetItemsProcessed(state.iterations() * MeasuredRows);
}
BENCHMARK(BM_MeasureFigureColumn)->Unit(benchmark::kMillisecond)->MinTime(1.0);

} // namespace
