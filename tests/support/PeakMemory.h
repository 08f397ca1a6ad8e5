#pragma once

// The process's peak resident memory, for the checks that a large file costs memory in proportion
// to its size, and the free heap it keeps, for the checks that a large job gives back what it took
// (the tests and the benchmarks share them). Linux only: -1 or false elsewhere.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <malloc.h>

namespace PeakMemory {

// A figure of /proc/self/status in KiB ("VmHWM:", "VmRSS:"); -1 when unknown.
inline qint64 StatusKib(const QByteArray& field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// The peak resident memory in KiB since the last Reset(); -1 when unknown.
inline qint64 Kib() {
    return StatusKib("VmHWM:");
}

// The resident memory in KiB now; -1 when unknown.
inline qint64 ResidentKib() {
    return StatusKib("VmRSS:");
}

// The free heap the process keeps, in KiB: the resident memory that the allocator holds free and
// would give back to the system if asked now (the resident memory before and after asking; the
// asking gives it back). -1 when unknown.
inline qint64 FreeHeapKeptKib() {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own allocator holds the heap: the system allocator has nothing to give back.
    return -1;
#endif
    const qint64 before = ResidentKib();
    malloc_trim(0);
    const qint64 after = ResidentKib();
    return before < 0 || after < 0 ? -1 : before - after;
}

// Starts the peak afresh at the memory in use now; false when it cannot be done here.
inline bool Reset() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace PeakMemory
