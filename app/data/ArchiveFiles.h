#pragma once

#include <QString>
#include <functional>

class Event;

// File work of the backup and restore jobs. Temporary files are created exclusively, and whatever
// is copied or moved is either there whole or not there at all.
namespace ArchiveFiles {

// NamesTaken: every name a file may take without replacing another is taken.
enum class Result { Ok, Failed, Cancelled, NamesTaken };

// Receives the percent done (0 to 99) whenever it grows.
using PercentSink = std::function<void(int percent)>;

// The folder of the jobs' temporary files, with a trailing "/": "Brinvastel/" in the common
// application data, created when missing (private to the user); empty when it cannot be made.
QString JobTempFolder();
// Creates a new empty file named prefix + "." + six random characters, exclusively (no file of
// that name may exist), readable by its owner only; its path, or empty when it cannot be made.
QString CreateExclusiveFile(const QString& prefix);
// Creates a new folder named prefix + six random characters, exclusively; its path (no trailing
// "/"), or empty.
QString CreateExclusiveFolder(const QString& prefix);

// True when a new file of that name can be created: it is created exclusively and removed again.
bool CanCreateFile(const QString& path);

// Copies the source file's bytes into the target (created or truncated) in large blocks, watching
// the cancel event (may be null) between blocks. With sync the bytes are on the disk before Ok is
// answered. A copy that is not Ok removes the target.
Result CopyFileContents(const QString& source, const QString& target, Event* cancel,
                        const PercentSink& percent, bool sync);
// Moves the file to the target's name, or, while that name is taken, to the first free one of
// FreeNameCandidate(target, 2), (target, 3)...: no file is ever replaced. Synced to the disk. Within
// one file system a rename; across file systems a copy into a new file beside the target that takes
// its name once whole, so no name ever holds a partial file. The source is gone after Ok and kept
// otherwise; *placed (may be null) gets the path the file took. NamesTaken when the target and all
// its numbered names up to kFreeNameLast are taken.
Result MoveFileToFreeName(const QString& source, const QString& target, Event* cancel,
                          const PercentSink& percent, QString* placed);
// The last number MoveFileToFreeName tries a name with.
constexpr int kFreeNameLast = 999;
// The path with "-number" before the extension of its file name ("BV20250302140307-2.BZ2"); the
// path itself for number 1 or less.
QString FreeNameCandidate(const QString& path, int number);
// Gives the file a second name, the first one staying: a hard link, or where the file system has
// none, a copy written whole and synced into a new file of that name. Never replaces a file; true
// when the second name holds the file's bytes.
bool AddSecondName(const QString& path, const QString& secondName);
// Renames the file unless a file of the new name exists: never replaces one. True when renamed.
bool RenameWithoutReplacing(const QString& from, const QString& to);
// Makes the file's bytes durable; false when it cannot be opened or flushed.
bool SyncFile(const QString& path);
// Flushes the folder holding the path, so that a rename in it survives a power cut.
void SyncFolderOf(const QString& path);

// Creates the folder with its missing parents; a folder this call creates is private to the user
// (0700). True when the folder is there.
bool MakePrivateFolder(const QString& folder);

// True when the path lies on a file system of another machine (NFS, SMB/CIFS and the like).
bool IsOnNetworkPath(const QString& path);

} // namespace ArchiveFiles

// The file's size, -1 when it cannot be read.
qint64 GetFileSize64(const QString& path);
