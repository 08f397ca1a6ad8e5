#include "platform/WholeFile.h"

#include "platform/DiskSpace.h"
#include "platform/EndingSignals.h"
#include "platform/ExtendedAttributes.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/ReachedFile.h"
#include "platform/WholeFileJournal.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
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
// The failures of a write into the file itself that no errno value names: the file named is no
// longer the file the write began with, and another writer writes into it.
constexpr int kChanged = -1;
constexpr int kBusy = -2;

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

using WholeFileJournal::NewFileName;
using WholeFileJournal::Record;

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

// A file of the writer's own beside the target (its new content, or the earlier content kept):
// unnamed where the file system allows, else under a hidden name recorded first. Answers the file,
// or -1 with errno set.
int OpenBeside(const QByteArray& folder, const QByteArray& target, mode_t mode, QByteArray* name,
               Record* record) {
    const int fd = OpenFile(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, mode);
    if (fd >= 0)
        return fd;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray candidate = NewFileName(target);
        record->MakeLeftover(candidate);
        const int named =
            OpenFile(candidate.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
        if (named >= 0) {
            *name = candidate;
            return named;
        }
        const int error = errno;
        record->Drop();
        errno = error;
        if (error != EEXIST)
            return -1;
    }
    return -1;
}

// An unnamed file of the writer's own gets a hidden name beside the target, recorded first.
// Answers 0, or the errno value.
int NameBeside(int fd, const QByteArray& target, QByteArray* name, Record* record) {
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        const QByteArray candidate = NewFileName(target);
        record->MakeLeftover(candidate);
        int linked = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(), AT_SYMLINK_FOLLOW);
        if (linked != 0 && errno == ENOENT)
            linked = ::linkat(fd, "", AT_FDCWD, candidate.constData(), AT_EMPTY_PATH);
        if (linked == 0) {
            *name = candidate;
            return 0;
        }
        const int error = errno;
        record->Drop();
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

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
        m_fd = OpenBeside(m_folder, m_target, mode_t(m_newFileMode), &m_newName, &m_record);
        if (m_fd < 0) {
            Fail(errno);
            return false;
        }
        // Whether the new file can take the earlier one's place with all it had is known now, so
        // that a full disk is told with the room the way of writing needs.
        if (m_hasEarlier && !TakesEverything()) {
            m_inPlace = true;
            // Only a copy of the content on its way into the file: the operator's alone.
            ::fchmod(m_fd, 0600);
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
        // Writing may have taken rights (set-user-ID) and attributes the file is given again here.
        if (!m_failed && m_hasEarlier && !m_inPlace && !TakesEverything())
            m_inPlace = true;
        if (!m_failed && ::fsync(m_fd) != 0)
            Fail(errno);
        if (!m_failed)
            Reached(Step::Synced);
        if (!m_failed && m_inPlace)
            WriteInPlaceWhole();
        if (!m_failed && !m_inPlace && m_newName.isEmpty()) {
            if (const int error = NameBeside(m_fd, m_target, &m_newName, &m_record); error != 0)
                Fail(error);
        }
        if (m_failed || m_inPlace) {
            DropNew();
            return Done();
        }
        if (::close(std::exchange(m_fd, -1)) != 0) {
            Fail(errno);
            DropNew();
            return false;
        }
        Reached(Step::Named);
        if (::rename(m_newName.constData(), m_target.constData()) != 0) {
            // A colleague's file in a folder that keeps others' files (sticky) cannot be replaced
            // by another user, though it may be written: it is written in place.
            if (errno == EPERM && m_hasEarlier) {
                m_inPlace = true;
                m_fd = ::open(m_newName.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
                if (m_fd < 0)
                    Fail(errno);
                else
                    WriteInPlaceWhole();
            } else {
                Fail(errno);
            }
            DropNew();
            return Done();
        }
        m_newName.clear();
        SyncFolder(m_folder);
        m_record.Drop();
        return Done();
    }

    void Discard() {
        close();
        m_failed = true;
        DropNew();
    }

    int Error() const { return m_error; }
    bool ReadOnlyFile() const { return m_readOnlyFile; }
    bool UnreadableFile() const { return m_unreadableFile; }
    bool NoJournal() const { return m_noJournal; }
    qint64 Offered() const { return m_offered; }
    // The room the whole write takes: the new file; written in place, also the earlier content
    // kept and what the file grows by.
    qint64 Needed() const {
        if (!m_inPlace)
            return m_offered;
        const qint64 earlier = m_earlier.st_size;
        return m_offered + earlier + std::max<qint64>(0, m_offered - earlier);
    }
    const QString& FolderText() const { return m_folderText; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        Append(data, length);
        return length;
    }

private:
    bool Done() {
        m_done = !m_failed;
        return m_done;
    }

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

    // Gives the new file all the earlier one had but its content: its owner and group, its rights,
    // its extended attributes (access entries among them). False where any of it cannot be given,
    // or where the earlier file has other names, which a new file taking one of them would part
    // from: the file is then written in place.
    bool TakesEverything() {
        if (m_earlier.st_nlink != 1 || ::fchown(m_fd, m_earlier.st_uid, m_earlier.st_gid) != 0 ||
            ::fchmod(m_fd, m_earlier.st_mode & 07777) != 0 || !ExtendedAttributes::CopyAll(m_target, m_fd))
            return false;
        struct stat now {};
        return ::fstat(m_fd, &now) == 0 && now.st_uid == m_earlier.st_uid && now.st_gid == m_earlier.st_gid &&
               (now.st_mode & 07777) == (m_earlier.st_mode & 07777);
    }

    // A failure of the file itself while it is written in place.
    void FailInFile(int error) {
        if (!m_failed && (error == EACCES || error == EPERM))
            m_readOnlyFile = true;
        Fail(error);
    }

    // Writes the new content, whole and synced in its own file (m_fd), into the file itself, so
    // that the file keeps every name, owner, right and attribute. Its earlier content is kept
    // beside it first, whole and synced, with a record that brings it back at the next start should
    // the program stop before the file is whole again; room for the whole new content is taken
    // before the file is touched; a write that fails puts the earlier content back.
    // Writes into the file itself and drops the new content's own file. A signal that asks the
    // program to end waits until the file is whole again (new or as it was), its copies and records
    // gone.
    void WriteInPlaceWhole() {
        const EndingSignals::Deferred whole;
        WriteInPlace();
        DropNew();
    }

    void WriteInPlace() {
        const qint64 size = m_written;
        // The file is reached from its folder, the folder by its real path with no link on the way,
        // and written only when it is still the plain file it was when the write began.
        const int folder = WholeFileJournal::OpenFolder(m_folder);
        if (folder < 0) {
            Fail(errno == ELOOP || errno == ENOTDIR ? kChanged : errno);
            return;
        }
        const auto closeFolder = qScopeGuard([folder] { ::close(folder); });
        const QByteArray targetName = m_target.mid(m_target.lastIndexOf('/') + 1);
        const int target =
            ::openat(folder, targetName.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
        if (target < 0) {
            const int error = errno;
            if (error == ELOOP || error == ENXIO || error == ENOENT) {
                Fail(kChanged);
                return;
            }
            m_unreadableFile =
                error == EACCES && ::faccessat(folder, targetName.constData(), W_OK, AT_EACCESS) == 0;
            FailInFile(error);
            return;
        }
        const auto closeTarget = qScopeGuard([target] { ::close(target); });
        struct stat now {};
        struct stat folderInfo {};
        if (::fstat(target, &now) != 0 || ::fstat(folder, &folderInfo) != 0) {
            Fail(errno);
            return;
        }
        if (!S_ISREG(now.st_mode) || now.st_dev != m_earlier.st_dev || now.st_ino != m_earlier.st_ino) {
            Fail(kChanged);
            return;
        }
        // One writer at a time writes into the file (another copy of the program waits for none:
        // it is told).
        if (::flock(target, LOCK_EX | LOCK_NB) != 0) {
            Fail(errno == EWOULDBLOCK ? kBusy : errno);
            return;
        }
        m_earlier.st_size = now.st_size;
        const qint64 earlierSize = now.st_size;

        // The new content's own file, under a name beside the file, so that the next start can
        // tell the file as this writer left it from a file written since.
        if (m_newName.isEmpty()) {
            if (const int error = NameBeside(m_fd, m_target, &m_newName, &m_record); error != 0) {
                Fail(error);
                return;
            }
        }
        // The earlier content, kept beside the file under a name of its own.
        QByteArray keptName;
        Record keptRecord;
        Record restore;
        const int kept = OpenBeside(m_folder, m_target, 0600, &keptName, &keptRecord);
        if (kept < 0) {
            Fail(errno);
            return;
        }
        const auto dropKept = qScopeGuard([&] {
            ::close(kept);
            if (!keptName.isEmpty())
                ::unlinkat(folder, keptName.mid(keptName.lastIndexOf('/') + 1).constData(), 0);
        });
        if (!WholeFileJournal::CopyBytes(target, kept, earlierSize) || ::fsync(kept) != 0) {
            Fail(errno);
            return;
        }
        if (keptName.isEmpty()) {
            if (const int error = NameBeside(kept, m_target, &keptName, &keptRecord); error != 0) {
                Fail(error);
                return;
            }
        }
        SyncFolder(m_folder);
        // Both copies are the writer's own files, in the folder the file is in.
        WholeFileJournal::InPlace record{
            m_target, keptName,    m_newName, folderInfo.st_dev, folderInfo.st_ino, now.st_dev, now.st_ino, 0,
            0,        earlierSize, size};
        struct stat keptInfo {};
        struct stat freshInfo {};
        if (!SameFile(folder, keptName, kept, &keptInfo) || !SameFile(folder, m_newName, m_fd, &freshInfo)) {
            Fail(kChanged);
            return;
        }
        record.keptInode = keptInfo.st_ino;
        record.freshInode = freshInfo.st_ino;
        if (!restore.MakeRestore(record)) {
            m_noJournal = true;
            Fail(restore.Error());
            return;
        }
        keptRecord.Drop();
        Reached(Step::Kept);

        // Room for the whole new content, taken before the file is touched. A disk that gives no
        // figures of its room (its size 0) and takes no room ahead is not a full disk: the writes
        // tell.
        if (size > earlierSize && ::fallocate(target, FALLOC_FL_KEEP_SIZE, 0, size) != 0) {
            const int error = errno;
            const qint64 free = DiskSpace::FreeBytes(QFile::decodeName(m_folder));
            if (DiskSpace::IsNoRoom(error) || (free >= 0 && free < size - earlierSize)) {
                Fail(DiskSpace::IsNoRoom(error) ? error : ENOSPC);
                return;
            }
        }
        if (WholeFileJournal::CopyBytes(m_fd, target, size, [] { Reached(Step::IntoFile); }) &&
            ::fsync(target) == 0) {
            ::fstat(target, &now);
            if (now.st_size == size) {
                Reached(Step::Whole);
                return; // the kept copy goes, then its record
            }
            errno = EIO;
        }
        const int error = errno;
        // The earlier content back; where even that fails, the kept copy and its record stay for
        // the next start.
        if (!WholeFileJournal::CopyBytes(kept, target, earlierSize) || ::fsync(target) != 0) {
            restore.Release();
            keptName.clear();
            m_record.Release();
            m_newName.clear();
        }
        FailInFile(error);
    }

    // Whether the name in the folder is the open file (a plain file); its facts in *info.
    static bool SameFile(int folder, const QByteArray& path, int fd, struct stat* info) {
        struct stat named {};
        return ::fstat(fd, info) == 0 && S_ISREG(info->st_mode) &&
               ::fstatat(folder, path.mid(path.lastIndexOf('/') + 1).constData(), &named,
                         AT_SYMLINK_NOFOLLOW) == 0 &&
               named.st_dev == info->st_dev && named.st_ino == info->st_ino;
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
    bool m_inPlace = false;
    bool m_readOnlyFile = false;
    bool m_unreadableFile = false;
    bool m_noJournal = false;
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
    if (m_output->UnreadableFile())
        return Failure::UnreadableFile;
    if (m_output->NoJournal())
        return Failure::NoJournal;
    if (m_output->ReadOnlyFile())
        return Failure::ReadOnlyFile;
    switch (m_output->Error()) {
    case kChanged:
        return Failure::Changed;
    case kBusy:
        return Failure::Busy;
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

qint64 WholeFile::Needed() const {
    return m_output->Needed();
}

QString WholeFile::FailureReason() const {
    const QString& folder = m_output->FolderText();
    const QString name = QDir::toNativeSeparators(m_path);
    switch (FailureKind()) {
    case Failure::NoRoom:
        return DiskSpace::NoRoomText(folder, Needed() > 0 ? Needed() : -1) +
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
    case Failure::UnreadableFile:
        return u"Файлът %1 не може да бъде прочетен, а без копие на досегашното му съдържание не може да "
               u"бъде записан цял."_s.arg(name);
    case Failure::NoJournal:
        return u"Папката на програмата %1 не приема записи, а без тях файлът %2 не може да бъде записан "
               u"цял."_s.arg(QDir::toNativeSeparators(Folders::CommonAppData() + u"Brinvastel"_s), name);
    case Failure::Changed:
        return u"Файлът %1 беше променен, докато се записваше. Опитайте отново."_s.arg(name);
    case Failure::Busy:
        return u"Файлът %1 се записва в момента от друга програма. Опитайте отново, когато тя "
               u"приключи."_s.arg(name);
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
    return WholeFileJournal::ActOnLeftovers([] { Reached(Step::PutBack); });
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
