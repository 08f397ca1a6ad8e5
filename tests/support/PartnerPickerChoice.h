#pragma once

#include "app/partners/CContragentSelectionDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/PickerRowChoice.h"

#include <QString>
#include <QTest>
#include <gtest/gtest.h>

// Chooses the partner of that name in the partner picker that opens next, as the operator does:
// the row reached by the arrows once the list has loaded, Enter. A test failure (and the picker
// cancelled) when the partner is not listed within the hang guard.
inline void ChoosePartnerInPicker(const QString& name) {
    WhenDialog<CContragentSelectionDlg>([name](CContragentSelectionDlg* picker) {
        const auto listedRow = [picker, name] {
            if (picker->IsLoading())
                return -1;
            CSortedListCtrl* list = picker->List();
            for (int row = 0; row < list->GetItemCount(); ++row)
                for (int column = 0; column < list->GetColumnCount(); ++column)
                    if (list->GetItemText(row, column) == name)
                        return row;
            return -1;
        };
        ChooseListedRow(picker, picker->List(), listedRow, "partner " + name.toStdString());
    });
}
