// The data layer's stock routines on a year of a busy firm (see DataOpsDatabase), each beside the
// same statements run by the engine's own command-line shell on the same file. The shell's figure
// is the time per operation with the shell's start-up (and any per-round setup, which the routine's
// benchmark leaves out of its time too) taken off. Aim: the routines within 1.5 times of the shell.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/StockStatements.h"
#include "app/data/TransactionGuard.h"
#include "bench/data_ops/BenchSession.h"
#include "bench/data_ops/DataOpsDatabase.h"
#include "helperfunc/TextConversion.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using namespace Qt::StringLiterals;

namespace {

// The items the quantity look-ups ask about, in turn.
constexpr int kLookedUpItems = 64;
// The lines of one sale.
constexpr int kSaleLines = 200;
// Rounds of the same work in one shell script, so the shell's start-up weighs little.
constexpr int kShellRounds = 4;
const QDateTime kPastDay(QDate(2023, 6, 30), QTime(0, 0, 1));
// Marks the whole recipe tree stale again, so each round computes all of it.
constexpr const char* kMarkTreeStale = "UPDATE stocks SET is_dirty = 1 WHERE code >= 'RC' AND code < 'RD';";

// The routines write (stock, recipe costs): the program works on its own copy of the database.
BenchSession& Session() {
    return BenchSession::OwnCopy("data_ops_bench");
}

// Runs "sqlite3 <database> < script" and answers its wall time in seconds; a negative answer when
// it could not run or printed an error.
double RunShell(const QString& database, const QByteArray& script) {
    const QString folder = QFileInfo(database).absolutePath();
    const QString scriptPath = folder + u"/shell-script.sql"_s;
    const QString errorPath = folder + u"/shell-errors.txt"_s;
    QFile file(scriptPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
        return -1;
    file.close();

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, QFile::encodeName(scriptPath).constData(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, QFile::encodeName(errorPath).constData(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const QByteArray databaseArgument = QFile::encodeName(database);
    char* const argv[] = {const_cast<char*>("sqlite3"), const_cast<char*>("-batch"),
                          const_cast<char*>(databaseArgument.constData()), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    const bool ran = posix_spawnp(&pid, "sqlite3", &actions, nullptr, argv, environ) == 0 &&
                     waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&actions);
    if (!ran || QFileInfo(errorPath).size() > 0)
        return -1;
    return std::chrono::duration<double>(end - start).count();
}

// The quickest of a few runs of the script: a baseline to take off the measured runs.
double QuickestRun(const QString& database, const QByteArray& script) {
    double best = -1;
    for (int run = 0; run < 3; ++run) {
        const double seconds = RunShell(database, script);
        if (seconds >= 0 && (best < 0 || seconds < best))
            best = seconds;
    }
    return best;
}

// One shell benchmark: each iteration runs a script of rounds, each round `setup` then `work`, and
// reports the time of one operation of `work` (a round holds `operationsPerRound`) without the
// shell's start-up and without the setup, both measured alone beforehand.
void MeasureShell(benchmark::State& state, const QByteArray& setup, const QByteArray& work,
                  int operationsPerRound) {
    BenchSession& session = Session();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    QByteArray baselineScript = "SELECT 1;\n";
    QByteArray script;
    for (int round = 0; round < kShellRounds; ++round) {
        baselineScript += setup;
        script += setup + work;
    }
    const double baseline = QuickestRun(session.path, baselineScript);
    if (baseline < 0) {
        state.SkipWithError("the sqlite3 shell cannot be run");
        return;
    }
    for (auto _ : state) {
        const double seconds = RunShell(session.path, script);
        if (seconds < 0) {
            state.SkipWithError("the sqlite3 shell failed on the script");
            return;
        }
        state.SetIterationTime(std::max(0.0, seconds - baseline) / (kShellRounds * operationsPerRound));
    }
    state.counters["shell_baseline_ms"] = baseline * 1000;
}

// ---- Quantity at a past day ----------------------------------------------------------------------

void BM_GetItemQttyAtDate(benchmark::State& state) {
    BenchSession& session = Session();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    const QList<QByteArray> items = DataOpsDatabase::BusyItems(kLookedUpItems);
    qsizetype next = 0;
    double total = 0;
    for (auto _ : state) {
        total += session.doc->GetItemQttyAtDate(FromAnsi(items[next]), kPastDay, 1, 0, 0, 0);
        next = (next + 1) % items.size();
    }
    benchmark::DoNotOptimize(total);
}
BENCHMARK(BM_GetItemQttyAtDate)->Unit(benchmark::kMillisecond);

// The routine's two statements: the service test and the nine-part query.
void BM_Shell_GetItemQttyAtDate(benchmark::State& state) {
    QByteArray round;
    const QByteArray day = ToAnsi(kPastDay.date().toString(u"yyyy-MM-dd"_s));
    for (const QByteArray& code : DataOpsDatabase::BusyItems(kLookedUpItems))
        round +=
            StockStatements::ServiceFlag(code) + '\n' + StockStatements::QuantityAtDate(code, day, 1) + ";\n";
    MeasureShell(state, {}, round, kLookedUpItems);
}
BENCHMARK(BM_Shell_GetItemQttyAtDate)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- Cost of a five-level recipe tree --------------------------------------------------------------

void BM_ComputeRecipeCostPrice(benchmark::State& state) {
    BenchSession& session = Session();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    const QString root = FromAnsi(DataOpsDatabase::RootRecipe());
    // Once for the stored costs: from then on every computation finds them unchanged.
    SqlGateway::Exec(session.doc->GetDB(1), kMarkTreeStale);
    if (session.doc->ComputeRecipeCostPrice(root, 1, 2, 0) <= 0) {
        state.SkipWithError("the recipe tree has no cost");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        SqlGateway::Exec(session.doc->GetDB(1), kMarkTreeStale);
        state.ResumeTiming();
        benchmark::DoNotOptimize(session.doc->ComputeRecipeCostPrice(root, 1, 2, 0));
    }
}
BENCHMARK(BM_ComputeRecipeCostPrice)->Unit(benchmark::kMillisecond);

// The statements of the walk below a recipe whose tree is all stale and whose costs do not move:
// its components, then each recipe under it (its figures and its own walk), then the clearing of
// its flag.
void AppendRecipeWalk(const QByteArray& recipe, QByteArray* script) {
    *script += StockStatements::RecipeComponents(recipe) + '\n';
    for (const QByteArray& sub : DataOpsDatabase::SubRecipes(recipe)) {
        *script += StockStatements::CostFigures(sub) + '\n';
        AppendRecipeWalk(sub, script);
    }
    *script += StockStatements::ClearDirty(recipe) + '\n';
}

// The top recipe's figures, then its walk in the computation's one transaction.
void BM_Shell_ComputeRecipeCostPrice(benchmark::State& state) {
    const QByteArray root = DataOpsDatabase::RootRecipe();
    QByteArray work = StockStatements::CostFigures(root) + "\nBEGIN IMMEDIATE;\n";
    AppendRecipeWalk(root, &work);
    work += "COMMIT;\n";
    MeasureShell(state, QByteArray(kMarkTreeStale) + '\n', work, 1);
}
BENCHMARK(BM_Shell_ComputeRecipeCostPrice)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// ---- A sale's stock statements in one transaction ----------------------------------------------------

// What a sale save does for its lines: collect each line's stock statements, then run them all in
// one transaction.
bool SaveSaleStock(CBrinvastelDoc& doc, const QList<QByteArray>& items, QStringList* statements) {
    statements->clear();
    const double quantity = 1;
    for (const QByteArray& code : items)
        if (doc.SubtractStockQuantity(FromAnsi(code), &quantity, 1, -1.0, 1, statements) != 1)
            return false;
    QList<QByteArray> ansi;
    ansi.reserve(statements->size());
    for (const QString& statement : *statements)
        ansi.append(ToAnsi(statement));
    return RunInTransaction(doc.GetDB(1), ansi);
}

void BM_SaleStockStatements(benchmark::State& state) {
    BenchSession& session = Session();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    const QList<QByteArray> items = DataOpsDatabase::BusyItems(kSaleLines);
    QStringList statements;
    for (auto _ : state) {
        if (!SaveSaleStock(*session.doc, items, &statements)) {
            state.SkipWithError("the sale's stock could not be saved");
            return;
        }
    }
    state.counters["lines"] = kSaleLines;
}
BENCHMARK(BM_SaleStockStatements)->Unit(benchmark::kMillisecond);

// The routine's statements: one service test per line, then the collected list in one transaction.
void BM_Shell_SaleStockStatements(benchmark::State& state) {
    BenchSession& session = Session();
    if (!session.Ready()) {
        state.SkipWithError("the benchmark database could not be made");
        return;
    }
    const QList<QByteArray> items = DataOpsDatabase::BusyItems(kSaleLines);
    QStringList statements;
    const double quantity = 1;
    for (const QByteArray& code : items)
        session.doc->SubtractStockQuantity(FromAnsi(code), &quantity, 1, -1.0, 1, &statements);
    QByteArray round;
    for (const QByteArray& code : items)
        round += StockStatements::ServiceFlag(code) + '\n';
    // The program's BEGIN takes the write lock at once.
    round += "BEGIN IMMEDIATE;\n";
    for (const QString& statement : statements)
        round += ToAnsi(statement) + '\n';
    round += "COMMIT;\n";
    MeasureShell(state, {}, round, 1);
}
BENCHMARK(BM_Shell_SaleStockStatements)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
