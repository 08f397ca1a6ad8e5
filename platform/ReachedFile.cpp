#include "platform/ReachedFile.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <unistd.h>

namespace ReachedFile {

int Resolve(const QString& name, QByteArray* target) {
    // The name as given, made absolute without folding "..": "link/../x" is the link's parent's x.
    QByteArray current = QFile::encodeName(name);
    if (current.isEmpty())
        return ENOENT;
    if (!current.startsWith('/'))
        current = QFile::encodeName(QDir::currentPath()) + '/' + current;
    for (int links = 0; links <= LinkLimit; ++links) {
        // Where a failure stops, the name reached so far (its folder is the one told).
        *target = current;
        const qsizetype slash = current.lastIndexOf('/');
        const QByteArray folder = slash == 0 ? QByteArray("/") : current.left(slash);
        const QByteArray last = current.mid(slash + 1);
        if (last.isEmpty() || last == "." || last == "..")
            return EISDIR;
        if (last.size() > NAME_MAX)
            return ENAMETOOLONG;
        char real[PATH_MAX];
        if (::realpath(folder.constData(), real) == nullptr)
            return errno;
        const QByteArray realFolder(real);
        const QByteArray reached = (realFolder == "/" ? QByteArray() : realFolder) + '/' + last;
        char link[PATH_MAX];
        const ssize_t length = ::readlink(reached.constData(), link, sizeof link);
        if (length < 0) {
            // Not a link (EINVAL) or not there yet: this is the file.
            if (errno != EINVAL && errno != ENOENT)
                return errno;
            *target = reached;
            return 0;
        }
        if (length >= ssize_t(sizeof link))
            return ENAMETOOLONG;
        const QByteArray points(link, length);
        current = points.startsWith('/') ? points : reached.left(reached.lastIndexOf('/')) + '/' + points;
    }
    return ELOOP;
}

} // namespace ReachedFile
