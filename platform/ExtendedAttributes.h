#pragma once

#include <QByteArray>

// A file's extended attributes: a file manager's comment ("user.xdg.comment"), the access-control
// entries ("system.posix_acl_access") and the like.
namespace ExtendedAttributes {

// Gives the open file `to` exactly the extended attributes of the file at `from` (none it lacks,
// none more). False when any of them cannot be read or given (the file system or the user's rights
// do not allow it); `to` may then hold some of them.
bool CopyAll(const QByteArray& from, int to);

} // namespace ExtendedAttributes
