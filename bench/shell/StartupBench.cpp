// Start-up to a usable main window: the application object takes the instance lock, creates the
// document, the frame and the home view, shows the window and loads the active-store list (the
// first real use of the database). Once on the 100,000-item database of the data-operation
// benchmarks and once on a new, empty one. Aim: below 1000 ms each.
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/CMainFrame.h"
#include "bench/data_ops/DataOpsDatabase.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// A profile of the benchmark's own: no update check and no remembered window, so every round
// starts the same way; the lock file lies beside it.
struct BenchProfile {
    QTemporaryDir folder;

    BenchProfile() {
        Profile::SetLocation(folder.path());
        Profile::WriteInt(Profile::Settings, u"AutoUpdateCheck"_s, 0);
    }
    QString lockPath() const { return folder.filePath(u"BVGlobalMutex.lock"_s); }
};

// One start-up, timed from the application object's creation to the loaded store list.
void StartOnce(benchmark::State& state, const QString& lockPath) {
    for (auto _ : state) {
        auto app = std::make_unique<CBrinvastelApp>();
        app->SetInstanceLockPath(lockPath);
        if (!app->InitInstance()) {
            state.SkipWithError("the start-up failed");
            return;
        }
        app->MainFrame()->RefreshStoreList(0);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(app->Document()->GetActiveStore());
        state.PauseTiming();
        app.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void BM_StartupLargeDatabase(benchmark::State& state) {
    if (DataOpsDatabase::Prepare().isEmpty()) {
        state.SkipWithError("no benchmark database");
        return;
    }
    const BenchProfile profile;
    StartOnce(state, profile.lockPath());
}
BENCHMARK(BM_StartupLargeDatabase)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartupSmallDatabase(benchmark::State& state) {
    const QTemporaryDir data;
    for (const char* sub : {"appdata", "program"})
        QDir().mkpath(data.filePath(QLatin1StringView(sub)));
    Folders::OverrideCommonAppData(data.filePath(u"appdata"_s) + u"/"_s);
    Folders::OverrideProgramFolder(data.filePath(u"program"_s) + u"/"_s);
    const BenchProfile profile;
    {
        CBrinvastelDoc creator;
        if (creator.CreateNewDatabase() != 1 || creator.GetDB(1) == nullptr) {
            state.SkipWithError("the database could not be made");
            return;
        }
        creator.CreateDefaultGroupsAndUnits();
    }
    StartOnce(state, profile.lockPath());
}
BENCHMARK(BM_StartupSmallDatabase)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nobody is there to answer: every question takes its default button, and is counted.
    int messages = 0;
    SetUserMessageHook([&messages](const UserMessage& message) {
        ++messages;
        std::fprintf(stderr, "message: %s\n", qPrintable(message.text));
        return DefaultAnswer(message.flags);
    });
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
