// The sale view's lines at 1,000 lines on the generated database's 100,000 items (see
// DataOpsDatabase): one barcode scan as F1 handles it — the item looked up by its barcode, joined
// to its line or added as a new one — and the totals recomputed, by the units alone and in the
// view on show. Aim: under 50 ms at 1,000 lines.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/records/st_stock_item.h"
#include "app/data/records/st_store.h"
#include "app/sales/CSellDlg.h"
#include "app/sales/SaleLineBuilder.h"
#include "app/sales/SaleLineStore.h"
#include "app/sales/SaleTotals.h"
#include "app/shell/IViewHost.h"
#include "bench/data_ops/BenchSession.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

// Items 1 .. n carry the barcodes "380000000001" ...
QString BarcodeOf(int item) {
    return QString::asprintf("380%09d", item);
}

// A document of `count` lines, one per item from 1 on, built as the view builds them.
void FillDocument(CBrinvastelDoc& doc, SaleLineStore& lines, int count) {
    const SaleLineBuilder builder(2, 2, 0);
    for (int item = 1; item <= count; ++item) {
        st_stock_item record;
        int found = 0;
        doc.FindItemByBarcode(BarcodeOf(item), &record, &found, 2, 2, 1, 1);
        SaleItemLineValues values;
        values.quantity = 1 + item % 7;
        values.price = record.price_1;
        values.priceKind = 1;
        values.discount = item % 3 == 0 ? 5 : 0;
        values.name = record.stock_name;
        lines.InsertRow(builder.ItemLine(record, values, lines.TakeNewLineNumber(true), QString()));
    }
}

// One scan: the barcode looked up, the quantity joined to the item's line or a new line added, and
// the totals recomputed. Answers the row that changed.
int ScanAndRecompute(CBrinvastelDoc& doc, SaleLineStore& lines, SaleTotals& totals, const QString& barcode) {
    const SaleLineBuilder builder(2, 2, 0);
    st_stock_item record;
    int found = 0;
    doc.FindItemByBarcode(barcode, &record, &found, 2, 2, 1, 1);
    int row = lines.FindLineByCode(record.code);
    if (row >= 0) {
        builder.AddQuantity(lines, row, 1);
    } else {
        SaleItemLineValues values;
        values.price = record.price_1;
        values.priceKind = 1;
        values.name = record.stock_name;
        row = lines.InsertRow(builder.ItemLine(record, values, lines.TakeNewLineNumber(true), QString()));
    }
    totals.Recompute(lines, {0, 1, 20, 2}, false);
    return row;
}

// Arg 0: the item scanned is already on the document (its line grows); 1: a new line is added,
// then removed outside the timing so every scan meets the same number of lines.
void BM_BarcodeScanAndTotals(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    const int lineCount = int(state.range(0));
    const bool newLine = state.range(1) != 0;
    SaleLineStore lines;
    FillDocument(*session.doc, lines, lineCount);
    SaleTotals totals;
    int scan = 0;
    for (auto _ : state) {
        ++scan;
        const int item = newLine ? lineCount + 1 + scan % 5000 : 1 + (scan * 37) % lineCount;
        const int row = ScanAndRecompute(*session.doc, lines, totals, BarcodeOf(item));
        benchmark::DoNotOptimize(totals.GetTotal());
        if (newLine) {
            state.PauseTiming();
            lines.DeleteRow(row);
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = lines.LineCount();
}
BENCHMARK(BM_BarcodeScanAndTotals)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->ArgNames({"lines", "new_line"})
    ->Unit(benchmark::kMillisecond);

// The totals alone at 1,000 lines, as every change of the lines recomputes them.
void BM_TotalsRecompute(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    SaleLineStore lines;
    FillDocument(*session.doc, lines, int(state.range(0)));
    SaleTotals totals;
    for (auto _ : state) {
        totals.Recompute(lines, {0, 1, 20, 2}, false);
        benchmark::DoNotOptimize(totals.GetTotal());
    }
}
BENCHMARK(BM_TotalsRecompute)->Arg(1000)->ArgName("lines")->Unit(benchmark::kMillisecond);

class BenchHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

// The same scan in the sale view on show, after its line dialog closed: the line joined or added,
// shown selected, the totals and statistics panels recomputed and the window painted.
void BM_ViewBarcodeScan(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    // Nobody answers questions here: each takes its default button.
    SetUserMessageHook([](const UserMessage& message) { return DefaultAnswer(message.flags); });
    Profile::WriteInt(Profile::Settings, OptionKeys::kDefaultSellOp.key, 0);
    st_store store;
    store.id = 0;
    session.doc->SetActiveStore(store);
    const int lineCount = int(state.range(0));
    const bool newLine = state.range(1) != 0;
    BenchHost host;
    CSellDlg view(*session.doc, host);
    view.resize(1300, 700);
    view.OnInitialUpdate();
    view.show();
    FillDocument(*session.doc, view.m_lines, lineCount);
    view.RefreshLines();
    view.UpdateControlStates(1, 0);
    QApplication::processEvents();
    int scan = 0;
    for (auto _ : state) {
        ++scan;
        const int item = newLine ? lineCount + 1 + scan % 5000 : 1 + (scan * 37) % lineCount;
        st_stock_item record;
        int found = 0;
        session.doc->FindItemByBarcode(BarcodeOf(item), &record, &found, 2, 2, 1, 1);
        SaleItemLineValues values;
        values.price = record.price_1;
        values.priceKind = 1;
        const int row = view.AddScannedLine(record, values);
        QApplication::processEvents();
        if (newLine) {
            state.PauseTiming();
            view.m_lines.DeleteRow(row);
            view.RefreshLines();
            QApplication::processEvents();
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = view.m_lines.LineCount();
    state.counters["total"] = view.GetTotal();
    SetUserMessageHook({});
}
BENCHMARK(BM_ViewBarcodeScan)
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->ArgNames({"lines", "new_line"})
    ->Unit(benchmark::kMillisecond);

} // namespace
