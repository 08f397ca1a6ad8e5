#pragma once

#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/support/Waiting.h"

#include <QDialog>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// Chooses a row of a picker's list as the operator does, once `listedRow` names it (-1 while it is
// not listed, e.g. during a load): the row reached by the arrows from the top, Enter. A test
// failure naming `what` (and the picker cancelled) when it is not listed within the hang guard.
inline void ChooseListedRow(QDialog* picker, CSortedListCtrl* list, const std::function<int()>& listedRow,
                            const std::string& what) {
    if (!WaitUntil([&] { return listedRow() >= 0; })) {
        ADD_FAILURE() << what << " not listed";
        picker->reject();
        return;
    }
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < listedRow(); ++step)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
}
