#include "platform/FileLock.h"

#include <QDeadlineTimer>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// What a waiting thread and the caller it waits for share; the last of them to go frees it.
struct LockWait {
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    bool taken = false;
    int error = 0;
};

} // namespace

FileLock::FileLock(const QByteArray& path, int flags, int mode, Kind kind)
    : m_path(path), m_flags(flags), m_mode(mode), m_kind(kind) {
    Open();
}

FileLock::~FileLock() {
    if (m_fd < 0)
        return;
    if (m_taken && m_kind == Kind::LockFile)
        ::unlink(m_path.constData());
    ::close(m_fd);
}

bool FileLock::Open() {
    do {
        m_fd = ::open(m_path.constData(), m_flags | O_CLOEXEC, mode_t(m_mode));
    } while (m_fd < 0 && errno == EINTR);
    if (m_fd < 0)
        m_error = errno;
    return m_fd >= 0;
}

bool FileLock::Take(int waitMs, const std::function<void()>& onWait) {
    const QDeadlineTimer deadline(waitMs);
    bool told = false;
    for (;;) {
        if (m_fd < 0)
            return false;
        const auto tell = [&] {
            if (!told && onWait)
                onWait();
            told = true;
        };
        if (!TakeOpened(int(deadline.remainingTime()), tell))
            return false;
        // The holder before removed the lock file's name while this copy waited for it: the lock
        // is the one the name reaches now.
        if (m_kind == Kind::File || NameReachesOpened()) {
            m_taken = true;
            return true;
        }
        ::close(m_fd);
        m_fd = -1;
        Open();
    }
}

bool FileLock::NameReachesOpened() const {
    struct stat opened {};
    struct stat named {};
    return ::fstat(m_fd, &opened) == 0 && ::stat(m_path.constData(), &named) == 0 &&
           opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool FileLock::TakeOpened(int waitMs, const std::function<void()>& onWait) {
    if (::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
        return true;
    if (errno != EWOULDBLOCK && errno != EINTR) {
        m_error = errno;
        return false;
    }
    onWait();
    // A blocking lock on a second descriptor of the same open file: the lock it takes is this
    // file's. A thread waits in it, so that the wait can end at the limit; a thread the caller
    // gave up on takes the lock later and lets it go at once, the caller's descriptor being closed.
    const int waiter = ::fcntl(m_fd, F_DUPFD_CLOEXEC, 0);
    if (waiter < 0) {
        m_error = errno;
        return false;
    }
    const auto wait = std::make_shared<LockWait>();
    std::thread([wait, waiter] {
        int rc = -1;
        do {
            rc = ::flock(waiter, LOCK_EX);
        } while (rc != 0 && errno == EINTR);
        const int error = rc == 0 ? 0 : errno;
        ::close(waiter);
        const std::lock_guard lock(wait->mutex);
        wait->finished = true;
        wait->taken = rc == 0;
        wait->error = error;
        wait->done.notify_all();
    }).detach();
    std::unique_lock lock(wait->mutex);
    if (!wait->done.wait_for(lock, std::chrono::milliseconds(waitMs), [&wait] { return wait->finished; })) {
        // The waiting thread keeps the open file alive until it got the lock, which then goes.
        m_error = EWOULDBLOCK;
        ::close(m_fd);
        m_fd = -1;
        return false;
    }
    if (!wait->taken)
        m_error = wait->error;
    return wait->taken;
}
