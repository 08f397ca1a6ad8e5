// Writes a file through WholeFile and stops for good at a moment the test names, so that the test
// can kill it there: "writing" (on a file system without unnamed files: the new file has a name
// beside the chosen one from the start), "named" (the whole new file got its name and is about to
// take the chosen one) or "last" (the last step of the write: the new file about to take the chosen
// name, or, for a file written in place, the first part of the new content in the file); for a file
// written in place also "kept" (its earlier content kept with its record, the file untouched) and
// "whole" (the whole new content in the file, its copy and record still there). Prints "ready" when
// it stopped there. "hold" stops at the first part of the new content in the file until a line comes
// on its input, then finishes and prints "written" or the failure's words; "hold-synced",
// "hold-kept" and "hold-whole" stop so at those steps, with the program's handling of the signals
// that ask it to end installed, as the program's start installs it. "putback-hold" is a next start
// with that handling: it acts on what killed writers left (RemoveLeftovers), stops when the first
// part of a file's earlier content is back in it until a line comes, then prints "done".
// With the signals' handling installed, the signal whose number BV_PROBE_IGNORED holds is one the
// program was started with ignored (as "nohup" starts it); every other one it was started with as
// by default.
// Arguments: the program's data folder, the chosen file, the moment; then, optionally, the user,
// group and one further group the writer runs as.
#include "platform/EndingSignals.h"
#include "platform/Folders.h"
#include "platform/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <grp.h>
#include <unistd.h>

namespace {

[[noreturn]] void StopHere() {
    std::fputs("ready\n", stdout);
    std::fflush(stdout);
    for (;;)
        ::pause();
}

// Installs the program's handling of the ending signals over the dispositions it was started with.
void InstallEndingSignals() {
    const int ignored = qEnvironmentVariableIntValue("BV_PROBE_IGNORED");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT})
        std::signal(signal, signal == ignored ? SIG_IGN : SIG_DFL);
    EndingSignals::Install();
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 7)
        return 2;
    if (argc == 7) {
        const gid_t groups[] = {gid_t(QByteArray(argv[6]).toUInt())};
        if (::setgroups(1, groups) != 0 || ::setgid(gid_t(QByteArray(argv[5]).toUInt())) != 0 ||
            ::setuid(uid_t(QByteArray(argv[4]).toUInt())) != 0)
            return 3;
    }
    Folders::OverrideCommonAppData(QString::fromUtf8(argv[1]) + u'/');
    const QByteArray moment = argv[3];
    if (moment == "putback-hold") {
        InstallEndingSignals();
        WholeFile::SetStepHook([](WholeFile::Step step) {
            if (step != WholeFile::Step::PutBack)
                return;
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            char line[16];
            if (std::fgets(line, sizeof line, stdin) == nullptr)
                std::exit(4);
        });
        WholeFile::RemoveLeftovers();
        std::fputs("done\n", stdout);
        std::fflush(stdout);
        return 0;
    }
    if (moment == "writing") {
        WholeFile::SetOpenFault([](int flags) { return (flags & O_TMPFILE) == O_TMPFILE ? EOPNOTSUPP : 0; });
    } else if (moment.startsWith("hold")) {
        const WholeFile::Step at = moment == "hold-synced"  ? WholeFile::Step::Synced
                                   : moment == "hold-kept"  ? WholeFile::Step::Kept
                                   : moment == "hold-whole" ? WholeFile::Step::Whole
                                                            : WholeFile::Step::IntoFile;
        if (moment != "hold")
            InstallEndingSignals();
        WholeFile::SetStepHook([at](WholeFile::Step step) {
            if (step != at)
                return;
            std::fputs("ready\n", stdout);
            std::fflush(stdout);
            char line[16];
            if (std::fgets(line, sizeof line, stdin) == nullptr)
                std::exit(4);
        });
    } else {
        const WholeFile::Step inFile = moment == "kept"    ? WholeFile::Step::Kept
                                       : moment == "whole" ? WholeFile::Step::Whole
                                                           : WholeFile::Step::IntoFile;
        const bool last = moment != "named";
        WholeFile::SetStepHook([last, inFile](WholeFile::Step step) {
            if (step == WholeFile::Step::Named || (last && step == inFile))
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
    const bool written = file.Commit();
    std::fputs(written ? "written\n" : file.FailureReason().toUtf8().append('\n').constData(), stdout);
    std::fflush(stdout);
    return moment.startsWith("hold") && written ? 0 : 1;
}
