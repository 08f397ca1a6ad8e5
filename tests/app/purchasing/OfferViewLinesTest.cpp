// The offer view's line commands driven by keys: items through the picker and the sale line
// dialog, whole groups, moves, the discount rules, the VAT box, the customer's discount and the
// rights.
#include "app/items/CGroupFilterDlg.h"
#include "app/items/GroupTree.h"
#include "app/purchasing/COffersDlg.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/SortedListModel.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/purchasing/OfferViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {

using Dlg = COffersDlg;
using Cell = st_offer_line;

// Each test starts with a VAT-registered firm charging 20% and group 7 with three items. Item 1001
// has a first price of 12.00 and a second of 24.00. Item 1002 has a first price of 6.00 that
// includes VAT, so it enters the offer at 5.00. Item 1003 is hidden.
class OfferViewLinesTest : public OfferViewFixture {
protected:
    void SetUp() override {
        OfferViewFixture::SetUp();
        SetFirm(1, 20);
        // The SQL carries Cyrillic text, so it goes through ToAnsi before exec.
        exec(ToAnsi(u"INSERT INTO groups VALUES (7, 'Крепежи', 1);"_s));
        TestItem(u"1001"_s)
            .Name(u"Болт М8"_s)
            .Group(7)
            .Units(u"бр."_s)
            .Price1(12.0)
            .Price2(24.0)
            .Insert(doc());
        TestItem(u"1002"_s).Name(u"Гайка М8"_s).Group(7).Units(u"кг"_s).Price1(6.0).Price1Vat().Insert(doc());
        TestItem(u"1003"_s).Name(u"Скрит"_s).Group(7).Hidden().Insert(doc());
    }
    // Installing an empty hook removes the one ChooseCustomer sets, so no later test gets this
    // test's canned partner.
    void TearDown() override {
        PartnerPickerHook::Install({});
        OfferViewFixture::TearDown();
    }
    // A key in the line list of the view, made active again first (a closed dialog leaves none).
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        m_view->activateWindow();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        QTest::keyClick(m_view->LineList(), Qt::Key(keyCode), modifiers);
    }
    // The hook answers the partner picker with `id` and reports success, so F8 applies that
    // partner with no picker shown.
    void ChooseCustomer(int id) {
        PartnerPickerHook::Install([id](CBrinvastelDoc&, QWidget*, int, int, int* partnerId, QString*) {
            *partnerId = id;
            return true;
        });
        key(Qt::Key_F8);
    }
};

// The dialog's quantity of 3 at item 1001's first price of 12.00 gives a value of 36.00. The
// totals are then 36.00 before discounts, 0.00 discount, 36.00 after, VAT 7.20 (20% of 36.00) and
// 43.20 in all.
TEST_F(OfferViewLinesTest, F2AddsTheChosenItemAtTheSaleDialogsPriceAndQuantity) {
    Dlg& view = Open();
    ChooseItemInPicker(u"1001"_s);
    WhenDialog<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
        Retype(dialog->Control(CSellNewStockDlg::IdQuantity), u"3"_s);
        qobject_cast<QAbstractButton*>(dialog->Control(CSellNewStockDlg::IdOk))->click();
    });
    key(Qt::Key_F2);
    ASSERT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == 1; }));
    const st_offer_line line = view.Lines().Line(0);
    EXPECT_EQ(
        QStringList(line.cells.begin(), line.cells.end()),
        (QStringList{u"1001"_s, u"Болт М8"_s, u"бр."_s, u"3"_s, u"12.00"_s, u"0"_s, u"36.00"_s, QString()}));
    // The first line added gets key 1.
    EXPECT_EQ(line.key, 1);
    EXPECT_EQ(totals(), (QStringList{u"36.00 "_s, u"0.00 "_s, u"36.00 "_s, u"7.20 "_s, u"43.20 "_s}));
    EXPECT_TRUE(view.HasUnsavedData());
}

// The price question's answer picks which price the group's items take. With the first answer,
// 1001 takes 12.00 and 1002 takes 5.00, the 6.00 price less its VAT. With the second, 1001 takes
// 24.00 and 1002 takes 0.00, as it has no second price. The hidden 1003 is never added.
TEST_F(OfferViewLinesTest, AGroupAddsItsShownItemsAtTheChosenPriceWithoutVat) {
    Dlg& view = Open();
    const struct {
        int link;
        QStringList prices;
    } cases[] = {{42, {u"12.00"_s, u"5.00"_s}}, {43, {u"24.00"_s, u"0.00"_s}}};
    for (const auto& c : cases) {
        // Each case starts from an empty line list, so every case checks exactly two lines.
        view.DeleteAllLines();
        // The group filter answers by having Space mark group 7 in the tree and F6 confirm.
        OnNextModal([](QWidget* dialog) {
            auto* form = qobject_cast<CGroupFilterDlg*>(dialog);
            ASSERT_NE(form, nullptr);
            form->Tree()->setFocus();
            form->Tree()->setCurrentItem(GroupTree::FindTreeItem(form->Tree(), 7));
            QTest::keyClick(form->Tree(), Qt::Key_Space);
            QTest::keyClick(form->Tree(), Qt::Key_F6);
        });
        recorder().pushAnswer(c.link);
        QTest::mouseClick(view.Control(Dlg::IdAddGroup), Qt::LeftButton);
        ASSERT_TRUE(WaitUntil([&] { return view.Lines().LineCount() == 2; }));
        EXPECT_EQ(recorder().last().caption, u"Избор на цена"_s);
        EXPECT_EQ(column(Cell::Code), (QStringList{u"1001"_s, u"1002"_s}));
        EXPECT_EQ(column(Cell::Unit), (QStringList{u"бр."_s, u"кг"_s}));
        EXPECT_EQ(column(Cell::Quantity), (QStringList{u"1"_s, u"1"_s}));
        EXPECT_EQ(column(Cell::Price), c.prices);
        EXPECT_EQ(column(Cell::Value), c.prices);
    }
}

// Rows B and C move as one block: Ctrl+Up gives B C A D, and a second Ctrl+Up at the top changes
// nothing. Three Ctrl+Down presses go A B C D, then A D B C, then stay put at the bottom. The
// selection follows the block each time.
TEST_F(OfferViewLinesTest, CtrlArrowsMoveTheSelectedBlockAndStopAtTheEnds) {
    Dlg& view = Open();
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
        PutLine(name, u"1"_s, u"1"_s);
    select({1, 2});
    QTest::keyClick(view.LineList(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(column(Cell::Name), (QStringList{u"B"_s, u"C"_s, u"A"_s, u"D"_s}));
    EXPECT_EQ(view.SelectedLines(), (QList<int>{0, 1}));
    QTest::keyClick(view.LineList(), Qt::Key_Up, Qt::ControlModifier);
    EXPECT_EQ(column(Cell::Name), (QStringList{u"B"_s, u"C"_s, u"A"_s, u"D"_s}));
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(view.LineList(), Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(column(Cell::Name), (QStringList{u"A"_s, u"D"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(view.SelectedLines(), (QList<int>{2, 3}));
    // After the moves the keys are numbered again by position, 1 to 4, rather than kept with their
    // lines.
    QList<int> keys;
    for (int row = 0; row < 4; ++row)
        keys << view.Lines().Key(row);
    EXPECT_EQ(keys, (QList<int>{1, 2, 3, 4}));
}

// Two cases are refused. A document discount is refused while a line has its own discount. A
// discount over 100 is refused even without line discounts. Both times the box falls back to 0,
// and only the line's own discount stays in the discount total: 5% of 100 is 5.00.
TEST_F(OfferViewLinesTest, TheDocumentDiscountRefusesLineDiscountsAndMoreThanAHundred) {
    const struct {
        QString lineDiscount;
        QString typed;
        QString title;
    } cases[] = {
        {u"5"_s, u"3"_s, u"Неразрешено действие"_s},
        {u"0"_s, u"150"_s, u"Невалидна остъпка"_s},
    };
    for (const auto& c : cases) {
        Dlg& view = Open();
        PutLine(u"Монтаж"_s, u"1"_s, u"100"_s, c.lineDiscount);
        // Clearing the recorder here makes the first recorded message the one the refused discount
        // shows.
        recorder().clear();
        retype(control<QWidget>(Dlg::IdcDiscount), c.typed);
        ASSERT_GE(recorder().count(), 1);
        EXPECT_EQ(recorder().messages().first().caption, c.title);
        EXPECT_EQ(control<QLineEdit>(Dlg::IdcDiscount)->text(), u"0"_s);
        EXPECT_EQ(view.m_discountPercent, 0.0);
        EXPECT_EQ(totals()[1], c.lineDiscount == u"5"_s ? u"5.00 "_s : u"0.00 "_s);
    }
}

// With the VAT row's box unticked, no VAT is charged and the total equals the base of 100.00.
// RowCheck reads 0 for an unticked box, 1 for a ticked one and -1 when no box is shown.
TEST_F(OfferViewLinesTest, WithoutTheVatBoxTheTotalIsTheTaxBase) {
    Dlg& view = Open();
    PutLine(u"Монтаж"_s, u"1"_s, u"100"_s);
    // The operator clicks the box at the left of the VAT row.
    CSortedListCtrl* panel = view.TotalsList();
    // Row 3 of the totals panel is the VAT row, and the point 10 pixels in from its left edge
    // falls on its box.
    const QRect vatRow = panel->visualRect(panel->Model()->index(3, 0));
    QTest::mouseClick(panel->viewport(), Qt::LeftButton, {}, QPoint(vatRow.left() + 10, vatRow.center().y()));
    EXPECT_EQ(panel->Model()->RowCheck(3), 0);
    EXPECT_EQ(totals(), (QStringList{u"100.00 "_s, u"0.00 "_s, u"100.00 "_s, u"0.00 "_s, u"100.00 "_s}));
    // A firm that is not VAT-registered shows no box and charges no VAT.
    SetFirm(0, 20);
    Dlg& unregistered = Open();
    PutLine(u"Монтаж"_s, u"1"_s, u"100"_s);
    EXPECT_EQ(unregistered.TotalsList()->Model()->RowCheck(3), -1);
    EXPECT_EQ(totals()[4], u"100.00 "_s);
}

// The customer's default discount is 7%, and the customer's responsible person fills the
// addressed-person box.
TEST_F(OfferViewLinesTest, TheCustomersDefaultDiscountGoesToTheDocumentOrToTheLinesWithoutOne) {
    TestPartner(5, u"Клиент ООД"_s).DefaultDiscount(7).Set("responsible_person", u"Мария"_s).Insert(doc());
    // A new offer without discounts takes it without a question.
    Open();
    PutLine(u"Монтаж"_s, u"1"_s, u"100"_s);
    ChooseCustomer(5);
    // No question is asked, and 7% of the single 100 line gives 7.00 of discount.
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcDiscount)->text(), u"7"_s);
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcToPerson)->text(), u"Мария"_s);
    EXPECT_EQ(totals()[1], u"7.00 "_s);
    // A different document discount is changed only on Yes.
    Open();
    retype(control<QWidget>(Dlg::IdcDiscount), u"5"_s);
    recorder().clear();
    // The pushed Yes answers the "Отстъпка" question, which is asked because the typed 5 differs
    // from the customer's 7.
    recorder().pushAnswer(mb::IdYes);
    ChooseCustomer(5);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Отстъпка"_s);
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcDiscount)->text(), u"7"_s);
    // With line discounts the lines without one take it.
    Open();
    // Line A keeps its own 5% and becomes 95.00. Line B had no discount, takes the customer's 7%
    // and becomes 93.00.
    PutLine(u"А"_s, u"1"_s, u"100"_s, u"5"_s);
    PutLine(u"Б"_s, u"1"_s, u"100"_s);
    ChooseCustomer(5);
    EXPECT_EQ(column(Cell::Discount), (QStringList{u"5"_s, u"7"_s}));
    EXPECT_EQ(column(Cell::Value), (QStringList{u"95.00"_s, u"93.00"_s}));
    // A loaded offer takes only the person addressed.
    Dlg& loaded = Open();
    // Marking the offer as stored makes the customer change only the addressed person, leaving the
    // document discount at 0.
    loaded.m_isNewOffer = 0;
    ChooseCustomer(5);
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcDiscount)->text(), u"0"_s);
    EXPECT_EQ(control<QLineEdit>(Dlg::IdcToPerson)->text(), u"Мария"_s);
}

// A new offer needs the right to create offers, and a stored one needs the right to edit them.
// With the matching right withheld, each of F2, Shift+F2, F3 and F4 shows exactly one no-right
// message. The single line stays and nothing counts as unsaved.
TEST_F(OfferViewLinesTest, EditingCommandsNeedTheRightOfANewOrOfAStoredOffer) {
    const struct {
        UserRight withheld;
        int isNew;
    } cases[] = {{UserRight::CreateOffers, 1}, {UserRight::EditOffers, 0}};
    for (const auto& c : cases) {
        // Emptying the users table first lets LogInWithout start from a clean set of users in each
        // case.
        exec("DELETE FROM users;");
        LogInWithout(c.withheld);
        Dlg& view = Open();
        view.m_isNewOffer = c.isNew;
        PutLine(u"Монтаж"_s, u"1"_s, u"100"_s);
        select({0});
        for (const auto& [key, modifiers] :
             {std::pair{Qt::Key_F2, Qt::NoModifier}, std::pair{Qt::Key_F2, Qt::ShiftModifier},
              std::pair{Qt::Key_F3, Qt::NoModifier}, std::pair{Qt::Key_F4, Qt::NoModifier}}) {
            recorder().clear();
            QTest::keyClick(view.LineList(), key, modifiers);
            ASSERT_EQ(recorder().count(), 1) << key;
            EXPECT_EQ(recorder().last().text, NoRightMessage());
        }
        EXPECT_EQ(view.Lines().LineCount(), 1);
        EXPECT_FALSE(view.HasUnsavedData());
    }
}

// F3 picks the dialog by the selected line's kind. The free line, with no code, opens the
// free-text dialog with its code box hidden. The line carrying item 1001's code opens the sale
// dialog.
TEST_F(OfferViewLinesTest, F3ChangesAFreeLineInTheFreeTextDialogAndAnItemLineInTheSaleDialog) {
    Dlg& view = Open();
    PutLine(u"Монтаж"_s, u"2"_s, u"50"_s);
    st_offer_line item;
    item.key = 2;
    item[Cell::Code] = u"1001"_s;
    item[Cell::Name] = u"Болт М8"_s;
    item[Cell::Unit] = u"бр."_s;
    item[Cell::Quantity] = u"1"_s;
    item[Cell::Price] = u"12.00"_s;
    // The value has to be worked out here, because InsertLine takes the line as given.
    item.UpdateValue(2);
    view.InsertLine(item);

    OnNextModal([](QWidget* dialog) {
        auto* d = qobject_cast<CNewOfferFreeItem*>(dialog);
        ASSERT_NE(d, nullptr);
        EXPECT_FALSE(d->Control(CNewOfferFreeItem::IdCode)->isVisible());
        EXPECT_EQ(qobject_cast<QLineEdit*>(d->Control(CNewOfferFreeItem::IdName))->text(), u"Монтаж"_s);
        EXPECT_EQ(qobject_cast<QLineEdit*>(d->Control(CNewOfferFreeItem::IdQuantity))->text(), u"2"_s);
        retype(d->Control(CNewOfferFreeItem::IdQuantity), u"3"_s);
        retype(d->Control(CNewOfferFreeItem::IdPrice), u"12.34"_s);
        retype(d->Control(CNewOfferFreeItem::IdDiscount), u"10"_s);
        pressEnterIn(d);
    });
    select({0});
    QTest::keyClick(view.LineList(), Qt::Key_F3);
    // The free-text dialog gives 3 × 12.34 = 37.02, and less 10% that is 33.318, shown as 33.32.
    ASSERT_TRUE(WaitUntil([&] { return view.Lines().GetCell(0, Cell::Value) == u"33.32"_s; }));
    EXPECT_EQ(view.Lines().GetCell(0, Cell::Discount), u"10"_s);
    EXPECT_TRUE(view.HasUnsavedData());

    WhenDialog<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
        EXPECT_EQ(qobject_cast<QLineEdit*>(dialog->Control(CSellNewStockDlg::IdPrice))->text(), u"12"_s);
        Retype(dialog->Control(CSellNewStockDlg::IdQuantity), u"4"_s);
        qobject_cast<QAbstractButton*>(dialog->Control(CSellNewStockDlg::IdOk))->click();
    });
    select({1});
    key(Qt::Key_F3);
    // The sale dialog shows the price as 12 and takes a quantity of 4, giving 48.00.
    ASSERT_TRUE(WaitUntil([&] { return view.Lines().GetCell(1, Cell::Value) == u"48.00"_s; }));
    EXPECT_EQ(view.Lines().GetCell(1, Cell::Quantity), u"4"_s);
    // The first total is taken before discounts: 37.02 + 48.00 = 85.02.
    EXPECT_EQ(totals()[0], u"85.02 "_s);
}

// Delete and F4 both ask the same question, even with two lines selected. No leaves all three
// lines. Yes removes rows 0 and 2, leaving B, so the total falls to 10.00 and the line count to 1.
TEST_F(OfferViewLinesTest, DeleteAsksAndRemovesEverySelectedLine) {
    Dlg& view = Open();
    for (const QString& name : {u"A"_s, u"B"_s, u"C"_s})
        PutLine(name, u"1"_s, u"10"_s);
    select({0, 2});
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(view.LineList(), Qt::Key_Delete);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Изтриване на избрания ред от документа?"_s);
    EXPECT_EQ(view.Lines().LineCount(), 3);
    recorder().pushAnswer(mb::IdYes);
    QTest::keyClick(view.LineList(), Qt::Key_F4);
    EXPECT_EQ(column(Cell::Name), QStringList{u"B"_s});
    EXPECT_EQ(totals()[0], u"10.00 "_s);
    EXPECT_EQ(view.LineCountLabel()->text(), u" БРОЙ РЕДОВЕ: 1 "_s);
}

TEST_F(OfferViewLinesTest, AHeaderClickSortsTheLinesAndNumbersTheirKeysAgain) {
    Dlg& view = Open();
    for (const QString& price : {u"30"_s, u"10"_s, u"20"_s})
        PutLine(u"Ред "_s + price, u"1"_s, price);
    QHeaderView* header = view.LineList()->horizontalHeader();
    // The click lands 5 pixels inside the price column's header. The lines end up sorted by price
    // in ascending order and get keys 1 to 3 in their new order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(Cell::Price) + 5, header->height() / 2));
    EXPECT_EQ(column(Cell::Price), (QStringList{u"10.00"_s, u"20.00"_s, u"30.00"_s}));
    EXPECT_EQ(view.Lines().Key(0), 1);
    EXPECT_EQ(view.Lines().Key(2), 3);
}

// Dragging 78 pixels to the left leaves a width of 222, which means the column started at 300. The
// next view opens at that same width, so the width outlives the view it was set in.
TEST_F(OfferViewLinesTest, AResizedColumnKeepsItsWidthTheNextTime) {
    Dlg& view = Open();
    // The operator drags the name column's right edge 78 pixels to the left.
    QHeaderView* header = view.LineList()->horizontalHeader();
    const int edge = header->sectionViewportPosition(Cell::Name) + header->sectionSize(Cell::Name) - 1;
    const int middle = header->height() / 2;
    QTest::mousePress(header->viewport(), Qt::LeftButton, {}, QPoint(edge, middle));
    QTest::mouseMove(header->viewport(), QPoint(edge - 78, middle));
    QTest::mouseRelease(header->viewport(), Qt::LeftButton, {}, QPoint(edge - 78, middle));
    ASSERT_EQ(view.LineList()->GetColumnWidth(Cell::Name), 222);
    // Queued events get to run before the second view opens.
    QCoreApplication::processEvents();
    Dlg& again = Open();
    EXPECT_EQ(again.LineList()->GetColumnWidth(Cell::Name), 222);
}

// Item 1004 has no price. Of the three items marked in the picker, only 1004 opens the sale dialog
// when the picker confirms with F9. Cancelling that dialog drops only 1004, so 12.00 + 5.00 =
// 17.00 stays in the offer, with row 1 left selected.
TEST_F(OfferViewLinesTest, CancelInTheThirdLineDialogOfMarkedItemsKeepsTheFirstTwo) {
    TestItem(u"1004"_s).Name(u"Шайба"_s).Group(7).Units(u"бр."_s).Insert(doc());
    Dlg& view = Open();
    WhenDialog<CNomenclatureSelectionDlg>([](CNomenclatureSelectionDlg* picker) {
        ASSERT_TRUE(WaitForActive(picker));
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() >= 3; }));
        CSortedListCtrl* list = picker->List();
        list->setFocus();
        // Ctrl+M comes first; after it, each Space on a selected row brings up a quantity prompt,
        // which the next line set up to accept.
        QTest::keyClick(picker, Qt::Key_M, Qt::ControlModifier);
        // Marked in this order; each mark's quantity prompt is accepted as it stands.
        for (const QString& code : {u"1001"_s, u"1002"_s, u"1004"_s}) {
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, 0) == code)
                    list->SelectItem(row);
            OnNextModal([](QWidget* prompt) { static_cast<QDialog*>(prompt)->accept(); });
            QTest::keyClick(list, Qt::Key_Space);
        }
        // The first two take their prices unseen; the third has none, and its dialog is cancelled.
        WhenDialog<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
            qobject_cast<QAbstractButton*>(dialog->Control(CSellNewStockDlg::IdCancel))->click();
        });
        // The picker has to be active again after the prompts before F9 reaches it.
        picker->activateWindow();
        ASSERT_TRUE(WaitForActive(picker));
        QTest::keyClick(picker, Qt::Key_F9);
    });
    key(Qt::Key_F2);
    // Only once no modal is left open have all the dialogs of the chain finished.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(column(Cell::Code), (QStringList{u"1001"_s, u"1002"_s}));
    EXPECT_EQ(column(Cell::Price), (QStringList{u"12.00"_s, u"5.00"_s}));
    EXPECT_EQ(totals()[0], u"17.00 "_s);
    EXPECT_TRUE(view.LineList()->selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(view.HasUnsavedData());
}

} // namespace
