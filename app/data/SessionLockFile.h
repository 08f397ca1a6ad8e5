#pragma once

#include <QString>
#include <memory>

// An exclusive lock file: held by one process at a time (flock on an open file), released when
// the holder closes it or ends, even by a crash.
class SessionLockFile {
public:
    // Creates the file (or opens one left behind) and locks it. Null, with errno's value in *error, when the
    // file cannot be opened or another holder has it locked.
    static std::unique_ptr<SessionLockFile> Acquire(const QString& path, int* error);
    ~SessionLockFile();
    SessionLockFile(const SessionLockFile&) = delete;
    SessionLockFile& operator=(const SessionLockFile&) = delete;

    // True when the file was there already and nobody held it: left by a holder that ended.
    bool TookOver() const { return m_tookOver; }

    // Removes the file and lets go of the lock; the object then holds nothing.
    void Release();

private:
    SessionLockFile(QString path, int fd, bool tookOver)
        : m_path(std::move(path)), m_fd(fd), m_tookOver(tookOver) {}

    QString m_path;
    int m_fd;
    bool m_tookOver;
};
