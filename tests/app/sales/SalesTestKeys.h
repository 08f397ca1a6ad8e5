#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Types the text key by key into the widget, as the operator does (QTest's own typing knows only
// Latin-1).
inline void TypeKeys(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}
