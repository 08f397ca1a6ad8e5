#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <functional>

// A file opened to be written by one copy of the program at a time: the lock (flock) is taken by
// Take() and goes when the file is closed, also when the copy dies. A copy waiting for the lock
// waits in the system's queue, so that a copy writing again and again cannot keep it from the lock.
class BVPLATFORM_EXPORT FileLock {
public:
    // A lock file (one that stands only for a lock) is removed by its holder when done, so that
    // none is left while no copy writes; the copies that waited for it then take the next one.
    enum class Kind { File, LockFile };

    // Opens the file the path reaches with `flags` (O_CLOEXEC added; O_CREAT makes it with `mode`,
    // less the umask).
    FileLock(const QByteArray& path, int flags, int mode = 0600, Kind kind = Kind::File);
    // Closes the file, letting the lock go (a lock file's name goes first).
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    int fd() const { return m_fd; }
    // Takes the lock, waiting at most `waitMs` for another copy that holds it; `onWait` is called
    // when the lock is held elsewhere, before the wait. False when the file is not open, the lock
    // cannot be had within the wait (Error() is then EWOULDBLOCK) or the system refuses it.
    bool Take(int waitMs, const std::function<void()>& onWait = {});
    // The system's error (an errno value) of the open or of the last Take that failed.
    int Error() const { return m_error; }

private:
    bool Open();
    bool TakeOpened(int waitMs, const std::function<void()>& onWait);
    bool NameReachesOpened() const;

    QByteArray m_path;
    int m_flags;
    int m_mode;
    Kind m_kind;
    int m_fd = -1;
    int m_error = 0;
    bool m_taken = false;
};
