/*
 * Sends both ways of ending the program to the hook when one is set, and the caller then returns.
 * Otherwise a quit is queued onto the application's event loop, or exit() runs when no application
 * exists. An immediate end flushes every stdio stream and then calls _Exit, which skips atexit
 * handlers.
 */
#include "platform/ProgramExit.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

std::mutex g_hookMutex;
ProgramExitHook g_hook;

bool DeliverToHook(ProgramExitKind kind, int exitCode) {
    ProgramExitHook hook;
    {
        std::lock_guard lock(g_hookMutex);
        // Copied under the lock and called outside it, so a hook may call SetProgramExitHook
        // without deadlocking.
        hook = g_hook;
    }
    if (!hook)
        return false;
    hook(kind, exitCode);
    return true;
}

} // namespace

void RequestQuit(int exitCode) {
    if (DeliverToHook(ProgramExitKind::QuitRequest, exitCode))
        return;
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(
            app, [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
    else
        std::exit(exitCode);
}

void EndProgramNow(int exitCode) {
    if (DeliverToHook(ProgramExitKind::EndNow, exitCode))
        return;
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

ProgramExitHook SetProgramExitHook(ProgramExitHook hook) {
    std::lock_guard lock(g_hookMutex);
    ProgramExitHook previous = std::move(g_hook);
    g_hook = std::move(hook);
    return previous;
}
