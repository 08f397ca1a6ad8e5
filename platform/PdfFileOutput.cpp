#include "platform/PdfFileOutput.h"

#include "platform/DiskSpace.h"

#include "platform/PrintOutput.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <utility>

namespace {

PdfFileOutput::WriteFault& FaultHook() {
    static PdfFileOutput::WriteFault hook;
    return hook;
}

} // namespace

// Passes the job's bytes on to the new file (QSaveFile: unnamed until it is put in place, where
// the file system allows) and counts them. After a failed write the job still runs to its end,
// so that the size of the whole file is known when the operator is told of a full disk.
class PdfFileOutput::Writer : public QIODevice {
public:
    explicit Writer(const QString& path) : m_file(path) {}

    bool Start() {
        if (!m_file.open(QIODevice::WriteOnly)) {
            m_fullDisk = m_file.error() == QFileDevice::ResourceError;
            return false;
        }
        return open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool Commit() {
        close();
        if (m_failed)
            m_file.cancelWriting();
        if (m_file.commit())
            return true;
        m_failed = true;
        m_fullDisk = m_fullDisk || m_file.error() == QFileDevice::ResourceError;
        return false;
    }

    void Discard() {
        close();
        m_failed = true;
        m_file.cancelWriting();
        m_file.commit();
    }

    // The whole file's size; 0 when the job did not run to its end.
    qint64 Size() const { return m_ended ? m_offered : 0; }
    bool FullDisk() const { return m_fullDisk; }
    void Ended() { m_ended = true; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 length) override {
        const qint64 offset = std::exchange(m_offered, m_offered + length);
        if (m_failed)
            return length;
        if (FaultHook()) {
            if (const int error = FaultHook()(offset, length); error != 0) {
                m_failed = true;
                m_fullDisk = error == ENOSPC || error == EDQUOT;
                return length;
            }
        }
        if (m_file.write(data, length) != length) {
            m_failed = true;
            m_fullDisk = m_file.error() == QFileDevice::ResourceError;
        }
        return length;
    }

private:
    QSaveFile m_file;
    qint64 m_offered = 0;
    bool m_failed = false;
    bool m_fullDisk = false;
    bool m_ended = false;
};

PdfFileOutput::PdfFileOutput(const QString& path) : m_path(path), m_writer(std::make_unique<Writer>(path)) {}

PdfFileOutput::~PdfFileOutput() = default;

bool PdfFileOutput::Open() {
    return m_writer->Start();
}

QIODevice& PdfFileOutput::Device() {
    return *m_writer;
}

bool PdfFileOutput::Commit() {
    m_writer->Ended();
    return m_writer->Commit();
}

void PdfFileOutput::Discard() {
    m_writer->Discard();
}

void PdfFileOutput::ReportFailure() const {
    const qint64 needed = m_writer->Size();
    const qint64 free = DiskSpace::FreeBytes(QFileInfo(m_path).absolutePath());
    if (m_writer->FullDisk() || (needed > 0 && free >= 0 && needed > free)) {
        PrintOutput::ReportFullDisk(m_path, needed);
        return;
    }
    PrintOutput::ReportFailure(m_path);
}

PdfFileOutput::WriteFault PdfFileOutput::SetWriteFault(WriteFault fault) {
    return std::exchange(FaultHook(), std::move(fault));
}
