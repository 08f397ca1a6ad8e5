#include "platform/Process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// What /proc tells about a process: its executable's file name, state letter, parent and real uid.
struct ProcInfo {
    enum class Exe { Known, Hidden, None };
    Exe exe = Exe::None;
    QString exeName; // from the exe link, when Known
    QString comm;    // the kernel's short name: the first 15 characters of the file name
    QChar state;
    pid_t parent = 0;
    uid_t realUid = uid_t(-1);
    bool valid = false;
};

ProcInfo ReadProcInfo(pid_t pid) {
    ProcInfo info;
    const QString dir = u"/proc/"_s + QString::number(pid);
    QFile status(dir + u"/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return info;
    bool haveUid = false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("Name:"))
            info.comm = QString::fromUtf8(line.mid(5).trimmed());
        else if (line.startsWith("State:"))
            info.state = QLatin1Char(line.mid(6).trimmed().left(1).constData()[0]);
        else if (line.startsWith("PPid:"))
            info.parent = pid_t(line.mid(5).trimmed().toInt());
        else if (line.startsWith("Uid:")) {
            // Real, effective, saved and file-system uid: the first is the real one.
            const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
            info.realUid = uid_t(ids.value(0).toULong(&haveUid));
        }
    }
    if (!haveUid)
        return info;
    // The link names the executable even when it was started through another name. A process
    // that is exiting (or a kernel thread) has none; one we may not inspect hides it.
    char target[PATH_MAX];
    const ssize_t length = readlink(QFile::encodeName(dir + u"/exe"_s).constData(), target, sizeof target);
    if (length > 0) {
        QString exe = QFile::decodeName(QByteArray(target, length));
        if (exe.endsWith(u" (deleted)"_s)) // the file was replaced while it ran
            exe.chop(10);
        info.exe = ProcInfo::Exe::Known;
        info.exeName = QFileInfo(exe).fileName();
    } else if (errno == EACCES || errno == EPERM) {
        info.exe = ProcInfo::Exe::Hidden;
    }
    info.valid = true;
    return info;
}

// True when the process is a child of this one. Only then may it be reaped here: waitpid on any
// other number could reap a child the number has been given to since (one of Qt's, say).
bool IsOurChild(pid_t pid) {
    return ReadProcInfo(pid).parent == getpid();
}

// True when the process no longer runs. Our own child counts as gone only once it is reaped
// (here), so none is left behind as a zombie; another's process when it is not there or a zombie.
bool IsGone(pid_t pid) {
    if (IsOurChild(pid)) {
        const pid_t waited = waitpid(pid, nullptr, WNOHANG);
        if (waited == pid)
            return true;
        if (waited == 0)
            return false; // still running, or about to be reaped on the next look
    }
    if (kill(pid, 0) != 0 && errno == ESRCH)
        return true;
    const ProcInfo info = ReadProcInfo(pid);
    return !info.valid || info.state == u'Z' || info.state == u'X';
}

// True when the process runs the executable file `name`. Where the link is hidden, only the
// kernel's short name can tell; a process without one is exiting and runs nothing any more.
bool RunsProgram(const ProcInfo& info, const QString& name) {
    switch (info.exe) {
    case ProcInfo::Exe::Known:
        return info.exeName == name;
    case ProcInfo::Exe::Hidden:
        return info.comm == name.left(15);
    case ProcInfo::Exe::None:
        return false;
    }
    return false;
}

// True when a handle other than `ownFd` in this program watches the process: QProcess keeps one
// on each child it started and reaps that child itself, to learn how it ended.
bool WatchedByAnotherHandle(pid_t pid, int ownFd) {
    const QStringList handles = QDir(u"/proc/self/fdinfo"_s).entryList(QDir::Files);
    for (const QString& handle : handles) {
        bool isNumber = false;
        if (handle.toInt(&isNumber) == ownFd || !isNumber)
            continue;
        char target[64];
        const ssize_t length =
            readlink(QFile::encodeName(u"/proc/self/fd/"_s + handle).constData(), target, sizeof target);
        if (QByteArray(target, std::max<ssize_t>(length, 0)) != "anon_inode:[pidfd]")
            continue;
        QFile info(u"/proc/self/fdinfo/"_s + handle);
        if (!info.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : info.readAll().split('\n'))
            if (line.startsWith("Pid:") && line.mid(4).trimmed().toInt() == pid)
                return true;
    }
    return false;
}

// Milliseconds left until the deadline, for poll().
int MsUntil(std::chrono::steady_clock::time_point deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return int(std::clamp<std::chrono::milliseconds::rep>(left.count(), 0, INT_MAX));
}

// A handle on one process that keeps naming it after it ends: a signal sent through it can never
// reach another process that was given the same number since.
class PidFd {
public:
    explicit PidFd(pid_t pid) : m_pid(pid), m_fd(int(syscall(SYS_pidfd_open, pid, 0))), m_openError(errno) {}
    ~PidFd() {
        if (m_fd >= 0)
            close(m_fd);
    }
    PidFd(const PidFd&) = delete;
    PidFd& operator=(const PidFd&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    // Why no handle could be had: ESRCH when there is no such process, ENOSYS on an old kernel.
    int openError() const { return m_fd >= 0 ? 0 : m_openError; }
    // Sends the signal to exactly this process; false with errno set when it could not.
    bool send(int signal) const { return syscall(SYS_pidfd_send_signal, m_fd, signal, nullptr, 0) == 0; }
    // Waits until the process has ended, at most `timeoutMs`. Our own child is reaped here, so none
    // is left behind as a zombie.
    bool waitUntilGone(int timeoutMs) const {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
        for (;;) {
            pollfd entry{m_fd, POLLIN, 0};
            const int ready = poll(&entry, 1, MsUntil(deadline));
            if (ready > 0)
                break;
            if (ready == 0 || errno != EINTR)
                return false;
        }
        reapIfOurChild();
        return true;
    }

private:
    void reapIfOurChild() const {
        if (WatchedByAnotherHandle(m_pid, m_fd))
            return; // its owner reaps it
        // Through the handle only this very process can be reaped, and only when it is our child.
        siginfo_t info{};
        if (waitid(P_PIDFD, id_t(m_fd), &info, WEXITED | WNOHANG) == 0 || errno != EINVAL)
            return;
        // A kernel without waitid on a handle: our child's number is not given away before we reap it.
        if (IsOurChild(m_pid))
            waitpid(m_pid, nullptr, WNOHANG);
    }

    const pid_t m_pid;
    const int m_fd;
    const int m_openError;
};

bool WaitUntilGone(pid_t pid, int timeoutMs) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        if (IsGone(pid))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

} // namespace

QList<pid_t> Process::FindByName(const QString& name, uid_t user, pid_t exceptPid) {
    QList<pid_t> found;
    if (name.isEmpty())
        return found;
    const QStringList entries = QDir(u"/proc"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        const pid_t pid = pid_t(entry.toInt(&isPid));
        if (!isPid || pid <= 0 || pid == exceptPid)
            continue;
        const ProcInfo info = ReadProcInfo(pid);
        // A zombie has ended already; ending it again would only fail.
        if (!info.valid || info.realUid != user || info.state == u'Z' || info.state == u'X')
            continue;
        if (RunsProgram(info, name))
            found.append(pid);
    }
    return found;
}

bool Process::Terminate(pid_t pid, int graceMs) {
    // 0 and negative numbers address process groups: never send those.
    if (pid <= 0)
        return false;
    const PidFd process(pid);
    if (process.isOpen()) {
        // ESRCH: it has ended and been reaped already (a zombie still takes signals).
        if (!process.send(SIGTERM))
            return errno == ESRCH || process.waitUntilGone(0);
        if (process.waitUntilGone(graceMs))
            return true;
        if (!process.send(SIGKILL) && errno != ESRCH)
            return false;
        // SIGKILL cannot be caught, but the kernel needs a moment to take the process down.
        return process.waitUntilGone(5000);
    }
    if (process.openError() == ESRCH)
        return true;
    // Without a handle (an old kernel, or a thread's number) only the number can be used.
    if (kill(pid, SIGTERM) != 0)
        return errno == ESRCH || IsGone(pid);
    if (WaitUntilGone(pid, graceMs))
        return true;
    if (kill(pid, SIGKILL) != 0 && errno != ESRCH)
        return false;
    // SIGKILL cannot be caught, but the kernel needs a moment to take the process down.
    return WaitUntilGone(pid, 5000);
}
