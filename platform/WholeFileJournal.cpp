#include "platform/WholeFileJournal.h"

#include "platform/Folders.h"
#include "platform/PrivatePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <fcntl.h>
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

// A record of a file being written in place: "restore", the file, its kept earlier content, "end",
// each ended by a zero byte (no path holds one). A record cut short names nothing to restore: the
// file is touched only after its record is whole.
const QByteArray kRestore("restore");
const QByteArray kEnd("end");

QByteArray RestoreRecord(const QByteArray& target, const QByteArray& kept) {
    QByteArray content;
    for (const QByteArray& part : {kRestore, target, kept, kEnd})
        content += part + '\0';
    return content;
}

bool ReadRestoreRecord(const QByteArray& content, QByteArray* target, QByteArray* kept) {
    const QList<QByteArray> parts = content.split('\0');
    if (parts.size() != 5 || parts[0] != kRestore || parts[3] != kEnd || !parts[4].isEmpty())
        return false;
    *target = parts[1];
    *kept = parts[2];
    return !target->isEmpty() && !kept->isEmpty();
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

// Puts the kept earlier content back into the file written in place, then removes the kept copy.
// Only a kept copy of a new file's name beside a file is taken. False when the content could not be
// put back (the record then stays for a later start).
bool PutBack(const QByteArray& target, const QByteArray& kept, QStringList* removed) {
    struct stat keptInfo {};
    if (!IsNewFileName(kept) || FolderOf(kept) != FolderOf(target) ||
        ::lstat(kept.constData(), &keptInfo) != 0 || !S_ISREG(keptInfo.st_mode))
        return true;
    struct stat targetInfo {};
    if (::lstat(target.constData(), &targetInfo) != 0 || !S_ISREG(targetInfo.st_mode))
        return false;
    const int from = ::open(kept.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (from < 0)
        return false;
    const int to = ::open(target.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    bool putBack = false;
    if (to >= 0) {
        struct stat info {};
        putBack = ::fstat(from, &info) == 0 && CopyBytes(from, to, info.st_size) && ::fsync(to) == 0;
        ::close(to);
    }
    ::close(from);
    if (!putBack)
        return false;
    if (::unlink(kept.constData()) == 0)
        removed->append(QFile::decodeName(kept));
    return true;
}

// A record that no running writer holds, opened and locked.
struct DeadRecord {
    int fd = -1;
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
    Make(newFile, false);
}

bool Record::MakeRestore(const QByteArray& target, const QByteArray& kept) {
    // Synced, with its folder: the file is torn while it is written in place, and only this record
    // brings its content back after the system itself stopped.
    return Make(RestoreRecord(target, kept), true);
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

QStringList ActOnLeftovers() {
    QStringList removed;
    const QDir folder(RecordFolder());
    if (!folder.exists())
        return removed;
    std::vector<DeadRecord> records;
    // Kept copies whose content could not be put back: they stay, whatever else names them.
    QList<QByteArray> stillNeeded;
    for (const QString& entry : folder.entryList({u"file-*"_s}, QDir::Files | QDir::Hidden | QDir::System)) {
        DeadRecord record;
        record.path = QFile::encodeName(folder.filePath(entry));
        record.fd = ::open(record.path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (record.fd < 0)
            continue;
        // A record held is a writer's that still runs.
        if (::flock(record.fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(record.fd);
            continue;
        }
        char chunk[4096];
        for (ssize_t got = 0; (got = ::read(record.fd, chunk, sizeof chunk)) > 0 &&
                              record.content.size() <= 2 * PATH_MAX + 32;)
            record.content.append(chunk, got);
        records.push_back(record);
    }
    // The files written in place get their earlier content back first: the kept copy a record of a
    // new file also names is removed only after that.
    for (DeadRecord& record : records) {
        QByteArray target;
        QByteArray kept;
        if (!ReadRestoreRecord(record.content, &target, &kept))
            continue;
        if (!PutBack(target, kept, &removed)) {
            stillNeeded.append(kept);
            ::close(std::exchange(record.fd, -1));
            continue;
        }
        ::unlink(record.path.constData());
        ::close(std::exchange(record.fd, -1));
    }
    for (DeadRecord& record : records) {
        if (record.fd < 0)
            continue;
        // Only a file of a new file's name is removed, whatever the record says.
        const QByteArray& named = record.content;
        struct stat info {};
        if (!named.isEmpty() && !named.contains('\0') && IsNewFileName(named) &&
            !stillNeeded.contains(named) && ::lstat(named.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::unlink(named.constData()) == 0)
            removed.append(QFile::decodeName(named));
        ::unlink(record.path.constData());
        ::close(record.fd);
    }
    return removed;
}

} // namespace WholeFileJournal
