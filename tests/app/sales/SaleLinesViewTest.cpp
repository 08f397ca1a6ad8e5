// The sale view's line commands driven by keys as an operator drives them: the item picker, the
// barcode prompt, the free-text line, changes, deletions, moves, the header sort and the totals.
#include "app/data/records/st_store.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/sales/CNewOfferFreeItem.h"
#include "app/sales/CSellNewStockDlg.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/sales/SaleLineTestRows.h"
#include "tests/app/sales/SaleViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemPickerChoice.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QLineEdit>

using namespace Qt::StringLiterals;
using Cell = st_sell_line_cells;

namespace {

// Accepts the sale line dialog as it opens, after typing the quantity when one is given.
void AcceptLineDialog(const QString& quantity = QString()) {
    // The handler is registered before the key that opens the dialog, which is why every caller
    // calls this first. The quantity is captured by copy, so the handler holds its own text
    // whenever it runs.
    WhenDialog<CSellNewStockDlg>([quantity](CSellNewStockDlg* dialog) {
        // An empty quantity leaves the dialog's own figure, which the F2 test then expects to be
        // 1.
        if (!quantity.isEmpty())
            Retype(dialog->Control(CSellNewStockDlg::IdQuantity), quantity);
        qobject_cast<QAbstractButton*>(dialog->Control(CSellNewStockDlg::IdOk))->click();
    });
}

// Types the text into the one-value prompt and presses Enter (Escape for no text given).
void AnswerPrompt(const QString& text, bool cancel = false) {
    // Both answers are registered ahead of the key that opens the prompt. With cancel set, the
    // text is ignored and Escape goes to the prompt's QLineEdit child.
    WhenDialog<CEditValueDlg>([text, cancel](CEditValueDlg* prompt) {
        auto* box = prompt->findChild<QLineEdit*>();
        if (cancel) {
            QTest::keyClick(box, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Return);
    });
}

// Each test gets a view over a firm that is VAT registered at 20%, with two items in store 1. The
// helpers read the line list, a store column or the totals panel, press keys in the view and
// select rows. recorder collects the messages the view shows and hands back the answers queued for
// them.
class SaleLinesViewTest : public SaleViewFixture {
protected:
    void SetUp() override {
        SaleViewFixture::SetUp();
        // The firm data is replaced so that VAT is 20: the totals label reads "ДДС 20%:", and a
        // taxable 84.99 gives 16.998 of VAT, shown as 17.00.
        exec("DELETE FROM firmdata; INSERT INTO firmdata (firm_name, firm_name_lat, city, address, tax_id, "
             "bulstat, vat_registered, vat_value) VALUES ('Фирма', '', 'Варна', 'ул. 1', '', '123456789', 1, "
             "20);");
        TestItem(u"1001"_s)
            .Name(u"Болт М8"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Price1(99.99)
            .Barcode(u"3800001"_s)
            .Quantity(50)
            .InStore(1, 50)
            .Insert(doc());
        // 1002 at 0.50 is the scanned item: 4 scanned give 2.00, and 2 more on the same line give
        // 6 × 0.50 = 3.00.
        TestItem(u"1002"_s)
            .Name(u"Гайка М8"_s)
            .Group(1)
            .Units(u"бр."_s)
            .Price1(0.5)
            .Barcode(u"3800002"_s)
            .Quantity(50)
            .InStore(1, 50)
            .Insert(doc());
        UseStore();
        SetDefaultSellOp(0);
    }

    CSortedListCtrl* lines() { return m_view->LineList(); }
    QStringList column(int cell) { return SaleLineTestRows::Column(m_view->m_lines, cell); }
    // The value column of the first five rows of the totals panel: sum, discount, taxable amount,
    // VAT and total. One line of 99.99 with a 15% document discount gives 99.99, 15.00, 84.99,
    // 17.00 and 101.99.
    QStringList panel() {
        QStringList texts;
        for (int row = 0; row < 5; ++row)
            texts << m_view->TotalsList()->GetItemText(row, 1);
        return texts;
    }
    // A key pressed in the line list of the active view (the offscreen platform gives the focus
    // back to no window when a dialog closes).
    void key(int keyCode, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        m_view->activateWindow();
        // This uses EXPECT rather than ASSERT, so a failed wait is reported and the key is still
        // sent.
        EXPECT_TRUE(WaitForActive(m_view.get()));
        // Callers pass an int, the form the command cases table stores; it is cast back to Qt::Key
        // here.
        QTest::keyClick(lines(), Qt::Key(keyCode), modifiers);
    }
    // Lines put straight into the store, shown as a loaded document shows them.
    void putLines(const QList<SaleLineTestRows::Row>& rows) {
        // Fill numbers the rows 1, 2, 3 as a new document does. The list's item count is then set
        // from the store, and the view updates its states, after which the tests read the totals
        // panel at once.
        SaleLineTestRows::Fill(m_view->m_lines, rows);
        lines()->SetItemCount(m_view->m_lines.LineCount());
        m_view->UpdateControlStates(1, 0);
    }
    // The rows need not be next to each other: the selection is cleared and each row is added
    // whole, so {1, 3} marks only the second and fourth lines.
    void select(const QList<int>& rows) {
        lines()->clearSelection();
        for (const int row : rows)
            lines()->selectionModel()->select(lines()->Model()->index(row, 0),
                                              QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }

    // Answers are pushed before the key that makes the view ask, and the messages shown are read
    // back by text and caption.
    MessageRecorder recorder;
};

// The document discount is typed first, and the picker and line dialog handlers are set before F2.
// The line therefore arrives with the quantity of 1 the dialog offers, and the discount is
// 14.9985, shown as 15.00.
TEST_F(SaleLinesViewTest, F2AddsTheChosenItemAndTheTotalsShowTheDocumentDiscount) {
    Open();
    Retype(control<QLineEdit>(CSellDlg::IdcDiscount), u"15"_s);
    lines()->setFocus();
    ChooseItemInPicker(u"1001"_s);
    AcceptLineDialog();
    key(Qt::Key_F2);
    ASSERT_TRUE(WaitUntil([&] { return m_view->m_lines.LineCount() == 1; }));
    EXPECT_EQ(lines()->GetItemCount(), 1);
    EXPECT_EQ(lines()->GetItemText(0, 0), u"1001"_s);
    EXPECT_EQ(lines()->GetItemText(0, 1), u"Болт М8"_s);
    EXPECT_EQ(lines()->GetItemText(0, 3), u"1"_s);
    EXPECT_EQ(lines()->GetItemText(0, 4), u"99.99"_s);
    EXPECT_EQ(lines()->GetItemText(0, 6), u"99.99"_s);
    EXPECT_EQ(column(Cell::LineNumber), QStringList{u"1"_s});
    EXPECT_EQ(panel(), (QStringList{u"99.99"_s, u"15.00"_s, u"84.99"_s, u"17.00"_s, u"101.99"_s}));
    EXPECT_EQ(m_view->TotalsList()->GetItemText(3, 0), u"ДДС 20%:"_s);
    EXPECT_EQ(m_view->StatsList()->GetItemText(0, 1), u"1 "_s);
    EXPECT_TRUE(lines()->selectionModel()->isRowSelected(0, {}));
    EXPECT_TRUE(m_view->HasUnsavedData());
}

// A second scan of the same barcode adds its quantity to the existing line rather than making a
// new one. 4 + 2 = 6 at 0.50 gives 3.00, VAT 0.60 and a total of 3.60, with no message shown.
TEST_F(SaleLinesViewTest, F1ScanAddsTheItemAndAScanOfItAgainAddsToItsLine) {
    Open();
    AnswerPrompt(u"3800002"_s);
    AcceptLineDialog(u"4"_s);
    key(Qt::Key_F1);
    ASSERT_TRUE(WaitUntil([&] { return m_view->m_lines.LineCount() == 1; }));
    AnswerPrompt(u"3800002"_s);
    AcceptLineDialog(u"2"_s);
    key(Qt::Key_F1);
    // This waits on the quantity cell rather than the line count, because the count stays 1.
    ASSERT_TRUE(WaitUntil([&] { return lines()->GetItemText(0, 3) == u"6"_s; }));
    EXPECT_EQ(lines()->GetItemCount(), 1);
    EXPECT_EQ(lines()->GetItemText(0, 6), u"3.00"_s);
    EXPECT_EQ(panel(), (QStringList{u"3.00"_s, u"0.00"_s, u"3.00"_s, u"0.60"_s, u"3.60"_s}));
    EXPECT_EQ(m_view->StatsList()->GetItemText(1, 1), u"6 "_s);
    EXPECT_TRUE(recorder.texts().isEmpty()) << recorder.texts().join(u'|').toStdString();
}

TEST_F(SaleLinesViewTest, F1UnknownBarcodeAnsweredNoAsksForTheBarcodeAgain) {
    Open();
    bool askedAgain = false;
    // The second handler is registered from inside the first, once 999 has been entered, so it is
    // in place for the prompt that comes back after the No.
    WhenDialog<CEditValueDlg>([&askedAgain](CEditValueDlg* prompt) {
        auto* box = prompt->findChild<QLineEdit*>();
        QTest::keyClicks(box, u"999"_s);
        QTest::keyClick(box, Qt::Key_Return);
        // The question is answered No: the prompt comes back, and Escape ends the command.
        WhenDialog<CEditValueDlg>([&askedAgain](CEditValueDlg* again) {
            askedAgain = true;
            QTest::keyClick(again->findChild<QLineEdit*>(), Qt::Key_Escape);
        });
    });
    recorder.pushAnswer(mb::IdNo);
    key(Qt::Key_F1);
    // The test is done once the second prompt has been seen and closed and no modal widget is
    // left.
    ASSERT_TRUE(WaitUntil([&] { return askedAgain && QApplication::activeModalWidget() == nullptr; }));
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text,
              u"В базата данни не съществува артикул с този баркод.\n\nТърсене по частично съвпадение?"_s);
    EXPECT_EQ(recorder.last().caption, u"Не е намерен"_s);
    EXPECT_EQ(m_view->m_lines.LineCount(), 0);
}

TEST_F(SaleLinesViewTest, FreeLineWithAnItemsCodeAsksAndIsThatItemsLine) {
    Open();
    // The free-text dialog is filled with a name, quantity 2 and price 10, which gives a line
    // worth 20.00.
    const auto freeLine = [](const QString& code) {
        WhenDialog<CNewOfferFreeItem>([code](CNewOfferFreeItem* dialog) {
            Retype(dialog->Control(CNewOfferFreeItem::IdCode), code);
            Retype(dialog->Control(CNewOfferFreeItem::IdName), u"Монтаж"_s);
            Retype(dialog->Control(CNewOfferFreeItem::IdQuantity), u"2"_s);
            Retype(dialog->Control(CNewOfferFreeItem::IdPrice), u"10"_s);
            qobject_cast<QAbstractButton*>(dialog->Control(CNewOfferFreeItem::IdOk))->click();
        });
    };
    const QString question = u"Във Вашата номенклатура на стоките вече съществува артикул с този код. "
                             u"Препоръчително е да го изберете от списъка на съществуващите артикули.\n\n"
                             u"Желаете ли да продължите въпреки това предупреждение?"_s;
    // In the first pass, code 1002 names an item, so the view warns, and No leaves the document
    // without a line.
    freeLine(u"1002"_s);
    recorder.pushAnswer(mb::IdNo);
    key(Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return recorder.count() == 1; }));
    EXPECT_EQ(recorder.last().text, question);
    EXPECT_EQ(m_view->m_lines.LineCount(), 0);

    freeLine(u"1002"_s);
    // In the second pass, Yes keeps the free line, stored with group 0 and price kind 3.
    recorder.pushAnswer(mb::IdYes);
    key(Qt::Key_F2, Qt::ShiftModifier);
    ASSERT_TRUE(WaitUntil([&] { return m_view->m_lines.LineCount() == 1; }));
    EXPECT_EQ(column(Cell::Group), QStringList{u"0"_s});
    EXPECT_EQ(column(Cell::PriceKind), QStringList{u"3"_s});
    EXPECT_EQ(lines()->GetItemText(0, 6), u"20.00"_s);

    // The code names an item, so the line is that item's: a scan of the item adds its quantity to
    // the line, at the line's own price.
    AnswerPrompt(u"3800002"_s);
    // The offered quantity of 1 is accepted, so the line goes from 2 to 3. It is valued at its own
    // 10.00, not the item's 0.50, giving 30.00.
    AcceptLineDialog();
    key(Qt::Key_F1);
    ASSERT_TRUE(WaitUntil([&] { return column(Cell::Quantity) == QStringList{u"3"_s}; }));
    EXPECT_EQ(m_view->m_lines.LineCount(), 1);
    EXPECT_EQ(lines()->GetItemText(0, 6), u"30.00"_s);
    EXPECT_EQ(panel()[0], u"30.00"_s);

    // F3 changes it in the item's line dialog, not as typed text.
    bool itemDialog = false;
    // The dialog is cancelled, so only which dialog opens is checked.
    WhenDialog<CSellNewStockDlg>([&itemDialog](CSellNewStockDlg* dialog) {
        itemDialog = true;
        qobject_cast<QAbstractButton*>(dialog->Control(CSellNewStockDlg::IdCancel))->click();
    });
    select({0});
    key(Qt::Key_F3);
    EXPECT_TRUE(WaitUntil([&] { return itemDialog; }));
}

TEST_F(SaleLinesViewTest, AnItemWithoutAGroupIsChangedInTheItemsLineDialog) {
    // Items the CSV import stores have no group; a line of one is an item line all the same, and a
    // line whose code names no item is a free-text line.
    TestItem(u"1009"_s).Name(u"Внос"_s).Group(0).Units(u"бр."_s).Price1(3).InStore(1, 5).Insert(doc());
    Open();
    putLines({{u"1009"_s, 1.0, 3.0, 0.0, 0}, {u"Т-1"_s, 1.0, 4.0, 0.0, 0}});
    QStringList opened;
    for (const int row : {0, 1}) {
        // A QDialog handler catches whichever dialog F3 opens; it records the type and rejects the
        // dialog.
        WhenDialog<QDialog>([&opened](QDialog* dialog) {
            opened << (qobject_cast<CSellNewStockDlg*>(dialog)    ? u"item"_s
                       : qobject_cast<CNewOfferFreeItem*>(dialog) ? u"free"_s
                                                                  : u"other"_s);
            dialog->reject();
        });
        select({row});
        key(Qt::Key_F3);
        // Each F3 is waited for before the next row is selected, so the recorded order is row 0,
        // then row 1.
        ASSERT_TRUE(WaitUntil([&] { return opened.size() == row + 1; }));
    }
    EXPECT_EQ(opened, (QStringList{u"item"_s, u"free"_s}));
}

TEST_F(SaleLinesViewTest, F2WithThreeMarkedItemsAndCancelOnTheSecondDialogAddsOne) {
    // 1003 is given no price, so its line needs the line dialog, which this test cancels.
    TestItem(u"1003"_s).Name(u"Шайба М8"_s).Group(1).Units(u"бр."_s).InStore(1, 5).Insert(doc());
    Open();
    WhenDialog<CNomenclatureSelectionDlg>([](CNomenclatureSelectionDlg* picker) {
        ASSERT_TRUE(WaitForActive(picker));
        // The picker must have loaded all three items before any row is looked up by code.
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() == 3; }));
        CSortedListCtrl* list = picker->List();
        list->setFocus();
        QTest::keyClick(picker, Qt::Key_M, Qt::ControlModifier);
        // Marked in this order; each mark's quantity prompt is accepted as it stands.
        for (const QString& code : {u"1001"_s, u"1003"_s, u"1002"_s}) {
            for (int row = 0; row < list->GetItemCount(); ++row)
                if (list->GetItemText(row, 0) == code)
                    list->SelectItem(row);
            // This is registered before each Space, because each mark opens its own quantity
            // prompt.
            OnNextModal([](QWidget* prompt) { static_cast<QDialog*>(prompt)->accept(); });
            QTest::keyClick(list, Qt::Key_Space);
        }
        // The first item takes its price unseen; the second has none, and its dialog is cancelled.
        WhenDialog<CSellNewStockDlg>([](CSellNewStockDlg* dialog) {
            qobject_cast<QAbstractButton*>(dialog->Control(CSellNewStockDlg::IdCancel))->click();
        });
        // The picker is made active again before F9, since the offscreen platform leaves no window
        // active after a dialog closes.
        picker->activateWindow();
        ASSERT_TRUE(WaitForActive(picker));
        QTest::keyClick(picker, Qt::Key_F9);
    });
    key(Qt::Key_F2);
    // Cancelling the second item's dialog ends the whole command. 1002, marked third, never
    // becomes a line, and only 1001 remains: 99.99 × 1.2 = 119.988, shown as 119.99.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
    EXPECT_EQ(column(Cell::Code), QStringList{u"1001"_s});
    EXPECT_EQ(lines()->GetItemCount(), 1);
    EXPECT_TRUE(lines()->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(panel()[4], u"119.99"_s);
}

TEST_F(SaleLinesViewTest, F3ChangesTheSelectedLineThroughItsDialog) {
    Open();
    AnswerPrompt(u"3800002"_s);
    AcceptLineDialog(u"4"_s);
    key(Qt::Key_F1);
    ASSERT_TRUE(WaitUntil([&] { return m_view->m_lines.LineCount() == 1; }));
    QString shownQuantity;
    // The dialog must open with the line's quantity of 4. Then 10 at 0.50 less 10% gives 5.00 −
    // 0.50 = 4.50, VAT 0.90 and a total of 5.40.
    WhenDialog<CSellNewStockDlg>([&shownQuantity](CSellNewStockDlg* dialog) {
        shownQuantity = qobject_cast<QLineEdit*>(dialog->Control(CSellNewStockDlg::IdQuantity))->text();
        Retype(dialog->Control(CSellNewStockDlg::IdQuantity), u"10"_s);
        Retype(dialog->Control(CSellNewStockDlg::IdDiscount), u"10"_s);
        qobject_cast<QAbstractButton*>(dialog->Control(CSellNewStockDlg::IdOk))->click();
    });
    key(Qt::Key_F3);
    ASSERT_TRUE(WaitUntil([&] { return lines()->GetItemText(0, 3) == u"10"_s; }));
    EXPECT_EQ(shownQuantity, u"4"_s);
    EXPECT_EQ(column(Cell::Discount), QStringList{u"10"_s});
    EXPECT_EQ(column(Cell::Value), QStringList{u"4.50"_s});
    // A change keeps the line's number and group.
    EXPECT_EQ(column(Cell::LineNumber), QStringList{u"1"_s});
    EXPECT_EQ(column(Cell::Group), QStringList{u"1"_s});
    // Line discounts: the sum is the amount before them.
    EXPECT_EQ(panel(), (QStringList{u"5.00"_s, u"0.50"_s, u"4.50"_s, u"0.90"_s, u"5.40"_s}));
}

// The client's own code of the item reaches the line while partner codes are in use, and only then.
TEST_F(SaleLinesViewTest, TheClientsOwnItemCodeReachesTheLineWhilePartnerCodesAreInUse) {
    // inUse is the partner codes setting for the case. shown is the text expected in column 7:
    // empty when the codes are off, and the partner's code K-1005 when they are on.
    struct Case {
        int inUse;
        QString item, barcode, shown;
    };
    const Case cases[] = {{0, u"1004"_s, u"3800004"_s, QString()}, {1, u"1005"_s, u"3800005"_s, u"K-1005"_s}};
    for (const Case& line : cases)
        TestItem(line.item)
            .Name(u"Лента "_s + line.item)
            .Group(1)
            .Units(u"м"_s)
            .Price1(2)
            .Barcode(line.barcode)
            .InStore(1, 9)
            .PartnerCode(7, u"K-"_s + line.item)
            .Insert(doc());
    Open();
    // The view's partner is set directly to 7, the partner the codes were stored for.
    m_view->m_partner.partner_id = 7;
    int count = 0;
    for (const Case& line : cases) {
        // The setting is switched before each scan, and count follows the lines added, so each
        // case reads its own row.
        CBrinvastelDoc::SetUsePartnerCodes(line.inUse);
        AnswerPrompt(line.barcode);
        AcceptLineDialog();
        key(Qt::Key_F1);
        ++count;
        ASSERT_TRUE(WaitUntil([&] { return m_view->m_lines.LineCount() == count; }));
        EXPECT_EQ(lines()->GetItemText(count - 1, 7), line.shown) << "partner codes " << line.inUse;
    }
}

TEST_F(SaleLinesViewTest, DeleteTwoOfFiveKeepsTheOtherNumbers) {
    Open();
    // Prices 1 to 5 at quantity 1 make 15.00, or 18.00 with 20% VAT.
    putLines({{u"a"_s, 1, 1}, {u"b"_s, 1, 2}, {u"c"_s, 1, 3}, {u"d"_s, 1, 4}, {u"e"_s, 1, 5}});
    EXPECT_EQ(panel()[4], u"18.00"_s);
    select({1, 3});
    recorder.pushAnswer(mb::IdYes);
    key(Qt::Key_Delete);
    // There is no wait here: the question and the deletion are expected to be done by the time
    // key() returns.
    ASSERT_EQ(recorder.count(), 1);
    EXPECT_EQ(recorder.last().text, u"Изтриване на избраните редове от документа?"_s);
    EXPECT_EQ(column(Cell::Code), (QStringList{u"a"_s, u"c"_s, u"e"_s}));
    // Deleting keeps the other lines' numbers, so 1, 3 and 5 remain with gaps, and the sum becomes
    // 1 + 3 + 5 = 9.00.
    EXPECT_EQ(column(Cell::LineNumber), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    EXPECT_EQ(lines()->GetItemCount(), 3);
    EXPECT_EQ(panel()[0], u"9.00"_s);

    select({0});
    recorder.pushAnswer(mb::IdNo);
    key(Qt::Key_Delete);
    // A single selected row gets the singular question, and No keeps all three lines.
    EXPECT_EQ(recorder.last().text, u"Изтриване на избрания ред от документа?"_s);
    EXPECT_EQ(lines()->GetItemCount(), 3);
}

TEST_F(SaleLinesViewTest, CtrlArrowsMoveTheSelectedLinesAndRenumber) {
    Open();
    putLines({{u"a"_s}, {u"b"_s}, {u"c"_s}, {u"d"_s}});
    select({0, 1});
    key(Qt::Key_Up, Qt::ControlModifier); // the first line cannot go up
    EXPECT_EQ(column(Cell::Code).join(QString()), u"abcd"_s);
    // The block moves down one, with c going above it to give cabd. The numbers are rewritten 1 to
    // 4 in the new order, unlike deletion, which keeps them.
    key(Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(column(Cell::Code).join(QString()), u"cabd"_s);
    EXPECT_EQ(column(Cell::LineNumber), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    // The selection follows the moved lines to rows 1 and 2, while the current row stays 0.
    EXPECT_TRUE(lines()->selectionModel()->isRowSelected(1, {}));
    EXPECT_TRUE(lines()->selectionModel()->isRowSelected(2, {}));
    EXPECT_FALSE(lines()->selectionModel()->isRowSelected(0, {}));
    EXPECT_EQ(lines()->currentIndex().row(), 0);
    EXPECT_EQ(lines()->GetItemText(1, 0), u"a"_s);
}

TEST_F(SaleLinesViewTest, HeaderClicksSortTheQuantitiesAsNumbers) {
    Open();
    putLines({{u"a"_s, 10, 1}, {u"b"_s, 2, 1}, {u"c"_s, 1.5, 1}});
    QHeaderView* header = lines()->horizontalHeader();
    // The click point is 5 pixels into the quantity section (column 3), halfway down the header.
    const QPoint quantity(header->sectionViewportPosition(3) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, quantity);
    // Sorted as numbers, 1.5 < 2 < 10 gives cba; sorted as text, "10" would come before "2".
    EXPECT_EQ(column(Cell::Code).join(QString()), u"cba"_s);
    EXPECT_EQ(lines()->GetItemText(0, 3), u"1.5"_s);
    // A second click on the same section reverses the order.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, quantity);
    EXPECT_EQ(column(Cell::Code).join(QString()), u"abc"_s);
    EXPECT_EQ(column(Cell::LineNumber), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
}

TEST_F(SaleLinesViewTest, TypingJumpsToTheFirstLineWhoseCodeBeginsWithTheText) {
    Open();
    putLines({{u"b2"_s}, {u"A10"_s}, {u"a1x"_s}, {u"c"_s}});
    lines()->setFocus();
    lines()->SelectItem(0);
    // The match ignores case and takes the first line in order: "a1" matches A10 at row 1 before
    // a1x at row 2.
    QTest::keyClicks(lines(), u"a1"_s);
    EXPECT_EQ(lines()->currentIndex().row(), 1);
    EXPECT_TRUE(lines()->selectionModel()->isRowSelected(1, {}));
    // Typing only moves the selection and adds no line.
    EXPECT_EQ(m_view->m_lines.LineCount(), 4);
}

TEST_F(SaleLinesViewTest, LineCommandsStopWithoutAStoreOrOnAnAnnulledInvoiceAndWarnOnACollectiveOne) {
    const QString noStore = u"Тази функция изисква да изберете активен складов обект."_s;
    const QString annulled = u"Промяната на анулирани документи е забранена."_s;
    const QString collective = u"Добавянето, промяната и изтриването на артикули в сборни фактури не се "
                               u"отразява автоматично в стоковите разписки и наличностите в склада."_s;
    // Each case sets the kind, the annulled flag and the single-note flag straight on the view,
    // presses one line command on one line, and checks the first message and its caption.
    struct Case {
        const char* what;
        bool store;
        int docType;
        int canceled;
        int singleNote;
        int keyCode;
        Qt::KeyboardModifiers modifiers;
        QString message;
        QString caption;
        bool pickerOpens;
    };
    // docType 2 and 11 are the invoice and the credit note named in the cases. single_note 0 makes
    // the invoice collective, the only case where the command warns and then opens the picker.
    const Case cases[] = {
        {"F2 without a store", false, 1, 0, 1, Qt::Key_F2, {}, noStore, u"Brinvastel"_s, false},
        {"Shift+F2 without a store", false, 1, 0, 1, Qt::Key_F2, Qt::ShiftModifier, noStore, u"Brinvastel"_s,
         false},
        {"Delete without a store", false, 1, 0, 1, Qt::Key_Delete, {}, noStore, u"Brinvastel"_s, false},
        {"F2 on an annulled invoice",
         true,
         2,
         1,
         1,
         Qt::Key_F2,
         {},
         annulled,
         u"Забранено действие"_s,
         false},
        {"F1 on an annulled credit note",
         true,
         11,
         1,
         1,
         Qt::Key_F1,
         {},
         annulled,
         u"Забранено действие"_s,
         false},
        {"Delete on an annulled invoice",
         true,
         2,
         1,
         1,
         Qt::Key_Delete,
         {},
         annulled,
         u"Забранено действие"_s,
         false},
        {"F2 on a collective invoice goes on",
         true,
         2,
         0,
         0,
         Qt::Key_F2,
         {},
         collective,
         u"Внимание"_s,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        if (!c.store) {
            st_store none;
            none.id = -1;
            doc().SetActiveStore(none);
        }
        m_view->m_docType = c.docType;
        m_view->m_canceled = c.canceled;
        m_view->m_noteInfo.single_note = c.singleNote;
        putLines({{u"a"_s, 1, 1}});
        select({0});
        recorder.clear();
        bool pickerOpened = false;
        // Only the collective case expects the picker, and the picker is rejected so the line
        // count stays 1.
        if (c.pickerOpens)
            WhenDialog<CNomenclatureSelectionDlg>([&pickerOpened](CNomenclatureSelectionDlg* picker) {
                pickerOpened = true;
                picker->reject();
            });
        key(c.keyCode, c.modifiers);
        // At least one message must appear, and the first must be the refusal or the warning.
        ASSERT_GE(recorder.count(), 1);
        EXPECT_EQ(recorder.messages().first().text, c.message);
        EXPECT_EQ(recorder.messages().first().caption, c.caption);
        EXPECT_EQ(pickerOpened, c.pickerOpens);
        EXPECT_EQ(m_view->m_lines.LineCount(), 1);
        // Store 1 is made active again after each case so that the next case's Open starts with a
        // store.
        st_store store;
        store.id = 1;
        doc().SetActiveStore(store);
    }
}

TEST_F(SaleLinesViewTest, TotalsPanelsFollowTheLinesAndTheDocumentDiscount) {
    Open();
    Retype(control<QLineEdit>(CSellDlg::IdcDiscount), u"15"_s);
    putLines({{u"a"_s, 1, 99.99}});
    // These are the same figures as in the F2 test, this time from a line put straight into the
    // store.
    EXPECT_EQ(panel(), (QStringList{u"99.99"_s, u"15.00"_s, u"84.99"_s, u"17.00"_s, u"101.99"_s}));
    EXPECT_EQ(m_view->TotalsList()->GetItemText(3, 0), u"ДДС 20%:"_s);
    EXPECT_EQ(m_view->StatsList()->GetItemText(0, 1), u"1 "_s);
    EXPECT_EQ(m_view->StatsList()->GetItemText(1, 1), u"1 "_s);
    EXPECT_EQ(m_view->StatsList()->GetItemText(2, 1), u"0.000 "_s);
    EXPECT_DOUBLE_EQ(m_view->GetTotal(), 101.99);
    EXPECT_FALSE(m_view->m_amountInWords.isEmpty());

    // A credit note's negative line: each figure with its sign.
    m_view->m_lines.ClearRows();
    // The store is cleared and a line of quantity -1 is put in; every figure is the positive case
    // with a minus sign.
    putLines({{u"a"_s, -1, 99.99}});
    EXPECT_EQ(lines()->GetItemText(0, 6), u"-99.99"_s);
    EXPECT_EQ(panel(), (QStringList{u"-99.99"_s, u"-15.00"_s, u"-84.99"_s, u"-17.00"_s, u"-101.99"_s}));
}

// The paid mark ticked on a new document: its paid amount becomes the document's total at once,
// and goes back to 0.00 when the mark is taken off; a proforma is never paid.
TEST_F(SaleLinesViewTest, ThePaidMarkPaysANewDocumentsTotalAtOnce) {
    // F7 with each modifier starts a new document of the given kind; kind 5, reached by Shift+F7,
    // cannot be paid.
    const struct {
        Qt::KeyboardModifier modifier; // with F7
        int kind;
        bool payable;
    } kinds[] = {
        {Qt::ControlModifier, 1, true},
        {Qt::AltModifier, 2, true},
        {Qt::ShiftModifier, 5, false},
    };
    Open();
    auto* mark = control<QCheckBox>(CSellDlg::IdcIsPaid);
    auto* paid = control<QLineEdit>(CSellDlg::IdcPaidAmount);
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        if (m_view->HasUnsavedData())
            recorder.pushAnswer(mb::IdYes); // the previous kind's line is given up
        key(Qt::Key_F7, k.modifier);
        ASSERT_EQ(m_view->m_docType, k.kind);
        // 16.62 and its VAT of 3.32: 19.94.
        WhenDialog<CNewOfferFreeItem>([](CNewOfferFreeItem* dialog) {
            Retype(dialog->Control(CNewOfferFreeItem::IdCode), u"М-1"_s);
            Retype(dialog->Control(CNewOfferFreeItem::IdName), u"Монтаж"_s);
            Retype(dialog->Control(CNewOfferFreeItem::IdQuantity), u"1"_s);
            Retype(dialog->Control(CNewOfferFreeItem::IdPrice), u"16.62"_s);
            qobject_cast<QAbstractButton*>(dialog->Control(CNewOfferFreeItem::IdOk))->click();
        });
        key(Qt::Key_F2, Qt::ShiftModifier);
        ASSERT_TRUE(WaitUntil([&] { return m_view->m_lines.LineCount() == 1; }));
        ASSERT_EQ(panel()[4], u"19.94"_s);
        ASSERT_FALSE(mark->isChecked());
        EXPECT_EQ(paid->text(), u"0.00"_s);

        // Space on the mark, as the operator ticks it.
        m_view->activateWindow();
        ASSERT_TRUE(WaitForActive(m_view.get()));
        // The mark is given the focus as Tab would give it, before Space is sent to it.
        mark->setFocus(Qt::TabFocusReason);
        QTest::keyClick(mark, Qt::Key_Space);
        EXPECT_EQ(mark->isChecked(), k.payable);
        EXPECT_EQ(paid->text(), k.payable ? u"19.94"_s : u"0.00"_s);
        EXPECT_DOUBLE_EQ(m_view->m_paidAmount, k.payable ? 19.94 : 0.0);
        // A proforma's mark stays clear, so there is nothing to untick.
        if (!k.payable)
            continue;
        QTest::keyClick(mark, Qt::Key_Space);
        EXPECT_FALSE(mark->isChecked());
        EXPECT_EQ(paid->text(), u"0.00"_s);
        EXPECT_DOUBLE_EQ(m_view->m_paidAmount, 0.0);
    }
}

} // namespace
