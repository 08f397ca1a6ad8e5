/*
 * One hook is shared process-wide and guarded by a mutex. Reach copies the hook under the lock and
 * calls the copy after the lock is released, so a hook that calls SetHook does not block on the
 * same mutex.
 */
#include "app/data/FaultPoints.h"

#include <mutex>

namespace {

std::mutex g_faultHookMutex;
FaultPoints::Hook g_faultHook;

} // namespace

namespace FaultPoints {

void SetHook(Hook hook) {
    std::lock_guard lock(g_faultHookMutex);
    g_faultHook = std::move(hook);
}

void Reach(const char* point) {
    Hook hook;
    {
        std::lock_guard lock(g_faultHookMutex);
        hook = g_faultHook;
    }
    if (hook)
        hook(point);
}

} // namespace FaultPoints
