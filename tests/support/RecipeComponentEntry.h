#pragma once

#include "app/items/CNewRecipe.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/Waiting.h"

#include <QString>
#include <QTest>
#include <gtest/gtest.h>

// Answers the recipe's component dialog that opens next with the quantity and overage, by Enter.
inline void EnterComponent(const QString& quantity, const QString& overage) {
    WhenDialog<CRecipeEditComponentDlg>([quantity, overage](CRecipeEditComponentDlg* dialog) {
        Retype(dialog->QuantityBox(), quantity);
        Retype(dialog->ValueBox(), overage);
        QTest::keyClick(dialog->ValueBox(), Qt::Key_Return);
    });
}

// Adds a component to the open recipe card through F2, the item picker (all kinds' tab) and the
// component dialog.
inline void AddComponent(CNewRecipe& card, const QString& code, const QString& quantity,
                         const QString& overage) {
    ChooseItemInPicker(code, 0);
    EnterComponent(quantity, overage);
    // The offscreen platform does not give the activation back to the card when a dialog closes;
    // F2 needs it, as it needs an operator's click on the window.
    card.activateWindow();
    EXPECT_TRUE(WaitForActive(&card));
    QTest::keyClick(&card, Qt::Key_F2);
}
