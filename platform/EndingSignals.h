#pragma once

#include "platform/PlatformExport.h"

// The signals that ask the program to end (SIGTERM: a logout, a shutdown; SIGHUP: a closed
// terminal; SIGINT: Ctrl+C in the terminal it was started from) end it as they would without a
// handler, at once, except while a file is being written into itself (or its earlier content put
// back at a start): that write finishes (or puts the earlier content back) first, and the program
// ends right after it. A signal the program was started with ignored ("nohup", a background job)
// stays ignored. Answered in the handler by two atomic values only (async-signal-safe).
namespace EndingSignals {

// Installs the handler of the three signals; the program's start calls it once.
BVPLATFORM_EXPORT void Install();

// While one lives, an ending signal waits; the last one to go ends the program when one came.
class BVPLATFORM_EXPORT Deferred {
public:
    Deferred();
    ~Deferred();
    Deferred(const Deferred&) = delete;
    Deferred& operator=(const Deferred&) = delete;
};

} // namespace EndingSignals
