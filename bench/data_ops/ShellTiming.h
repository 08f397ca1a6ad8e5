#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

// Times the sqlite3 shell running a statement on a benchmark database: the yardstick the list
// loaders are measured against.
namespace ShellTiming {

// Runs the sqlite3 shell on the database with the script on its input; wall seconds, negative when
// it failed.
inline double RunShell(const QString& database, const QByteArray& script) {
    QProcess shell;
    shell.setStandardOutputFile(QProcess::nullDevice());
    QElapsedTimer clock;
    clock.start();
    shell.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), database});
    if (!shell.waitForStarted())
        return -1;
    shell.write(script);
    shell.closeWriteChannel();
    if (!shell.waitForFinished(120000) || shell.exitCode() != 0 || !shell.readAllStandardError().isEmpty())
        return -1;
    return double(clock.nsecsElapsed()) / 1e9;
}

// The shell's start-up: the quickest of three shells that run "SELECT 1;"; seconds, negative when
// the shell cannot be run.
inline double StartUpSeconds(const QString& database) {
    double baseline = -1;
    for (int run = 0; run < 3; ++run) {
        const double seconds = RunShell(database, "SELECT 1;\n");
        if (seconds >= 0 && (baseline < 0 || seconds < baseline))
            baseline = seconds;
    }
    return baseline;
}

// The statement in the shell, its start-up (StartUpSeconds) taken off; milliseconds, negative when
// it failed.
inline double StatementMs(const QString& database, const QByteArray& statement, double startUpSeconds) {
    const double seconds = RunShell(database, statement + '\n');
    return seconds < 0 ? -1 : std::max(0.0, seconds - startUpSeconds) * 1000;
}

// The statement's rows written by the shell as a CSV file (`sqlite3 -csv`, its `.output`), its
// start-up (StartUpSeconds) taken off: the yardstick of the exports; milliseconds, negative when it
// failed.
inline double CsvFileMs(const QString& database, const QByteArray& statement, const QString& file,
                        double startUpSeconds) {
    return StatementMs(database, ".mode csv\n.output '" + file.toUtf8() + "'\n" + statement, startUpSeconds);
}

// One benchmark's iterations: each runs the script `next` makes (outside the timing) in the shell,
// its start-up taken off; counter "shell_baseline_ms" holds that start-up. For scripts that cannot
// run twice, such as the inserts of a new document.
inline void MeasureScripts(benchmark::State& state, const QString& database,
                           const std::function<QByteArray()>& next) {
    const double baseline = StartUpSeconds(database);
    if (baseline < 0) {
        state.SkipWithError("the sqlite3 shell cannot be run");
        return;
    }
    for (auto _ : state) {
        const QByteArray script = next();
        if (script.isEmpty()) {
            state.SkipWithError("the script could not be made");
            return;
        }
        const double seconds = RunShell(database, script + '\n');
        if (seconds < 0) {
            state.SkipWithError("the sqlite3 shell failed on the statement");
            return;
        }
        state.SetIterationTime(std::max(0.0, seconds - baseline));
    }
    state.counters["shell_baseline_ms"] = baseline * 1000;
}

// One benchmark's iterations: the statement in the shell, its start-up taken off.
inline void MeasureStatement(benchmark::State& state, const QString& database, const QByteArray& statement) {
    MeasureScripts(state, database, [&statement] { return statement; });
}

} // namespace ShellTiming
