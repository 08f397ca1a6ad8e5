#pragma once

#include <QString>

// Shared answers about where a file lives, for the database folder, the backup folder and the
// archives.

// The classes of a failed file access, as the access messages tell them apart (the numbers are the
// access-error results of the document).
enum class FileAccessError : int {
    None = 0,               // nothing the classes name: the unknown-error message
    FolderMissing = 1,      // the folder is not there
    NoAccess = 2,           // access refused, or the file is not there
    NetworkUnreachable = 3, // the network, host or share cannot be reached
    PathNotFound = 4,       // a part of the folder's path is no folder
    InUse = 5,              // the file is there (held by another program, or busy)
    InvalidPath = 6,        // a name the file system refuses, too long, or a file under a non-folder
    DeviceNotReady = 8,     // no medium, no device
};

// What a failed stat() looked at.
enum class AccessedPath { Folder, File };

// The class of a failed stat() with `error` (an errno value). Only ENOENT and ENOTDIR depend on
// what was looked at; an error that says nothing about the path gives None.
FileAccessError FileAccessErrorOf(int error, AccessedPath what);

// Why `file` in `folder` cannot be used: the folder's stat() error when it names a class, else the
// file's; a plain file that is there gives InUse; None when nothing failed.
FileAccessError ClassifyFileAccess(const QString& folder, const QString& file);

// True when the existing path lies on a file system of another machine (NFS, SMB/CIFS and the like).
bool IsOnNetworkFileSystem(const QString& existingPath);
