#include "app/data/FileSystemChecks.h"

#include <QFile>
#include <cerrno>
#include <sys/vfs.h>

int FolderAccessErrorClass(int error) {
    switch (error) {
    case ENOENT:
        return 1;
    case ENOTDIR:
        return 4;
    case EACCES:
    case EPERM:
        return 2;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case EHOSTDOWN:
        return 3;
    case ENAMETOOLONG:
        return 6;
    case EINVAL:
        return 7;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return 8;
    default:
        return -1;
    }
}

bool IsOnNetworkFileSystem(const QString& existingPath) {
    struct statfs info {};
    if (statfs(QFile::encodeName(existingPath).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case 0x6969UL:     // NFS
    case 0x517BUL:     // SMB
    case 0xFF534D42UL: // CIFS
    case 0xFE534D42UL: // SMB2
    case 0x73757245UL: // Coda
    case 0x5346414FUL: // AFS
    case 0x01021997UL: // 9P
    case 0x00C36400UL: // Ceph
    case 0x564CUL:     // NCP
        return true;
    default:
        return false;
    }
}
