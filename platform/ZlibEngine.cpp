#include "platform/ZlibEngine.h"

#include "platform/Event.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <vector>
#include <zlib.h>

namespace {

// Large enough that the abort test and the progress report cost nothing, small enough that an
// abort is seen within a few milliseconds.
constexpr qint64 kChunk = 256 * 1024;

// Percent of the work done while it runs; 100 is kept for the end.
int PercentOf(qint64 done, qint64 total) {
    if (total <= 0)
        return 0;
    return static_cast<int>(std::min<qint64>(99, done * 100 / total));
}

// The target of an operation: removed again unless the operation succeeded.
class TargetFile {
public:
    explicit TargetFile(const QString& path) : m_file(path) {}
    ~TargetFile() {
        if (!m_kept) {
            m_file.close();
            m_file.remove();
        }
    }
    TargetFile(const TargetFile&) = delete;
    TargetFile& operator=(const TargetFile&) = delete;

    bool Open() { return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate); }
    bool Write(const unsigned char* data, qint64 size) {
        return size == 0 || m_file.write(reinterpret_cast<const char*>(data), size) == size;
    }
    // Flushes and closes; true when every byte reached the file.
    bool Finish() {
        const bool flushed = m_file.flush();
        m_file.close();
        m_kept = flushed && m_file.error() == QFileDevice::NoError;
        return m_kept;
    }

private:
    QFile m_file;
    bool m_kept = false;
};

} // namespace

bool ZlibEngine::ShouldStop(Event& abortEvent) const {
    return m_abort.load() || abortEvent.IsSet();
}

void ZlibEngine::OnProgress(int) {}

int ZlibEngine::compress(const QString& source, const QString& target, int level, Event& abortEvent) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return SourceError;
    TargetFile out(target);
    if (!out.Open())
        return TargetError;

    z_stream stream{};
    if (deflateInit(&stream, std::clamp(level, 0, 9)) != Z_OK)
        return DataError;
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
        flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(kChunk);
            const int rc = deflate(&stream, flush);
            if (rc == Z_STREAM_ERROR)
                return DataError;
            if (!out.Write(output.data(), kChunk - stream.avail_out))
                return TargetError;
        } while (stream.avail_out == 0);
        if (const int percent = PercentOf(done, total); percent > reported) {
            reported = percent;
            OnProgress(percent);
        }
    } while (flush != Z_FINISH);

    if (!out.Finish())
        return TargetError;
    OnProgress(100);
    return Ok;
}

int ZlibEngine::decompress(const QString& source, const QString& target, Event& abortEvent) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return SourceError;
    TargetFile out(target);
    if (!out.Open())
        return TargetError;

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
        if (got == 0)
            return DataError; // the stream was cut short
        done += got;
        stream.next_in = input.data();
        stream.avail_in = static_cast<uInt>(got);
        do {
            stream.next_out = output.data();
            stream.avail_out = static_cast<uInt>(kChunk);
            const int rc = inflate(&stream, Z_NO_FLUSH);
            if (rc == Z_STREAM_END)
                streamEnded = true;
            else if (rc != Z_OK && rc != Z_BUF_ERROR)
                return DataError;
            if (!out.Write(output.data(), kChunk - stream.avail_out))
                return TargetError;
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
        return TargetError;
    OnProgress(100);
    return Ok;
}
