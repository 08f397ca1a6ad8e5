// Writes a file through WholeFile and stops for good at a moment the test names, so that the test
// can kill it there: "writing" (on a file system without unnamed files: the new file has a name
// beside the chosen one from the start) or "named" (the whole new file got its name and is about to
// take the chosen one). Prints "ready" when it stopped there.
// Arguments: the program's data folder, the chosen file, the moment.
#include "platform/Folders.h"
#include "platform/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

[[noreturn]] void StopHere() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4)
        return 2;
    Folders::OverrideCommonAppData(QString::fromUtf8(argv[1]) + u'/');
    const QByteArray moment = argv[3];
    if (moment == "writing") {
        WholeFile::SetOpenFault([](int flags) { return (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0; });
    } else {
        WholeFile::SetStepHook([](WholeFile::Step step) {
            if (step == WholeFile::Step::Named)
                StopHere();
        });
    }
    WholeFile file(QString::fromUtf8(argv[2]));
    if (!file.Open())
        return 1;
    const QByteArray page(64 * 1024, 'x');
    for (int i = 0; i < 4; ++i)
        file.Write(page);
    if (moment == "writing")
        StopHere();
    file.Commit();
    return 1;
}
