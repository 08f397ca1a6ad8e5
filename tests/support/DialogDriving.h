#pragma once

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Acts once on the first modal dialog of the type that becomes active (other modal dialogs, such
// as the window that opens it, are passed over); a test failure when none appears within 5 s.
template <typename Dialog> void WhenDialog(std::function<void(Dialog*)> action) {
    auto* timer = new QTimer(qApp);
    auto* waited = new int(0);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, waited, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete waited;
            // Keys go to the active window: the dialog is activated as the operator's click would,
            // and given a moment. Under load the offscreen platform may still leave the main window
            // active; the actions then reach the dialog's boxes through the widgets they name.
            if (!dialog->isActiveWindow()) {
                dialog->activateWindow();
                (void)QTest::qWaitForWindowActive(dialog, 1000);
            }
            action(dialog);
            return;
        }
        if (++*waited > 500) {
            timer->stop();
            timer->deleteLater();
            delete waited;
            ADD_FAILURE() << "the dialog did not appear";
        }
    });
    timer->start();
}

// Replaces a box's text by typing, as an operator does after selecting it.
inline void Retype(QWidget* box, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    // Key by key with the character as the event's text, Cyrillic included.
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}
