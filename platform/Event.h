#pragma once

#include "platform/PlatformExport.h"

#include <condition_variable>
#include <mutex>

// A signalled/non-signalled flag that threads wait on. An auto-reset event lets exactly one
// waiter through per Set() and clears itself; a manual-reset event stays set until Reset().
class BVPLATFORM_EXPORT Event {
public:
    explicit Event(bool manualReset, bool initiallySet = false);
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    void Set();
    void Reset();
    // Waits until the event is set or the timeout (milliseconds, negative = forever) runs out.
    // True when the event was set.
    bool Wait(int timeoutMs = -1);
    // True when set, without waiting (an auto-reset event is consumed by a true answer).
    bool IsSet();

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    const bool m_manualReset;
    bool m_set;
};
