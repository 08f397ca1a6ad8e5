#pragma once

#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class IWaitIndicator;

// Work that would hold the window's thread too long, such as an export's making and writing of a
// whole file, run on a worker thread of its own (a BackgroundWorker, so a large job and a counted
// thread) while the window's thread waits for it with the windows painting, their timers running
// and the operator's input dropped (UiWait): the window answers meanwhile. The work touches no
// widget and shows no message; it answers, and the caller tells the operator. Whatever the work
// reads must be its own or stay unchanged until it ends (a copy of a view's rows, not the rows).
//
// The operator sees that it works: the busy cursor from its start, and the program's wait box with
// the job's progress once it lasts (or at once when he types or clicks meanwhile: his input is
// dropped, and the box tells him why). A close of the window or a view switch asked meanwhile is
// done after the handler that waited has returned (UiWait::AfterWait), so the view the job was
// started from outlives it.
namespace OffWindowJob {

// How far a job has come: written by the job's thread, read by the window's at each turn.
class Progress {
public:
    // Done of total steps; total 0 while the job cannot tell (the bar then only runs).
    void Set(int done, int total) {
        m_total.store(total, std::memory_order_relaxed);
        m_done.store(done, std::memory_order_relaxed);
    }
    int Done() const { return m_done.load(std::memory_order_relaxed); }
    int Total() const { return m_total.load(std::memory_order_relaxed); }

private:
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
};

// Runs the work as above and answers what it answered; off the window's thread the work simply
// runs there.
bool Run(const std::function<bool()>& work);
// The same for work that tells its progress.
bool Run(const std::function<bool(Progress&)>& work);

// The wait box a job shows once it lasts: the shell installs the program's box (a new one for each
// job); without one only the cursor tells. Answers the one it replaces.
using WaitBoxFactory = std::function<std::unique_ptr<IWaitIndicator>()>;
WaitBoxFactory SetWaitBoxFactory(WaitBoxFactory factory);
// The box's text.
QString WaitText();
// How long a job runs before its box is shown (a job that ends sooner only flashes the cursor);
// answers the earlier value. Tests set 0: the box comes at the first turn.
int SetWaitBoxDelayMs(int milliseconds);
// Runs on the job's thread before each job's work: tests hold a job there. Answers the one it
// replaces.
std::function<void()> SetStartHook(std::function<void()> hook);
// Runs on the window's thread once it has seen a job's end, before its wait ends: tests queue there
// what the operator did in the job's last moment, after the wait's last look at the queue. Answers
// the one it replaces.
std::function<void()> SetEndHook(std::function<void()> hook);
// True while a job runs.
bool IsRunning();

} // namespace OffWindowJob
