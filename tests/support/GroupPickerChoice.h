#pragma once

#include "app/items/CAddEditGroupDlg.h"
#include "app/items/CGroupSelectDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DialogDriving.h"

#include <QPushButton>
#include <QString>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

// Chooses the item group of that name in the group picker that opens next (a card's F5), as the
// operator does: the group's row and Enter, or, when the firm has no such group yet, the picker's
// new-group button and the name typed into the group dialog. A test failure (and the picker
// cancelled) when the picker is still open afterwards.
inline void ChooseGroupInPicker(const QString& name) {
    WhenDialog<CGroupSelectDlg>([name](CGroupSelectDlg* picker) {
        const QList<QTreeWidgetItem*> found =
            picker->Tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
        if (!found.isEmpty()) {
            picker->Tree()->setCurrentItem(found.first());
            QTest::keyClick(picker->Tree(), Qt::Key_Return);
        } else {
            WhenDialog<CAddEditGroupDlg>([name](CAddEditGroupDlg* edit) {
                Retype(edit->NameEdit(), name);
                QTest::keyClick(edit->NameEdit(), Qt::Key_Return);
            });
            QTest::mouseClick(picker->NewGroupButton(), Qt::LeftButton);
        }
        if (picker->isVisible()) {
            ADD_FAILURE() << "the group picker stayed open choosing " << name.toStdString();
            picker->reject();
        }
    });
}
