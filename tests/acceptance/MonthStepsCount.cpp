// The month's stock count: a broken glass found at the count of the main store.
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/shell/CommandIds.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/stockops/CRevisionDlg.h"
#include "app/stockops/NewRevisionDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/MessageBox.h"
#include "tests/acceptance/MonthFixture.h"
#include "tests/support/Waiting.h"

#include <QPushButton>

using namespace Qt::StringLiterals;

// Drives a whole stock count by keys: a new count is created, F7 loads it, the glass line is
// recounted as 39 and F9 saves it, then the count and the main store's quantities are checked.
void MonthFixture::CountStock() {
    frame().OnCommand(cmd::StockCounts); // the menu's "Ревизии"
    auto* view = activeView<CRevisionDlg>();
    ASSERT_NE(view, nullptr);
    drive<NewRevisionDlg>([](NewRevisionDlg* dialog) {
        auto* create = qobject_cast<QPushButton*>(dialog->Control(NewRevisionDlg::IdcCreate));
        create->setFocus();
        QTest::keyClick(create, Qt::Key_Space);
    });
    // Before any edit, each counted quantity equals the projected one, so the three rows show
    // matching numbers.
    press(Qt::Key_F7);
    ASSERT_TRUE(WaitUntil([view] { return view->IsStored(); })) << messages();
    EXPECT_EQ(table("SELECT item_code, projected_quantity, actual_quantity FROM revisions_cmp ORDER BY "
                    "item_code;"),
              "101|40|40\n"
              "102|18|18\n"
              "201|100|100");

    // The glass row reached by the arrows, its counted quantity typed after Enter.
    CSortedListCtrl* list = view->List();
    int row = 0;
    // Code 101 is looked up in column 0 so the arrows land on its row whatever the order; with
    // rows 101, 102, 201 it is row 0 and no Down key is pressed.
    while (row < list->GetItemCount() && list->GetItemText(row, 0) != u"101"_s)
        ++row;
    ASSERT_LT(row, list->GetItemCount());
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int step = 0; step < row; ++step)
        QTest::keyClick(list, Qt::Key_Down);
    // The administrator sees costs: the prompt asks for the quantity and the unit cost.
    drive<CRecipeEditComponentDlg>([](CRecipeEditComponentDlg* prompt) {
        EXPECT_EQ(prompt->ValueBox()->text(), u"2"_s);
        type(prompt->QuantityBox(), u"39"_s);
        QTest::keyClick(prompt->QuantityBox(), Qt::Key_Return);
    });
    QTest::keyClick(list, Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([view] { return view->IsModified(); })) << messages();
    // The Yes answer is queued before F9 so the save's confirmation is answered, and the last
    // recorded message is then the success notice.
    recorder().pushAnswer(mb::IdYes);
    press(Qt::Key_F9);
    ASSERT_TRUE(WaitUntil([view] { return !view->IsModified(); })) << messages();
    EXPECT_EQ(recorder().last().text, u"Документът беше съхранен успешно."_s);
    // Only the actual quantity changes (40 to 39), and store 0 follows it, while 102 and 201 keep
    // their quantities.
    EXPECT_EQ(
        table("SELECT item_code, projected_quantity, actual_quantity FROM revisions_cmp WHERE item_code = "
              "'101';"),
        "101|40|39");
    EXPECT_EQ(table("SELECT code, quantity FROM stores_qtty WHERE store_id = 0 ORDER BY code;"), "101|39\n"
                                                                                                 "102|18\n"
                                                                                                 "201|100");
    CheckInvariants("stock count");
}
