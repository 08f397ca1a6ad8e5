#pragma once

// The process's peak resident memory, for the checks that a large file costs memory in proportion
// to its size (the tests and the benchmarks share it). Linux only: -1 or false elsewhere.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace PeakMemory {

// The peak resident memory in KiB since the last Reset(); -1 when unknown.
inline qint64 Kib() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

// Starts the peak afresh at the memory in use now; false when it cannot be done here.
inline bool Reset() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace PeakMemory
