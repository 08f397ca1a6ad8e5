#pragma once

#include <QByteArray>
#include <QString>

// The file a name reaches, found as the kernel finds it when a file is opened by that name: the
// folder's real path (every link in it followed), then the last part followed through its chain of
// links, a relative link read from the folder the link itself is in. Writers replace the file at
// the end, so that every link on the way stays a link and no other file is touched.
namespace ReachedFile {

// Kernel's own limit on the links followed for one name.
constexpr int LinkLimit = 40;

// Sets *target to the file the name reaches (it need not exist; its folder does). Answers 0, or the
// errno value that opening the name would meet, *target then the name reached when it stopped: EISDIR for a
// name that ends in a folder's part
// ("/", ".", ".."), ELOOP past LinkLimit links, ENOENT or ENOTDIR for a folder that is not there,
// ENAMETOOLONG, EACCES.
int Resolve(const QString& name, QByteArray* target);

} // namespace ReachedFile
