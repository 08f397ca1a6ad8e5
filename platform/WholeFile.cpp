#include "platform/WholeFile.h"

#include "platform/DiskSpace.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/PrivatePaths.h"
#include "platform/ReachedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The bytes gathered before they go to the disk in one write.
constexpr qint64 kBufferBytes = 64 * 1024;
// How often a new name is drawn while the ones drawn are taken.
constexpr int kNameAttempts = 100;

WholeFile::WriteFault& WriteFaultHook() {
    static WholeFile::WriteFault hook;
    return hook;
}

WholeFile::OpenFault& OpenFaultHook() {
    static WholeFile::OpenFault hook;
    return hook;
}

WholeFile::StepHook& StepHookSlot() {
    static WholeFile::StepHook hook;
    return hook;
}

void Reached(WholeFile::Step step) {
    if (StepHookSlot())
        StepHookSlot()(step);
}

// Where the names of new files are recorded until they took their place.
QString RecordFolder() {
    return Folders::CommonAppData() + u"Brinvastel/unfinished-files/"_s;
}

// The name a new file gets beside the chosen one: hidden, with the chosen name in it, so that the
// operator can tell what it was; ".<name>-XXXXXX.part".
const QRegularExpression kNewFileName(u"^\\..*-[A-Za-z0-9]{6}\\.part$"_s,
                                      QRegularExpression::DotMatchesEverythingOption);

QString RandomLetters() {
    static constexpr char16_t kLetters[] = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString letters;
    for (int i = 0; i < 6; ++i)
        letters += QChar(kLetters[QRandomGenerator::global()->bounded(int(std::size(kLetters) - 1))]);
    return letters;
}

// A new name beside the target, within the file system's limit on the length of a name.
QByteArray NewFileName(const QString& target) {
    const QFileInfo info(target);
    QString stem = info.fileName();
    while (!stem.isEmpty() && QFile::encodeName(u"."_s + stem + u"-XXXXXX.part"_s).size() > NAME_MAX) {
        stem.chop(1);
        if (!stem.isEmpty() && stem.back().isHighSurrogate())
            stem.chop(1);
    }
    return QFile::encodeName(info.absolutePath() + u"/."_s + stem + u'-' + RandomLetters() + u".part"_s);
}

int OpenFile(const char* path, int flags, mode_t mode) {
    if (OpenFaultHook()) {
        if (const int error = OpenFaultHook()(flags); error != 0) {
            errno = error;
            return -1;
        }
    }
    int fd = -1;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// A rename or a new name is only lasting once the folder is synced.
void SyncFolder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

bool WriteAllTo(int fd, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

// The record of one new file's name, held (an flock) while its writer runs, so that only the
// records of writers that died are acted on.
class Record {
public:
    ~Record() { Drop(); }

    // Best effort: a data folder that takes no record does not stop the write.
    void Make(const QByteArray& newFile) {
        Drop();
        const QString folder = RecordFolder();
        if (!PrivatePaths::MakeFolder(folder))
            return;
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray path = QFile::encodeName(folder + u"file-"_s + RandomLetters());
            const int fd =
                ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
            if (fd < 0) {
                if (errno == EEXIST)
                    continue;
                return;
            }
            // Not synced: the record serves a writer that was killed, whose written pages the
            // system still holds; it costs no wait on the disk.
            if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !WriteAllTo(fd, newFile)) {
                ::unlink(path.constData());
                ::close(fd);
                return;
            }
            m_fd = fd;
            m_path = path;
            return;
        }
    }

    void Drop() {
        if (m_fd < 0)
            return;
        ::unlink(m_path.constData());
        ::close(m_fd);
        m_fd = -1;
        m_path.clear();
    }

private:
    int m_fd = -1;
    QByteArray m_path;
};

} // namespace

// The new file, its buffer and what became of it.
class WholeFile::Output : public QIODevice {
public:
    Output(const QString& path, int newFileMode) : m_newFileMode(newFileMode) {
        // The file the name reaches is the one replaced; every link on the way stays.
        m_nameError = ReachedFile::Resolve(path, &m_target);
        const qsizetype slash = m_target.lastIndexOf('/');
        m_folder = slash <= 0 ? QByteArray("/") : m_target.left(slash);
        m_folderText = QDir::toNativeSeparators(QFile::decodeName(m_folder));
    }
    ~Output() override { DropNew(); }

    bool Start() {
        if (m_nameError != 0 || !TakeEarlier()) {
            Fail(m_nameError);
            return false;
        }
        // Unnamed while it is written, where the file system allows it.
        m_fd = OpenFile(m_folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode_t(m_newFileMode));
        if (m_fd < 0) {
            m_fd = OpenNamed();
            if (m_fd < 0) {
                Fail(errno);
                return false;
            }
        }
        m_buffer.reserve(kBufferBytes);
        return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool Append(const char* data, qint64 length) {
        m_offered += length;
        if (m_failed || m_fd < 0)
            return false;
        m_buffer.append(data, length);
        return m_buffer.size() < kBufferBytes || Flush();
    }

    bool Commit() {
        close();
        if (m_fd < 0)
            return false;
        if (!m_failed)
            Flush();
        if (!m_failed && m_hasEarlier)
            KeepOwnersAndRights();
        if (!m_failed && ::fsync(m_fd) != 0)
            Fail(errno);
        if (!m_failed)
            Reached(Step::Synced);
        if (!m_failed && m_newName.isEmpty())
            GiveName();
        if (::close(std::exchange(m_fd, -1)) != 0 && !m_failed)
            Fail(errno);
        if (m_failed) {
            DropNew();
            return false;
        }
        Reached(Step::Named);
        if (::rename(m_newName.constData(), m_target.constData()) != 0) {
            Fail(errno);
            DropNew();
            return false;
        }
        m_newName.clear();
        SyncFolder(m_folder);
        m_record.Drop();
        m_done = true;
        return true;
    }

    void Discard() {
        close();
        m_failed = true;
        DropNew();
    }

    int Error() const { return m_error; }
    bool ReadOnlyFile() const { return m_readOnlyFile; }
    qint64 Offered() const { return m_offered; }
    const QString& FolderText() const { return m_folderText; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        Append(data, length);
        return length;
    }

private:
    // Reads what the name holds now: a folder is refused, as is a file that a write into it would
    // refuse (the operator made it read-only, or may not write it); a file to replace is noted
    // with its owners and rights. False with m_nameError set when the name is refused.
    bool TakeEarlier() {
        struct stat earlier {};
        if (::stat(m_target.constData(), &earlier) != 0)
            return true;
        if (S_ISDIR(earlier.st_mode)) {
            m_nameError = EISDIR;
            return false;
        }
        if (!S_ISREG(earlier.st_mode))
            return true;
        if ((earlier.st_mode & 0222) == 0 ||
            ::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0) {
            m_nameError = (earlier.st_mode & 0222) != 0 && errno == EROFS ? EROFS : EACCES;
            m_readOnlyFile = m_nameError == EACCES;
            return false;
        }
        m_earlier = earlier;
        m_hasEarlier = true;
        return true;
    }

    // The new file takes the replaced one's owner and group, as far as the operator may give them
    // (a member of the group keeps the group of a colleague's file), then its rights, which a
    // change of owner may have narrowed.
    void KeepOwnersAndRights() {
        if (::fchown(m_fd, m_earlier.st_uid, m_earlier.st_gid) != 0)
            ::fchown(m_fd, uid_t(-1), m_earlier.st_gid);
        ::fchmod(m_fd, m_earlier.st_mode & 07777);
    }

    // A hidden new file beside the target, its name recorded first.
    int OpenNamed() {
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray name = NewFileName(QFile::decodeName(m_target));
            m_record.Make(name);
            const int fd = OpenFile(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW,
                                    mode_t(m_newFileMode));
            if (fd >= 0) {
                m_newName = name;
                return fd;
            }
            const int error = errno;
            m_record.Drop();
            errno = error;
            if (error != EEXIST)
                return -1;
        }
        return -1;
    }

    // The unnamed file gets a name beside the target, recorded first.
    void GiveName() {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_fd);
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            const QByteArray name = NewFileName(QFile::decodeName(m_target));
            m_record.Make(name);
            int linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW);
            if (linked != 0 && errno == ENOENT)
                linked = ::linkat(m_fd, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH);
            if (linked == 0) {
                m_newName = name;
                return;
            }
            const int error = errno;
            m_record.Drop();
            if (error != EEXIST) {
                Fail(error);
                return;
            }
        }
        Fail(EEXIST);
    }

    bool Flush() {
        qint64 done = 0;
        while (done < m_buffer.size()) {
            const qint64 length = m_buffer.size() - done;
            if (WriteFaultHook()) {
                if (const int error = WriteFaultHook()(m_written, length); error != 0) {
                    Fail(error);
                    return false;
                }
            }
            const ssize_t written = ::write(m_fd, m_buffer.constData() + done, size_t(length));
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0) {
                Fail(written < 0 ? errno : EIO);
                return false;
            }
            done += written;
            m_written += written;
        }
        m_buffer.clear();
        return true;
    }

    void Fail(int error) {
        if (!m_failed)
            m_error = error;
        m_failed = true;
        m_buffer = QByteArray();
    }

    void DropNew() {
        if (m_fd >= 0)
            ::close(std::exchange(m_fd, -1));
        if (!m_newName.isEmpty())
            ::unlink(m_newName.constData());
        m_newName.clear();
        m_record.Drop();
    }

    QByteArray m_target;
    QByteArray m_folder;
    QString m_folderText;
    QByteArray m_newName;
    Record m_record;
    QByteArray m_buffer;
    int m_fd = -1;
    int m_newFileMode;
    struct stat m_earlier {};
    bool m_hasEarlier = false;
    bool m_readOnlyFile = false;
    int m_nameError = 0;
    int m_error = 0;
    qint64 m_offered = 0;
    qint64 m_written = 0;
    bool m_failed = false;
    bool m_done = false;
};

WholeFile::WholeFile(const QString& path, int newFileMode)
    : m_path(path), m_output(std::make_unique<Output>(path, newFileMode)) {}

WholeFile::~WholeFile() = default;

bool WholeFile::Open() {
    return m_output->Start();
}

bool WholeFile::Write(const char* data, qint64 length) {
    return m_output->Append(data, length);
}

QIODevice& WholeFile::Device() {
    return *m_output;
}

bool WholeFile::Commit() {
    return m_output->Commit();
}

void WholeFile::Discard() {
    m_output->Discard();
}

bool WholeFile::WriteWhole(const QByteArray& content) {
    if (!Open())
        return false;
    Write(content);
    return Commit();
}

WholeFile::Failure WholeFile::FailureKind() const {
    if (m_output->ReadOnlyFile())
        return Failure::ReadOnlyFile;
    switch (m_output->Error()) {
    case 0:
        return Failure::None;
    case ENOSPC:
    case EDQUOT:
        return Failure::NoRoom;
    case EACCES:
    case EPERM:
        return Failure::NoRights;
    case EROFS:
        return Failure::ReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
        return Failure::NoFolder;
    case EISDIR:
        return Failure::NameIsFolder;
    case ENAMETOOLONG:
        return Failure::NameTooLong;
    case ELOOP:
        return Failure::LinkLoop;
    default:
        return Failure::Other;
    }
}

qint64 WholeFile::Size() const {
    return m_output->Offered();
}

QString WholeFile::FailureReason() const {
    const QString& folder = m_output->FolderText();
    const QString name = QDir::toNativeSeparators(m_path);
    switch (FailureKind()) {
    case Failure::NoRoom:
        return DiskSpace::NoRoomText(folder, Size() > 0 ? Size() : -1) +
               u" Освободете място или изберете друга папка и опитайте отново."_s;
    case Failure::NoRights:
        return u"Нямате права за запис в папката %1."_s.arg(folder);
    case Failure::ReadOnlyDisk:
        return u"Дискът с папката %1 е само за четене."_s.arg(folder);
    case Failure::NoFolder:
        return u"Папката %1 не съществува."_s.arg(folder);
    case Failure::ReadOnlyFile:
        return u"Файлът %1 е само за четене."_s.arg(name);
    case Failure::NameIsFolder:
        return u"Името %1 е на папка, а не на файл. Изберете име на файл и опитайте отново."_s.arg(name);
    case Failure::NameTooLong:
        return u"Името %1 е твърде дълго за диска. Изберете по-кратко име и опитайте отново."_s.arg(name);
    case Failure::LinkLoop:
        return u"Името %1 води през връзки, които сочат една към друга в кръг."_s.arg(name);
    case Failure::None:
        return u"Записът беше прекъснат."_s;
    case Failure::Other:
        break;
    }
    return u"Дискът с папката %1 не прие записа (грешка %2)."_s.arg(folder).arg(m_output->Error());
}

QString WholeFile::FailureMessage(const QString& lead) const {
    return MessageFor(m_path, FailureReason(), lead);
}

QString WholeFile::MessageFor(const QString& path, const QString& reason, const QString& lead) {
    return (lead.isEmpty() ? u"Файлът „%1“ не може да бъде записан."_s.arg(QDir::toNativeSeparators(path))
                           : lead) +
           u"\n\n"_s + reason;
}

void WholeFile::ReportFailure(const QString& lead) const {
    ShowMessageBox(FailureMessage(lead), mb::Ok | mb::IconError);
}

QStringList WholeFile::RemoveLeftovers() {
    QStringList removed;
    const QDir folder(RecordFolder());
    if (!folder.exists())
        return removed;
    for (const QString& entry : folder.entryList({u"file-*"_s}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QByteArray recordPath = QFile::encodeName(folder.filePath(entry));
        const int fd = ::open(recordPath.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0)
            continue;
        // A record held is a writer's that still runs.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        QByteArray named;
        char chunk[4096];
        for (ssize_t got = 0; (got = ::read(fd, chunk, sizeof chunk)) > 0 && named.size() <= PATH_MAX;)
            named.append(chunk, got);
        // Only a file of a new file's name is removed, whatever the record says.
        struct stat info {};
        if (!named.isEmpty() &&
            kNewFileName.match(QFileInfo(QFile::decodeName(named)).fileName()).hasMatch() &&
            ::lstat(named.constData(), &info) == 0 && S_ISREG(info.st_mode) &&
            ::unlink(named.constData()) == 0)
            removed.append(QFile::decodeName(named));
        ::unlink(recordPath.constData());
        ::close(fd);
    }
    return removed;
}

WholeFile::WriteFault WholeFile::SetWriteFault(WriteFault fault) {
    return std::exchange(WriteFaultHook(), std::move(fault));
}

WholeFile::OpenFault WholeFile::SetOpenFault(OpenFault fault) {
    return std::exchange(OpenFaultHook(), std::move(fault));
}

WholeFile::StepHook WholeFile::SetStepHook(StepHook hook) {
    return std::exchange(StepHookSlot(), std::move(hook));
}
