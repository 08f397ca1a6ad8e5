#pragma once

#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// Acts once on the first modal dialog of the type that becomes active (other modal dialogs, such
// as the window that opens it, are passed over); a test failure only when none appears within the
// hang guard of every wait (Waiting.h).
template <typename Dialog> void WhenDialog(std::function<void(Dialog*)> action) {
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, action] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            // Keys go to the active window: the dialog is activated as the operator's click would,
            // and the activation waited for. The actions reach the dialog's boxes through the
            // widgets they name.
            if (!dialog->isActiveWindow()) {
                dialog->activateWindow();
                (void)WaitForActive(dialog);
            }
            action(dialog);
            return;
        }
        if (clock->elapsed() > Waiting::HangGuardMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "the dialog did not appear";
        }
    });
    timer->start();
}

// What the watch of RunWatchingModals does with a popup menu: closes one the press dropped, or
// leaves the menus alone when the press itself walks a menu by keys.
enum class WatchedPopups { Close, Leave };

// Runs `press` as the operator's key or click; every modal window that opens meanwhile (not one
// that was open before) goes to `onModal`, and is then closed when `onModal` left it open; a popup
// menu the press dropped is closed (unless `popups` leaves them). A turn of the queue follows, with
// the watch still on, for what the press queued (a dialog it opens after returning).
inline void RunWatchingModals(const std::function<void()>& press,
                              const std::function<void(QWidget*)>& onModal,
                              WatchedPopups popups = WatchedPopups::Close) {
    QWidget* before = QApplication::activeModalWidget();
    QTimer watch;
    watch.setInterval(10);
    const auto look = [&] {
        if (QWidget* popup = QApplication::activePopupWidget();
            popup != nullptr && popups == WatchedPopups::Close)
            popup->close();
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr || modal == before || !modal->isVisible())
            return;
        watch.stop();
        const QPointer<QWidget> open = modal;
        onModal(modal);
        if (auto* dialog = qobject_cast<QDialog*>(open.data()); dialog != nullptr && dialog->isVisible())
            dialog->reject();
        else if (open != nullptr && open->isVisible())
            open->close();
        watch.start();
    };
    QObject::connect(&watch, &QTimer::timeout, look);
    watch.start();
    press();
    PauseFor(20);
    // On a busy machine that turn may end before the watch's timer comes round: a menu the press
    // dropped (one that pops up without a loop of its own) is closed here all the same, or it
    // keeps the keyboard from every window after it.
    look();
}

// Types the text into the widget key by key, each key carrying its character as the event's text,
// Cyrillic included (QTest::keyClicks takes ASCII only).
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar ch : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

// Replaces a box's text by typing, as an operator does after selecting it.
inline void Retype(QWidget* box, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(box);
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    TypeText(edit, text);
}
