// The archive formats of the backup job on a 200 MB database, beside the standard tools on the same
// file: ".Z" (ZlibEngine, level 7) against "gzip -7", ".BZ2" (Bz2Codec, block size 9) against
// "bzip2 -9". The database is made once under $BV_BENCH_DATA/backup.
#include "app/data/Bz2Codec.h"
#include "platform/Event.h"
#include "platform/ZlibEngine.h"
#include "sqlite2/sqlite.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <benchmark/benchmark.h>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// A database file at least this large is reused; a smaller one is rebuilt.
constexpr qint64 kDatabaseBytes = 200LL * 1024 * 1024;

// Uses $BV_BENCH_DATA, or a folder under the system's temporary path when that variable is unset
// or empty; the backup subfolder is created if it is missing.
QString DataFolder() {
    const QByteArray root = qgetenv("BV_BENCH_DATA");
    const QString folder =
        (root.isEmpty() ? QDir::tempPath() + u"/bv-bench-data"_s : QFile::decodeName(root)) + u"/backup/"_s;
    QDir().mkpath(folder);
    return folder;
}

// A stock database of about 200 MB: codes, names that repeat with variations, prices, quantities
// and notes, as compressible as a firm's real data is.
QString BenchDatabase() {
    const QString path = DataFolder() + u"bench.db"_s;
    // A file left by an earlier run that is already big enough is used as it is, so the database
    // is built only once.
    if (QFileInfo(path).size() >= kDatabaseBytes)
        return path;
    // A smaller file, such as one from an interrupted run, is removed and rebuilt from an empty
    // database.
    QFile::remove(path);
    sqlite* db = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
    sqlite_exec(db,
                "CREATE TABLE stock (id INTEGER PRIMARY KEY, code TEXT, name TEXT, unit TEXT, quantity REAL, "
                "price REAL, supplier TEXT, note TEXT);",
                nullptr, nullptr, nullptr);
    // Each batch adds 100,000 rows in one transaction, and the file's size is checked after each
    // batch; a failing batch stops the loop and leaves a smaller database.
    for (int batch = 0; QFileInfo(path).size() < kDatabaseBytes; ++batch) {
        // Codes come from batch * 100000 + i: batch 2, row 7 gives 00200007, so codes stay unique
        // across batches.
        const QByteArray sql =
            "BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
            "INSERT INTO stock (code, name, unit, quantity, price, supplier, note) SELECT "
            "printf('%08d', " +
            QByteArray::number(batch) +
            " * 100000 + i), "
            "'Item ' || (i % 4999) || ' ' || substr('ABCDEFGHIJKLMNOP', 1 + abs(random()) % 16, 3), "
            "CASE i % 3 WHEN 0 THEN 'pcs' WHEN 1 THEN 'kg' ELSE 'm' END, "
            "abs(random()) % 100000 / 100.0, abs(random()) % 1000000 / 100.0, "
            "'Supplier ' || (abs(random()) % 300), "
            "CASE WHEN i % 4 = 0 THEN hex(randomblob(12)) ELSE 'delivered in time, checked' END FROM n; "
            "COMMIT;";
        if (sqlite_exec(db, sql.constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
            break;
    }
    sqlite_close(db);
    return path;
}

void Report(benchmark::State& state, const QString& source, const QString& archive) {
    // Sizes are in units of 1024 × 1024 bytes, and the rate counter divides the source size by the
    // measured time.
    const double megabytes = static_cast<double>(QFileInfo(source).size()) / (1024.0 * 1024.0);
    state.counters["source_MB"] = megabytes;
    state.counters["archive_MB"] = static_cast<double>(QFileInfo(archive).size()) / (1024.0 * 1024.0);
    state.counters["MB_per_s"] = benchmark::Counter(megabytes, benchmark::Counter::kIsRate);
    // The archive is removed afterwards so that the benchmarks' output files do not pile up in the
    // folder.
    QFile::remove(archive);
}

void RunTool(benchmark::State& state, const QString& command) {
    // A non-zero exit of the shell command marks the run as failed; the paths are single-quoted so
    // that folders with spaces pass through the shell.
    if (std::system(command.toLocal8Bit().constData()) != 0)
        state.SkipWithError("the tool failed");
}

void BM_ZlibEngineLevel7(benchmark::State& state) {
    const QString source = BenchDatabase();
    const QString archive = DataFolder() + u"bench.Z"_s;
    Event never(true);
    for (auto _ : state) {
        ZlibEngine engine;
        if (engine.compress(source, archive, 7, never) != ZlibEngine::Ok)
            state.SkipWithError("compress failed");
    }
    Report(state, source, archive);
}

void BM_Gzip7(benchmark::State& state) {
    const QString source = BenchDatabase();
    const QString archive = DataFolder() + u"bench.gz"_s;
    for (auto _ : state)
        RunTool(state, u"gzip -7 -c '%1' > '%2'"_s.arg(source, archive));
    Report(state, source, archive);
}

void BM_Bz2CodecLevel9(benchmark::State& state) {
    const QString source = BenchDatabase();
    const QString archive = DataFolder() + u"bench.BZ2"_s;
    for (auto _ : state) {
        if (Bz2Codec::Compress(source, archive, nullptr, {}) != Bz2Codec::Ok)
            state.SkipWithError("compress failed");
    }
    Report(state, source, archive);
}

void BM_Bzip2Minus9(benchmark::State& state) {
    const QString source = BenchDatabase();
    const QString archive = DataFolder() + u"bench.bz2"_s;
    for (auto _ : state)
        RunTool(state, u"bzip2 -9 -c '%1' > '%2'"_s.arg(source, archive));
    Report(state, source, archive);
}

} // namespace

// Each benchmark runs once and is timed by the wall clock, so the time gzip and bzip2 spend in a
// child process is counted just like the in-process engines' time.
BENCHMARK(BM_ZlibEngineLevel7)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Gzip7)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bz2CodecLevel9)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Bzip2Minus9)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();
// Supplies main, which runs the four registered benchmarks.
BENCHMARK_MAIN();
