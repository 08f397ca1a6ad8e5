#pragma once

// Waiting on the user-interface thread without freezing it: while the program waits (a busy
// database, a long statement, a worker's end) the windows keep painting and timers keep running,
// but the operator's keys, clicks and context menus are dropped, so nothing new starts meanwhile.
// A message box or other modal dialog that opens during the wait (a job's end telling its result)
// takes its keys and clicks. Off the user-interface thread these simply sleep. The handler that
// waits is still running: a close of the window or a view switch asked meanwhile (the window
// manager's close box is no input that could be dropped) is done after it (AfterWait).
#include <functional>

class QObject;

namespace UiWait {

// Waits the milliseconds.
void Pause(int milliseconds);
// Dispatches the events that are waiting now, operator input dropped; returns at once.
void PumpWaitingEvents();
// True on the thread that runs the windows.
bool OnUiThread();
// How many key presses and mouse presses the waits have dropped since the program started: a wait
// that tells the operator why his input went compares it before and after.
int DroppedInputCount();

// True while the window's thread waits (the events it turns to meanwhile arrive inside a wait).
bool IsWaiting();
// Runs the action now when no wait runs; otherwise once the outermost running wait has ended and the
// handler that waited has returned to the event loop (the rule by which Qt deletes an object asked
// to go), while `context` still exists. So a window closed or a view replaced during a wait goes
// only when nothing that waited still works in it.
void AfterWait(QObject* context, std::function<void()> action);

// While it lives the window's thread is waiting (IsWaiting), and every turn of its events drops the
// operator's input: for a wait made of several turns with work between them (a worker's end).
// Pause and PumpWaitingEvents hold one each.
class WaitScope {
public:
    WaitScope();
    ~WaitScope();
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;
};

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
