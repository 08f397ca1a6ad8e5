#pragma once

#include "bench/data_ops/ShellTiming.h"
#include "bench/data_ops/UiStallMeter.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>

// The exports' benchmarks: an export as the operator runs it, to a file the save dialog answers,
// beside the sqlite3 shell writing the same statement's rows as a CSV file.
namespace ExportTiming {

// The longest pauses of the window during the exports: by the clock and by the thread's own time.
struct Pauses {
    double wallMs = 0;
    double cpuMs = 0;

    // Runs the act on the window's thread; its milliseconds, its pauses kept when longer.
    double Time(const std::function<void()>& act) {
        UiStallMeter gaps;
        QElapsedTimer clock;
        clock.start();
        act();
        gaps.Turn();
        wallMs = std::max(wallMs, double(gaps.LongestMs()));
        cpuMs = std::max(cpuMs, gaps.LongestCpuMs());
        return double(clock.nsecsElapsed()) / 1e6;
    }
};

// One export to `file`: its milliseconds (Pauses::Time), or -1 when it wrote no file. `messages`
// holds what the program told during it.
using OneExport = std::function<double(const QStringList& messages, Pauses* pauses)>;

// The benchmark's iterations: each is one export (iteration time) with the shell's CSV file of the
// statement right after it, so that both meet the machine alike (counter shell_ms); a first export,
// not counted, has the disk read the database first. The save dialog answers `file`, every message
// its default answer. Counters: shell_ms, max_ui_gap_ms, max_ui_cpu_ms and the file's lines.
inline void MeasureBesideShell(benchmark::State& state, const QString& database, const QByteArray& statement,
                               const QString& file, const OneExport& exportOnce) {
    const double shellStartUp = ShellTiming::StartUpSeconds(database);
    if (shellStartUp < 0) {
        state.SkipWithError("the sqlite3 shell cannot be run");
        return;
    }
    const QString shellFile = file + QStringLiteral(".shell.csv");
    const FileDialog::Hook dialogs =
        FileDialog::SetHook([&file](const QString&, const QString&, const QString&) { return file; });
    QStringList messages;
    const UserMessageHook answers = SetUserMessageHook([&messages](const UserMessage& message) {
        messages.append(message.text);
        return DefaultAnswer(message.flags);
    });
    const auto once = [&](Pauses* pauses) {
        QFile::remove(file);
        messages.clear();
        return exportOnce(messages, pauses);
    };
    Pauses pauses;
    once(&pauses);
    pauses = {};
    double shellMs = 0;
    qsizetype lines = 0;
    for (auto _ : state) {
        const double ms = once(&pauses);
        QFile written(file);
        if (ms < 0 || !written.open(QIODevice::ReadOnly)) {
            state.SkipWithError("the export did not write its file");
            break;
        }
        lines = written.readAll().count("\r\n");
        state.SetIterationTime(ms / 1000.0);
        const double shell = ShellTiming::CsvFileMs(database, statement, shellFile, shellStartUp);
        if (shell < 0) {
            state.SkipWithError("the sqlite3 shell failed on the statement");
            break;
        }
        shellMs += shell;
    }
    FileDialog::SetHook(dialogs);
    SetUserMessageHook(answers);
    state.counters["shell_ms"] = shellMs / double(std::max<qint64>(1, state.iterations()));
    state.counters["max_ui_gap_ms"] = pauses.wallMs;
    state.counters["max_ui_cpu_ms"] = pauses.cpuMs;
    state.counters["lines"] = double(lines);
}

} // namespace ExportTiming
