#include "app/data/UiWait.h"

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <thread>
#include <utility>

namespace {

// The objects whose input passes (UiWait::InputPassage), newest last.
QList<QObject*>& PassingTargets() {
    static QList<QObject*> targets;
    return targets;
}

// The modal windows open when each running wait began, innermost wait last.
using ModalWindows = QList<QPointer<QObject>>;
QList<ModalWindows>& ModalWindowsAtWaitStart() {
    static QList<ModalWindows> windows;
    return windows;
}

ModalWindows OpenModalWindows() {
    ModalWindows windows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && widget->isModal()) {
            windows.append(widget);
            if (widget->windowHandle() != nullptr)
                windows.append(widget->windowHandle());
        }
    }
    return windows;
}

// The modal window the object belongs to (the object itself for a window); null when none.
const QObject* ModalWindowOf(const QObject* watched) {
    if (const auto* window = qobject_cast<const QWindow*>(watched))
        return window->isVisible() && window->modality() != Qt::NonModal ? window : nullptr;
    if (const auto* widget = qobject_cast<const QWidget*>(watched)) {
        const QWidget* top = widget->window();
        return top->isVisible() && top->isModal() ? top : nullptr;
    }
    return nullptr;
}

// A message box or dialog that opened while the innermost wait runs asks the operator something now:
// its keys and clicks are its own, or the question could never be answered.
bool OpenedDuringTheWait(const QObject* watched) {
    const QObject* modal = ModalWindowOf(watched);
    if (modal == nullptr || ModalWindowsAtWaitStart().isEmpty())
        return false;
    for (const QPointer<QObject>& before : ModalWindowsAtWaitStart().constLast()) {
        if (before == modal)
            return false;
    }
    return true;
}

bool InputPasses(const QObject* watched) {
    for (const QObject* object = watched; object != nullptr; object = object->parent()) {
        if (PassingTargets().contains(object))
            return true;
    }
    return OpenedDuringTheWait(watched);
}

int& DroppedPresses() {
    static int presses = 0;
    return presses;
}

// The windows whose close from outside was asked during the running waits, until it is done.
QList<QPointer<QWidget>>& HeldCloses() {
    static QList<QPointer<QWidget>> windows;
    return windows;
}

bool IsHeld(const QWidget* window) {
    for (const QPointer<QWidget>& held : HeldCloses()) {
        if (held == window)
            return true;
    }
    return false;
}

// Does a close held during a wait, as the window system asked it: to the window, which closes its
// widget as from outside (the frame's close box in a module view leads home). A window gone from
// the screen meanwhile, or under a modal window now, has nothing to close.
void DoHeldClose(QWidget* window) {
    HeldCloses().removeAll(window);
    HeldCloses().removeAll(nullptr);
    const QWidget* modal = QApplication::activeModalWidget();
    if (!window->isVisible() || (modal != nullptr && modal != window))
        return;
    if (QWindow* handle = window->windowHandle()) {
        QCloseEvent close;
        QCoreApplication::sendEvent(handle, &close);
    } else {
        window->close();
    }
}

// Holds a window's close from outside (its close box, Alt+F4 through the window manager) until
// the handler that waits has returned: the window stays until its job has ended. One is enough.
void HoldClose(QWidget* window) {
    if (IsHeld(window))
        return;
    HeldCloses().append(window);
    UiWait::AfterWait(window, [window] { DoHeldClose(window); });
}

// Swallows the operator's input while installed on the application.
class InputDropper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (InputPasses(watched))
                return false;
            // Dropped where it is first seen (its window, or the widget a test sends it to): once.
            ++DroppedPresses();
            return true;
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
            return !InputPasses(watched);
        case QEvent::Close:
            // Only the close the operator asked from outside (the program's own closes go on), and
            // once, where the window's widget is told of it.
            if (!event->spontaneous() || !watched->isWidgetType() ||
                !static_cast<QWidget*>(watched)->isWindow() || InputPasses(watched))
                return false;
            HoldClose(static_cast<QWidget*>(watched));
            ++DroppedPresses();
            event->ignore();
            return true;
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

// The actions asked during the running waits (AfterWait), with the objects they belong to.
struct AfterWaitAction {
    QPointer<QObject> context;
    std::function<void()> action;
};
QList<AfterWaitAction>& PendingActions() {
    static QList<AfterWaitAction> actions;
    return actions;
}

// Carries the actions of an ended wait until Qt deletes it: Qt deletes an object asked to go only
// once the event loop it was asked from has got back control, that is after the handler that
// waited has returned; nested event loops (a message box it opens afterwards) do not.
class AfterWaitRunner : public QObject {
public:
    explicit AfterWaitRunner(QList<AfterWaitAction> actions) : m_actions(std::move(actions)) {}

protected:
    bool event(QEvent* event) override {
        if (event->type() != QEvent::DeferredDelete)
            return QObject::event(event);
        const QList<AfterWaitAction> actions = std::move(m_actions);
        // The runner goes first: an action may wait or open windows of its own.
        const bool handled = QObject::event(event);
        for (const AfterWaitAction& action : actions) {
            if (action.context)
                action.action();
        }
        return handled;
    }

private:
    QList<AfterWaitAction> m_actions;
};

int s_waitDepth = 0;
InputDropper* s_dropper = nullptr;

} // namespace

namespace UiWait {

WaitScope::WaitScope() {
    ModalWindowsAtWaitStart().append(OpenModalWindows());
    // Nested waits share one installation.
    if (s_waitDepth++ == 0) {
        s_dropper = new InputDropper;
        QCoreApplication::instance()->installEventFilter(s_dropper);
    }
}

WaitScope::~WaitScope() {
    // The last turn, the input still dropped: what the operator typed, clicked or closed while the
    // wait's last work ran (a worker ending between two turns) is queued still, and would act on
    // whatever window comes next, unseen.
    if (s_waitDepth == 1 && OnUiThread()) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    ModalWindowsAtWaitStart().removeLast();
    if (--s_waitDepth != 0)
        return;
    delete s_dropper;
    s_dropper = nullptr;
    // Asked from here, the handler that waited is the one Qt waits for.
    if (!PendingActions().isEmpty())
        (new AfterWaitRunner(std::exchange(PendingActions(), {})))->deleteLater();
}

bool IsWaiting() {
    return s_waitDepth > 0;
}

void AfterWait(QObject* context, std::function<void()> action) {
    if (!IsWaiting()) {
        action();
        return;
    }
    PendingActions().append({context, std::move(action)});
}

int DroppedInputCount() {
    return DroppedPresses();
}

bool CloseHeld(const QWidget* window) {
    return window != nullptr && IsHeld(window);
}

InputPassage::InputPassage(QObject* target) : m_target(target) {
    PassingTargets().append(target);
}

InputPassage::~InputPassage() {
    PassingTargets().removeOne(m_target);
}

bool OnUiThread() {
    const QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

void PumpWaitingEvents() {
    if (!OnUiThread())
        return;
    const WaitScope waiting;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Pause(int milliseconds) {
    if (!OnUiThread()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    const WaitScope waiting;
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min<qint64>(left, 10)));
    }
}

} // namespace UiWait
