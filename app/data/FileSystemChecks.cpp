#include "app/data/FileSystemChecks.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>
#include <sys/vfs.h>

FileAccessError FileAccessErrorOf(int error, AccessedPath what) {
    switch (error) {
    case ENOENT:
        return what == AccessedPath::Folder ? FileAccessError::FolderMissing : FileAccessError::NoAccess;
    case ENOTDIR:
        return what == AccessedPath::Folder ? FileAccessError::PathNotFound : FileAccessError::InvalidPath;
    case EACCES:
    case EPERM:
        return FileAccessError::NoAccess;
    case ENETUNREACH:
    case EHOSTUNREACH:
    case EHOSTDOWN:
        return FileAccessError::NetworkUnreachable;
    case EBUSY:
    case ETXTBSY:
        return FileAccessError::InUse;
    // EINVAL on a path is a name the file system will not take (a network or FAT file system
    // refusing a character): the operator has to choose another path, as for a name too long.
    case EINVAL:
    case EILSEQ:
    case ENAMETOOLONG:
    case ELOOP:
        return FileAccessError::InvalidPath;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
        return FileAccessError::DeviceNotReady;
    default:
        return FileAccessError::None;
    }
}

FileAccessError ClassifyFileAccess(const QString& folder, const QString& file) {
    struct stat info {};
    if (::stat(QFile::encodeName(folder).constData(), &info) != 0) {
        const FileAccessError folderError = FileAccessErrorOf(errno, AccessedPath::Folder);
        if (folderError != FileAccessError::None)
            return folderError; // else the file itself may still tell more
    }
    if (::stat(QFile::encodeName(file).constData(), &info) != 0)
        return FileAccessErrorOf(errno, AccessedPath::File);
    // A plain file that is there but could not be used: another program holds it.
    return S_ISREG(info.st_mode) ? FileAccessError::InUse : FileAccessError::None;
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
