#pragma once

#include "app/data/OffWindowJob.h"
#include "platform/Event.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QTimer>
#include <atomic>
#include <functional>
#include <memory>

// What the window does while a job runs (OffWindowJob), whatever the machine's speed: the first
// job after `jobsBefore` others is held at its start, and `meanwhile` is asked on the window's
// thread at each turn of its events until it answers true; then the job goes on. A window that did
// not turn to its events while the job runs never asks it (Asked() stays false) and the job goes on
// after the hang guard. `atTheEnd`, when given, is asked on the window's thread once it has seen
// that job's end, before its wait ends: what the operator did in the job's last moment, queued after
// the wait's last look at the queue whatever the machine's speed.
class JobMeanwhile {
public:
    explicit JobMeanwhile(std::function<bool()> meanwhile, int jobsBefore = 0,
                          std::function<void()> atTheEnd = {})
        : m_state(std::make_shared<State>(std::move(meanwhile), jobsBefore)),
          m_hook(OffWindowJob::SetStartHook, [state = m_state] { Hold(state); }),
          m_endHook(OffWindowJob::SetEndHook, [state = m_state, atTheEnd = std::move(atTheEnd)] {
              if (state->endsBefore-- == 0 && atTheEnd)
                  atTheEnd();
          }) {}
    ~JobMeanwhile() { m_state->released.Set(); }
    JobMeanwhile(const JobMeanwhile&) = delete;
    JobMeanwhile& operator=(const JobMeanwhile&) = delete;

    // True once `meanwhile` was asked while the job was held.
    bool Asked() const { return m_state->asked; }
    // True once it answered true.
    bool Done() const { return m_state->answered; }

private:
    // Shared with the job's thread and the posted questions, which may outlive the guard.
    struct State {
        State(std::function<bool()> question, int before)
            : meanwhile(std::move(question)), jobsBefore(before), endsBefore(before) {}
        std::function<bool()> meanwhile;
        std::atomic<int> jobsBefore;
        // Jobs run one after another: the held one is the first to end after `jobsBefore` others.
        // Only on the window's thread.
        int endsBefore;
        Event released{true};
        std::atomic<bool> held{false};
        bool asked = false;
        bool answered = false;
    };

    // On the job's thread.
    static void Hold(const std::shared_ptr<State>& state) {
        if (state->jobsBefore.fetch_sub(1) > 0 || state->held.exchange(true))
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [state] { Ask(state); }, Qt::QueuedConnection);
        state->released.Wait(Waiting::HangGuardMs);
    }
    // On the window's thread, again at the next turn until answered or released.
    static void Ask(const std::shared_ptr<State>& state) {
        if (state->released.IsSet())
            return;
        state->asked = true;
        if (state->meanwhile()) {
            state->answered = true;
            state->released.Set();
            return;
        }
        QTimer::singleShot(0, QCoreApplication::instance(), [state] { Ask(state); });
    }

    std::shared_ptr<State> m_state;
    ScopedHook m_hook;
    ScopedHook m_endHook;
};
