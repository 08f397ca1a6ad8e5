#pragma once

#include <QString>

// Shared answers about where a file lives, for the database folder, the backup folder and the
// archives.

// The access-failure class of a failed stat() of a folder (the classes of the access messages):
// 1 missing, 2 no access, 3 network unreachable, 4 not a folder, 6 name too long, 7 invalid name,
// 8 device not ready; -1 when the error says nothing about the folder.
int FolderAccessErrorClass(int error);

// True when the existing path lies on a file system of another machine (NFS, SMB/CIFS and the like).
bool IsOnNetworkFileSystem(const QString& existingPath);
