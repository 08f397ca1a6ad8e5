#pragma once

#include "app/browser/CSelectOldDocumentDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/PickerRowChoice.h"
#include "tests/support/Waiting.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// Chooses the document with the number (its ten digits, as the list shows it) in the document
// browser that opens next, as the operator does: once the list has loaded, the row reached by the
// arrows, Enter. The browser's title strip is checked against `title`. A test failure (and the
// browser left) when the document is not listed within 10 s. `shownRow`, when given, receives the
// chosen row's cells as the list shows them.
inline void ChooseDocumentInBrowser(const QString& title, const QString& number,
                                    QStringList* shownRow = nullptr) {
    WhenDialog<CSelectOldDocumentDlg>([title, number, shownRow](CSelectOldDocumentDlg* browser) {
        EXPECT_EQ(browser->TitleText(), title);
        const auto listedRow = [browser, number] {
            if (!browser->IsIdle())
                return -1;
            for (int row = 0; row < browser->List()->GetItemCount(); ++row)
                if (browser->List()->GetItemText(row, 0) == number)
                    return row;
            return -1;
        };
        if (!WaitUntil([&] { return listedRow() >= 0; })) {
            ADD_FAILURE() << "document " << number.toStdString() << " not listed";
            browser->reject();
            return;
        }
        if (shownRow != nullptr) {
            shownRow->clear();
            for (int column = 0; column < browser->List()->GetColumnCount(); ++column)
                shownRow->append(browser->List()->GetItemText(listedRow(), column));
        }
        ChooseListedRow(browser, browser->List(), listedRow, "document " + number.toStdString());
    });
}
