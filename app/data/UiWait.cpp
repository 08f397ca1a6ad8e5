#include "app/data/UiWait.h"

#include <QApplication>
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

// Swallows the operator's input while installed on the application.
class InputDropper : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::ContextMenu:
            return !InputPasses(watched);
        default:
            return QObject::eventFilter(watched, event);
        }
    }
};

// Installs the dropper for the life of the object; nested waits share one installation.
class DroppingInput {
public:
    DroppingInput() {
        ModalWindowsAtWaitStart().append(OpenModalWindows());
        if (s_depth++ == 0) {
            s_dropper = new InputDropper;
            QCoreApplication::instance()->installEventFilter(s_dropper);
        }
    }
    ~DroppingInput() {
        ModalWindowsAtWaitStart().removeLast();
        if (--s_depth == 0) {
            delete s_dropper;
            s_dropper = nullptr;
        }
    }
    DroppingInput(const DroppingInput&) = delete;
    DroppingInput& operator=(const DroppingInput&) = delete;

private:
    static inline InputDropper* s_dropper = nullptr;
    static inline int s_depth = 0;
};

} // namespace

namespace UiWait {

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
    DroppingInput dropping;
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void Pause(int milliseconds) {
    if (!OnUiThread()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        return;
    }
    DroppingInput dropping;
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
