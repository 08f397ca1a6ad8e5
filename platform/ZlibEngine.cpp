/*
 * Streams a source file through zlib's deflate or inflate, one fixed chunk at a time, into a
 * target file written with plain system calls. TargetFile owns the target: it is opened before
 * zlib is set up, and its destructor deletes it on every return that did not pass a successful
 * Finish(), so an abort or failure leaves nothing behind. Each pass checks for a stop first, reads
 * a chunk, and drains zlib until an output buffer comes back not full. It then reports progress
 * only when the percent grows. m_targetError is cleared on entry and set only through the
 * targetFailed lambda, from TargetFile's first recorded errno.
 */
#include "platform/ZlibEngine.h"

#include "platform/Event.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <vector>
#include <zlib.h>

namespace {

// Large enough that the abort test and the progress report cost nothing, small enough that an
// abort is seen within a few milliseconds.
constexpr qint64 kChunk = 256 * 1024;

// Percent of the work done while it runs; 100 is kept for the end.
int PercentOf(qint64 done, qint64 total) {
    // An empty source has a size of 0; it reports 0 here instead of dividing by zero.
    if (total <= 0)
        return 0;
    // Example: 512 KiB done of 1 MiB gives 50. All bytes read gives 99, not 100, because the final
    // flush and the close still lie ahead.
    return static_cast<int>(std::min<qint64>(99, done * 100 / total));
}

// The target of an operation: removed again unless the operation succeeded. Written straight
// through the system's calls, so that the reason of a failed write (a full disk) is known.
class TargetFile {
public:
    explicit TargetFile(const QString& path) : m_path(QFile::encodeName(path)) {}
    ~TargetFile() {
        if (m_fd >= 0)
            ::close(m_fd);
        // The file is removed only if this object created it and Finish() did not confirm it, so a
        // target that failed to open is never deleted.
        if (!m_kept && m_opened)
            ::unlink(m_path.constData());
    }
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    bool Open() {
        // O_TRUNC overwrites an existing target; the mode 0666 is still reduced by the process
        // umask.
        m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        m_opened = m_fd >= 0;
        return Note(m_opened);
    }
    bool Write(const unsigned char* data, qint64 size) {
        while (size > 0) {
            const ssize_t written = ::write(m_fd, data, static_cast<size_t>(size));
            if (written < 0 && errno == EINTR)
                continue;
            // A write of 0 bytes with data left is treated as a failure, so this loop cannot spin
            // forever; Note() substitutes EIO when errno holds nothing.
            if (written <= 0)
                return Note(false);
            data += written;
            size -= written;
        }
        return true;
    }
    // Closes; true when every byte reached the file.
    bool Finish() {
        const int fd = m_fd;
        // The descriptor is cleared before closing, so the destructor never closes it a second
        // time, even when close fails.
        m_fd = -1;
        // close() can report a write error that the kernel deferred, so only its success keeps the
        // file.
        m_kept = Note(::close(fd) == 0);
        return m_kept;
    }
    // The errno value of the first failure, 0 while none.
    int Error() const { return m_error; }

private:
    bool Note(bool ok) {
        // Only the first failure is kept, so a later call cannot hide the original reason.
        if (!ok && m_error == 0)
            m_error = errno != 0 ? errno : EIO;
        return ok;
    }

    QByteArray m_path;
    int m_fd = -1;
    bool m_opened = false;
    bool m_kept = false;
    int m_error = 0;
};

} // namespace

bool ZlibEngine::ShouldStop(Event& abortEvent) const {
    // Checked once per chunk, so an abort takes effect after at most one chunk of work.
    return m_abort.load() || abortEvent.IsSet();
}

// The default ignores progress; a derived class overrides it.
void ZlibEngine::OnProgress(int) {}

int ZlibEngine::compress(const QString& source, const QString& target, int level, Event& abortEvent) {
    m_targetError = 0;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return SourceError;
    TargetFile out(target);
    const auto targetFailed = [this, &out] {
        m_targetError = out.Error();
        return TargetError;
    };
    if (!out.Open())
        return targetFailed();

    z_stream stream{};
    // Out-of-range levels are clamped: 12 becomes 9, and -1 (zlib's default-level value) becomes
    // 0, which stores without compressing.
    if (deflateInit(&stream, std::clamp(level, 0, 9)) != Z_OK)
        return DataError;
    // Frees zlib's state on every return after a successful init.
    const auto end = qScopeGuard([&stream] { deflateEnd(&stream); });

    const qint64 total = in.size();
    qint64 done = 0;
    int reported = 0;
    OnProgress(0);
    std::vector<unsigned char> input(kChunk);
    std::vector<unsigned char> output(kChunk);
    int flush = Z_NO_FLUSH;
    do {
        if (ShouldStop(abortEvent))
            return Aborted;
        const qint64 got = in.read(reinterpret_cast<char*>(input.data()), kChunk);
        if (got < 0)
            return SourceError;
        done += got;
        // A read of 0 bytes marks the end of the source; Z_FINISH then makes deflate emit its
        // pending data and the trailer, and the outer loop ends after that pass.
        flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(kChunk);
            const int rc = deflate(&stream, flush);
            // Z_BUF_ERROR only means no progress was possible, so it is not treated as a failure.
            if (rc == Z_STREAM_ERROR)
                return DataError;
            if (!out.Write(output.data(), kChunk - stream.avail_out))
                return targetFailed();
        } while (stream.avail_out == 0);
        if (const int percent = PercentOf(done, total); percent > reported) {
            reported = percent;
            OnProgress(percent);
        }
    } while (flush != Z_FINISH);

    if (!out.Finish())
        return targetFailed();
    OnProgress(100);
    // 100 is reported only once the target is closed and kept.
    return Ok;
}

int ZlibEngine::decompress(const QString& source, const QString& target, Event& abortEvent) {
    m_targetError = 0;
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return SourceError;
    TargetFile out(target);
    const auto targetFailed = [this, &out] {
        m_targetError = out.Error();
        return TargetError;
    };
    if (!out.Open())
        return targetFailed();

    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return DataError;
    const auto end = qScopeGuard([&stream] { inflateEnd(&stream); });

    const qint64 total = in.size();
    qint64 done = 0;
    int reported = 0;
    OnProgress(0);
    std::vector<unsigned char> input(kChunk);
    std::vector<unsigned char> output(kChunk);
    bool streamEnded = false;
    while (!streamEnded) {
        if (ShouldStop(abortEvent))
            return Aborted;
        const qint64 got = in.read(reinterpret_cast<char*>(input.data()), kChunk);
        if (got < 0)
            return SourceError;
        // The source ran out before zlib saw the stream's end.
        if (got == 0)
            return DataError; // the stream was cut short
        done += got;
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(kChunk);
            const int rc = inflate(&stream, Z_NO_FLUSH);
            // Z_BUF_ERROR means inflate needs more input, which the next read supplies; any other
            // code, such as Z_DATA_ERROR, is fatal.
            if (rc == Z_STREAM_END)
                streamEnded = true;
            else if (rc != Z_OK && rc != Z_BUF_ERROR)
                return DataError;
            // Output is written before the end check, so the stream's last bytes are not lost.
            if (!out.Write(output.data(), kChunk - stream.avail_out))
                return targetFailed();
        } while (stream.avail_out == 0 && !streamEnded);
        if (const int percent = PercentOf(done, total); percent > reported) {
            reported = percent;
            OnProgress(percent);
        }
    }
    // Anything after the stream is not ours: the file is damaged or not one of our archives.
    if (stream.avail_in > 0 || !in.atEnd())
        return DataError;
    if (!out.Finish())
        return targetFailed();
    OnProgress(100);
    return Ok;
}
