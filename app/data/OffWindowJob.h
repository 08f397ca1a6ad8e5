#pragma once

#include <functional>

// Work that would hold the window's thread too long, such as an export's making and writing of a
// whole file, run on a worker thread of its own (a BackgroundWorker, so a large job and a counted
// thread) while the window's thread waits for it with the windows painting, their timers running
// and the operator's input dropped (UiWait): the window answers meanwhile. The work touches no
// widget and shows no message; it answers, and the caller tells the operator. Whatever the work
// reads must be its own or stay unchanged until it ends (a copy of a view's rows, not the rows).
namespace OffWindowJob {

// Runs the work as above and answers what it answered; off the window's thread the work simply
// runs there.
bool Run(const std::function<bool()>& work);

} // namespace OffWindowJob
