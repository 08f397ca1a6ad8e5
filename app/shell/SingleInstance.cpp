#include "app/shell/SingleInstance.h"

#include "app/data/UiWait.h"
#include "platform/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

SingleInstance::SingleInstance(QString lockPath) : m_path(std::move(lockPath)) {}

SingleInstance::~SingleInstance() {
    Release();
}

QString SingleInstance::DefaultLockPath() {
    // The runtime folder belongs to the user alone; the temporary folder is shared by every user,
    // so there the name carries the user id (one copy per user, not per machine).
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir(runtime).exists())
        return runtime + u"/BVGlobalMutex.lock"_s;
    return QDir::tempPath() + u"/BVGlobalMutex-"_s + QString::number(getuid()) + u".lock"_s;
}

SingleInstance::Result SingleInstance::TryAcquire() {
    if (m_fd >= 0)
        return Result::Acquired;
    // Close-on-exec: programs started from here must not inherit (and so keep) the lock.
    const int fd = open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return Result::Failed;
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
    return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
}

bool SingleInstance::AcquireOrAsk(const std::function<void()>& endOthers, int retryDelayMs) {
    for (;;) {
        switch (TryAcquire()) {
        case Result::Acquired:
            return true;
        case Result::Failed:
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
