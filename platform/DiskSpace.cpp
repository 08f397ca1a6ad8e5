#include "platform/DiskSpace.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <sys/statvfs.h>

using namespace Qt::StringLiterals;

namespace DiskSpace {

qint64 FreeBytes(const QString& path) {
    struct statvfs info {};
    // A file system that gives no figures (its size 0: a ramfs, some in user space) tells nothing of
    // its room.
    if (::statvfs(QFile::encodeName(path).constData(), &info) != 0 || info.f_blocks == 0)
        return -1;
    return static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
}

bool IsNoRoom(int error) {
    return error == ENOSPC || error == EDQUOT;
}

QString SizeText(qint64 bytes) {
    constexpr qint64 kKilo = 1024;
    constexpr qint64 kMega = kKilo * 1024;
    constexpr qint64 kGiga = kMega * 1024;
    bytes = std::max<qint64>(bytes, 0);
    // Some bytes are never "0 kB".
    if (bytes < kMega)
        return QString::number(bytes == 0 ? 0 : std::max<qint64>(1, (bytes + kKilo / 2) / kKilo)) + u" КБ"_s;
    // Tenths, rounded to the nearest, with the decimal comma whatever the locale.
    const qint64 unit = bytes < kGiga ? kMega : kGiga;
    const qint64 tenths = (bytes * 10 + unit / 2) / unit;
    return QString::number(tenths / 10) + u',' + QString::number(tenths % 10) +
           (unit == kMega ? u" МБ"_s : u" ГБ"_s);
}

QString NoRoomText(const QString& folder, qint64 needed) {
    QString text = u"На диска с папката %1 няма достатъчно свободно място."_s.arg(folder);
    if (needed >= 0) {
        const qint64 free = FreeBytes(folder);
        text += u" Необходими са %1"_s.arg(SizeText(needed));
        text += free >= 0 ? u", свободни са %1."_s.arg(SizeText(free)) : u"."_s;
    }
    return text;
}

} // namespace DiskSpace
