#pragma once

// Driving the CSV import dialog as the operator does: list entries clicked, buttons pressed, a
// drop-down list's entry chosen by keys, and a file column associated with a field.
#include "app/settings/CCsvImportDlg.h"
#include "tests/support/ModalDriver.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace CsvDialogDriving {

using namespace Qt::StringLiterals;
using Dlg = CCsvImportDlg;

template <typename Widget> inline Widget* Control(QWidget* dialog, int id) {
    auto* widget = dialog->findChild<Widget*>(QString::number(id));
    EXPECT_NE(widget, nullptr) << id;
    return widget;
}

inline QStringList Entries(QWidget* dialog, int id) {
    QStringList texts;
    auto* list = Control<QListWidget>(dialog, id);
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// Clicks an entry of a list box as the operator does.
inline void ClickEntry(QWidget* dialog, int id, const QString& text) {
    auto* list = Control<QListWidget>(dialog, id);
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << text.toStdString();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
}

inline void Click(QWidget* dialog, int id) {
    auto* button = dialog->findChild<QAbstractButton*>(QString::number(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses an entry of a drop-down list by keys, from the top.
inline void ChooseByKeys(QComboBox* list, const QString& text) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    if (list->currentIndex() < 0)
        QTest::keyClick(list, Qt::Key_Down);
    for (int step = 0; step < list->count() && list->currentText() != text; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    ASSERT_EQ(list->currentText(), text);
}

// Associates the file column's entry with the field: ">>", the field chosen in the small dialog,
// its OK.
inline void Associate(QWidget* dialog, int column, const QString& caption) {
    ClickEntry(dialog, Dlg::IdcFreeColumns, u" колона #%1"_s.arg(column));
    bool chosen = false;
    OnNextModal([&chosen, caption](QWidget* association) {
        EXPECT_EQ(association->windowTitle(), u"асоцииране на колона"_s);
        ChooseByKeys(Control<QComboBox>(association, 1468), caption);
        Click(association, 1);
        chosen = true;
    });
    Click(dialog, Dlg::IdAssociate);
    EXPECT_TRUE(chosen);
}

} // namespace CsvDialogDriving
