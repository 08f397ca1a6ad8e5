#include "app/data/SessionLockFile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// True when the path still names the open file: a holder that releases removes the file, and a
// lock taken on a removed file would lock nobody out.
bool PathNamesFile(const QByteArray& path, int fd) {
    struct stat ofPath {};
    struct stat ofFile {};
    return stat(path.constData(), &ofPath) == 0 && fstat(fd, &ofFile) == 0 &&
           ofPath.st_dev == ofFile.st_dev && ofPath.st_ino == ofFile.st_ino;
}

} // namespace

std::unique_ptr<SessionLockFile> SessionLockFile::Acquire(const QString& path, int* error) {
    const QByteArray nativePath = QFile::encodeName(path);
    for (int attempt = 0; attempt < 5; ++attempt) {
        // A new file is made exclusively; a file already there is either held, or was left by a
        // holder that ended without removing it, whose lock the flock below then takes over.
        bool tookOver = false;
        int fd = ::open(nativePath.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0 && errno == EEXIST) {
            tookOver = true;
            fd = ::open(nativePath.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0 && errno == ENOENT)
                continue; // its holder removed it meanwhile
        }
        if (fd < 0) {
            *error = errno;
            return nullptr;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            *error = errno;
            ::close(fd);
            return nullptr;
        }
        if (PathNamesFile(nativePath, fd))
            return std::unique_ptr<SessionLockFile>(new SessionLockFile(path, fd, tookOver));
        ::close(fd);
    }
    *error = EWOULDBLOCK;
    return nullptr;
}

SessionLockFile::~SessionLockFile() {
    Release();
}

void SessionLockFile::Release() {
    if (m_fd < 0)
        return;
    // Removed while still locked, so nobody can lock the old file after we let go of it.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_fd);
    m_fd = -1;
}
