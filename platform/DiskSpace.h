#pragma once

#include "platform/PlatformExport.h"

#include <QString>

// Room on the disk a file is written to, and how a lack of it is told to the operator.
namespace DiskSpace {

// The bytes the user may still write on the file system holding the path (an existing file or
// folder); -1 when that cannot be read or the file system gives no figures.
BVPLATFORM_EXPORT qint64 FreeBytes(const QString& path);
// True when the errno value says that the file system, or the user's quota on it, is full.
BVPLATFORM_EXPORT bool IsNoRoom(int error);
// A size as the operator reads it, rounded: whole kB below a MB, else tenths of a MB or GB ("850 КБ",
// "12,4 МБ", "3,1 ГБ").
BVPLATFORM_EXPORT QString SizeText(qint64 bytes);
// "На диска с папката <folder> няма достатъчно свободно място." and, where the size needed is
// known (needed >= 0), how much is needed and how much is free.
BVPLATFORM_EXPORT QString NoRoomText(const QString& folder, qint64 needed);

} // namespace DiskSpace
