#pragma once

#include "platform/DiskSpace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sched.h>
#include <sys/fsuid.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// A real small disk for the tests of full disks: a tmpfs mounted on a folder in a mount namespace
// of the calling thread's own (so that nothing of it is seen outside the test), with a filler file
// that leaves exactly the room a case asks for (in whole pages, the disk's unit). Where the system
// allows no such disk, Mounted() is false and the test skips with a note.
class SmallDisk {
public:
    static constexpr qint64 Page = 4096;

    SmallDisk(const QString& mountPoint, qint64 bytes) : m_where(QFile::encodeName(mountPoint)) {
        QDir().mkpath(mountPoint);
        // The namespace is the thread's own; its mounts are private, so nothing reaches the
        // system's.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return;
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0755";
        m_mounted =
            ::mount("tmpfs", m_where.constData(), "tmpfs", MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallDisk() {
        if (m_mounted)
            ::umount2(m_where.constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    QString Path() const { return QFile::decodeName(m_where); }
    qint64 Free() const { return DiskSpace::FreeBytes(Path()); }

    // Fills the disk until `bytes` (rounded down to whole pages) are free; false when it cannot.
    bool LeaveFree(qint64 bytes) {
        const QByteArray filler = m_where + "/.filler-" + QByteArray::number(m_fillers++);
        const qint64 want = std::max<qint64>(0, bytes / Page * Page);
        const qint64 take = Free() - want;
        if (take < 0)
            return false;
        if (take == 0)
            return true;
        const int fd = ::open(filler.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const bool taken = ::fallocate(fd, 0, 0, take) == 0;
        ::close(fd);
        return taken && Free() == want;
    }
    // Removes the fillers: the whole disk is free again.
    void Empty() {
        for (const QString& name :
             QDir(Path()).entryList({QStringLiteral(".filler-*")}, QDir::Files | QDir::Hidden))
            QFile::remove(Path() + u'/' + name);
    }

private:
    QByteArray m_where;
    bool m_mounted = false;
    int m_fillers = 0;
};

// While it lives, the calling thread writes as a user without rights to a folder made read-only
// (chmod 0555): the superuser, who writes anyway, takes the file-system identity of "nobody" on this
// thread alone.
class NoWriteRights {
public:
    explicit NoWriteRights(const QString& folder) : m_folder(QFile::encodeName(folder)) {
        ::chmod(m_folder.constData(), 0555);
        if (::geteuid() == 0)
            m_previous = ::setfsuid(65534);
    }
    ~NoWriteRights() {
        if (m_previous >= 0)
            ::setfsuid(uid_t(m_previous));
        ::chmod(m_folder.constData(), 0755);
    }
    NoWriteRights(const NoWriteRights&) = delete;
    NoWriteRights& operator=(const NoWriteRights&) = delete;

private:
    QByteArray m_folder;
    int m_previous = -1;
};
