#include "platform/LogFile.h"

#include "platform/FileLock.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A copy holds the lock for one write and its sync; a holder stopped for longer than this leaves
// the line unwritten rather than the caller waiting without end.
constexpr int kLogLockWaitMs = 5000;

LogFile::WriteFault& LogWriteFault() {
    static LogFile::WriteFault hook;
    return hook;
}

// The line in one write at the end; true when every byte was written.
bool WriteLogLine(int fd, const QByteArray& line, off_t end) {
    qint64 length = line.size();
    int fault = 0;
    if (LogWriteFault()) {
        fault = LogWriteFault()(end, length);
        if (fault != 0)
            length /= 2;
    }
    ssize_t written = -1;
    do {
        written = ::write(fd, line.constData(), size_t(length));
    } while (written < 0 && errno == EINTR);
    return fault == 0 && written == line.size();
}

} // namespace

bool LogFile::Append(const QString& path, const QByteArray& line, int newFileMode) {
    FileLock file(QFile::encodeName(path), O_WRONLY | O_APPEND | O_CREAT, newFileMode);
    if (!file.Take(kLogLockWaitMs))
        return false;
    // Every copy appends under this lock, so the size now is where the line begins. A log the
    // operator made read-only is left as it is, whoever may write it anyway.
    struct stat info {};
    if (::fstat(file.fd(), &info) != 0 || (info.st_mode & 0222) == 0)
        return false;
    if (WriteLogLine(file.fd(), line, info.st_size) && ::fdatasync(file.fd()) == 0)
        return true;
    // A line cut short by a full disk or a failed sync is taken back; the file is as it was.
    while (::ftruncate(file.fd(), info.st_size) != 0 && errno == EINTR) {
    }
    return false;
}

LogFile::WriteFault LogFile::SetWriteFault(WriteFault fault) {
    return std::exchange(LogWriteFault(), std::move(fault));
}
