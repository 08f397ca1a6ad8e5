#include "platform/WholeFileJournal.h"

#include "platform/EndingSignals.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/PrivatePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace WholeFileJournal {

namespace {

// How often a new name is drawn while the ones drawn are taken.
constexpr int kRecordNameAttempts = 100;
// The bytes copied in one read and write.
constexpr qint64 kCopyBytes = 64 * 1024;

// Where the records are kept.
QString RecordFolder() {
    return Folders::CommonAppData() + u"Brinvastel/unfinished-files/"_s;
}

const QRegularExpression kNewFileName(u"^\\..*-[A-Za-z0-9]{6}\\.part$"_s,
                                      QRegularExpression::DotMatchesEverythingOption);

bool IsNewFileName(const QByteArray& path) {
    return kNewFileName.match(QFileInfo(QFile::decodeName(path)).fileName()).hasMatch();
}

// A record of a file being written in place: "restore", the file, its kept earlier content, the new
// content's file, the numbers that identify them, "end", each ended by a zero byte (no path holds
// one). A record cut short names nothing to restore: the file is touched only after its record is
// whole.
const QByteArray kRestore("restore");
const QByteArray kEnd("end");

QByteArray RestoreRecord(const InPlace& file) {
    const QByteArray numbers =
        QByteArray::number(quint64(file.folderDevice)) + ' ' + QByteArray::number(quint64(file.folderInode)) +
        ' ' + QByteArray::number(quint64(file.targetDevice)) + ' ' +
        QByteArray::number(quint64(file.targetInode)) + ' ' + QByteArray::number(quint64(file.keptInode)) +
        ' ' + QByteArray::number(quint64(file.freshInode)) + ' ' + QByteArray::number(file.earlierSize) +
        ' ' + QByteArray::number(file.newSize);
    QByteArray content;
    for (const QByteArray& part : {kRestore, file.target, file.kept, file.fresh, numbers, kEnd})
        content += part + '\0';
    return content;
}

bool ReadRestoreRecord(const QByteArray& content, InPlace* file) {
    const QList<QByteArray> parts = content.split('\0');
    if (parts.size() != 7 || parts[0] != kRestore || parts[5] != kEnd || !parts[6].isEmpty())
        return false;
    file->target = parts[1];
    file->kept = parts[2];
    file->fresh = parts[3];
    const QList<QByteArray> numbers = parts[4].split(' ');
    if (numbers.size() != 8 || file->target.isEmpty() || file->kept.isEmpty() || file->fresh.isEmpty())
        return false;
    bool ok = true;
    qsizetype at = 0;
    const auto next = [&] {
        bool read = false;
        const quint64 value = numbers[at++].toULongLong(&read);
        ok = ok && read;
        return value;
    };
    file->folderDevice = dev_t(next());
    file->folderInode = ino_t(next());
    file->targetDevice = dev_t(next());
    file->targetInode = ino_t(next());
    file->keptInode = ino_t(next());
    file->freshInode = ino_t(next());
    file->earlierSize = qint64(next());
    file->newSize = qint64(next());
    return ok;
}

// A record of the program's earlier version of a file being written in place: "restore", the
// file, its kept earlier content, "end". Nothing in it tells the file as its writer left it.
bool ReadEarlierRestoreRecord(const QByteArray& content, QByteArray* target, QByteArray* kept) {
    const QList<QByteArray> parts = content.split('\0');
    if (parts.size() != 5 || parts[0] != kRestore || parts[3] != kEnd || !parts[4].isEmpty() ||
        parts[1].isEmpty() || parts[2].isEmpty())
        return false;
    *target = parts[1];
    *kept = parts[2];
    return true;
}

// A record of a writer's new file: "leftover", the file, the device and inode of the folder it is
// in, "end", each ended by a zero byte; or, as the program's earlier version wrote it, the file's
// path alone.
const QByteArray kLeftover("leftover");

struct Leftover {
    QByteArray path;
    bool identified = false;
    dev_t folderDevice = 0;
    ino_t folderInode = 0;
};

QByteArray LeftoverRecord(const QByteArray& path) {
    struct stat folder {};
    const qsizetype slash = path.lastIndexOf('/');
    if (::stat(slash <= 0 ? "/" : path.left(slash).constData(), &folder) != 0)
        return path;
    QByteArray content;
    for (const QByteArray& part :
         {kLeftover, path,
          QByteArray::number(quint64(folder.st_dev)) + ' ' + QByteArray::number(quint64(folder.st_ino)),
          kEnd})
        content += part + '\0';
    return content;
}

bool ReadLeftoverRecord(const QByteArray& content, Leftover* file) {
    if (!content.isEmpty() && !content.contains('\0')) {
        file->path = content;
        return true;
    }
    const QList<QByteArray> parts = content.split('\0');
    if (parts.size() != 5 || parts[0] != kLeftover || parts[3] != kEnd || !parts[4].isEmpty() ||
        parts[1].isEmpty())
        return false;
    const QList<QByteArray> numbers = parts[2].split(' ');
    bool device = false;
    bool inode = false;
    if (numbers.size() != 2)
        return false;
    file->path = parts[1];
    file->folderDevice = dev_t(numbers[0].toULongLong(&device));
    file->folderInode = ino_t(numbers[1].toULongLong(&inode));
    file->identified = true;
    return device && inode;
}

bool WriteAllTo(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            if (written == 0)
                errno = EIO;
            return false;
        }
        done += written;
    }
    return true;
}

QByteArray FolderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArray("/") : path.left(slash);
}

QByteArray NameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// What became of a record of a file written in place.
enum class Outcome {
    Done,  // the earlier content is back (or the file was written whole): both copies go
    Told,  // the file keeps what it holds now, the operator was told: the earlier content stays
    Later, // the file cannot be reached now: the record and both copies stay for a later start
};

QString Shown(const QByteArray& path) {
    return QDir::toNativeSeparators(QFile::decodeName(path));
}

void Tell(const QString& text) {
    ShowMessageBox(text, mb::Ok | mb::IconWarning);
}

QString Interrupted(const QByteArray& target) {
    return u"Записът във файла „%1“ беше прекъснат при предишната работа на програмата."_s.arg(Shown(target));
}

// Opens a copy the writer made beside the file: the very file (by inode) of the record's owner,
// plain, of one name and of its size; -1 otherwise.
int OpenOwnCopy(int folder, const QByteArray& path, ino_t inode, uid_t owner, qint64 size) {
    const int fd = ::openat(folder, NameOf(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return -1;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_ino == inode && info.st_uid == owner &&
        info.st_nlink == 1 && info.st_size == size)
        return fd;
    ::close(fd);
    return -1;
}

// Whether the file holds only what its writer left: from its start, the earlier content, then the
// new, then the earlier again (the new content goes in from the start; a write that failed puts
// the earlier content back from the start), each byte where it stood, and a size between the two.
bool AsTheWriterLeftIt(int target, int kept, int fresh, const InPlace& file) {
    struct stat info {};
    if (::fstat(target, &info) != 0)
        return false;
    const qint64 size = info.st_size;
    if (size < std::min(file.earlierSize, file.newSize) || size > std::max(file.earlierSize, file.newSize))
        return false;
    std::vector<char> now(static_cast<size_t>(kCopyBytes));
    std::vector<char> earlier(now.size());
    std::vector<char> fresher(now.size());
    const auto readAt = [](int fd, char* into, qint64 length, qint64 offset) {
        qint64 done = 0;
        while (done < length) {
            const ssize_t got = ::pread(fd, into + done, size_t(length - done), offset + done);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            done += got;
        }
        return true;
    };
    int part = 0; // 0: the earlier content, 1: the new, 2: the earlier again
    for (qint64 offset = 0; offset < size; offset += kCopyBytes) {
        const qint64 length = std::min(kCopyBytes, size - offset);
        const qint64 fromEarlier = std::clamp<qint64>(file.earlierSize - offset, 0, length);
        const qint64 fromNew = std::clamp<qint64>(file.newSize - offset, 0, length);
        if (!readAt(target, now.data(), length, offset) ||
            !readAt(kept, earlier.data(), fromEarlier, offset) ||
            !readAt(fresh, fresher.data(), fromNew, offset))
            return false;
        for (qint64 i = 0; i < length; ++i) {
            const bool isEarlier = i < fromEarlier && now[size_t(i)] == earlier[size_t(i)];
            const bool isNew = i < fromNew && now[size_t(i)] == fresher[size_t(i)];
            if (part != 1 && isEarlier)
                continue;
            if (part <= 1 && isNew) {
                part = 1;
                continue;
            }
            if (part == 1 && isEarlier) {
                part = 2;
                continue;
            }
            return false;
        }
    }
    return true;
}

// Acts on the record of a file written in place whose writer died, reaching everything from the
// folder down without following a link, and only the writer's own copies (`owner`: the record's).
// An ending signal that comes once the earlier content starts going back waits in `whole` until the
// file and the journal are done with.
Outcome PutBack(const InPlace& file, uid_t owner, QStringList* removed,
                const std::function<void()>& afterFirstPartBack,
                std::optional<EndingSignals::Deferred>* whole) {
    const QByteArray folderPath = FolderOf(file.target);
    if (!IsNewFileName(file.kept) || !IsNewFileName(file.fresh) || FolderOf(file.kept) != folderPath ||
        FolderOf(file.fresh) != folderPath)
        return Outcome::Told; // no copy of the writer's: nothing is touched
    const int folder = OpenFolder(folderPath);
    if (folder < 0 && errno != ELOOP && errno != ENOTDIR)
        return Outcome::Later; // the folder is not there: its disk may be away
    const auto closeFolder = qScopeGuard([folder] {
        if (folder >= 0)
            ::close(folder);
    });
    struct stat folderInfo {};
    if (folder >= 0 && ::fstat(folder, &folderInfo) != 0)
        return Outcome::Later;
    // Another disk's folder in its place (the place where the file's disk is mounted, the disk
    // away) waits for a later start; the very folder on its disk mounted again under another
    // device number (a network share, a disk on another port) is told by its inode and the
    // writer's copy in it, by the copy's inode.
    const bool sameDevice = folder >= 0 && folderInfo.st_dev == file.folderDevice;
    if (folder >= 0 && !sameDevice) {
        if (folderInfo.st_ino != file.folderInode || file.targetDevice != file.folderDevice)
            return Outcome::Later;
        const int copy = OpenOwnCopy(folder, file.kept, file.keptInode, owner, file.earlierSize);
        if (copy < 0)
            return Outcome::Later;
        ::close(copy);
    }
    if (folder < 0 || folderInfo.st_ino != file.folderInode) {
        Tell(Interrupted(file.target) +
             u"\n\nСлед това папката %1 е била заменена с друга или с връзка, затова програмата не "
             u"промени нищо в нея. Досегашното съдържание на файла е запазено във файла %2 в папката, "
             u"която е била на това място."_s.arg(Shown(folderPath), Shown(NameOf(file.kept))));
        return Outcome::Told;
    }

    const int kept = OpenOwnCopy(folder, file.kept, file.keptInode, owner, file.earlierSize);
    const int fresh = OpenOwnCopy(folder, file.fresh, file.freshInode, owner, file.newSize);
    const auto closeCopies = qScopeGuard([kept, fresh] {
        if (kept >= 0)
            ::close(kept);
        if (fresh >= 0)
            ::close(fresh);
    });
    int target =
        ::openat(folder, NameOf(file.target).constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (target < 0 && errno != ELOOP && errno != ENOENT && errno != ENXIO)
        return Outcome::Later;
    const auto closeTarget = qScopeGuard([&target] {
        if (target >= 0)
            ::close(target);
    });
    struct stat targetInfo {};
    const bool sameFile = target >= 0 && ::fstat(target, &targetInfo) == 0 && S_ISREG(targetInfo.st_mode) &&
                          targetInfo.st_dev == (sameDevice ? file.targetDevice : folderInfo.st_dev) &&
                          targetInfo.st_ino == file.targetInode;
    // A running writer writes into the file now: it is no longer as the dead one left it, and the
    // next start tells what it holds.
    if (sameFile && ::flock(target, LOCK_EX | LOCK_NB) != 0)
        return Outcome::Later;
    if (kept < 0) {
        // The copy of the earlier content is gone or is not the writer's own: nothing can be put
        // back, and nothing is taken from it.
        Tell(Interrupted(file.target) +
             u"\n\nКопието на досегашното му съдържание %1 е било заменено или изтрито, затова файлът е "
             u"оставен такъв, какъвто е."_s.arg(Shown(file.kept)));
        return Outcome::Told;
    }
    const bool asLeft = sameFile && fresh >= 0 && AsTheWriterLeftIt(target, kept, fresh, file);
    if (!asLeft) {
        Tell(Interrupted(file.target) +
             u"\n\nСлед това файлът е бил променен или заменен от друга програма: новото му съдържание е "
             u"оставено, а досегашното е запазено във файла %1."_s.arg(Shown(file.kept)));
        return Outcome::Told;
    }
    whole->emplace();
    if (!CopyBytes(kept, target, file.earlierSize, afterFirstPartBack) || ::fsync(target) != 0)
        return Outcome::Later;
    if (::unlinkat(folder, NameOf(file.kept).constData(), 0) == 0)
        removed->append(QFile::decodeName(file.kept));
    return Outcome::Done;
}

// Whether the name in the folder is a plain file of `owner`'s (not followed where it is a link).
bool OwnFileThere(int folder, const QByteArray& path, uid_t owner) {
    struct stat info {};
    return ::fstatat(folder, NameOf(path).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
           S_ISREG(info.st_mode) && info.st_uid == owner;
}

// Acts on a record of the program's earlier version of a file written in place. It names no
// identity of the file or of its copy, so nothing is put back: where the copy of the earlier
// content is there, it stays and the operator is told where (Told); where it is gone and the file
// is there, the writer had finished (Done); where neither is there, the file's disk may be away
// (Later).
Outcome TellOfEarlierVersion(const QByteArray& target, const QByteArray& kept, uid_t owner) {
    const QByteArray folderPath = FolderOf(target);
    if (!IsNewFileName(kept) || FolderOf(kept) != folderPath)
        return Outcome::Done; // no copy of a writer's: nothing to keep
    const int folder = OpenFolder(folderPath);
    if (folder < 0 && errno != ELOOP && errno != ENOTDIR)
        return Outcome::Later;
    if (folder < 0) {
        Tell(Interrupted(target) +
             u"\n\nСлед това папката %1 е била заменена с друга или с връзка, затова програмата не "
             u"промени нищо в нея. Досегашното съдържание на файла е запазено във файла %2 в папката, "
             u"която е била на това място."_s.arg(Shown(folderPath), Shown(NameOf(kept))));
        return Outcome::Told;
    }
    const bool keptThere = OwnFileThere(folder, kept, owner);
    struct stat info {};
    const bool targetThere = ::fstatat(folder, NameOf(target).constData(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(folder);
    if (keptThere) {
        Tell(Interrupted(target) + u"\n\nФайлът е оставен такъв, какъвто е, а досегашното му съдържание е "
                                   u"запазено във файла %1."_s.arg(Shown(kept)));
        return Outcome::Told;
    }
    return targetThere ? Outcome::Done : Outcome::Later;
}

// Removes a file of a writer's own (a plain file of `owner`'s) reached from its folder without
// following a link: Done when it was removed, Told when it is not there or not the writer's, Later
// when its folder is not there now. A folder the record identifies is that very folder: another
// disk's folder in its place (the place where the file's disk is mounted, the disk away) is Later;
// so is the folder back on a disk mounted again under another device number, unless the file is
// there.
Outcome RemoveOwnFile(const Leftover& file, uid_t owner) {
    if (!IsNewFileName(file.path))
        return Outcome::Told;
    const int folder = OpenFolder(FolderOf(file.path));
    if (folder < 0)
        return errno == ELOOP || errno == ENOTDIR ? Outcome::Told : Outcome::Later;
    const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
    const bool own = OwnFileThere(folder, file.path, owner);
    if (file.identified) {
        struct stat info {};
        if (::fstat(folder, &info) != 0)
            return Outcome::Later;
        if (info.st_dev != file.folderDevice && (info.st_ino != file.folderInode || !own))
            return Outcome::Later;
        if (info.st_ino != file.folderInode)
            return Outcome::Told; // another folder in its place: the file went with its own
    }
    return own && ::unlinkat(folder, NameOf(file.path).constData(), 0) == 0 ? Outcome::Done : Outcome::Told;
}

Outcome RemoveOwnFile(const QByteArray& path, uid_t owner) {
    return RemoveOwnFile(Leftover{path}, owner);
}

// A record that no running writer holds, opened and locked.
struct DeadRecord {
    int fd = -1;
    uid_t owner = 0;
    QByteArray path;
    QByteArray content;
};

} // namespace

QString RandomLetters() {
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString letters;
    for (int i = 0; i < 6; ++i)
        letters += QChar(kLetters[QRandomGenerator::global()->bounded(int(std::size(kLetters) - 1))]);
    return letters;
}

QByteArray NewFileName(const QByteArray& target) {
    const QFileInfo info(QFile::decodeName(target));
    QString stem = info.fileName();
    while (!stem.isEmpty() && QFile::encodeName(u"."_s + stem + u"-XXXXXX.part"_s).size() > NAME_MAX) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return QFile::encodeName(info.absolutePath() + u"/."_s + stem + u'-' + RandomLetters() + u".part"_s);
}

void Record::MakeLeftover(const QByteArray& newFile) {
    // Not synced: the record serves a writer that was killed, whose written pages the system still
    // holds; it costs no wait on the disk.
    Make(LeftoverRecord(newFile), false);
}

bool Record::MakeRestore(const InPlace& file) {
    // Synced, with its folder: the file is torn while it is written in place, and only this record
    // brings its content back after the system itself stopped.
    return Make(RestoreRecord(file), true);
}

bool Record::Make(const QByteArray& content, bool synced) {
    Drop();
    m_error = 0;
    const QString folder = RecordFolder();
    if (!PrivatePaths::MakeFolder(folder)) {
        m_error = errno != 0 ? errno : EACCES;
        return false;
    }
    for (int attempt = 0; attempt < kRecordNameAttempts; ++attempt) {
        const QByteArray path = QFile::encodeName(folder + u"file-"_s + RandomLetters());
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0) {
            if (errno == EEXIST)
                continue;
            m_error = errno;
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAllTo(fd, content) || (synced && ::fsync(fd) != 0)) {
            m_error = errno;
            ::unlink(path.constData());
            ::close(fd);
            return false;
        }
        if (synced) {
            const int folderFd =
                ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            const bool folderSynced = folderFd >= 0 && ::fsync(folderFd) == 0;
            m_error = errno;
            if (folderFd >= 0)
                ::close(folderFd);
            if (!folderSynced) {
                ::unlink(path.constData());
                ::close(fd);
                return false;
            }
            m_error = 0;
        }
        m_fd = fd;
        m_path = path;
        return true;
    }
    m_error = EEXIST;
    return false;
}

void Record::Drop() {
    if (m_fd < 0)
        return;
    ::unlink(m_path.constData());
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

void Record::Release() {
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
    m_path.clear();
}

bool CopyBytes(int from, int to, qint64 size, const std::function<void()>& afterFirstPart) {
    std::vector<char> buffer(size_t(std::min(size, kCopyBytes)) + 1);
    qint64 done = 0;
    bool first = true;
    while (done < size) {
        const ssize_t got = ::pread(from, buffer.data(), size_t(std::min(size - done, kCopyBytes)), done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            if (got == 0)
                errno = EIO; // the file is shorter than it was when it was measured
            return false;
        }
        for (ssize_t put = 0; put < got;) {
            const ssize_t written = ::pwrite(to, buffer.data() + put, size_t(got - put), done + put);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                if (written == 0)
                    errno = EIO;
                return false;
            }
            put += written;
        }
        done += got;
        if (first && afterFirstPart)
            afterFirstPart();
        first = false;
    }
    return ::ftruncate(to, size) == 0;
}

int OpenFolder(const QByteArray& folder) {
    if (!folder.startsWith('/')) {
        errno = ENOENT;
        return -1;
    }
    int fd = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
    for (const QByteArray& part : folder.split('/')) {
        if (fd < 0)
            return -1;
        if (part.isEmpty())
            continue;
        if (part == "." || part == "..") {
            ::close(fd);
            errno = ELOOP;
            return -1;
        }
        const int next = ::openat(fd, part.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(fd);
        fd = next;
        struct stat info {};
        if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISDIR(info.st_mode))) {
            ::close(fd);
            errno = ELOOP;
            return -1;
        }
        if (fd < 0)
            errno = error;
    }
    return fd;
}

QStringList ActOnLeftovers(const std::function<void()>& afterFirstPartBack) {
    QStringList removed;
    const QDir folder(RecordFolder());
    if (!folder.exists())
        return removed;
    std::vector<DeadRecord> records;
    // Copies whose content could not be put back or was kept for the operator: they stay, whatever
    // else names them.
    QList<QByteArray> stillNeeded;
    for (const QString& entry : folder.entryList({u"file-*"_s}, QDir::Files | QDir::Hidden | QDir::System)) {
        DeadRecord record;
        record.path = QFile::encodeName(folder.filePath(entry));
        record.fd = ::open(record.path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (record.fd < 0)
            continue;
        // A record held is a writer's that still runs.
        struct stat info {};
        if (::flock(record.fd, LOCK_EX | LOCK_NB) != 0 || ::fstat(record.fd, &info) != 0) {
            ::close(record.fd);
            continue;
        }
        record.owner = info.st_uid;
        char chunk[4096];
        for (ssize_t got = 0; (got = ::read(record.fd, chunk, sizeof chunk)) > 0 &&
                              record.content.size() <= 3 * PATH_MAX + 256;)
            record.content.append(chunk, got);
        records.push_back(record);
    }
    // The files written in place get their earlier content back first: the copies a record of a
    // new file also names are removed only after that.
    for (DeadRecord& record : records) {
        InPlace file;
        QByteArray earlierTarget;
        std::optional<EndingSignals::Deferred> whole;
        Outcome outcome = Outcome::Done;
        if (ReadRestoreRecord(record.content, &file))
            outcome = PutBack(file, record.owner, &removed, afterFirstPartBack, &whole);
        else if (ReadEarlierRestoreRecord(record.content, &earlierTarget, &file.kept))
            outcome = TellOfEarlierVersion(earlierTarget, file.kept, record.owner);
        else
            continue;
        if (outcome != Outcome::Done)
            stillNeeded.append(file.kept);
        if (outcome == Outcome::Later) {
            stillNeeded.append(file.fresh);
            ::close(std::exchange(record.fd, -1));
            continue;
        }
        if (!file.fresh.isEmpty() && RemoveOwnFile(file.fresh, record.owner) == Outcome::Done) {
            removed.append(QFile::decodeName(file.fresh));
            // The new content's own record goes with it, while an ending signal still waits.
            for (DeadRecord& other : records) {
                Leftover named;
                if (other.fd >= 0 && &other != &record && ReadLeftoverRecord(other.content, &named) &&
                    named.path == file.fresh) {
                    ::unlink(other.path.constData());
                    ::close(std::exchange(other.fd, -1));
                }
            }
        }
        ::unlink(record.path.constData());
        ::close(std::exchange(record.fd, -1));
    }
    for (DeadRecord& record : records) {
        if (record.fd < 0)
            continue;
        // Only a file of a new file's name is removed, whatever the record says, and only the
        // record's owner's; a record whose folder is not there now stays for a later start.
        Leftover named;
        if (ReadLeftoverRecord(record.content, &named) && IsNewFileName(named.path) &&
            !stillNeeded.contains(named.path)) {
            const Outcome outcome = RemoveOwnFile(named, record.owner);
            if (outcome == Outcome::Later) {
                ::close(record.fd);
                continue;
            }
            if (outcome == Outcome::Done)
                removed.append(QFile::decodeName(named.path));
        }
        ::unlink(record.path.constData());
        ::close(record.fd);
    }
    return removed;
}

} // namespace WholeFileJournal
