/*
 * Low-level file helpers built on POSIX calls: they sync files and folders to disk, rename without
 * overwriting, add a second name, create uniquely named files and folders, and copy contents with
 * cancellation and progress. MoveFileToFreeName ties them together. It syncs the source and tries
 * renames under numbered candidate names. When the target is on another file system, it copies
 * into a staging file beside the target and then renames that file into place.
 */
#include "app/data/ArchiveFiles.h"

#include "app/data/FileSystemChecks.h"
#include "app/data/TemporaryFiles.h"

#include "platform/Event.h"
#include "platform/Folders.h"
#include "platform/PrivatePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Copies move in blocks of 1 MiB.
constexpr qint64 kCopyBlock = qint64{1024} * 1024;

} // namespace

namespace ArchiveFiles {

bool SyncFile(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool RenameWithoutReplacing(const QString& from, const QString& to) {
    const QByteArray source = QFile::encodeName(from);
    const QByteArray target = QFile::encodeName(to);
    // With RENAME_NOREPLACE, renameat2 fails when the target exists. EINVAL or ENOSYS mean the
    // flag is not supported, and only those errors fall through to the slower ways.
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems that cannot rename on that condition: a hard link is refused for a taken name.
    if (::link(source.constData(), target.constData()) == 0) {
        ::unlink(source.constData());
        return true;
    }
    if (errno == EEXIST)
        return false;
    // Nor links (some network shares): the name is looked at just before.
    struct stat existing {};
    // Any lstat outcome other than "no such entry", errors included, refuses the rename.
    if (::lstat(target.constData(), &existing) == 0 || errno != ENOENT)
        return false;
    return ::rename(source.constData(), target.constData()) == 0;
}

bool MakePrivateFolder(const QString& folder) {
    return PrivatePaths::MakeFolder(folder);
}

QString JobTempFolder() {
    const QString folder = Folders::CommonAppData() + u"Brinvastel/"_s;
    return MakePrivateFolder(folder) ? folder : QString();
}

bool AddSecondName(const QString& path, const QString& secondName) {
    const QByteArray source = QFile::encodeName(path);
    const QByteArray target = QFile::encodeName(secondName);
    if (::link(source.constData(), target.constData()) == 0)
        return true;
    // EEXIST means the second name is taken and ENOENT that the source is missing; copying helps
    // with neither.
    if (errno == EEXIST || errno == ENOENT)
        return false;
    // No links on this file system (some network shares): a whole copy under a new name.
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    if (CopyFileContents(path, secondName, nullptr, {}, true) != Result::Ok) {
        QFile::remove(secondName);
        return false;
    }
    return true;
}

QString CreateExclusiveFile(const QString& prefix) {
    QByteArray name = QFile::encodeName(prefix + u".XXXXXX"_s);
    // mkostemp replaces the six X with a unique suffix, creates the file and rewrites name in
    // place, which is why name is a mutable copy.
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0)
        return {};
    ::close(fd);
    return QFile::decodeName(name);
}

QString CreateExclusiveFolder(const QString& prefix) {
    QByteArray name = QFile::encodeName(prefix + u"XXXXXX"_s);
    if (::mkdtemp(name.data()) == nullptr)
        return {};
    return QFile::decodeName(name);
}

bool CanCreateFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // Creating the file with O_EXCL and unlinking it at once tests whether the file can be created
    // without leaving anything behind; an existing file at path answers false.
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(name.constData());
    return true;
}

Result CopyFileContents(const QString& source, const QString& target, Event* cancel,
                        const PercentSink& percent, bool sync) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return Result::Failed;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return Result::Failed;
    // On any failure after the target was opened, the partial target is closed and removed.
    const auto fail = [&out](Result result) {
        out.close();
        out.remove();
        return result;
    };

    const qint64 total = in.size();
    qint64 done = 0;
    int reported = -1;
    std::vector<char> block(kCopyBlock);
    for (;;) {
        if (cancel != nullptr && cancel->IsSet())
            return fail(Result::Cancelled);
        // Progress stops at 99 inside the loop, so the copy itself never reports 100; when the
        // total is 0, it stays at 0.
        const int now = total > 0 ? static_cast<int>(std::min<qint64>(99, done * 100 / total)) : 0;
        if (percent && now > reported) {
            reported = now;
            percent(now);
        }
        const qint64 got = in.read(block.data(), kCopyBlock);
        if (got < 0)
            return fail(Result::Failed);
        if (got == 0)
            break;
        if (out.write(block.data(), got) != got)
            return fail(Result::Failed);
        done += got;
    }
    // With sync, the data is forced to disk before the close. The close's error is checked as
    // well, since buffered writes can fail there.
    if (!out.flush() || (sync && ::fsync(out.handle()) != 0))
        return fail(Result::Failed);
    out.close();
    if (out.error() != QFileDevice::NoError)
        return fail(Result::Failed);
    return Result::Ok;
}

QString FreeNameCandidate(const QString& path, int number) {
    if (number <= 1)
        return path;
    const qsizetype nameStart = path.lastIndexOf(u'/') + 1;
    qsizetype dot = path.lastIndexOf(u'.');
    // A dot at or before the start of the name (no dot at all, a name such as ".cfg", or a dot
    // only in the folder part) puts the number at the end. For example, "/a/b.txt" with 3 gives
    // "/a/b-3.txt", and "/a/.cfg" gives "/a/.cfg-3".
    if (dot <= nameStart)
        dot = path.size();
    return path.left(dot) + u'-' + QString::number(number) + path.mid(dot);
}

Result MoveFileToFreeName(const QString& source, const QString& target, Event* cancel,
                          const PercentSink& percent, QString* placed) {
    if (!SyncFile(source))
        return Result::Failed;
    // Gives the file the first free name; false with errno of the last refusal otherwise.
    const auto renameToFreeName = [placed, &target](const QString& from) {
        for (int number = 1; number <= kFreeNameLast; ++number) {
            const QString name = FreeNameCandidate(target, number);
            if (RenameWithoutReplacing(from, name)) {
                SyncFolderOf(name);
                if (placed != nullptr)
                    *placed = name;
                return true;
            }
            // errno is saved before QFileInfo::exists, which may change it. When a name is refused
            // but no file holds it, the refusal has another cause, and the loop stops.
            const int refusal = errno;
            if (!QFileInfo::exists(name)) {
                errno = refusal;
                return false;
            }
        }
        errno = EEXIST;
        return false;
    };
    if (renameToFreeName(source))
        return Result::Ok;
    if (errno == EEXIST)
        return Result::NamesTaken;
    // Only a cross-device refusal (EXDEV) goes on to the copy; any other refusal fails.
    if (errno != EXDEV)
        return Result::Failed;
    // Another file system: the bytes go into a new file beside the target first.
    // Held while it is written, so that a sweep of another job's leftovers leaves it alone.
    TemporaryFiles temporary;
    const QString staging = temporary.File(CreateExclusiveFile(target));
    if (staging.isEmpty())
        return Result::Failed;
    const Result copied = CopyFileContents(source, staging, cancel, percent, true);
    if (copied != Result::Ok)
        return copied;
    if (!renameToFreeName(staging))
        return errno == EEXIST ? Result::NamesTaken : Result::Failed;
    temporary.Keep(staging);
    // The source is removed only after the copy has its final name.
    QFile::remove(source);
    return Result::Ok;
}

void SyncFolderOf(const QString& path) {
    const int fd = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool IsOnNetworkPath(const QString& path) {
    const QFileInfo info(path);
    // For a folder, its own path is checked; for anything else, its parent folder is.
    return IsOnNetworkFileSystem(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
}

} // namespace ArchiveFiles

qint64 GetFileSize64(const QString& path) {
    const QFileInfo info(path);
    // -1 tells a missing path apart from an empty file.
    return info.exists() ? info.size() : -1;
}
