#pragma once

#include <QLineEdit>
#include <QString>
#include <QTest>

// Replaces a box's text key by key, as the operator types it (QTest's own typing knows only
// Latin-1).
inline void TypeInto(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
