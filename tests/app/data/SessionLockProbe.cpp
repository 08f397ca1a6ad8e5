// A second copy of the program, as far as the session lock is concerned: it opens the document on
// the folders it is given and says whether it got the lock. Every message it would show is printed
// instead. Exit code 3 means it holds the lock; a refused lock ends it with the program's own
// exit code 0 after its message.
#include "app/data/CBrinvastelDoc.h"
#include "app/resources/ProgramStrings.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/Profile.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 4) {
        std::fputs("usage: session_lock_probe PROFILE PROGRAM APPDATA\n", stderr);
        return 2;
    }
    Profile::SetLocation(QString::fromLocal8Bit(argv[1]));
    Folders::OverrideProgramFolder(QString::fromLocal8Bit(argv[2]));
    Folders::OverrideCommonAppData(QString::fromLocal8Bit(argv[3]));
    RegisterProgramStrings();
    SetUserMessageHook([](const UserMessage& message) {
        std::printf("MESSAGE: %s\n", message.text.toUtf8().constData());
        std::fflush(stdout);
        return DefaultAnswer(message.flags);
    });
    CBrinvastelDoc doc;
    if (doc.HoldsSessionLock()) {
        std::puts("HELD");
        return 3;
    }
    return 1;
}
