// Another copy of the program writing the day's error log and the profile beside the test's copy.
// It starts on the folders it is given, prints "ready" and waits for a line on its input before it
// begins, so that both copies write at once. Messages it would show are printed. Modes:
//   log N            N lines "probe <i>" in the error log
//   settings N       the settings "Probe<i>" = i in the profile, each its own write
//   change N         the setting "Probe" set to 1000 + i, i from 1 to N, the profile given its
//                    fixed time after each write; the setting read back must then hold it, and
//                    "Test" (the test's own, changed the same way) must never read lower than
//                    before; prints "undone <count>" of the reads that failed that
//   hold KEY VALUE   the setting written, stopping while the write holds the profile's lock (prints
//                    "holding") until a second line comes
// Exit code 0 when every write answered success.
#include "app/data/CBrinvastelDoc.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/app/data/ProfileFixedTime.h"

#include <QCoreApplication>
#include <cstdio>

namespace {

void Say(const char* text) {
    std::puts(text);
    std::fflush(stdout);
}

void AwaitLine() {
    char line[64];
    if (std::fgets(line, sizeof line, stdin) == nullptr)
        std::exit(4);
}

int Change(int rounds) {
    const QString settings = Profile::Settings;
    int undone = 0;
    int other = 0;
    bool allStored = true;
    for (int i = 1; i <= rounds; ++i) {
        allStored = Profile::WriteInt(settings, QStringLiteral("Probe"), 1000 + i) && allStored;
        GiveProfileTheFixedTime();
        if (Profile::GetInt(settings, QStringLiteral("Probe"), 0) != 1000 + i)
            ++undone;
        const int now = Profile::GetInt(settings, QStringLiteral("Test"), 0);
        if (now < other)
            ++undone;
        other = now;
    }
    std::printf("undone %d\n", undone);
    return allStored ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc < 6) {
        std::fputs("usage: log_profile_probe PROFILE PROGRAM APPDATA MODE ARGUMENTS\n", stderr);
        return 2;
    }
    Profile::SetLocation(QString::fromLocal8Bit(argv[1]));
    Folders::OverrideProgramFolder(QString::fromLocal8Bit(argv[2]));
    Folders::OverrideCommonAppData(QString::fromLocal8Bit(argv[3]));
    SetUserMessageHook([](const UserMessage& message) {
        std::printf("MESSAGE: %s\n", message.text.toUtf8().constData());
        std::fflush(stdout);
        return DefaultAnswer(message.flags);
    });
    const QByteArray mode = argv[4];
    const int count = QByteArray(argv[5]).toInt();
    Say("ready");
    AwaitLine();
    if (mode == "log") {
        for (int i = 0; i < count; ++i) {
            QString out;
            int rc = SQLITE_ERROR;
            CBrinvastelDoc::ReportDBError(&out, &rc, QByteArray("probe " + QByteArray::number(i)).constData(),
                                          0, 0, 1);
        }
        return 0;
    }
    if (mode == "settings") {
        bool allStored = true;
        for (int i = 0; i < count; ++i)
            allStored =
                Profile::WriteInt(Profile::Settings, QStringLiteral("Probe%1").arg(i), i) && allStored;
        return allStored ? 0 : 1;
    }
    if (mode == "change")
        return Change(count);
    if (mode == "hold" && argc == 7) {
        Profile::SetStepHook([](Profile::Step step) {
            if (step == Profile::Step::Holding) {
                Say("holding");
                AwaitLine();
            }
        });
        return Profile::WriteInt(Profile::Settings, QString::fromLocal8Bit(argv[5]),
                                 QByteArray(argv[6]).toInt())
                   ? 0
                   : 1;
    }
    return 2;
}
