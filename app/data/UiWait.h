#pragma once

// Waiting on the user-interface thread without freezing it: while the program waits (a busy
// database, a long statement, a worker's end) the windows keep painting and timers keep running,
// but the operator's keys, clicks and context menus are dropped, so nothing new starts meanwhile.
// A message box or other modal dialog that opens during the wait (a job's end telling its result)
// takes its keys and clicks. Off the user-interface thread these simply sleep.
class QObject;

namespace UiWait {

// Waits the milliseconds.
void Pause(int milliseconds);
// Dispatches the events that are waiting now, operator input dropped; returns at once.
void PumpWaitingEvents();
// True on the thread that runs the windows.
bool OnUiThread();

// While it lives, the operator's input to the object and its children passes the waits (the
// Cancel button of a wait box); everything else stays dropped.
class InputPassage {
public:
    explicit InputPassage(QObject* target);
    ~InputPassage();
    InputPassage(const InputPassage&) = delete;
    InputPassage& operator=(const InputPassage&) = delete;

private:
    QObject* m_target;
};

} // namespace UiWait
