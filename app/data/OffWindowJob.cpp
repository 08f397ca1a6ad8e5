#include "app/data/OffWindowJob.h"

#include "app/data/BackgroundWorker.h"
#include "app/data/IWaitIndicator.h"
#include "app/data/UiWait.h"
#include "platform/WaitCursor.h"

#include <QElapsedTimer>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The longest the window's thread waits for the worker between two turns of its events.
constexpr int TurnMs = 5;

struct Settings {
    OffWindowJob::WaitBoxFactory waitBox;
    // Long enough that a job of a moment only shows the cursor, short enough that the operator is
    // told before he wonders.
    int waitBoxDelayMs = 400;
    std::function<void()> startHook;
    std::function<void()> endHook;
    int running = 0;
};

Settings& Current() {
    static Settings settings;
    return settings;
}

// The job's signs for the operator while the window's thread waits for it.
class JobSigns {
public:
    JobSigns() : m_droppedAtStart(UiWait::DroppedInputCount()) { m_clock.start(); }
    JobSigns(const JobSigns&) = delete;
    JobSigns& operator=(const JobSigns&) = delete;

    // At each turn: the box comes once the job lasts or the operator's input was dropped, then
    // follows the progress.
    void Turn(const OffWindowJob::Progress& progress) {
        if (!m_box && !m_boxAsked &&
            (m_clock.elapsed() >= Current().waitBoxDelayMs ||
             UiWait::DroppedInputCount() != m_droppedAtStart)) {
            m_boxAsked = true;
            if (Current().waitBox)
                m_box = Current().waitBox();
            if (m_box)
                m_box->Show(OffWindowJob::WaitText());
        }
        if (m_box)
            m_box->SetProgress(progress.Done(), progress.Total());
    }

private:
    const WaitCursor m_cursor;
    QElapsedTimer m_clock;
    const int m_droppedAtStart;
    bool m_boxAsked = false;
    std::unique_ptr<IWaitIndicator> m_box;
};

// Counts the running jobs on every path.
class RunningJob {
public:
    RunningJob() { ++Current().running; }
    ~RunningJob() { --Current().running; }
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;
};

} // namespace

namespace OffWindowJob {

bool Run(const std::function<bool(Progress&)>& work) {
    Progress progress;
    if (!UiWait::OnUiThread())
        return work(progress);
    const RunningJob running;
    bool answer = false;
    // The wait holds from the worker's start to its end: a close asked meanwhile waits for the
    // handler that runs the job, whatever the turns between.
    const UiWait::WaitScope waiting;
    JobSigns signs;
    BackgroundWorker<char> worker({});
    // The worker is waited for below whatever happens, so the work and its answer outlive it.
    worker.Start([&work, &answer, &progress, hook = Current().startHook](BackgroundWorker<char>::Job&) {
        if (hook)
            hook();
        answer = work(progress);
        return int(BackgroundWorkerCore::Done);
    });
    while (!worker.WaitForEnd(TurnMs)) {
        UiWait::PumpWaitingEvents();
        signs.Turn(progress);
    }
    if (Current().endHook)
        Current().endHook();
    return answer;
}

bool Run(const std::function<bool()>& work) {
    return Run([&work](Progress&) { return work(); });
}

WaitBoxFactory SetWaitBoxFactory(WaitBoxFactory factory) {
    return std::exchange(Current().waitBox, std::move(factory));
}

QString WaitText() {
    return u"Програмата изпълнява задачата. Моля, почакайте..."_s;
}

int SetWaitBoxDelayMs(int milliseconds) {
    return std::exchange(Current().waitBoxDelayMs, milliseconds);
}

std::function<void()> SetStartHook(std::function<void()> hook) {
    return std::exchange(Current().startHook, std::move(hook));
}

std::function<void()> SetEndHook(std::function<void()> hook) {
    return std::exchange(Current().endHook, std::move(hook));
}

bool IsRunning() {
    return Current().running > 0;
}

} // namespace OffWindowJob
