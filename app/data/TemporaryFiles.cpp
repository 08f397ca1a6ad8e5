/*
 * Opens each temporary file or folder, takes an exclusive flock on it and keeps the descriptor by
 * path in m_files or m_folders. The lock lasts as long as that descriptor stays open. Hold is the
 * single step shared by File, Folder and RemoveStale. It opens without following links, locks
 * without waiting and then confirms that the path still names the opened inode. When Hold fails,
 * File and Folder remove what was made, while RemoveStale skips the entry. Keep, KeepHeld, Remove
 * and Renamed keep the maps in step with what the job does itself.
 */
#include "app/data/TemporaryFiles.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// An flock taken without waiting; false when another open of the file holds it.
bool LockNow(int fd) {
    // A signal can interrupt flock with EINTR, which does not mean another holder exists, so the
    // call is retried. With LOCK_NB a lock held elsewhere fails at once instead of waiting.
    int rc;
    do
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0;
}

// True when the path still names the open file (a sweep may have removed it before the hold).
bool StillNamed(const QString& path, int fd) {
    // Device and inode are compared because a sweep may have removed the file and another job made
    // a new one under that name. The lock would then sit on the old inode and protect nothing.
    // lstat is used so that a link at the path is compared as itself.
    struct stat ofPath {};
    struct stat ofFile {};
    return ::lstat(QFile::encodeName(path).constData(), &ofPath) == 0 && ::fstat(fd, &ofFile) == 0 &&
           ofPath.st_dev == ofFile.st_dev && ofPath.st_ino == ofFile.st_ino;
}

int OpenForHold(const QString& path) {
    // O_NOFOLLOW makes the open fail on a symbolic link, so links are never held or removed.
    // O_RDONLY also opens a directory, which lets folders be locked, and O_NONBLOCK keeps the open
    // from waiting on a FIFO.
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
}

void CloseHold(int fd) {
    if (fd >= 0)
        ::close(fd);
}

} // namespace

TemporaryFiles::~TemporaryFiles() {
    // Removed while still held, so that no sweep can take them for leftovers of a dead job first.
    for (const auto& [file, fd] : m_files) {
        QFile::remove(file);
        CloseHold(fd);
    }
    for (const auto& [folder, fd] : m_folders) {
        QDir(folder).removeRecursively();
        CloseHold(fd);
    }
}

int TemporaryFiles::Hold(const QString& path) {
    const int fd = OpenForHold(path);
    if (fd < 0)
        return -1;
    if (!LockNow(fd) || !StillNamed(path, fd)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

QString TemporaryFiles::File(const QString& path) {
    // An empty path is answered unchanged, with no hold taken.
    if (path.isEmpty())
        return path;
    const int fd = Hold(path);
    if (fd < 0) {
        // A file that cannot be held is removed, and the empty answer tells the caller it is not
        // usable.
        QFile::remove(path);
        return {};
    }
    m_files[path] = fd;
    return path;
}

QString TemporaryFiles::Folder(const QString& path) {
    if (path.isEmpty())
        return path;
    const int fd = Hold(path);
    if (fd < 0) {
        QDir(path).removeRecursively();
        return {};
    }
    m_folders[path] = fd;
    return path;
}

void TemporaryFiles::Remove(const QString& file) {
    QFile::remove(file);
    // The hold is closed only after the removal, the same order the destructor uses.
    if (const auto held = m_files.find(file); held != m_files.end()) {
        CloseHold(held->second);
        m_files.erase(held);
    }
}

void TemporaryFiles::Keep(const QString& file) {
    CloseHold(KeepHeld(file));
}

int TemporaryFiles::KeepHeld(const QString& file) {
    const auto held = m_files.find(file);
    if (held == m_files.end())
        return -1;
    // The descriptor now belongs to the caller; since it leaves the map, the destructor neither
    // removes the file nor closes it.
    const int fd = held->second;
    m_files.erase(held);
    return fd;
}

void TemporaryFiles::Renamed(const QString& from, const QString& to) {
    if (const auto held = m_files.find(from); held != m_files.end()) {
        const int fd = held->second;
        m_files.erase(held);
        // The descriptor refers to the inode rather than the name, so the lock stays valid under
        // the new path.
        m_files[to] = fd;
    }
}

QStringList TemporaryFiles::RemoveStale(const QString& folder, const QStringList& patterns) {
    QStringList removed;
    const QDir dir(folder);
    const QStringList names = dir.entryList(patterns, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const QString path = dir.filePath(name);
        const int fd = Hold(path);
        if (fd < 0)
            continue; // a running job's, or a link
        struct stat info {};
        // The held descriptor, not the path, decides whether this is a folder or a file.
        const bool isFolder = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
        const bool gone = isFolder ? QDir(path).removeRecursively() : QFile::remove(path);
        ::close(fd);
        if (gone)
            removed.append(name);
    }
    return removed;
}
