#pragma once

#include <QString>
#include <functional>

class Event;

// ".BZ2" archives: one bzip2 stream of the whole file, made with libbz2 at block size 9 (the
// level of "bzip2 -9"), read back block by block. The file is worked in blocks of 4096 bytes, the
// unit the progress bar counts.
namespace Bz2Codec {

constexpr int kBlockSize = 4096;

enum Result : int {
    Ok = 0,
    SourceError = 1, // the source cannot be opened or read
    TargetError = 2, // the target cannot be created or written
    DataError = 3,   // the source is not a whole, sound bzip2 stream (or libbz2 itself failed)
    Cancelled = 4,
};

// Called after each block of 4096 bytes read from the source.
using BlockSink = std::function<void()>;

// Compresses the source file into the target file (created or truncated). The cancel event (may be
// null) is tested before block 0 and every 500th block. A result other than Ok leaves no target.
Result Compress(const QString& source, const QString& target, Event* cancel, const BlockSink& onBlock);
// Unpacks the source archive into the target file (created or truncated); a file of several
// streams one after another (as parallel compressors write) is unpacked whole. The cancel event is
// tested before every block. A result other than Ok leaves no target. On TargetError *targetError
// (may be null) gets the errno value of the failed call (ENOSPC for a full disk).
Result Decompress(const QString& source, const QString& target, Event* cancel, const BlockSink& onBlock,
                  int* targetError = nullptr);

} // namespace Bz2Codec
