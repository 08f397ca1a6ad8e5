#pragma once

#include "platform/PlatformExport.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <sys/types.h>

// Starting other programs and finding running copies of this one.
class BVPLATFORM_EXPORT Process {
public:
    enum class StartResult { Finished, CouldNotStart, Crashed };
    // Starts the program with its arguments (no shell, no window), waits for it without a
    // time limit and gives its exit code. The exit code is untouched unless it finished.
    static StartResult RunAndWait(const QString& program, const QStringList& arguments, int* exitCode);
    // Splits a command line as a shell would quote it: "a b" and 'a b' are one argument.
    static QStringList SplitCommandLine(const QString& commandLine);

    // Processes of the given user whose executable file name is `name`, except `exceptPid`.
    static QList<pid_t> FindByName(const QString& name, uid_t user, pid_t exceptPid);
    // Asks the process to end (SIGTERM); when it is still there after `graceMs`, ends it with
    // SIGKILL. True when it is gone.
    static bool Terminate(pid_t pid, int graceMs);
};
