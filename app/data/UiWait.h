#pragma once

// Waiting on the user-interface thread without freezing it: while the program waits (a busy
// database, a long statement, a worker's end) the windows keep painting and timers keep running,
// but the operator's keys, clicks and context menus are dropped, so nothing new starts meanwhile.
// Off the user-interface thread these simply sleep.
namespace UiWait {

// Waits the milliseconds.
void Pause(int milliseconds);
// Dispatches the events that are waiting now, operator input dropped; returns at once.
void PumpWaitingEvents();
// True on the thread that runs the windows.
bool OnUiThread();

} // namespace UiWait
