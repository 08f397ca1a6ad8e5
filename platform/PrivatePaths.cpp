#include "platform/PrivatePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

bool PrivatePaths::MakeFolder(const QString& folder) {
    const QString path = QDir::cleanPath(folder);
    const QFileInfo info(path);
    if (info.isDir())
        return true;
    const QString parent = info.absolutePath();
    if (!QFileInfo(parent).isDir() && !QDir().mkpath(parent))
        return false;
    if (::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || errno == EEXIST)
        return QFileInfo(path).isDir();
    return false;
}

bool PrivatePaths::NarrowToOwner(const QByteArray& path, mode_t mode) {
    struct stat info {};
    if (::stat(path.constData(), &info) != 0)
        return false;
    // Only rights are taken away: a right the owner took from himself (a profile made read-only)
    // stays taken.
    return (info.st_mode & 077) == 0 || ::chmod(path.constData(), info.st_mode & mode & 07777) == 0;
}
