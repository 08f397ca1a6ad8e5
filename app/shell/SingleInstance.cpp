#include "app/shell/SingleInstance.h"

#include "app/data/UiWait.h"
#include "platform/Folders.h"
#include "platform/MessageBox.h"
#include "platform/PrivatePaths.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

SingleInstance::SingleInstance(QString lockPath) : m_path(std::move(lockPath)) {}

SingleInstance::~SingleInstance() {
    Release();
}

bool SingleInstance::IsOwnPrivateFolder(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder);
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno != ENOENT || ::mkdir(path.constData(), 0700) != 0 || ::lstat(path.constData(), &info) != 0)
            return false;
    }
    // A link, another user's folder or one that others may write into could be swapped under us.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return false;
    return PrivatePaths::NarrowToOwner(path, 0700);
}

QString SingleInstance::DefaultLockPath() {
    // The runtime folder belongs to the user alone. The temporary folder is shared by every user:
    // the lock lives in a folder of the user's own there (one copy per user, not per machine), and
    // when another user has taken that folder's name, in the user's data folder.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + u"/BVGlobalMutex.lock"_s;
    const QString shared = QDir::tempPath() + u"/brinvastel-"_s + QString::number(::geteuid());
    if (IsOwnPrivateFolder(shared))
        return shared + u"/BVGlobalMutex.lock"_s;
    const QString own = Folders::CommonAppData() + u"Brinvastel"_s;
    QDir().mkpath(Folders::CommonAppData());
    IsOwnPrivateFolder(own);
    return own + u"/BVGlobalMutex.lock"_s;
}

SingleInstance::Result SingleInstance::TryAcquire() {
    if (m_fd >= 0)
        return Result::Acquired;
    m_error = 0;
    // Close-on-exec: programs started from here must not inherit (and so keep) the lock.
    // A link in the lock's place is refused, not followed.
    const int fd =
        open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_error = errno;
        return Result::Failed;
    }
    int rc;
    do
        rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_fd = fd;
        return Result::Acquired;
    }
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK)
        return Result::HeldElsewhere;
    m_error = error;
    return Result::Failed;
}

bool SingleInstance::AcquireOrAsk(const std::function<void()>& endOthers, int retryDelayMs) {
    for (;;) {
        switch (TryAcquire()) {
        case Result::Acquired:
            return true;
        case Result::Failed:
            // Without the lock the program cannot know whether another copy works on the same
            // data: it does not start, and says why.
            ShowMessageBox(
                u"Програмата не може да бъде стартирана, тъй като не успя да създаде файла "_s + m_path +
                    u", с който проверява дали вече има стартирано нейно копие ("_s +
                    QString::fromLocal8Bit(std::strerror(m_error)) +
                    u").\n\nУверете се, че папката на файла съществува и имате права за запис в нея "
                    u"и че на мястото на файла няма връзка към друг файл."_s,
                mb::Ok | mb::IconError);
            return false;
        case Result::HeldElsewhere:
            break;
        }
        const int answer = ShowMessageBox(
            u"Вече има стартирано едно копие на програмата. Желаете ли да го затворите и да заредите ново?"_s,
            mb::YesNo | mb::IconError);
        if (answer != mb::IdYes)
            return false;
        if (endOthers)
            endOthers();
        UiWait::Pause(retryDelayMs);
    }
}

void SingleInstance::Release() {
    if (m_fd < 0)
        return;
    // Closing the only descriptor of the open file releases its lock. The file stays: removing it
    // could let two starts lock two different files of the same name.
    close(m_fd);
    m_fd = -1;
}
