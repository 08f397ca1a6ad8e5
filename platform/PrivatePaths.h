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
// Takes from an existing path that grants anything to others every right outside `mode` (the
// owner's rights, such as 0600 or 0700); no right is added. True when nothing is granted to others
// afterwards.
BVPLATFORM_EXPORT bool NarrowToOwner(const QByteArray& path, mode_t mode);

} // namespace PrivatePaths
