#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <sys/types.h>

// Folders and files that belong to the user alone.
namespace PrivatePaths {

// Creates the folder with its missing parents; the folder itself, when this call creates it, is
// private to the user (0700). True when the folder is there.
BVPLATFORM_EXPORT bool MakeFolder(const QString& folder);
// Gives an existing path that grants anything to others the owner's `mode`; true when nothing is
// granted to others afterwards.
BVPLATFORM_EXPORT bool NarrowToOwner(const QByteArray& path, mode_t mode);

} // namespace PrivatePaths
