#pragma once

#include "platform/PlatformExport.h"

#include <QByteArray>
#include <QString>
#include <functional>

// A file the program adds lines to (the day's error log), written by every copy of the program at
// once: each line goes to the end in one write under the file's lock (flock), so no copy's line is
// lost or torn; a line that did not reach the disk whole is taken back, the file as it was before.
// A line costs the same whatever the file already holds.
class BVPLATFORM_EXPORT LogFile {
public:
    // Adds the bytes at the end of the file the name reaches (made with `newFileMode`, less the
    // umask, when missing); the file keeps its rights and group. False when the line is not there:
    // the file could not be opened or locked, is read-only (no write right for anyone), or the
    // line did not reach the disk (the file is then cut back to its size before the line).
    static bool Append(const QString& path, const QByteArray& line, int newFileMode = 0600);

    // Tests stand in for the disk here: the hook gets where a line starts in the file and its
    // length, and answers 0 to let it through or the error (an errno value) the write meets; the
    // first half of the line then reaches the file, as on a disk that filled up part way. Returns
    // the previous hook.
    using WriteFault = std::function<int(qint64 offset, qint64 length)>;
    static WriteFault SetWriteFault(WriteFault fault);
};
