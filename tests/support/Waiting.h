#pragma once

#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <utility>

// Every wait of the tests: it ends on what it waits for, however slow the machine. Its one limit
// only guards against a hang, so that a test that would wait for ever fails instead; no wait has
// a limit of its own.
namespace Waiting {

// Long enough for the slowest machine (sanitizers, every core busy), short of the test timeout.
constexpr int HangGuardMs = 120000;

} // namespace Waiting

// Runs the event loop until `condition` holds; false only when it still does not after the hang
// guard.
template <typename Condition> [[nodiscard]] bool WaitUntil(Condition condition) {
    return QTest::qWaitFor(std::move(condition), Waiting::HangGuardMs);
}

// True when no shown window has the keyboard: the offscreen platform activates a window when it
// is shown, but gives the activation back to no one when a window shown over it (a report's wait
// box, a filter panel, a dialog) goes again.
inline bool NoWindowHasTheKeyboard() {
    const QWindow* focus = QGuiApplication::focusWindow();
    return focus == nullptr || !focus->isVisible();
}

// Runs the event loop until the window is the active one (keys reach it). A window that another
// took the activation from (one that came and went meanwhile, on a slow machine before this
// window's own activation was seen) is activated again as the operator's click would, whenever
// no shown window has the keyboard.
[[nodiscard]] inline bool WaitForActive(QWidget* widget) {
    return WaitUntil([widget] {
        const QWindow* window = widget->window()->windowHandle();
        if (window != nullptr && window->isActive())
            return true;
        if (widget->isVisible() && NoWindowHasTheKeyboard())
            widget->activateWindow();
        return false;
    });
}
[[nodiscard]] inline bool WaitForActive(QWindow* window) {
    return WaitUntil([window] {
        if (window->isActive())
            return true;
        if (window->isVisible() && NoWindowHasTheKeyboard())
            window->requestActivate();
        return false;
    });
}

// Runs the event loop until the window is shown on the screen (painted, sized).
[[nodiscard]] inline bool WaitForExposed(QWidget* widget) {
    return QTest::qWaitForWindowExposed(widget, Waiting::HangGuardMs);
}
[[nodiscard]] inline bool WaitForExposed(QWindow* window) {
    return QTest::qWaitForWindowExposed(window, Waiting::HangGuardMs);
}

// Checks that something does NOT happen within a moment: runs the event loop for `ms` and answers
// true when `happened` stayed false all along (it answers false at once when it happens). Only
// for such checks: a wait for something that must happen is WaitUntil.
template <typename Happened> [[nodiscard]] bool NothingHappensWithin(int ms, Happened happened) {
    return !QTest::qWaitFor(std::move(happened), ms);
}

// Runs the event loop for `ms`, waiting for nothing: a pause that is the point of the test (time
// passing, or the queue given a turn before a check that nothing happened). Never a wait for
// something to have happened: that is WaitUntil.
inline void PauseFor(int ms) {
    QTest::qWait(ms);
}
