#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <functional>
#include <memory>

class QIODevice;

// The PDF file a print job writes, through the program's one writer of whole files (WholeFile):
// the pages go into a new file beside the chosen one, which takes the chosen name (or is written
// into the file there, which keeps its other names, owners and attributes) only when the whole job
// reached the disk. A job that fails, or a program that is killed half way, leaves the chosen name
// as it was (after the next start): absent, or the file that was there.
class BVPLATFORM_EXPORT PdfFileOutput {
public:
    explicit PdfFileOutput(const QString& path);
    ~PdfFileOutput();
    PdfFileOutput(const PdfFileOutput&) = delete;
    PdfFileOutput& operator=(const PdfFileOutput&) = delete;

    // Starts the new file; false when it cannot be made.
    bool Open();
    // Where the pages are written while the job runs.
    QIODevice& Device();
    // Puts the new file in the chosen place; false when a write failed or it cannot be placed,
    // and the new file is then gone.
    bool Commit();
    // Drops the new file: the job failed.
    void Discard();
    // Tells the operator why the file could not be written: a full disk with the room the file
    // needs where that is known, else the folder's rights.
    void ReportFailure() const;

    // Tests stand in for the file system here (WholeFile::SetWriteFault): the hook gets where a
    // write starts in the file and its length, and answers 0 to let it through or the error (an
    // errno value) the write meets. Returns the previous hook.
    using WriteFault = std::function<int(qint64 offset, qint64 length)>;
    static WriteFault SetWriteFault(WriteFault fault);

private:
    class Writer;

    QString m_path;
    std::unique_ptr<Writer> m_writer;
};
