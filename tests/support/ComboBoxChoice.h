#pragma once

#include <QComboBox>
#include <QString>
#include <QTest>

// Chooses the entry of a drop-down list by the arrows, as the operator does: Home, then Down until
// the entry shows the text. False when the list is missing or has no such entry.
inline bool ChooseByArrows(QComboBox* list, const QString& text) {
    if (list == nullptr)
        return false;
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < list->count() && list->currentText() != text; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    return list->currentText() == text;
}
