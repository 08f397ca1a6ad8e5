#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QIODevice;

// The one way the program writes a file for the operator (exports, printouts, the profile, logs):
// the bytes go into a new file beside the chosen name, every write checked, the rest flushed and
// checked, then synced to the disk; only then does the new file take the name. A failure anywhere
// drops the new file and leaves the name as it was (absent, or the earlier file byte for byte), and
// the failure says why in the operator's words.
//
// The file replaced is the one the name reaches as the kernel resolves it (ReachedFile); links stay
// links. A file that a write into it would refuse (made read-only, another's without the right to
// write) is refused, and so is a name that is a folder's. The file written keeps all it had but
// its content: every other (hard) name, its owner, group and rights, its extended attributes and
// access entries. Where the new file can be given all of that (the user's own file of one name),
// it takes the file's place; where it cannot (a file of several names, a colleague's file, an
// attribute the user may not give), the new content, whole and synced, is written into the file
// itself: its earlier content is kept beside it first, whole and synced, with a record, room for
// the new content is taken, and a write that fails puts the earlier content back.
//
// The new file has no name while it is written where the file system allows (O_TMPFILE), else a
// hidden one beside the chosen name. Before a file of the writer's gets a name, the name is
// recorded in the program's data folder, and so, synced, is a file being written in place with its
// kept earlier content. The next start acts on what a killed writer left (RemoveLeftovers): it
// removes the new files and puts the earlier content back into a file not written whole, while
// that file is as the writer left it (else the file keeps what it holds, its earlier content is
// kept and the operator told where). One writer at a time writes into a file (an flock).
class BVPLATFORM_EXPORT WholeFile {
public:
    enum class Failure {
        None,
        NoRoom,         // the disk, or the user's quota on it, is full
        NoRights,       // the user may not write in the folder or over the file
        ReadOnlyDisk,   // the disk takes no writes at all
        NoFolder,       // the folder is not there
        ReadOnlyFile,   // the file to replace is read-only for the user
        NameIsFolder,   // the name is a folder's
        NameTooLong,    // the name is longer than the file system takes
        LinkLoop,       // the name's links lead round in a circle
        UnreadableFile, // a file to write in place that the user may not read (no copy can be kept)
        NoJournal,      // the program's data folder takes no record of a file written in place
        Changed,        // the name reached another file (a link, a pipe, a file put in its place) while
                        // the file was written
        Busy,           // another writer (another copy of the program) is writing into the file
        Other,
    };

    // `newFileMode`: the rights a file gets where none of that name was there (less the umask); a
    // replaced file keeps its own, and its owners.
    explicit WholeFile(const QString& path, int newFileMode = 0666);
    // Drops a new file that was not put in place.
    ~WholeFile();
    WholeFile(const WholeFile&) = delete;
    WholeFile& operator=(const WholeFile&) = delete;

    // Starts the new file; false when it cannot be made.
    bool Open();
    // Appends the bytes; false once any write failed (the bytes are still counted, so that the
    // size of the whole file is known when a full disk is told).
    bool Write(const char* data, qint64 length);
    bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
    // A device that passes every byte to Write (for writers that take a device, such as a PDF
    // writer). It never refuses a write, so that the writer runs to its end.
    QIODevice& Device();
    // Puts the new file in place when every byte reached the disk; false otherwise, and the new file
    // is then gone.
    bool Commit();
    // Drops the new file.
    void Discard();

    // Opens, writes the whole content and puts it in place: Open, Write and Commit.
    bool WriteWhole(const QByteArray& content);

    QString Path() const { return m_path; }
    Failure FailureKind() const;
    // The bytes offered so far: the whole file's size after the writer ended.
    qint64 Size() const;
    // The room on the disk the whole write takes: the new file's size; for a file written in
    // place, also its earlier content kept beside it and what the file grows by.
    qint64 Needed() const;
    // Why the file could not be written, in the operator's words (the folder is named): a full
    // disk with the room the whole file needs and the room free, no rights as no rights.
    QString FailureReason() const;
    // "Файлът „<path>“ не може да бъде записан." (or `lead`), an empty line and the reason.
    QString FailureMessage(const QString& lead = {}) const;
    // The same message from a path and a reason kept after the writer is gone.
    static QString MessageFor(const QString& path, const QString& reason, const QString& lead = {});
    // Shows FailureMessage in an error box.
    void ReportFailure(const QString& lead = {}) const;

    // Acts on what writers killed before they finished left behind (each held by no running
    // writer), with their records: removes the new files, and puts back the earlier content of a
    // file that was being written in place. Answers the paths removed.
    static QStringList RemoveLeftovers();

    // Tests stand in for the file system here. The write fault gets where a write starts in the
    // file and its length, and answers 0 to let it through or the error (an errno value) the write
    // meets. The open fault gets the flags of each open of a new file and answers 0 or the error
    // the open meets (a file system without unnamed files refuses O_TMPFILE). The step hook is
    // called when the new file was written whole and synced, when it got its own name, just
    // before it takes the chosen one, and, for a file written in place, when its earlier content
    // is kept with its record (the file untouched), when the first part of the new content is in
    // the file and when the whole new content is in it (its copy and record not yet gone); at a
    // start (RemoveLeftovers), when the first part of a file's earlier content is back in it. Each
    // returns the previous one.
    using WriteFault = std::function<int(qint64 offset, qint64 length)>;
    static WriteFault SetWriteFault(WriteFault fault);
    using OpenFault = std::function<int(int flags)>;
    static OpenFault SetOpenFault(OpenFault fault);
    enum class Step { Synced, Named, Kept, IntoFile, Whole, PutBack };
    using StepHook = std::function<void(Step)>;
    static StepHook SetStepHook(StepHook hook);

private:
    class Output;

    QString m_path;
    std::unique_ptr<Output> m_output;
};
