#include "app/data/Bz2Codec.h"

#include "platform/Event.h"

#include <QFile>
#include <bzlib.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace Bz2Codec {

namespace {

// Block size 9 (900 kB), as "bzip2 -9"; the default work factor.
constexpr int kLevel = 9;
// The cancel event is tested this often while compressing: 2 MB of data, well under a second.
constexpr qint64 kCancelTestBlocks = 500;
constexpr size_t kStdioBuffer = size_t{1024} * 1024;

// An open stdio file that is closed when it goes; the target one is removed unless kept.
class StdioFile {
public:
    StdioFile(const QString& path, const char* mode) : m_path(path) {
        m_file = std::fopen(QFile::encodeName(path).constData(), mode);
        Note(m_file != nullptr);
        if (m_file != nullptr)
            std::setvbuf(m_file, nullptr, _IOFBF, kStdioBuffer);
    }
    ~StdioFile() {
        if (m_file != nullptr)
            std::fclose(m_file);
        if (m_removeUnlessKept && !m_kept)
            QFile::remove(m_path);
    }
    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;

    FILE* get() const { return m_file; }
    // Marks the file as a target: removed at the end unless Close() succeeded.
    void RemoveUnlessKept() { m_removeUnlessKept = true; }
    // Flushes and closes; true when every byte reached the file, which is then kept.
    bool Close() {
        const bool written = Note(std::fflush(m_file) == 0 && std::ferror(m_file) == 0);
        const bool closed = Note(std::fclose(m_file) == 0);
        m_file = nullptr;
        m_kept = written && closed;
        return m_kept;
    }
    // Writes the bytes; false (the reason noted) when not all of them went.
    bool Write(const char* data, size_t size) {
        return Note(size == 0 || std::fwrite(data, 1, size, m_file) == size);
    }
    // The errno value of the first failure, 0 while none.
    int Error() const { return m_error; }

private:
    bool Note(bool ok) {
        if (!ok && m_error == 0)
            m_error = errno != 0 ? errno : EIO;
        return ok;
    }

    QString m_path;
    FILE* m_file = nullptr;
    int m_error = 0;
    bool m_removeUnlessKept = false;
    bool m_kept = false;
};

bool CancelRequested(Event* cancel) {
    return cancel != nullptr && cancel->IsSet();
}

} // namespace

Result Compress(const QString& source, const QString& target, Event* cancel, const BlockSink& onBlock) {
    StdioFile in(source, "rb");
    if (in.get() == nullptr)
        return SourceError;
    StdioFile out(target, "wb");
    out.RemoveUnlessKept();
    if (out.get() == nullptr)
        return TargetError;

    int error = BZ_OK;
    BZFILE* stream = BZ2_bzWriteOpen(&error, out.get(), kLevel, 0, 0);
    if (error != BZ_OK)
        return DataError;
    // Ends the stream without finishing it (abandon) when the work stops early.
    const auto abandon = [&stream](Result result) {
        int ignored = BZ_OK;
        BZ2_bzWriteClose64(&ignored, stream, 1, nullptr, nullptr, nullptr, nullptr);
        return result;
    };

    std::vector<char> block(kBlockSize);
    for (qint64 index = 0;; ++index) {
        if (index % kCancelTestBlocks == 0 && CancelRequested(cancel))
            return abandon(Cancelled);
        const size_t got = std::fread(block.data(), 1, kBlockSize, in.get());
        if (got == 0) {
            if (std::ferror(in.get()) != 0)
                return abandon(SourceError);
            break;
        }
        BZ2_bzWrite(&error, stream, block.data(), static_cast<int>(got));
        if (error != BZ_OK)
            return abandon(error == BZ_IO_ERROR ? TargetError : DataError);
        if (onBlock)
            onBlock();
    }
    BZ2_bzWriteClose64(&error, stream, 0, nullptr, nullptr, nullptr, nullptr);
    if (error != BZ_OK)
        return TargetError;
    return out.Close() ? Ok : TargetError;
}

Result Decompress(const QString& source, const QString& target, Event* cancel, const BlockSink& onBlock,
                  int* targetError) {
    StdioFile in(source, "rb");
    if (in.get() == nullptr)
        return SourceError;
    StdioFile out(target, "wb");
    out.RemoveUnlessKept();
    const auto targetFailed = [&out, targetError] {
        if (targetError != nullptr)
            *targetError = out.Error();
        return TargetError;
    };
    if (out.get() == nullptr)
        return targetFailed();

    int error = BZ_OK;
    BZFILE* stream = BZ2_bzReadOpen(&error, in.get(), 0, 0, nullptr, 0);
    if (error != BZ_OK)
        return DataError;
    const auto close = [&stream](Result result) {
        int ignored = BZ_OK;
        BZ2_bzReadClose(&ignored, stream);
        return result;
    };

    std::vector<char> block(kBlockSize);
    // The bytes that followed the end of a stream, kept for the next one.
    std::vector<char> unused;
    for (;;) {
        if (CancelRequested(cancel))
            return close(Cancelled);
        const int got = BZ2_bzRead(&error, stream, block.data(), kBlockSize);
        if (error != BZ_OK && error != BZ_STREAM_END)
            return close(error == BZ_IO_ERROR ? SourceError : DataError);
        if (got > 0 && !out.Write(block.data(), static_cast<size_t>(got)))
            return close(targetFailed());
        if (onBlock)
            onBlock();
        if (error == BZ_OK)
            continue;

        // One stream is whole; another may follow it.
        void* rest = nullptr;
        int restSize = 0;
        BZ2_bzReadGetUnused(&error, stream, &rest, &restSize);
        if (error != BZ_OK)
            return close(DataError);
        unused.assign(static_cast<char*>(rest), static_cast<char*>(rest) + restSize);
        BZ2_bzReadClose(&error, stream);
        if (restSize == 0) {
            const int next = std::fgetc(in.get());
            if (next == EOF)
                break;
            std::ungetc(next, in.get());
        }
        stream = BZ2_bzReadOpen(&error, in.get(), 0, 0, unused.data(), restSize);
        if (error != BZ_OK)
            return DataError;
    }
    if (std::ferror(in.get()) != 0)
        return SourceError;
    return out.Close() ? Ok : targetFailed();
}

} // namespace Bz2Codec
