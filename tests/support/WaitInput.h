#pragma once

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

// What the operator does to a window while it waits on a job, as the window system brings it to the
// program.
namespace WaitInput {

enum class Act { CloseBox, AltF4, Escape, KeyQueuedAtTheEnd };

inline const char* Name(Act act) {
    switch (act) {
    case Act::CloseBox:
        return "its close box";
    case Act::AltF4:
        return "Alt+F4";
    case Act::Escape:
        return "Esc";
    case Act::KeyQueuedAtTheEnd:
        return "a key queued in the job's last moment";
    }
    return "";
}

// True for the acts that ask the window to close from outside the program.
inline bool AsksClose(Act act) {
    return act == Act::CloseBox || act == Act::AltF4;
}

// True for the act done once the window's thread has seen the job's end, before its wait ends
// (OffWindowJob's end hook, JobMeanwhile's `atTheEnd`); the others are done while the job runs.
inline bool AtTheEnd(Act act) {
    return act == Act::KeyQueuedAtTheEnd;
}

// The window's close box: the window system asks the window to close.
inline void PressCloseBox(QWidget* window) {
    QCloseEvent close;
    QCoreApplication::sendEvent(window->window()->windowHandle(), &close);
}

// A key the window system has queued and not yet delivered.
inline void QueueKey(QWidget* target, Qt::Key key, const QString& text = {}) {
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, text));
    QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, text));
}

// Does the act on the window now. A queued key is `queued` sent to `target` (the window when null);
// the key reaches the program (where no window manager takes it) and the window manager asks the
// window to close.
inline void Do(Act act, QWidget* window, QWidget* target = nullptr, Qt::Key queued = Qt::Key_Escape,
               const QString& text = {}) {
    switch (act) {
    case Act::CloseBox:
        PressCloseBox(window);
        break;
    case Act::AltF4:
        QTest::keyClick(window, Qt::Key_F4, Qt::AltModifier);
        PressCloseBox(window);
        break;
    case Act::Escape:
        QTest::keyClick(target != nullptr ? target : window, Qt::Key_Escape);
        break;
    case Act::KeyQueuedAtTheEnd:
        QueueKey(target != nullptr ? target : window, queued, text);
        break;
    }
}

// Gives the queue a turn: what is still queued acts now.
inline void DeliverQueued() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace WaitInput
