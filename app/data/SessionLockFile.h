#pragma once

#include <QString>
#include <memory>

// An exclusive lock file: held by one process at a time (flock on an open file), released when
// the holder closes it or ends, even by a crash.
class SessionLockFile {
public:
    // Creates or opens the file and locks it. Null, with errno's value in *error, when the file
    // cannot be opened or another holder has it locked.
    static std::unique_ptr<SessionLockFile> Acquire(const QString& path, int* error);
    ~SessionLockFile();
    SessionLockFile(const SessionLockFile&) = delete;
    SessionLockFile& operator=(const SessionLockFile&) = delete;

    // Removes the file and lets go of the lock; the object then holds nothing.
    void Release();

private:
    SessionLockFile(QString path, int fd) : m_path(std::move(path)), m_fd(fd) {}

    QString m_path;
    int m_fd;
};
