#pragma once

#include "platform/PlatformExport.h"

#include <QString>
#include <atomic>

class Event;

// File-to-file zlib compression: a ".Z" archive is one zlib stream (RFC 1950: header, deflate data,
// Adler-32 check) of the whole source file, so any zlib reader unpacks it. Both directions report
// their progress in percent through OnProgress() and stop soon after the abort event is set (or
// Abort() is called), leaving no target file behind.
class BVPLATFORM_EXPORT ZlibEngine {
public:
    // The answers of compress() and decompress(); 0 is success.
    enum Result : int {
        Ok = 0,
        SourceError = 1, // the source cannot be opened or read
        TargetError = 2, // the target cannot be created or written
        DataError = 3,   // the source is not a whole, sound zlib stream (or zlib itself failed)
        Aborted = 4,     // the abort event was set or Abort() called
    };

    ZlibEngine() = default;
    virtual ~ZlibEngine() = default;
    ZlibEngine(const ZlibEngine&) = delete;
    ZlibEngine& operator=(const ZlibEngine&) = delete;

    // Compresses the source file into the target file (created or truncated) at the level (0 to 9).
    int compress(const QString& source, const QString& target, int level, Event& abortEvent);
    // Unpacks the zlib stream of the source file into the target file (created or truncated).
    int decompress(const QString& source, const QString& target, Event& abortEvent);
    // Makes the running (or the next) operation stop as if the abort event were set.
    void Abort() { m_abort = true; }
    // Why the last operation answered TargetError: the errno value of the failed call (ENOSPC for a
    // full disk), 0 after any other answer.
    int TargetErrno() const { return m_targetError; }

protected:
    // Called with 0 when the work starts, then whenever the percent done grows, and with 100 at
    // the end of a successful run; on the working thread.
    virtual void OnProgress(int percent);

private:
    // True when the work has to stop.
    bool ShouldStop(Event& abortEvent) const;

    std::atomic<bool> m_abort{false};
    int m_targetError = 0;
};
