#include "app/data/UiWait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QThread>
#include <chrono>
#include <thread>

namespace {

// The objects whose input passes (UiWait::InputPassage), newest last.
QList<QObject*>& PassingTargets() {
    static QList<QObject*> targets;
    return targets;
}

bool InputPasses(const QObject* watched) {
    for (const QObject* object = watched; object != nullptr; object = object->parent()) {
        if (PassingTargets().contains(object))
            return true;
    }
    return false;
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
        if (s_depth++ == 0) {
            s_dropper = new InputDropper;
            QCoreApplication::instance()->installEventFilter(s_dropper);
        }
    }
    ~DroppingInput() {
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
