#include "app/data/KeptDatabase.h"

#include "app/data/ArchiveFiles.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// The side files of a database: a rollback journal or a write-ahead log left beside the live file
// belongs to it (beside another file it would be played into that one); the shared-memory index is
// rebuilt from the log.
const QString kSideFileSuffixes[] = {u"-journal"_s, u"-wal"_s};
const QString kSharedMemorySuffix = u"-shm"_s;

} // namespace

namespace KeptDatabase {

bool AddSecondName(const QString& target, const QString& kept) {
    if (!ArchiveFiles::AddSecondName(target, kept))
        return false;
    for (const QString& suffix : kSideFileSuffixes) {
        if (QFileInfo::exists(target + suffix))
            ArchiveFiles::RenameWithoutReplacing(target + suffix, kept + suffix);
    }
    QFile::remove(target + kSharedMemorySuffix);
    ArchiveFiles::SyncFolderOf(kept);
    return true;
}

void ForgetSecondName(const QString& target, const QString& kept) {
    for (const QString& suffix : kSideFileSuffixes) {
        if (QFileInfo::exists(kept + suffix))
            ArchiveFiles::RenameWithoutReplacing(kept + suffix, target + suffix);
    }
    QFile::remove(kept);
    ArchiveFiles::SyncFolderOf(kept);
}

void Delete(const QString& kept) {
    for (const QString& suffix : kSideFileSuffixes)
        QFile::remove(kept + suffix);
    QFile::remove(kept);
    ArchiveFiles::SyncFolderOf(kept);
}

bool IsSecondNameOf(const QString& kept, const QString& target) {
    struct stat first {};
    struct stat second {};
    return ::lstat(QFile::encodeName(target).constData(), &first) == 0 &&
           ::lstat(QFile::encodeName(kept).constData(), &second) == 0 && S_ISREG(first.st_mode) &&
           S_ISREG(second.st_mode) && first.st_dev == second.st_dev && first.st_ino == second.st_ino;
}

} // namespace KeptDatabase
