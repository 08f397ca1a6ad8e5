/*
 * Copies a file's extended attributes onto an open file. The names on both sides are listed by
 * asking for the size first and then filling a buffer of that size. Names the target has and the
 * source lacks are removed, then each source value is read and set on the target. Listing and
 * reading retry up to 8 times when the attributes grow between the size call and the fill call.
 */
#include "platform/ExtendedAttributes.h"

#include <QList>

#include <cerrno>
#include <sys/xattr.h>

namespace ExtendedAttributes {

namespace {

// The names of the attributes, read by `list` (listxattr or flistxattr); false when they cannot be.
template <typename List> bool Names(List list, QList<QByteArray>* names) {
    names->clear();
    for (int attempt = 0; attempt < 8; ++attempt) {
        // A null buffer of size 0 asks only for the number of bytes needed.
        const ssize_t size = list(nullptr, 0);
        if (size < 0)
            return errno == ENOTSUP;
        QByteArray bytes(size, '\0');
        const ssize_t got = list(bytes.data(), size_t(bytes.size()));
        if (got < 0 && errno == ERANGE)
            continue; // another one came in between
        if (got < 0)
            return false;
        bytes.truncate(got);
        // Each name ends in a zero byte, so "user.a\0user.b\0" splits into user.a, user.b and an
        // empty last part, which is skipped.
        for (const QByteArray& name : bytes.split('\0')) {
            if (!name.isEmpty())
                names->append(name);
        }
        return true;
    }
    // Eight ERANGE answers in a row give up.
    return false;
}

bool Value(const QByteArray& path, const QByteArray& name, QByteArray* value) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = ::getxattr(path.constData(), name.constData(), nullptr, 0);
        // Any error here fails, ENOTSUP included.
        if (size < 0)
            return false;
        value->resize(size);
        const ssize_t got =
            ::getxattr(path.constData(), name.constData(), value->data(), size_t(value->size()));
        if (got < 0 && errno == ERANGE)
            continue;
        if (got < 0)
            return false;
        value->truncate(got);
        return true;
    }
    return false;
}

} // namespace

bool CopyAll(const QByteArray& from, int to) {
    QList<QByteArray> wanted;
    QList<QByteArray> present;
    if (!Names([&](char* list, size_t size) { return ::listxattr(from.constData(), list, size); }, &wanted) ||
        !Names([&](char* list, size_t size) { return ::flistxattr(to, list, size); }, &present))
        return false;
    // What the new file got by itself (a folder's default entries) and the earlier file lacks.
    for (const QByteArray& name : present) {
        // Removal comes before setting, so the target ends with exactly the source's names.
        if (!wanted.contains(name) && ::fremovexattr(to, name.constData()) != 0)
            return false;
    }
    for (const QByteArray& name : wanted) {
        QByteArray value;
        // Flags 0 creates the attribute or replaces an existing value.
        if (!Value(from, name, &value) ||
            ::fsetxattr(to, name.constData(), value.constData(), size_t(value.size()), 0) != 0)
            return false;
    }
    return true;
}

} // namespace ExtendedAttributes
