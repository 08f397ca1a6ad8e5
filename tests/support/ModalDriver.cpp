/*
 * Polls every 10 ms from the event loop for a visible modal widget other than the one active at
 * call time, then hands it to the action once; past the hang guard it records a failure instead.
 * The timer is parented to qApp and deleted later from its own slot.
 */
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

void OnNextModal(std::function<void(QWidget* dialog)> action) {
    // Remembered so a modal dialog already open is not taken for the new one.
    QPointer<QWidget> before = QApplication::activeModalWidget();
    auto* timer = new QTimer(qApp);
    auto* clock = new QElapsedTimer;
    clock->start();
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, before, action = std::move(action)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != before && modal->isVisible()) {
            // Stopped before the action runs, so a dialog the action leaves open is not found
            // again on the next tick.
            timer->stop();
            timer->deleteLater();
            delete clock;
            action(modal);
            return;
        }
        if (clock->elapsed() > Waiting::HangGuardMs) {
            timer->stop();
            timer->deleteLater();
            delete clock;
            ADD_FAILURE() << "no modal dialog appeared";
        }
    });
    timer->start();
}
