#pragma once

// Waiting on the user-interface thread without freezing it: while the program waits (a busy
// database, a long statement, a worker's end) the windows keep painting and timers keep running,
// but the operator's keys, clicks and context menus are dropped, so nothing new starts meanwhile.
// A message box or other modal dialog that opens during the wait (a job's end telling its result)
// takes its keys and clicks. Off the user-interface thread these simply sleep. The handler that
// waits is still running: a close of a window asked meanwhile from outside the program (its close
// box, the window manager's Alt+F4) is held and done after it, as a view switch is (AfterWait), so
// that the window stays until its job has ended. A wait ends with one last turn that drops what
// the operator typed or clicked in its last moment: nothing he did during a wait acts after it.
#include <functional>

class QObject;
class QWidget;

namespace UiWait {

// Waits the milliseconds.
void Pause(int milliseconds);
// Dispatches the events that are waiting now, operator input dropped; returns at once.
void PumpWaitingEvents();
// True on the thread that runs the windows.
bool OnUiThread();
// How many key presses, mouse presses and window closes the waits have dropped or held since the
// program started: a wait that tells the operator why his input went compares it before and after.
int DroppedInputCount();
// True while a close of the window asked during a wait is held, to be done once the handler that
// waited has returned: a handler that goes on after a wait asks nothing more of the operator in a
// window he has closed.
bool CloseHeld(const QWidget* window);

// True while the window's thread waits (the events it turns to meanwhile arrive inside a wait).
bool IsWaiting();
// Runs the action now when no wait runs; otherwise once the outermost running wait has ended and the
// handler that waited has returned to the event loop (the rule by which Qt deletes an object asked
// to go), while `context` still exists. So a window closed or a view replaced during a wait goes
// only when nothing that waited still works in it.
void AfterWait(QObject* context, std::function<void()> action);

// While it lives the window's thread is waiting (IsWaiting), and every turn of its events drops the
// operator's input: for a wait made of several turns with work between them (a worker's end), held
// from before the work starts until after it has ended. The outermost one ends with a last turn,
// the input still dropped, for what was queued meanwhile. Pause and PumpWaitingEvents hold one each.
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
