#include "platform/PdfFileOutput.h"

#include "platform/DiskSpace.h"
#include "platform/PrintOutput.h"
#include "platform/WholeFile.h"

#include <QFileInfo>

#include <utility>

// The job's bytes go to the program's one writer of whole files; after a failed write the job
// still runs to its end, so that the size of the whole file is known when the operator is told of
// a full disk.
class PdfFileOutput::Writer {
public:
    explicit Writer(const QString& path) : file(path) {}

    WholeFile file;
    bool ended = false;
};

PdfFileOutput::PdfFileOutput(const QString& path) : m_path(path), m_writer(std::make_unique<Writer>(path)) {}

PdfFileOutput::~PdfFileOutput() = default;

bool PdfFileOutput::Open() {
    return m_writer->file.Open();
}

QIODevice& PdfFileOutput::Device() {
    return m_writer->file.Device();
}

bool PdfFileOutput::Commit() {
    m_writer->ended = true;
    return m_writer->file.Commit();
}

void PdfFileOutput::Discard() {
    m_writer->file.Discard();
}

void PdfFileOutput::ReportFailure() const {
    // The whole file's size is known only when the job ran to its end.
    const qint64 needed = m_writer->ended ? m_writer->file.Needed() : 0;
    const qint64 free = DiskSpace::FreeBytes(QFileInfo(m_path).absolutePath());
    if (m_writer->file.FailureKind() == WholeFile::Failure::NoRoom ||
        (needed > 0 && free >= 0 && needed > free)) {
        PrintOutput::ReportFullDisk(m_path, needed);
        return;
    }
    // A name the writer refused is told in its own words; others by where to look.
    switch (m_writer->file.FailureKind()) {
    case WholeFile::Failure::ReadOnlyFile:
    case WholeFile::Failure::NameIsFolder:
    case WholeFile::Failure::NameTooLong:
    case WholeFile::Failure::LinkLoop:
    case WholeFile::Failure::UnreadableFile:
    case WholeFile::Failure::NoJournal:
        PrintOutput::ReportFailure(m_path, m_writer->file.FailureReason());
        return;
    default:
        PrintOutput::ReportFailure(m_path);
    }
}

PdfFileOutput::WriteFault PdfFileOutput::SetWriteFault(WriteFault fault) {
    return WholeFile::SetWriteFault(std::move(fault));
}
