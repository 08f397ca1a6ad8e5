#pragma once

#include "tests/support/ModalDriver.h"

#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// The operator's search in a report's list: F3, the text typed over what the prompt's box shows,
// Enter.
inline void SearchReportList(QWidget* list, const QString& text) {
    OnNextModal([text](QWidget* prompt) {
        QLineEdit* box = prompt->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr);
        box->selectAll();
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::keyClick(box, Qt::Key_Return);
    });
    QTest::keyClick(list, Qt::Key_F3);
}
