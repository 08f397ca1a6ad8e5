// The partners register on the generated database's 2,000 partners (see DataOpsDatabase): how soon
// the register, opened as the operator opens it, shows its first rows and its whole list, beside the
// engine's command-line shell running the same statement. Aim: first rows within 300 ms.
#include "app/data/CBrinvastelDoc.h"
#include "app/partners/CPartnersDlg.h"
#include "app/partners/PartnerListRows.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/ShellTiming.h"
#include "bench/data_ops/UiStallMeter.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

class BenchHost : public IViewHost {
public:
    int SwitchView(int) override { return 1; }
};

// The register opened as Ctrl+F3 opens it: the milliseconds until the list shows its first rows
// (counter) and until the whole list is loaded (iteration time), and the longest pause of the
// window meanwhile.
void BM_ViewFirstRowsAndWholeList(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    double firstTotalMs = 0;
    double firstMaxMs = 0;
    double gapMaxMs = 0;
    int rows = 0;
    for (auto _ : state) {
        BenchHost host;
        QElapsedTimer clock;
        clock.start();
        CPartnersDlg view(*session.doc, host);
        qint64 firstMs = -1;
        bool finished = false;
        QEventLoop loop;
        // The list is looked at every millisecond, as the window would paint it.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (firstMs < 0 && view.List()->GetItemCount() > 0)
                firstMs = clock.elapsed();
        });
        QObject::connect(&view, &CPartnersDlg::loadFinished, [&] {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(60000, &loop, &QEventLoop::quit);
        UiStallMeter gaps;
        view.resize(1200, 700);
        view.OnInitialUpdate();
        view.show();
        watch.start(1);
        loop.exec();
        watch.stop();
        if (!finished) {
            state.SkipWithError("the register did not load");
            return;
        }
        const qint64 wholeMs = clock.elapsed();
        if (firstMs < 0)
            firstMs = wholeMs;
        firstTotalMs += double(firstMs);
        firstMaxMs = std::max(firstMaxMs, double(firstMs));
        gapMaxMs = std::max(gapMaxMs, double(gaps.LongestMs()));
        rows = view.Rows().RowCount();
        state.SetIterationTime(double(wholeMs) / 1000.0);
    }
    state.counters["first_rows_ms"] = firstTotalMs / double(state.iterations());
    state.counters["first_rows_max_ms"] = firstMaxMs;
    state.counters["max_ui_gap_ms"] = gapMaxMs;
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ViewFirstRowsAndWholeList)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

// The register's statement (every partner, hidden ones left out) in the sqlite3 shell.
void BM_Shell_WholeListStatement(benchmark::State& state) {
    BenchSession& session = BenchSession::Get();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    ShellTiming::MeasureStatement(state, session.path, PartnerListLoader::Statement(st_partner_list_load{}));
}
BENCHMARK(BM_Shell_WholeListStatement)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
