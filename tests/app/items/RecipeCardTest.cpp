// The recipe card and the component dialog driven as an operator drives them.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/RecipeComponentEntry.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Chooses the item with the code in the picker: all kinds' tab, search by code, Enter on its row.
void PickItem(const QString& code) {
    // The picker is modal, so it is driven in a callback that runs once it shows. PickItem must
    // therefore be called before the key or click that opens the picker, as CycleIsRefused does
    // before pressing F2.
    WhenDialog<CNomenclatureSelectionDlg>([code](CNomenclatureSelectionDlg* picker) {
        // The tab is set before typing, so the search runs in that tab's list whatever tab the
        // picker opened on.
        picker->Tabs()->setCurrentIndex(0);
        QTest::keyClicks(picker->SearchBox(), code);
        // Answers the row whose first column equals the code exactly. It answers -1 while the list
        // is still loading or holds no such row, so a half-filled list is never taken as final.
        const auto listed = [picker, code] {
            if (picker->IsLoading())
                return -1;
            for (int row = 0; row < picker->List()->GetItemCount(); ++row) {
                if (picker->List()->GetItemText(row, 0) == code)
                    return row;
            }
            return -1;
        };
        // On a timeout the failure is recorded and the picker is rejected. Its DoModal then
        // returns and the card's actions go on instead of waiting in the picker.
        if (!WaitUntil([&] { return listed() >= 0; })) {
            ADD_FAILURE() << "item not listed";
            picker->reject();
            return;
        }
        // Focus goes to the list before the row is selected, so the Return that follows reaches
        // the list and chooses that row. listed() is asked again rather than kept, so the list is
        // read as it stands now.
        picker->List()->setFocus();
        picker->List()->SelectItem(listed());
        QTest::keyClick(picker->List(), Qt::Key_Return);
    });
}

// The tests reach db(), doc(), recorder() and the query helpers rows, value and intValue through
// this fixture.
class RecipeCardTest : public DatabaseFixture {
protected:
    // An item of group 1 with its name, units and cost.
    static TestItem item(const QString& code, const QString& name, const QString& units, double cost) {
        // Every item made here is in group 1 with the given cost price. Callers chain flags such
        // as Material(), Dirty() and Quantity() before Insert.
        return TestItem(code).Name(name).Group(1).Units(units).CostPrice(cost);
    }
    // Opens the card and runs the operator's actions on it; answers DoModal's result.
    int RunCard(CNewRecipe& card, std::function<void(CNewRecipe&)> actions) {
        // The callback is registered before DoModal because DoModal blocks until the card closes.
        // It runs inside the card's modal loop, waits until the card is shown and active, and runs
        // the actions. If they left the card open it rejects it, so DoModal always returns.
        OnNextModal([&card, actions](QWidget*) {
            EXPECT_TRUE(WaitForExposed(&card));
            EXPECT_TRUE(WaitForActive(&card)); // shortcuts reach only the active window
            actions(card);
            if (card.isVisible())
                card.reject();
        });
        // The answer is mb::IdOk when the actions saved the card with OK. A card left open and
        // rejected by the callback gives another answer.
        return card.DoModal();
    }
    // The control must be a QLabel or a QLineEdit: a label answers its text, and anything else is
    // cast to a line edit.
    QString text(CNewRecipe& card, int id) {
        if (auto* label = qobject_cast<QLabel*>(card.Control(id)))
            return label->text();
        return qobject_cast<QLineEdit*>(card.Control(id))->text();
    }
    // Rows of stocks, stocks_cmp and stores_qtty in a fixed order. Two dumps compare equal only if
    // none of the three tables was written in between.
    QStringList dump() {
        return rows("SELECT * FROM stocks ORDER BY code;") +
               rows("SELECT * FROM stocks_cmp ORDER BY owner_code, code;") +
               rows("SELECT * FROM stores_qtty ORDER BY code;");
    }
};

// Each case types a quantity and a value into a fresh dialog and presses Enter in the value box. A
// refused quantity keeps the dialog open and shows exactly one balloon.
TEST_F(RecipeCardTest, ComponentDialogChecksTheQuantityOfOverageMode) {
    struct Case {
        int mode;
        const char16_t* quantity;
        const char16_t* value;
        bool accepted;
        double expectedQuantity;
        double expectedValue;
    };
    // In mode 0 a zero or empty quantity is refused, while mode 1 takes a zero quantity. Digits
    // beyond the boxes' decimals are dropped, not rounded: 1.1234567 becomes 1.12345 and 2.345
    // becomes 2.34. An empty value reads as 0.
    const Case cases[] = {
        {0, u"0", u"5", false, 0, 0},
        {0, u"", u"5", false, 0, 0},
        {0, u"0.00001", u"", true, 0.00001, 0},
        {0, u"1.1234567", u"2.345", true, 1.12345, 2.34}, // the boxes cut the decimals
        {0, u"-3", u"1", true, 3, 1},                     // no minus sign gets in
        {1, u"0", u"12.3456", true, 0, 12.3456},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the message count checked below belongs to this case alone.
        recorder().clear();
        CRecipeEditComponentDlg dialog(u"x"_s, c.mode, 1.0, 0.0);
        bool stayedOpen = false;
        OnNextModal([&](QWidget*) {
            Retype(dialog.QuantityBox(), QString::fromUtf16(c.quantity));
            Retype(dialog.ValueBox(), QString::fromUtf16(c.value));
            QTest::keyClick(dialog.ValueBox(), Qt::Key_Return);
            // Read inside the callback, before the reject, because after DoModal returns the
            // dialog is closed in every case.
            stayedOpen = dialog.isVisible();
            if (stayedOpen)
                dialog.reject();
        });
        const int answer = dialog.DoModal();
        // The typed quantity labels each failure, so the failing case can be told apart.
        const QString label = QString::fromUtf16(c.quantity);
        EXPECT_EQ(dialog.windowTitle(), u"количество"_s);
        EXPECT_EQ(answer == mb::IdOk, c.accepted) << label.toStdString();
        EXPECT_EQ(stayedOpen, !c.accepted) << label.toStdString();
        if (c.accepted) {
            EXPECT_DOUBLE_EQ(dialog.GetQuantity(), c.expectedQuantity) << label.toStdString();
            EXPECT_DOUBLE_EQ(dialog.GetValue(), c.expectedValue) << label.toStdString();
            EXPECT_EQ(recorder().count(), 0);
        } else {
            // ASSERT ends the test at a wrong count, before last() would be read from an empty or
            // wrong list.
            ASSERT_EQ(recorder().count(), 1);
            EXPECT_EQ(recorder().last().kind, UserMessage::Kind::Balloon);
            EXPECT_EQ(recorder().last().caption, u"Въведете количество"_s);
            EXPECT_EQ(recorder().last().text, u"Количеството трябва да бъде стойност, различна от 0."_s);
        }
    }
}

TEST_F(RecipeCardTest, NewProductWithTwoComponentsByKeys) {
    item(u"M1"_s, u"Брашно"_s, u"кг"_s, 3.333).Material().Dirty(0).Quantity(10).Insert(db());
    item(u"M2"_s, u"Мая"_s, u"бр."_s, 4).Material().Dirty(0).Quantity(10).Insert(db());
    st_stock_item record;
    record.stock_group = 1; // the caller's record brings the group
    // A new card starts with no code. The caller's record receives the saved code, as the last
    // check shows.
    CNewRecipe card(&doc(), CardMode::New, &record, QString(), nullptr, 0, -1, -1);
    const int answer = RunCard(card, [this](CNewRecipe& c) {
        EXPECT_EQ(c.windowTitle(), u"Създаване на рецепта"_s);
        // A new card has neither type chosen. Product is clicked below, so OK asks no type
        // question, unlike in the service test.
        EXPECT_FALSE(qobject_cast<QRadioButton*>(c.Control(CNewRecipe::IDC_PRODUCT))->isChecked());
        EXPECT_FALSE(qobject_cast<QRadioButton*>(c.Control(CNewRecipe::IDC_SERVICE))->isChecked());
        EXPECT_EQ(text(c, CNewRecipe::IDC_GROUP_LABEL), u" Изберете артикулна група"_s);
        Retype(c.Control(CNewRecipe::IDC_CODE), u"HLB"_s);
        Retype(c.Control(CNewRecipe::IDC_NAME), u"Хляб"_s);
        Retype(qobject_cast<QComboBox*>(c.Control(CNewRecipe::IDC_UNITS))->lineEdit(), u"бр."_s);
        QTest::mouseClick(c.Control(CNewRecipe::IDC_PRODUCT), Qt::LeftButton);
        // M1 goes in with quantity 2 and overage 10, M2 with quantity 0.5 and overage 0, as the
        // stored stocks_cmp rows confirm.
        AddComponent(c, u"M1"_s, u"2"_s, u"10"_s);
        AddComponent(c, u"M2"_s, u"0.5"_s, u"0"_s);
        Retype(c.Control(CNewRecipe::IDC_WORK_COSTS), u"1"_s);
        // The materials sum is 2 x 1.10 x 3.33 (the cost 3.333 at two decimals) = 7.326, shown as
        // 7.33, plus 0.5 x 4 = 2.00, giving 9.33. Adding the typed work costs of 1 gives 10.33.
        EXPECT_EQ(text(c, CNewRecipe::IDC_PRODUCTION_COST), u" ОБЩО ПРОИЗВ. РАЗХОДИ: 10.33 "_s);
        EXPECT_EQ(text(c, CNewRecipe::IDC_ALL_SUM), u" СУМА М-ЛИ: 9.33 "_s);
        QTest::mouseClick(c.Control(CNewRecipe::IDOK_BUTTON), Qt::LeftButton);
    });
    EXPECT_EQ(answer, mb::IdOk) << recorder().texts().join(u'\n').toStdString();
    // The production cost is stored as last_price. The item is a recipe but not a service, is not
    // dirty and has no quantity.
    EXPECT_EQ(
        rows("SELECT code, stock_group, is_recipe, is_service, is_dirty, last_price, work_costs, quantity "
             "FROM stocks WHERE code = 'HLB';"),
        QStringList{u"HLB|1|1|0|0|10.33|1|0"_s});
    EXPECT_EQ(rows("SELECT code, quantity, randeman FROM stocks_cmp WHERE owner_code = 'HLB' ORDER BY code;"),
              (QStringList{u"M1|2|10"_s, u"M2|0.5|0"_s}));
    EXPECT_EQ(record.code, u"HLB"_s);
}

// No type radio is clicked, so OK asks for the type through a task dialog, and the queued answer
// settles it.
TEST_F(RecipeCardTest, ServiceChosenThroughTheTypeQuestion) {
    item(u"M"_s, u"Кабел"_s, u"м"_s, 1.5).Material().Dirty(0).Quantity(10).Insert(db());
    st_stock_item record;
    record.stock_group = 1;
    CNewRecipe card(&doc(), CardMode::New, &record, QString(), nullptr, 0, -1, -1);
    recorder().pushAnswer(27); // the service link
    const int answer = RunCard(card, [](CNewRecipe& c) {
        Retype(c.Control(CNewRecipe::IDC_CODE), u"SRV"_s);
        Retype(c.Control(CNewRecipe::IDC_NAME), u"Монтаж"_s);
        Retype(qobject_cast<QComboBox*>(c.Control(CNewRecipe::IDC_UNITS))->lineEdit(), u"бр."_s);
        AddComponent(c, u"M"_s, u"3"_s, u"0"_s);
        QTest::mouseClick(c.Control(CNewRecipe::IDOK_BUTTON), Qt::LeftButton);
    });
    EXPECT_EQ(answer, mb::IdOk) << recorder().texts().join(u'\n').toStdString();
    ASSERT_EQ(recorder().count(), 1);
    const UserMessage task = recorder().last();
    EXPECT_EQ(task.kind, UserMessage::Kind::TaskDialog);
    EXPECT_EQ(task.caption, u"Изберете"_s);
    EXPECT_EQ(task.instruction, u"Тип на рецептата"_s);
    // last_price is 3 x 1.5 = 4.5, while cost_price stays 0.
    EXPECT_EQ(rows("SELECT is_service, cost_price, last_price FROM stocks WHERE code = 'SRV';"),
              QStringList{u"1|0|4.5"_s});
    EXPECT_EQ(rows("SELECT code, quantity FROM stocks_cmp WHERE owner_code = 'SRV';"), QStringList{u"M|3"_s});
}

// SUB is edited, and TOP already holds SUB, so taking TOP as a component of SUB would close a
// loop. The card refuses it with one message and writes nothing.
TEST_F(RecipeCardTest, CycleIsRefused) {
    item(u"M"_s, u"Material"_s, u"pcs"_s, 1).Material().Dirty(0).Insert(db());
    item(u"SUB"_s, u"Sub"_s, u"pcs"_s, 0).LastPrice(1).Recipe().Dirty(0).Insert(db());
    item(u"TOP"_s, u"Top"_s, u"pcs"_s, 0).LastPrice(1).Recipe().Dirty(0).Insert(db());
    TestComponent(u"SUB"_s, u"M"_s, 1).Insert(db());
    TestComponent(u"TOP"_s, u"SUB"_s, 1).Insert(db());
    st_stock_item record;
    CNewRecipe card(&doc(), CardMode::Edit, &record, u"SUB"_s, nullptr, 0, -1, -1);
    RunCard(card, [](CNewRecipe& c) {
        // Registered before F2, the key that opens the picker.
        PickItem(u"TOP"_s);
        QTest::keyClick(&c, Qt::Key_F2);
    });
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Избраният артикул не е валиден компонент на тази разходна норма."_s);
    EXPECT_EQ(recorder().last().caption, u"Невалиден избор"_s);
    // SUB still has only its one component, M.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = 'SUB';"), 1);
}

// The card's buttons show the browser's reports of the product's sales and production.
TEST_F(RecipeCardTest, DocumentButtonsShowTheProductsSalesAndProduction) {
    item(u"P"_s, u"Кекс"_s, u"pcs"_s, 0).Recipe().Dirty(0).Insert(db());
    // The fake browser records each report it is asked for, in the order of the requests.
    FakeDocumentBrowser browser;
    st_stock_item record;
    CNewRecipe card(&doc(), CardMode::Edit, &record, u"P"_s, nullptr, 0, -1, -1);
    RunCard(card, [](CNewRecipe& c) {
        QTest::mouseClick(c.Control(CNewRecipe::IDC_SALES), Qt::LeftButton);
        QTest::mouseClick(c.Control(CNewRecipe::IDC_PRODUCTIONS), Qt::LeftButton);
    });
    // One description per button, in the order the buttons were clicked.
    EXPECT_EQ(browser.described(), (QStringList{u"20 0 0 P"_s, u"23 0 0 P"_s}));
}

// SUB costs 1 + 1 x 2 = 3 and SRV holds two of it, so its cost is 6. Both are marked dirty, so the
// card has to compute them rather than read them.
TEST_F(RecipeCardTest, OpeningWritesNothingAndSavingStoresTheCost) {
    // A stale service over a stale sub-recipe: both costs are out of date in the database.
    item(u"M"_s, u"Material"_s, u"pcs"_s, 2).Material().Dirty(0).Insert(db());
    item(u"SUB"_s, u"Sub"_s, u"pcs"_s, 0).WorkCosts(1).Recipe().Dirty(1).Insert(db());
    item(u"SRV"_s, u"Service"_s, u"pcs"_s, 0).Recipe().Service().Dirty(1).Insert(db());
    TestComponent(u"SUB"_s, u"M"_s, 1).Insert(db());
    TestComponent(u"SRV"_s, u"SUB"_s, 2).Insert(db());
    const QStringList before = dump();

    // The card is viewed first, then opened for editing. In both runs RunCard closes it by
    // rejecting it.
    for (int viewOnly : {1, 0}) {
        st_stock_item record;
        CNewRecipe card(&doc(), CardMode::Edit, &record, u"SRV"_s, nullptr, viewOnly, -1, -1);
        RunCard(card, [viewOnly, this](CNewRecipe& c) {
            EXPECT_EQ(c.windowTitle(), viewOnly ? u"Преглед на рецепта"_s : u"Промяна на рецепта"_s);
            EXPECT_EQ(qobject_cast<QPushButton*>(c.Control(CNewRecipe::IDCANCEL_BUTTON))->text(),
                      viewOnly ? u"Затвори"_s : u"Откажи"_s);
            EXPECT_EQ(text(c, CNewRecipe::IDC_PRODUCTION_COST),
                      u" ОБЩО ПРОИЗВ. РАЗХОДИ: 6 "_s); // 2 x (1 + 2)
        });
        // Computing the costs for display writes nothing, even when the card could edit.
        EXPECT_EQ(dump(), before) << "view only " << viewOnly;
    }

    st_stock_item record;
    CNewRecipe card(&doc(), CardMode::Edit, &record, u"SRV"_s, nullptr, 0, -1, -1);
    EXPECT_EQ(
        RunCard(card,
                [](CNewRecipe& c) { QTest::mouseClick(c.Control(CNewRecipe::IDOK_BUTTON), Qt::LeftButton); }),
        mb::IdOk);
    // Only OK stores the computed 6 as last_price.
    EXPECT_EQ(value("SELECT last_price FROM stocks WHERE code = 'SRV';"), u"6"_s);
}

// One figure for one cost: 1 x 10.00 at 12.5 % overage is 11.25 in the line, the material sum and
// the production cost; prices show the sale-price decimals; the description takes several lines
// (Ctrl+Enter) and Enter in it saves the card.
TEST_F(RecipeCardTest, SumsAgreePricesShowTheirDecimalsAndTheDescriptionTakesLines) {
    // 1 x (1 + 12.5 %) x 10 = 11.25. The grid line, the main and all-material sums and the
    // production cost must all show this one figure, since there are no work costs.
    item(u"M"_s, u"Захар"_s, u"кг"_s, 10).Material().Dirty(0).Quantity(5).Insert(db());
    TestItem(u"P"_s)
        .Name(u"Сироп"_s)
        .Group(1)
        .Units(u"л"_s)
        .Price1(8.5)
        .Price2(12)
        .LastPrice(11.25)
        .Recipe()
        .Dirty(0)
        .Component(u"M"_s, 1, 12.5)
        .Insert(db());
    st_stock_item record;
    CNewRecipe card(&doc(), CardMode::Edit, &record, u"P"_s, nullptr, 0, -1, -1);
    const int answer = RunCard(card, [this](CNewRecipe& c) {
        EXPECT_EQ(text(c, CNewRecipe::IDC_PRODUCTION_COST), u" ОБЩО ПРОИЗВ. РАЗХОДИ: 11.25 "_s);
        EXPECT_EQ(text(c, CNewRecipe::IDC_ALL_SUM), u" СУМА М-ЛИ: 11.25 "_s);
        EXPECT_EQ(text(c, CNewRecipe::IDC_MAIN_SUM), u" ОСН. М-ЛИ: 11.25 "_s);
        auto* grid = qobject_cast<CSortedListCtrl*>(c.Control(CNewRecipe::IDC_GRID));
        ASSERT_EQ(grid->GetItemCount(), 1);
        // Column 7 of the only grid row holds the line's sum.
        EXPECT_EQ(grid->GetItemText(0, 7), u"11.25"_s);
        // 8.5 shows as 8.50 and 12 as 12.00, both at two decimals.
        EXPECT_EQ(text(c, CNewRecipe::IDC_PRICE1), u"8.50"_s);
        EXPECT_EQ(text(c, CNewRecipe::IDC_PRICE2), u"12.00"_s);
        QWidget* description = c.Control(CNewRecipe::IDC_DESCRIPTION);
        description->setFocus();
        // Each character is sent as text with Key_unknown, so the editor inserts it as typed,
        // Cyrillic included, instead of reading a key code.
        const auto type = [description](const QString& typed) {
            for (const QChar ch : typed)
                QTest::sendKeyEvent(QTest::Click, description, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        };
        type(u"ред 1"_s);
        // Ctrl+Enter adds a line break and leaves the card open, as the visibility check below
        // confirms.
        QTest::keyClick(description, Qt::Key_Return, Qt::ControlModifier);
        type(u"ред 2"_s);
        EXPECT_TRUE(c.isVisible());
        // Plain Enter in the description saves and closes the card.
        QTest::keyClick(description, Qt::Key_Return);
    });
    EXPECT_EQ(answer, mb::IdOk) << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(value("SELECT description FROM stocks WHERE code = 'P';"), u"ред 1\nред 2"_s);
    EXPECT_EQ(value("SELECT last_price FROM stocks WHERE code = 'P';"), u"11.25"_s);
}

// The item has 3 in stock, so the card offers no switch to service. Saving after a rename must
// keep the cost price, secondary unit, VAT flags and quantity that the card does not show.
TEST_F(RecipeCardTest, EditKeepsUnshownColumnsAndStockBlocksService) {
    item(u"P"_s, u"Product"_s, u"pcs"_s, 1.23456)
        .LastPrice(0)
        .Recipe()
        .Dirty(0)
        .SecondaryUnit(u"kg"_s, 2.5)
        .Price1Vat()
        .Price2Vat()
        .Quantity(3)
        .Insert(db());
    // The answer is queued before the card opens, because the question about saving without
    // components comes while OK runs.
    recorder().pushAnswer(mb::IdYes); // save without components
    st_stock_item record;
    CNewRecipe card(&doc(), CardMode::Edit, &record, u"P"_s, nullptr, 0, -1, -1);
    const int answer = RunCard(card, [](CNewRecipe& c) {
        EXPECT_TRUE(qobject_cast<QRadioButton*>(c.Control(CNewRecipe::IDC_PRODUCT))->isChecked());
        EXPECT_FALSE(c.Control(CNewRecipe::IDC_SERVICE)->isEnabled()); // 3 in stock
        EXPECT_TRUE(c.Control(CNewRecipe::IDC_PRICE1_VAT)->property("checked").toBool());
        Retype(c.Control(CNewRecipe::IDC_NAME), u"Renamed"_s);
        QTest::mouseClick(c.Control(CNewRecipe::IDOK_BUTTON), Qt::LeftButton);
    });
    EXPECT_EQ(answer, mb::IdOk);
    // The cost 1.23456 keeps all five decimals; it is not rounded to the card's precision.
    EXPECT_EQ(
        rows("SELECT stock_name, cost_price, use_secondary_unit, secondary_unit, unit_conv_coef, price1_vat, "
             "price2_vat, quantity, is_service FROM stocks WHERE code = 'P';"),
        QStringList{u"Renamed|1.23456|1|kg|2.5|1|1|3|0"_s});
}

} // namespace

// After the group chosen by F5 and Enter the keyboard is in the unit box, whose proposed unit (the
// last one used) is selected: the unit typed replaces it.
TEST_F(RecipeCardTest, TheUnitTypedAfterTheGroupChoiceReplacesTheProposedOne) {
    // Set before the card opens, so the new card proposes this unit, as the first check shows.
    CBrinvastelDoc::SetLastUsedUnit(u"бр."_s);
    st_stock_item record;
    CNewRecipe card(&doc(), CardMode::New, &record, QString(), nullptr, 0, -1, -1);
    RunCard(card, [](CNewRecipe& c) {
        auto* units = qobject_cast<QComboBox*>(c.Control(CNewRecipe::IDC_UNITS));
        EXPECT_EQ(units->currentText(), u"бр."_s);
        // Handles the group picker that F5 opens. It activates the picker and presses Return in
        // its focused widget, choosing the row the picker proposes.
        OnNextModal([](QWidget* picker) {
            picker->activateWindow();
            EXPECT_TRUE(WaitForActive(picker));
            QTest::keyClick(picker->focusWidget() != nullptr ? picker->focusWidget() : picker,
                            Qt::Key_Return);
        });
        // F5 goes to whatever has focus, as an operator's key press would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        // The card is active again once the picker has closed, as a window manager makes it.
        c.activateWindow();
        ASSERT_TRUE(WaitForActive(&c));
        // Typed into whatever has focus now. With the unit box focused and its text selected, the
        // two letters replace бр. instead of being added to it.
        for (const QChar ch : u"кг"_s)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(ch),
                                Qt::NoModifier);
        EXPECT_EQ(units->currentText(), u"кг"_s);
    });
}
