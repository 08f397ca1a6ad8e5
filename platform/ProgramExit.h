#pragma once

#include "platform/PlatformExport.h"

#include <functional>

// The two ways the program ends itself: a quit request that the event loop honours when it next
// runs (the windows close normally), and an immediate end for states it cannot go on from.
// Tests install a hook that records the request instead; the caller then simply returns.
enum class ProgramExitKind { QuitRequest, EndNow };

// Asks the event loop to end with the exit code as soon as it runs; returns at once.
BVPLATFORM_EXPORT void RequestQuit(int exitCode);
// Ends the process at once with the exit code. Returns only when a test hook took the request.
BVPLATFORM_EXPORT void EndProgramNow(int exitCode);

using ProgramExitHook = std::function<void(ProgramExitKind kind, int exitCode)>;
// Tests route both requests to the hook; returns the previous one. An empty hook restores the
// real behaviour.
BVPLATFORM_EXPORT ProgramExitHook SetProgramExitHook(ProgramExitHook hook);
