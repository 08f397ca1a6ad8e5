// A workstation of the crash test: it opens the database of the given folders as the program does
// (its copy lock included) and runs the month's saves from `first` up to (not including) `end`.
//
//   crash_month_worker PROFILE APPDATA DOCUMENTS FIRST END [STOP-AT]
//
// With STOP-AT n it stops for good at its n-th step, printing "stopped", for the test to kill it
// there. Steps are the database engine's steps (its progress callback on every instruction) and the
// moments between a save's lock, its transaction and the lock's release. It prints:
//   "open"                      the database is open, its copy lock held
//   "lock <file> <0|1>"         a save lock taken (1: left behind by a holder that ended)
//   "saved <i>" / "failed <i>"  a save ended
//   "steps <n>"                 the steps taken, at the end
//   "took <us>"                 the time the saves took, at the end
//   "message <text>"            every message the program shows (answered with its default)
// Exit code 0 when every save was stored.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/resources/ProgramStrings.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "platform/ProgramExit.h"
#include "sqlite2/sqlite.h"
#include "tests/acceptance/crash/CrashMonthSaves.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

long g_steps = 0;
long g_stopAt = 0;

void Say(const QString& text) {
    std::printf("%s\n", text.toUtf8().constData());
    std::fflush(stdout);
}

void Step() {
    if (++g_steps != g_stopAt)
        return;
    Say(u"stopped"_s);
    for (;;)
        ::pause();
}

int EngineStep(void*) {
    Step();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 6 && argc != 7) {
        std::fputs("usage: crash_month_worker PROFILE APPDATA DOCUMENTS FIRST END [STOP-AT]\n", stderr);
        return 2;
    }
    Profile::SetLocation(QString::fromLocal8Bit(argv[1]));
    Folders::OverrideCommonAppData(QString::fromLocal8Bit(argv[2]));
    Folders::OverrideDocuments(QString::fromLocal8Bit(argv[3]));
    const int first = std::atoi(argv[4]);
    const int end = std::atoi(argv[5]);
    g_stopAt = argc == 7 ? std::atol(argv[6]) : 0;
    RegisterProgramStrings();
    SetProgramExitHook([](ProgramExitKind, int code) {
        Say(u"exit %1"_s.arg(code));
        std::_Exit(3);
    });
    SetUserMessageHook([](const UserMessage& message) {
        Say(u"message "_s + message.text);
        return DefaultAnswer(message.flags);
    });

    CBrinvastelDoc doc;
    st_store store;
    if (doc.GetDB(1) == nullptr || doc.OpenSessionLock(nullptr, 0) != 1 || !doc.HoldsSessionLock() ||
        doc.LoadStore(CrashMonthSaves::Warehouse, &store) != 1 || doc.SetActiveStore(store) != 1)
        return 4;
    Say(u"open"_s);

    CrashMonthSaves::Observer observer;
    observer.lockTaken = [](const QString& file, bool tookOver) {
        Say(u"lock %1 %2"_s.arg(file).arg(tookOver ? 1 : 0));
    };
    observer.moment = &Step;
    sqlite_progress_handler(doc.GetDB(1), 1, &EngineStep, nullptr);
    QElapsedTimer clock;
    clock.start();
    int result = 0;
    for (int index = first; index < end; ++index) {
        const bool stored = CrashMonthSaves::Run(doc, index, observer);
        Step();
        Say(u"%1 %2"_s.arg(stored ? u"saved"_s : u"failed"_s).arg(index));
        if (!stored) {
            result = 1;
            break;
        }
    }
    sqlite_progress_handler(doc.GetDB(1), 0, nullptr, nullptr);
    Say(u"steps %1"_s.arg(g_steps));
    Say(u"took %1"_s.arg(clock.nsecsElapsed() / 1000));
    return result;
}
