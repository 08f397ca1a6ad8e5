// The day's error log as a busy day fills it: 10,000 failures reported and logged (a line of about
// 190 bytes each, 1.9 MB in all), the last 1,000 lines measured beside the first 1,000 of the same
// iteration (counter first_ms). Aim: a line costs the same whatever the log already holds, within
// 1.3 times the first lines.
#include "app/data/CBrinvastelDoc.h"
#include "bench/data_ops/BenchDataFolder.h"
#include "sqlite2/sqlite.h"

#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

constexpr int kLines = 10000;
constexpr int kMeasured = 1000;

// One failure reported as the data layer reports it: no box, one line in the day's log.
void LogOne(int n) {
    const QByteArray text = "UNIQUE constraint failed: stocks.item_code while storing the sale's line " +
                            QByteArray::number(n) +
                            " of document 4711 in store 3; the statement was rolled back";
    QString out;
    int rc = SQLITE_CONSTRAINT;
    CBrinvastelDoc::ReportDBError(&out, &rc, text.constData(), 0, 1, 1);
}

void BM_ErrorLogLastLinesOfTenThousand(benchmark::State& state) {
    UseBenchDataFolder(QStringLiteral("error_log"));
    const QString log = CBrinvastelDoc::GetDBFolder(0) +
                        QDate::currentDate().toString(QStringLiteral("yyyyMMdd")) +
                        QStringLiteral("-sqlerr.txt");
    double firstMs = 0;
    for (auto _ : state) {
        QFile::remove(log);
        QElapsedTimer clock;
        clock.start();
        for (int n = 0; n < kMeasured; ++n)
            LogOne(n);
        firstMs += double(clock.nsecsElapsed()) / 1e6;
        for (int n = kMeasured; n < kLines - kMeasured; ++n)
            LogOne(n);
        clock.restart();
        for (int n = kLines - kMeasured; n < kLines; ++n)
            LogOne(n);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
    }
    QFile::remove(log);
    state.counters["first_ms"] = firstMs / double(std::max<qint64>(1, state.iterations()));
}
BENCHMARK(BM_ErrorLogLastLinesOfTenThousand)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
