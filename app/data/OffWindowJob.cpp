#include "app/data/OffWindowJob.h"

#include "app/data/BackgroundWorker.h"
#include "app/data/UiWait.h"

namespace {

// The longest the window's thread waits for the worker between two turns of its events.
constexpr int TurnMs = 5;

} // namespace

namespace OffWindowJob {

bool Run(const std::function<bool()>& work) {
    if (!UiWait::OnUiThread())
        return work();
    bool answer = false;
    BackgroundWorker<char> worker({});
    // The worker is waited for below whatever happens, so the work and its answer outlive it.
    worker.Start([&work, &answer](BackgroundWorker<char>::Job&) {
        answer = work();
        return int(BackgroundWorkerCore::Done);
    });
    while (!worker.WaitForEnd(TurnMs))
        UiWait::PumpWaitingEvents();
    return answer;
}

} // namespace OffWindowJob
