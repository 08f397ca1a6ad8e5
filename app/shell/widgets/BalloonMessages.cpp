#include "app/shell/widgets/BalloonMessages.h"

#include "app/shell/widgets/CBalloonMsgWnd.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QThread>
#include <QToolTip>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

QApplication* GuiApplication() {
    return qobject_cast<QApplication*>(QCoreApplication::instance());
}

bool OnGuiThread(const QApplication* app) {
    return QThread::currentThread() == app->thread();
}

// The balloon owns itself and ends itself. GUI thread only.
void ShowNow(const QString& title, const QString& text, std::optional<QPoint> point) {
    auto* balloon = new CBalloonMsgWnd(title, text, point);
    balloon->Create();
}

} // namespace

void ShowBalloon(const QString& title, const QString& text, std::optional<QPoint> point) {
    // A balloon has no icon and asks nothing; the hook's answer is not needed.
    if (DeliverToUserMessageHook(UserMessage{UserMessage::Kind::Balloon, title, text, mb::Ok}, nullptr))
        return;
    QApplication* app = GuiApplication();
    if (!app) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return;
    }
    if (OnGuiThread(app))
        ShowNow(title, text, point);
    else
        // Widgets live on the GUI thread; the asking thread does not wait for it.
        QMetaObject::invokeMethod(
            app, [title, text, point] { ShowNow(title, text, point); }, Qt::QueuedConnection);
}

void ShowBalloonAtWindow(const QString& title, const QString& text, const QPointer<QWidget>& window) {
    QApplication* app = GuiApplication();
    if (app && !OnGuiThread(app)) {
        // A window's place can be read on the GUI thread only.
        QMetaObject::invokeMethod(
            app, [title, text, window] { ShowBalloonAtWindow(title, text, window); }, Qt::QueuedConnection);
        return;
    }
    std::optional<QPoint> point;
    if (const QWidget* target = window.data()) {
        // The centre of the window's screen rectangle, right and bottom edges exclusive.
        const QPoint topLeft = target->mapToGlobal(QPoint(0, 0));
        point = QPoint((2 * topLeft.x() + target->width()) / 2, (2 * topLeft.y() + target->height()) / 2);
    }
    ShowBalloon(title, text, point);
}

void ShowEditBalloonTip(QLineEdit* edit, const QString& title, const QString& text) {
    const UserMessage message{UserMessage::Kind::Balloon, title, text, mb::IconError};
    if (DeliverToUserMessageHook(message, nullptr))
        return;
    const QString tip = text.isEmpty()
                            ? u"<b>%1</b>"_s.arg(title.toHtmlEscaped())
                            : u"<b>%1</b><br>%2"_s.arg(title.toHtmlEscaped(), text.toHtmlEscaped());
    QToolTip::showText(edit->mapToGlobal(QPoint(edit->width() / 4, edit->height())), tip, edit);
}
