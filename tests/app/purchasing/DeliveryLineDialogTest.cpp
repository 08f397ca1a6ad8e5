/*
 * Drives the delivery line dialog the way an operator does, one modal run at a time. Each test
 * first inserts item A1 into the fixture's database. Run then builds the dialog from a
 * LineDialogOpening, lets an optional prepare callback set values before it opens, and queues an
 * operate callback with OnNextModal that acts inside the modal loop through focus, typing and
 * Enter. The getters are checked after DoModal returns, which is why the dialog lives in a member
 * that outlasts the run. MessageRecorder takes the place of balloons and questions and hands out
 * queued answers. The price calculator and the item card are driven the same way, as nested
 * modals.
 */
#include "app/purchasing/CCalculateSinglePriceDlg.h"
#include "app/purchasing/CSupplyNewStockDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "helperfunc/CNumericEdit.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using LineDlg = CSupplyNewStockDlg;

// The dialog's opening values, as the delivery view passes them.
struct LineDialogOpening {
    // 0 opens a new line that proposes one unit at the item's last price; 1, as the tests use it,
    // opens with whatever the setters put in before the dialog showed.
    int mode = 0;
    // 0 closes both boxes for prices with VAT and keeps them at 0.00, whatever price is typed.
    int vatApplies = 1;
    double lineDiscount = 0.0;
    // Any value other than 0 makes the line's discount box read-only.
    double docDiscount = 0.0;
    // 1 makes the proposal negative and stores a typed positive quantity as negative.
    int isReturn = 0;
};

// Each Run replaces the member dialog, so a test can run the dialog several times and read each
// result after DoModal.
class DeliveryLineDialogTest : public DatabaseFixture {
protected:
    // Runs the dialog for item A1 at VAT 20 %; `prepare` sets values before it opens and `operate`
    // acts in it as the operator once it shows.
    int Run(
        const LineDialogOpening& opening, std::function<void(LineDlg&)> operate,
        std::function<void(LineDlg&)> prepare = [](LineDlg&) {}) {
        // The 20.0 is the VAT rate that the expected prices assume, for example 10.00 net showing
        // as 12.00 with VAT.
        dialog = std::make_unique<LineDlg>(&doc(), u"A1"_s, opening.mode, opening.vatApplies, 20.0,
                                           opening.lineDiscount, opening.docDiscount, opening.isReturn);
        // Runs before DoModal, so the values it sets are the ones the dialog opens with and
        // initialises its boxes from.
        prepare(*dialog);
        // Registered before DoModal because DoModal blocks until the dialog closes, so the
        // operator's steps must already be queued to run inside its modal loop.
        OnNextModal([this, operate](QWidget*) {
            // Keys sent before the dialog is active could miss it. Rejecting it lets DoModal
            // return, so a failed wait ends the run instead of hanging the test.
            if (!WaitForActive(dialog.get())) {
                ADD_FAILURE() << "the dialog never became active";
                dialog->reject();
                return;
            }
            operate(*dialog);
            // A dialog the operator's steps left open would never return.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
        });
        // Returns mb::IdOk when Enter accepts the line and mb::IdCancel after a reject.
        return dialog->DoModal();
    }

    // The numeric controls are looked up by id and cast to CNumericEdit, whose text is what the
    // expectations compare.
    static CNumericEdit* Box(LineDlg& d, int id) { return qobject_cast<CNumericEdit*>(d.Control(id)); }
    static QString Text(LineDlg& d, int id) { return Box(d, id)->text(); }
    static QComboBox* Combo(LineDlg& d) {
        return qobject_cast<QComboBox*>(d.Control(LineDlg::IdSecondaryUnitName));
    }
    // Replaces the box's text by typing, as the operator does.
    static void Type(QWidget* box, const QString& text) {
        // Focus is set first so the keys reach this box, with the same focus change an operator's
        // move would cause.
        box->setFocus();
        qobject_cast<QLineEdit*>(box)->selectAll();
        QTest::keyClicks(box, text);
    }
    // Presses Enter in the window's own focused box (the window the platform holds active may lag).
    static void Enter(QWidget* window) { QTest::keyClick(window->focusWidget(), Qt::Key_Return); }

    // Captures every balloon and question the dialog raises, so tests can count and inspect them.
    // Answers pushed into it are handed out one per question.
    MessageRecorder messages;
    std::unique_ptr<LineDlg> dialog;
};

// A1's last price is 10.00, so the proposal is 10.00 net and 10.00 × 1.2 = 12.00 with VAT. Both a
// delivery and a return run against the same item.
TEST_F(DeliveryLineDialogTest, ANewLineProposesOneUnitAtTheLastDeliveryPrice) {
    TestItem(u"A1"_s).Name(u"Болт М8"_s).Units(u"кг"_s).LastPrice(10.0).Insert(db());
    for (const int isReturn : {0, 1}) {
        // A return proposes one unit negated, so the box shows -1.00.
        const QString one = isReturn == 1 ? u"-1.00"_s : u"1.00"_s;
        const int answer = Run({.isReturn = isReturn}, [one](LineDlg& d) {
            EXPECT_EQ(d.windowTitle(), u"Артикул"_s);
            EXPECT_EQ(qobject_cast<QLabel*>(d.Control(LineDlg::IdItemName))->text(), u"Болт М8"_s);
            EXPECT_EQ(Text(d, LineDlg::IdQuantity), one);
            EXPECT_EQ(Text(d, LineDlg::IdUnitPrice), u"10.00"_s);
            EXPECT_EQ(Text(d, LineDlg::IdUnitPriceVat), u"12.00"_s);
            EXPECT_FALSE(qobject_cast<QCheckBox*>(d.Control(LineDlg::IdSecondaryUnitFlag))->isChecked());
            EXPECT_TRUE(Box(d, LineDlg::IdSecondaryQuantity)->isReadOnly());
            EXPECT_TRUE(d.Control(LineDlg::IdNoPicture)->isVisible());
            EXPECT_FALSE(d.Control(LineDlg::IdPicture)->isVisible());
            EXPECT_EQ(d.focusWidget(), d.Control(LineDlg::IdQuantity));
            Enter(&d);
        });
        // Enter on the focused quantity box accepts the proposal unchanged.
        ASSERT_EQ(answer, mb::IdOk) << isReturn;
        EXPECT_DOUBLE_EQ(dialog->GetQuantity(), isReturn == 1 ? -1.0 : 1.0);
        EXPECT_DOUBLE_EQ(dialog->GetUnitPrice(), 10.0);
        EXPECT_EQ(dialog->GetSecondaryUnitFlag(), 0);
    }
    // Checked once over both runs: neither the delivery nor the return raised any message.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
}

// An item with a secondary unit of 12 opens in that unit: one case proposed at 1.5 × 12 = 18.00,
// which is 18.00 × 1.2 = 21.60 with VAT, and 1 × 12 = 12.00 base units.
TEST_F(DeliveryLineDialogTest, ASecondaryUnitConvertsToTheBaseUnitAsTheOperatorTypes) {
    TestItem(u"A1"_s)
        .Name(u"Бира"_s)
        .Units(u"бр"_s)
        .SecondaryUnit(u"каса"_s, 12.0)
        .LastPrice(1.5)
        .Insert(db());
    const int answer = Run({}, [](LineDlg& d) {
        EXPECT_TRUE(qobject_cast<QCheckBox*>(d.Control(LineDlg::IdSecondaryUnitFlag))->isChecked());
        EXPECT_EQ(Text(d, LineDlg::IdSecondaryQuantity), u"1.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdSecondaryUnitPrice), u"18.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdSecondaryUnitPriceVat), u"21.60"_s);
        EXPECT_EQ(Text(d, LineDlg::IdConversionFactor), u"12.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"12.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdUnitPrice), u"1.50"_s);
        EXPECT_EQ(Text(d, LineDlg::IdUnitPriceVat), u"1.80"_s);
        // While the secondary unit is on, the base boxes are derived from it and cannot be typed,
        // and the calculator button is disabled.
        for (const int id : {LineDlg::IdQuantity, LineDlg::IdUnitPrice, LineDlg::IdUnitPriceVat})
            EXPECT_TRUE(Box(d, id)->isReadOnly()) << id;
        EXPECT_FALSE(d.Control(LineDlg::IdCalculator)->isEnabled());
        EXPECT_EQ(d.focusWidget(), d.Control(LineDlg::IdSecondaryQuantity));
        // The proposal in the focused box is replaced by the typed 2, not appended to, since the
        // base quantity becomes 2 × 12 = 24.00.
        QTest::keyClicks(d.focusWidget(), u"2"_s);
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"24.00"_s);
        // A case bought at 24.00 with VAT.
        Type(d.Control(LineDlg::IdSecondaryUnitPriceVat), u"24"_s);
        // 24.00 with VAT is 24 / 1.2 = 20.00 net per case. Per unit that is 20 / 12 ≈ 1.667, shown
        // as 1.67, and 24 / 12 = 2.00 with VAT.
        EXPECT_EQ(Text(d, LineDlg::IdSecondaryUnitPrice), u"20.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdUnitPrice), u"1.67"_s);
        EXPECT_EQ(Text(d, LineDlg::IdUnitPriceVat), u"2.00"_s);
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), 24.0);
    // The getter returns the rounded 1.67 shown in the box, not 20 / 12.
    EXPECT_DOUBLE_EQ(dialog->GetUnitPrice(), 1.67);
    EXPECT_EQ(dialog->GetSecondaryUnitFlag(), 1);
    EXPECT_EQ(dialog->GetSecondaryUnit(), u"каса"_s);
    EXPECT_DOUBLE_EQ(dialog->GetSecondaryQuantity(), 2.0);
    EXPECT_DOUBLE_EQ(dialog->GetSecondaryUnitPrice(), 20.0);
    EXPECT_DOUBLE_EQ(dialog->GetConversionFactor(), 12.0);
}

// Space on the secondary-unit box leaves the keyboard on the quantity it switches to, whole, so
// that the number typed next replaces the proposal instead of being appended to it.
TEST_F(DeliveryLineDialogTest, SwitchingTheSecondaryUnitLeavesItsQuantityReadyToBeTypedOver) {
    // A return of an item in stacks of 12, toggled off, back on and off again with Space on the
    // check box.
    TestItem(u"A1"_s)
        .Name(u"Салфетки"_s)
        .Units(u"бр."_s)
        .SecondaryUnit(u"стек"_s, 12.0)
        .LastPrice(1.5)
        .Insert(db());
    const int answer = Run({.isReturn = 1}, [](LineDlg& d) {
        auto* flag = qobject_cast<QCheckBox*>(d.Control(LineDlg::IdSecondaryUnitFlag));
        flag->setFocus();
        QTest::keyClick(flag, Qt::Key_Space);
        // Turning the secondary unit off moves the keyboard to the base quantity. Typing 30 leaves
        // exactly "30", so the proposal was replaced whole.
        EXPECT_EQ(d.focusWidget(), d.Control(LineDlg::IdQuantity));
        QTest::keyClicks(d.focusWidget(), u"30"_s);
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"30"_s);
        // And back to stacks: their quantity is typed over the same way.
        flag->setFocus();
        QTest::keyClick(flag, Qt::Key_Space);
        EXPECT_EQ(d.focusWidget(), d.Control(LineDlg::IdSecondaryQuantity));
        QTest::keyClicks(d.focusWidget(), u"2"_s);
        EXPECT_EQ(Text(d, LineDlg::IdSecondaryQuantity), u"2"_s);
        // Back in stacks, the typed 2 gives 2 × 12 = 24.00 base units.
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"24.00"_s);
        flag->setFocus();
        QTest::keyClick(flag, Qt::Key_Space);
        QTest::keyClicks(d.focusWidget(), u"30"_s);
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_EQ(dialog->GetSecondaryUnitFlag(), 0);
    // The last switch ends in base units with 30 typed, which the return stores as -30.
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), -30.0);
}

// At VAT 20 %, typing a price in either box recomputes the other: 12.00 with VAT is 10.00 net, and
// 5 net is 6.00 with VAT.
TEST_F(DeliveryLineDialogTest, ThePriceWithVatAndTheOneWithoutFollowEachOther) {
    TestItem(u"A1"_s).Name(u"Болт"_s).LastPrice(3.0).Insert(db());
    int answer = Run({}, [](LineDlg& d) {
        Type(d.Control(LineDlg::IdUnitPriceVat), u"12.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdUnitPrice), u"10.00"_s);
        Type(d.Control(LineDlg::IdUnitPrice), u"5"_s);
        EXPECT_EQ(Text(d, LineDlg::IdUnitPriceVat), u"6.00"_s);
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetUnitPrice(), 5.0);

    // A supplier without VAT: the prices with VAT stay closed and at 0.
    answer = Run({.vatApplies = 0}, [](LineDlg& d) {
        EXPECT_FALSE(d.Control(LineDlg::IdUnitPriceVat)->isEnabled());
        EXPECT_FALSE(d.Control(LineDlg::IdSecondaryUnitPriceVat)->isEnabled());
        EXPECT_EQ(Text(d, LineDlg::IdUnitPriceVat), u"0.00"_s);
        Type(d.Control(LineDlg::IdUnitPrice), u"4"_s);
        EXPECT_EQ(Text(d, LineDlg::IdUnitPriceVat), u"0.00"_s);
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetUnitPrice(), 4.0);
}

// Each case types one value Enter must refuse: factors 1 and 0, a secondary quantity of 0 and a
// discount of 100.5 %. Each is refused with one balloon and the keyboard back in the box, and the
// dialog stays open until the test rejects it.
TEST_F(DeliveryLineDialogTest, OkRefusesWhatCannotBeALine) {
    TestItem(u"A1"_s).Name(u"Бира"_s).SecondaryUnit(u"каса"_s, 12.0).LastPrice(1.5).Insert(db());
    const struct {
        int box;
        QString typed;
        QString title;
    } cases[] = {
        {LineDlg::IdConversionFactor, u"1"_s, u"Невалиден коефициент"_s},
        {LineDlg::IdConversionFactor, u"0"_s, u"Невалиден коефициент"_s},
        {LineDlg::IdSecondaryQuantity, u"0"_s, u"Въведете количество"_s},
        {LineDlg::IdDiscount, u"100.5"_s, u"Невалидна отстъпка"_s},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of 1 refers only to this run's Enter.
        messages.clear();
        const int answer = Run({}, [this, c](LineDlg& d) {
            Type(d.Control(c.box), c.typed);
            Enter(&d);
            EXPECT_TRUE(d.isVisible()) << c.title.toStdString();
            ASSERT_EQ(messages.count(), 1) << c.title.toStdString();
            EXPECT_EQ(messages.last().kind, UserMessage::Kind::Balloon);
            EXPECT_EQ(messages.last().caption, c.title);
            EXPECT_EQ(d.focusWidget(), d.Control(c.box)) << c.title.toStdString();
            d.reject();
        });
        EXPECT_EQ(answer, mb::IdCancel);
    }
    // The last case is the discount one, so its text is the one checked after the loop.
    EXPECT_EQ(messages.last().text, u"Размерът на отстъпката не може да надвишава 100%."_s);
}

// A return turns a typed 5 into -5. With a secondary unit of 12 it turns a typed 2 into -2 cases,
// that is -24 base units.
TEST_F(DeliveryLineDialogTest, AReturnStoresATypedQuantityAsNegative) {
    TestItem(u"A1"_s).Name(u"Бира"_s).LastPrice(2.0).Insert(db());
    int answer = Run({.isReturn = 1}, [](LineDlg& d) {
        Type(d.Control(LineDlg::IdQuantity), u"5"_s);
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), -5.0);

    // Removes the first A1, so the one inserted next with a secondary unit is the item the dialog
    // reads.
    exec("DELETE FROM stocks;");
    TestItem(u"A1"_s).Name(u"Бира"_s).SecondaryUnit(u"каса"_s, 12.0).LastPrice(2.0).Insert(db());
    answer = Run({.isReturn = 1}, [](LineDlg& d) {
        // The return's proposal of one case is 1 × 12 = 12 base units, negated.
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"-12.00"_s);
        Type(d.Control(LineDlg::IdSecondaryQuantity), u"2"_s);
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetSecondaryQuantity(), -2.0);
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), -24.0);
}

// An item without a last price opens at price 0, and Enter then asks for confirmation. The first
// queued answer, No, keeps the dialog open with the keyboard on the unit price. The second, Yes,
// lets it close with OK.
TEST_F(DeliveryLineDialogTest, ALineWithoutAPriceNeedsTheOperatorsYes) {
    TestItem(u"A1"_s).Name(u"Болт"_s).Insert(db());
    messages.pushAnswer(mb::IdNo);
    messages.pushAnswer(mb::IdYes);
    const int answer = Run({}, [this](LineDlg& d) {
        Enter(&d);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages.last().text, u"Не сте въвели доставна цена. Продължавате ли?"_s);
        EXPECT_EQ(messages.last().caption, u"Потвърдете"_s);
        // Yes/No with a warning icon and the second button as default.
        EXPECT_EQ(messages.last().flags, unsigned(mb::YesNo | mb::IconWarning | mb::DefButton2));
        EXPECT_EQ(d.focusWidget(), d.Control(LineDlg::IdUnitPrice));
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    // One question for each Enter: two in all.
    EXPECT_EQ(messages.count(), 2);
    EXPECT_DOUBLE_EQ(dialog->GetUnitPrice(), 0.0);
}

// Mode 1 with quantity 7 and price 2.5 set before opening: the item's last price of 9.0 is not
// proposed. 2.5 × 1.2 = 3.00 with VAT, and the line discount of 12.5 is kept.
TEST_F(DeliveryLineDialogTest, AChangedLineKeepsTheValuesItWasGiven) {
    TestItem(u"A1"_s).Name(u"Болт"_s).LastPrice(9.0).Insert(db());
    const int answer = Run(
        {.mode = 1, .lineDiscount = 12.5, .docDiscount = 3.0},
        [](LineDlg& d) {
            EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"7.00"_s);
            EXPECT_EQ(Text(d, LineDlg::IdUnitPrice), u"2.50"_s);
            EXPECT_EQ(Text(d, LineDlg::IdUnitPriceVat), u"3.00"_s);
            EXPECT_EQ(Text(d, LineDlg::IdDiscount), u"12.5"_s);
            // A document discount leaves no line discount to type.
            EXPECT_TRUE(Box(d, LineDlg::IdDiscount)->isReadOnly());
            Enter(&d);
        },
        [](LineDlg& d) {
            d.SetQuantity(7.0);
            d.SetUnitPrice(2.5);
        });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), 7.0);
    EXPECT_DOUBLE_EQ(dialog->GetUnitPrice(), 2.5);
    EXPECT_DOUBLE_EQ(dialog->GetDiscount(), 12.5);
}

// Boxes serve every item: where the item names no secondary unit the operator names one, typed or
// taken from the units list, in the box that opens with the check box.
TEST_F(DeliveryLineDialogTest, AnItemWithoutASecondaryUnitComesInTheUnitTheOperatorNames) {
    TestItem(u"A1"_s).Name(u"Вода"_s).Units(u"бр"_s).LastPrice(0.35).Insert(db());
    // Adds the unit to the document's units list, so the combo box can offer it.
    doc().AddUnit(u"кашон"_s);
    const int answer = Run({}, [](LineDlg& d) {
        auto* unit = Combo(d);
        ASSERT_NE(unit, nullptr);
        EXPECT_TRUE(unit->isEditable());
        EXPECT_FALSE(unit->isEnabled());
        EXPECT_EQ(unit->currentText(), QString());
        EXPECT_NE(unit->findText(u"кашон"_s), -1);
        auto* flag = qobject_cast<QCheckBox*>(d.Control(LineDlg::IdSecondaryUnitFlag));
        flag->setFocus();
        QTest::keyClick(flag, Qt::Key_Space);
        EXPECT_TRUE(unit->isEnabled());
        // Nothing names the boxes' unit yet: the keyboard goes there first.
        EXPECT_TRUE(d.focusWidget() == unit || d.focusWidget() == unit->lineEdit());
        TypeText(unit, u"кашон"_s);
        Type(d.Control(LineDlg::IdSecondaryQuantity), u"5"_s);
        Type(d.Control(LineDlg::IdSecondaryUnitPrice), u"4.80"_s);
        // With 5 cases at 4.80 and a factor of 12, the base quantity is 5 × 12 = 60.00 and the
        // unit price is 4.80 / 12 = 0.40.
        Type(d.Control(LineDlg::IdConversionFactor), u"12"_s);
        EXPECT_EQ(Text(d, LineDlg::IdQuantity), u"60.00"_s);
        EXPECT_EQ(Text(d, LineDlg::IdUnitPrice), u"0.40"_s);
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(dialog->GetSecondaryUnitFlag(), 1);
    EXPECT_EQ(dialog->GetSecondaryUnit(), u"кашон"_s);
    EXPECT_DOUBLE_EQ(dialog->GetSecondaryQuantity(), 5.0);
    EXPECT_DOUBLE_EQ(dialog->GetConversionFactor(), 12.0);
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), 60.0);
    EXPECT_DOUBLE_EQ(dialog->GetUnitPrice(), 0.4);
}

// The unit's box shows the item's own secondary unit, and a changed line's unit whatever the item.
TEST_F(DeliveryLineDialogTest, TheUnitsBoxShowsTheItemsUnitOrTheChangedLinesOwn) {
    // The first run shows the item's own secondary unit. The second, a changed line set up through
    // the setters, shows the line's unit even though the item names another. 5 × 12 gives 60 base
    // units.
    TestItem(u"A1"_s).Name(u"Бира"_s).SecondaryUnit(u"каса"_s, 12.0).LastPrice(1.5).Insert(db());
    int answer = Run({}, [](LineDlg& d) {
        ASSERT_NE(Combo(d), nullptr);
        EXPECT_TRUE(Combo(d)->isEnabled());
        EXPECT_EQ(Combo(d)->currentText(), u"каса"_s);
        Enter(&d);
    });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_EQ(dialog->GetSecondaryUnit(), u"каса"_s);

    answer = Run(
        {.mode = 1},
        [](LineDlg& d) {
            ASSERT_NE(Combo(d), nullptr);
            EXPECT_TRUE(Combo(d)->isEnabled());
            EXPECT_EQ(Combo(d)->currentText(), u"кашон"_s);
            Enter(&d);
        },
        [](LineDlg& d) {
            d.SetSecondaryUnitFlag(1);
            d.SetSecondaryUnit(u"кашон"_s);
            d.SetSecondaryQuantity(5.0);
            d.SetSecondaryUnitPrice(4.8);
            d.SetConversionFactor(12.0);
        });
    ASSERT_EQ(answer, mb::IdOk);
    EXPECT_EQ(dialog->GetSecondaryUnit(), u"кашон"_s);
    EXPECT_DOUBLE_EQ(dialog->GetQuantity(), 60.0);
}

// Boxes need their unit named and a factor above 0 (and other than 1): a balloon at the box that
// lacks it, which takes the keyboard.
TEST_F(DeliveryLineDialogTest, BoxesWithoutTheirUnitOrFactorAreRefusedAtTheBox) {
    // Three ways to leave the boxes' unit or factor unusable: no unit, a unit of spaces only, and
    // a factor of 0. Each one puts the balloon and the keyboard at the box that lacks it.
    TestItem(u"A1"_s).Name(u"Вода"_s).Units(u"бр"_s).LastPrice(0.35).Insert(db());
    const struct {
        QString unit;
        QString factor;
        int box;
        QString title;
    } cases[] = {
        {QString(), u"12"_s, LineDlg::IdSecondaryUnitName, u"Въведете допълнителната мярка"_s},
        {u"   "_s, u"12"_s, LineDlg::IdSecondaryUnitName, u"Въведете допълнителната мярка"_s},
        {u"кашон"_s, u"0"_s, LineDlg::IdConversionFactor, u"Невалиден коефициент"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title.toStdString() + " '" + c.unit.toStdString() + "' x " + c.factor.toStdString());
        messages.clear();
        const int answer = Run({}, [this, c](LineDlg& d) {
            ASSERT_NE(Combo(d), nullptr);
            auto* flag = qobject_cast<QCheckBox*>(d.Control(LineDlg::IdSecondaryUnitFlag));
            flag->setFocus();
            QTest::keyClick(flag, Qt::Key_Space);
            // The combo box is focused before typing so the text goes into its editor.
            Combo(d)->setFocus();
            TypeText(Combo(d), c.unit);
            Type(d.Control(LineDlg::IdSecondaryQuantity), u"5"_s);
            Type(d.Control(LineDlg::IdConversionFactor), c.factor);
            Enter(&d);
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(messages.count(), 1);
            EXPECT_EQ(messages.last().kind, UserMessage::Kind::Balloon);
            EXPECT_EQ(messages.last().caption, c.title);
            EXPECT_EQ(d.focusWidget(), d.Control(c.box));
            d.reject();
        });
        EXPECT_EQ(answer, mb::IdCancel);
    }
}

// The calculator sets the unit price from a quantity and a total: 10 for 3 is 3.33, and 12 with
// VAT for 1 is 12 / 1.2 = 10.00. Its quantity becomes the line's quantity too.
TEST_F(DeliveryLineDialogTest, TheCalculatorWorksTheUnitPriceOutOfATotal) {
    TestItem(u"A1"_s).Name(u"Болт"_s).LastPrice(1.0).Insert(db());
    const struct {
        QString quantity;
        QString total;
        bool includesVat;
        QString unitPrice;
        double lineQuantity;
    } cases[] = {{u"3"_s, u"10"_s, false, u"3.33"_s, 3.0}, {u"1"_s, u"12"_s, true, u"10.00"_s, 1.0}};
    for (const auto& c : cases) {
        const int answer = Run({}, [c](LineDlg& d) {
            // Queued before the click because the click opens the calculator modally and does not
            // return until it closes.
            OnNextModal([c](QWidget* modal) {
                auto* calculator = qobject_cast<CCalculateSinglePriceDlg*>(modal);
                ASSERT_NE(calculator, nullptr);
                ASSERT_TRUE(WaitForActive(calculator));
                Type(calculator->Control(CCalculateSinglePriceDlg::IdQuantity), c.quantity);
                Type(calculator->Control(CCalculateSinglePriceDlg::IdTotal), c.total);
                qobject_cast<QCheckBox*>(calculator->Control(CCalculateSinglePriceDlg::IdIncludesVat))
                    ->setChecked(c.includesVat);
                calculator->Control(CCalculateSinglePriceDlg::IdTotal)->setFocus();
                // The first Enter in the total box works out the unit price and moves the keyboard
                // to OK. The second Enter closes the calculator.
                Enter(calculator);
                EXPECT_EQ(qobject_cast<QLineEdit*>(calculator->Control(CCalculateSinglePriceDlg::IdUnitPrice))
                              ->text(),
                          c.unitPrice);
                EXPECT_EQ(calculator->focusWidget(), calculator->Control(CCalculateSinglePriceDlg::IdOk));
                Enter(calculator);
            });
            QTest::mouseClick(d.Control(LineDlg::IdCalculator), Qt::LeftButton);
            EXPECT_EQ(Text(d, LineDlg::IdUnitPrice), c.unitPrice);
            // Return is sent to the unit price box itself to accept the line with the calculated
            // price.
            QTest::keyClick(d.Control(LineDlg::IdUnitPrice), Qt::Key_Return);
        });
        ASSERT_EQ(answer, mb::IdOk);
        EXPECT_DOUBLE_EQ(dialog->GetQuantity(), c.lineQuantity);
    }
}

// A calculator opened on its own refuses a zero quantity and a zero total, each with one message,
// and stays open until it is rejected.
TEST_F(DeliveryLineDialogTest, TheCalculatorAsksForAQuantityAndATotal) {
    const struct {
        QString quantity;
        QString total;
        QString title;
    } cases[] = {{u"0"_s, u"10"_s, u"Въведете количество"_s}, {u"2"_s, u"0"_s, u"Въведете обща стойност"_s}};
    for (const auto& c : cases) {
        messages.clear();
        CCalculateSinglePriceDlg calculator(1.0, 20.0, 0);
        OnNextModal([&](QWidget*) {
            ASSERT_TRUE(WaitForActive(&calculator));
            Type(calculator.Control(CCalculateSinglePriceDlg::IdQuantity), c.quantity);
            Type(calculator.Control(CCalculateSinglePriceDlg::IdTotal), c.total);
            QTest::mouseClick(calculator.Control(CCalculateSinglePriceDlg::IdOk), Qt::LeftButton);
            EXPECT_TRUE(calculator.isVisible());
            EXPECT_EQ(messages.texts().size(), 1);
            EXPECT_EQ(messages.last().caption, c.title);
            calculator.reject();
        });
        EXPECT_EQ(calculator.DoModal(), mb::IdCancel);
    }
}

// A plain click on the card button opens the item for viewing and a Shift click opens it for
// changes. A recipe item opens as a recipe. The line dialog stays open behind the card.
TEST_F(DeliveryLineDialogTest, TheItemCardOpensForViewingAndWithShiftForChanges) {
    const struct {
        bool recipe;
        Qt::KeyboardModifiers modifiers;
        QString title;
    } cases[] = {
        {false, Qt::NoModifier, u"Преглед на артикул"_s},
        {false, Qt::ShiftModifier, u"Промяна на артикул"_s},
        {true, Qt::NoModifier, u"Преглед на рецепта"_s},
    };
    for (const auto& c : cases) {
        // Cleared each pass so A1 is inserted fresh with this case's recipe flag.
        exec("DELETE FROM stocks;");
        TestItem(u"A1"_s).Name(u"Болт"_s).Recipe(c.recipe ? 1 : 0).Insert(db());
        QString cardTitle;
        const int answer = Run({}, [&cardTitle, c](LineDlg& d) {
            OnNextModal([&cardTitle](QWidget* card) {
                cardTitle = card->windowTitle();
                // Escape closes the card, so control returns to the line dialog's operate
                // callback.
                QTest::keyClick(card, Qt::Key_Escape);
            });
            QTest::mouseClick(d.Control(LineDlg::IdItemCard), Qt::LeftButton, c.modifiers);
            EXPECT_TRUE(d.isVisible());
            d.reject();
        });
        EXPECT_EQ(answer, mb::IdCancel);
        EXPECT_EQ(cardTitle, c.title);
    }
}

} // namespace

namespace {

// The quantity's column holds 10 digits before the decimal point and the price's 8. An 11-digit
// quantity and a 9-digit price are refused with a balloon naming the limit.
TEST_F(DeliveryLineDialogTest, ANumberItsColumnCannotHoldIsPointedAt) {
    TestItem(u"A1"_s).Name(u"Бира"_s).LastPrice(1.5).Insert(db());
    const struct {
        int box;
        QString typed;
        QString message;
    } cases[] = {
        {LineDlg::IdQuantity, u"10000000000"_s,
         u"Числото 10000000000 е твърде голямо и не може да бъде записано в базата данни: то може да има "
         u"най-много 10 цифри преди десетичната точка."_s},
        {LineDlg::IdUnitPrice, u"100000000"_s,
         u"Числото 100000000 е твърде голямо и не може да бъде записано в базата данни: то може да има "
         u"най-много 8 цифри преди десетичната точка."_s},
    };
    for (const auto& c : cases) {
        messages.clear();
        const int answer = Run({}, [this, c](LineDlg& d) {
            Type(d.Control(c.box), c.typed);
            Enter(&d);
            EXPECT_TRUE(d.isVisible());
            ASSERT_EQ(messages.count(), 1) << c.typed.toStdString();
            EXPECT_EQ(messages.last().kind, UserMessage::Kind::Balloon);
            EXPECT_EQ(messages.last().caption, u"Недопустима стойност"_s);
            EXPECT_EQ(messages.last().text, c.message);
            EXPECT_EQ(d.focusWidget(), d.Control(c.box));
            // One digit less is a number the column holds.
            Type(d.Control(c.box), c.typed.chopped(1));
            Enter(&d);
        });
        EXPECT_EQ(answer, mb::IdOk) << c.typed.toStdString();
        // The accepted number adds no message, so the one from the refusal is still the only one.
        EXPECT_EQ(messages.count(), 1);
    }
}

} // namespace
