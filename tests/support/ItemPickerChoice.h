#pragma once

#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/PickerRowChoice.h"

#include <QString>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

// In the open item picker, once its list holds the item with the code and the search typed has run
// (the rows of an earlier search do not count): the row reached by the arrows, Enter. A test failure (and the
// picker cancelled) when the item is not listed within the hang guard.
inline void ChooseListedItem(CNomenclatureSelectionDlg* picker, const QString& code) {
    const auto listedRow = [picker, code] {
        if (picker->IsLoading() || picker->IsSearchPending())
            return -1;
        for (int row = 0; row < picker->List()->GetItemCount(); ++row)
            if (picker->List()->GetItemText(row, 0) == code)
                return row;
        return -1;
    };
    ChooseListedRow(picker, picker->List(), listedRow, "item " + code.toStdString());
}

// Chooses the item with the code in the item picker that opens next, as the operator does: the
// picker's tab `tab` clicked when it is given (the picker opens on the tab its caller chose), the
// code typed into the search (key by key, Cyrillic included), then ChooseListedItem.
inline void ChooseItemInPicker(const QString& code, int tab = -1) {
    WhenDialog<CNomenclatureSelectionDlg>([code, tab](CNomenclatureSelectionDlg* picker) {
        if (tab >= 0 && tab != picker->Tabs()->currentIndex())
            QTest::mouseClick(picker->Tabs(), Qt::LeftButton, {}, picker->Tabs()->tabRect(tab).center());
        Retype(picker->SearchBox(), code);
        ChooseListedItem(picker, code);
    });
}
