/*
 * Drives the stock-count view through keys and dialogs, and checks what reaches the database, the
 * shown rows and totals, the recorded messages and the printed protocol. F7 creates a count
 * through the new-count dialog and F6 opens a stored one through the browser hook. Enter edits a
 * line through a quantity prompt, or through a quantity-and-cost prompt under the cost right. F2
 * adds an item, F9 saves after a confirmation and F8 prints. Each dialog is answered by a handler
 * registered with WhenDialog before the key that opens it, and each message box by an answer
 * queued on the recorder. The print tests build RevisionPrintData by hand and read the PDF text
 * back.
 */
#include "app/items/CGroupFilterDlg.h"
#include "app/items/CNomenclatureSelectionDlg.h"
#include "app/items/CRecipeEditComponentDlg.h"
#include "app/items/GroupTree.h"
#include "app/shell/widgets/CEditValueDlg.h"
#include "app/stockops/NewRevisionDlg.h"
#include "app/stockops/RevisionPrintLayout.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"
#include "platform/PrintJob.h"
#include "tests/app/stockops/RevisionViewFixture.h"
#include "tests/support/DialogDriving.h"
#include "tests/support/ItemChanges.h"
#include "tests/support/PdfText.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"
#include "tests/support/WholeOnPaper.h"

#include <QDateEdit>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTreeWidgetItemIterator>

using namespace Qt::StringLiterals;

namespace {

// Adds keystroke helpers to the fixture. They use m_view, so each needs Open to have run first.
class RevisionViewTest : public RevisionViewFixture {
protected:
    // F7 with the new-count dialog accepted as it opens.
    void CreateCount() {
        // Registered before F7 so that the handler answers the dialog the key opens.
        WhenDialog<NewRevisionDlg>([](NewRevisionDlg* dialog) {
            qobject_cast<QPushButton*>(dialog->Control(NewRevisionDlg::IdcCreate))->click();
        });
        QTest::keyClick(m_view.get(), Qt::Key_F7);
    }
    // Enter on the row; the list hands it to the view a moment later.
    void PressEnter(int row) {
        m_view->SelectRow(row);
        m_view->List()->setFocus();
        QTest::keyClick(m_view->List(), Qt::Key_Return);
        QCoreApplication::processEvents();
    }
    // Enter on the row, the quantity prompt answered with the typed text.
    void TypeCounted(int row, const QString& typed) {
        m_view->SelectRow(row);
        m_view->List()->setFocus();
        // Registered before the Return key: the prompt that Enter opens gets the typed text and is
        // confirmed with Return from its own edit.
        WhenDialog<CEditValueDlg>([typed](CEditValueDlg* prompt) {
            Retype(prompt->findChild<CNumericEdit*>(), typed);
            QTest::keyClick(prompt->findChild<CNumericEdit*>(), Qt::Key_Return);
        });
        QTest::keyClick(m_view->List(), Qt::Key_Return);
    }
    // F9 with its question answered Yes.
    void Save() {
        // The Yes is queued before F9 so that the confirmation question takes it.
        recorder().pushAnswer(mb::IdYes);
        QTest::keyClick(m_view.get(), Qt::Key_F9);
    }
    // Searches the rows as currently sorted and filtered, so a row index can change after a header
    // click or a tab switch. Gives -1 when the code is not shown.
    int RowOf(const QString& code) {
        for (int row = 0; row < m_view->Rows().RowCount(); ++row)
            if (m_view->Rows().Cell(row, RevisionRows::Code) == code)
                return row;
        return -1;
    }
};

TEST_F(RevisionViewTest, F7StoresTheGeneratedCountWithoutTouchingTheStock) {
    CRevisionDlg& view = Open();
    CreateCount();
    ASSERT_TRUE(WaitUntil([&] { return view.IsStored(); }));
    // The fixture items make the count's lines A1 10/10 and B2 4/4, and this is the first count,
    // so its number is 1.
    EXPECT_EQ(rows("SELECT doc_id, store_id FROM revisions;"), QStringList{u"1|1"_s});
    EXPECT_EQ(
        rows("SELECT item_code, projected_quantity, actual_quantity FROM revisions_cmp ORDER BY item_code;"),
        (QStringList{u"A1|10|10"_s, u"B2|4|4"_s}));
    EXPECT_EQ(view.Rows().RowCount(), 2);
    EXPECT_FALSE(view.IsModified());
    EXPECT_FALSE(view.HasUnsavedData());
    // Creating the count stores it without posting anything, so A1 stays at the fixture's 10.
    EXPECT_EQ(storeQuantity("A1"), u"10"_s);
    EXPECT_EQ(view.TitleLabel()->text(),
              u"РЕВИЗИЯ 0000000001 КЪМ ДАТА "_s + GetDateStringWithZeros(QDateTime::currentDateTime(), 0));
    // The expected total is 10 + 4 = 14, shown with a trailing space.
    EXPECT_EQ(view.findChild<QLabel*>(QString::number(CRevisionDlg::IdcExpectedTotal))->text(), u"14 "_s);
}

TEST_F(RevisionViewTest, TheCountedQuantityKeepsFiveDecimalsAndSavingPostsOnlyTheChange) {
    LogInWith({UserRight::CreateStockCounts});
    CRevisionDlg& view = Open();
    CreateCount();
    ASSERT_TRUE(WaitUntil([&] { return view.IsStored(); }));
    TypeCounted(RowOf(u"A1"_s), u"12.12345"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    EXPECT_EQ(view.Rows().Cell(RowOf(u"A1"_s), RevisionRows::Counted), u"12.12345"_s);
    // The user holds no cost-price right, so the unit cost cell shows the text скрито instead of a
    // figure.
    EXPECT_EQ(view.Rows().Cell(RowOf(u"A1"_s), RevisionRows::UnitCost), u"скрито"_s);
    Save();
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }));
    EXPECT_EQ(recorder().last().text, u"Документът беше съхранен успешно."_s);
    // The first save posts A1 from 10 to 12.12345, in both the store quantity and the item's own
    // quantity.
    EXPECT_EQ(storeQuantity("A1"), u"12.12345"_s);
    EXPECT_EQ(value("SELECT ROUND(quantity, 5) FROM stocks WHERE code = 'A1';"), u"12.12345"_s);
    // Saved again after 12.12345 became 13: only the change is posted.
    TypeCounted(RowOf(u"A1"_s), u"13"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    Save();
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }));
    // The second save moves A1 from 12.12345 to 13, while B2, which was never edited, keeps 4.
    EXPECT_EQ(storeQuantity("A1"), u"13"_s);
    EXPECT_EQ(storeQuantity("B2"), u"4"_s);
    EXPECT_EQ(value("SELECT actual_quantity FROM revisions_cmp WHERE item_code = 'A1';"), u"13"_s);
    // With nothing changed F9 asks nothing.
    const qsizetype messages = recorder().count();
    QTest::keyClick(&view, Qt::Key_F9);
    EXPECT_EQ(recorder().count(), messages);
}

TEST_F(RevisionViewTest, ACountMadeHereIsEditedUnderTheCreateRightAStoredOneUnderTheEditRight) {
    // Count 7 is dated after the new one, so the new count leaves A1 to it.
    StoreCount(7, 1, {{"A1", 10, 10}}, "2099-01-01");
    // This user may create and load counts but not edit stored ones.
    LogInWith({UserRight::CreateStockCounts, UserRight::LoadStockCounts});
    CRevisionDlg& view = Open();
    CreateCount();
    ASSERT_TRUE(WaitUntil([&] { return view.IsStored(); }));
    TypeCounted(RowOf(u"B2"_s), u"3"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    Save();
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }));
    EXPECT_EQ(storeQuantity("B2"), u"3"_s);

    // The stored count 7, opened from the browser, needs the right to edit stored counts.
    BrowserChooses(7);
    QTest::keyClick(&view, Qt::Key_F6);
    // Count 7 holds only A1, so it opens with a single row.
    ASSERT_EQ(view.Rows().RowCount(), 1);
    recorder().clear();
    PressEnter(0);
    // Enter on a loaded count is refused under the create right alone, and nothing is changed.
    EXPECT_EQ(recorder().texts(), QStringList{NoRightMessage()});
    EXPECT_FALSE(view.IsModified());

    // LogInWith replaces the rights, so the user now lacks the create right, which the refused F7
    // below relies on.
    LogInWith({UserRight::EditStockCounts});
    TypeCounted(0, u"11"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    Save();
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }));
    // Count 7 expected 10 against a stock of 10, so counting 11 posts the stock to 11.
    EXPECT_EQ(storeQuantity("A1"), u"11"_s);
    // Without the right to create counts F7 is refused.
    recorder().clear();
    QTest::keyClick(&view, Qt::Key_F7);
    EXPECT_EQ(recorder().texts(), QStringList{NoRightMessage()});
}

TEST_F(RevisionViewTest, AStoredCountKeepsItsStoreAndIsNotChangedFromAnother) {
    StoreCount(7, 2, {{"A1", 5, 5}});
    // Store 2 is given A1 at 5, so the count's expected 5 matches its stock there.
    exec("INSERT INTO stores_qtty (store_id, code, quantity) VALUES (2, 'A1', 5);");
    LogInWith({UserRight::LoadStockCounts, UserRight::EditStockCounts});
    CRevisionDlg& view = Open();
    BrowserChooses(7);
    QTest::keyClick(&view, Qt::Key_F6);
    ASSERT_EQ(view.Rows().RowCount(), 1);
    // The loaded count keeps its own store, 2, although store 1 is active.
    EXPECT_EQ(view.CountStore(), 2);
    recorder().clear();
    PressEnter(0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_TRUE(recorder().last().text.startsWith(u"Ревизията е направена за друг складов обект."_s));
    EXPECT_FALSE(view.IsModified());

    // With store 2 active, the same Enter opens the quantity prompt.
    UseStore(2);
    TypeCounted(0, u"7"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    // Saving is refused as well once another store is active again.
    UseStore(1);
    recorder().clear();
    Save();
    EXPECT_TRUE(recorder().last().text.startsWith(u"Ревизията е направена за друг складов обект."_s));
    EXPECT_TRUE(view.IsModified());
    UseStore(2);
    Save();
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }));
    // Only store 2 moves, from 5 to 7; store 1 keeps the fixture's 10.
    EXPECT_EQ(storeQuantity("A1", 2), u"7"_s);
    EXPECT_EQ(storeQuantity("A1", 1), u"10"_s);
    EXPECT_EQ(value("SELECT store_id FROM revisions WHERE doc_id = 7;"), u"2"_s);
}

TEST_F(RevisionViewTest, ALeftClickOnAHeaderSortsTheLinesAndASecondReversesThem) {
    StoreCount(7, 1, {{"B2", 4, 4}, {"A1", 10, 10}});
    CRevisionDlg& view = Open();
    BrowserChooses(7);
    QTest::keyClick(&view, Qt::Key_F6);
    ASSERT_EQ(view.Rows().RowCount(), 2);
    QHeaderView* header = view.List()->horizontalHeader();
    // The first click on the code header must put A1 on top and the second must put B2 there,
    // whatever order the lines were loaded in.
    for (const char* first : {"A1", "B2"}) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint(header->sectionViewportPosition(RevisionRows::Code) + 5, 5));
        EXPECT_EQ(view.Rows().Cell(0, RevisionRows::Code), QString::fromLatin1(first));
    }
}

TEST_F(RevisionViewTest, UnsavedChangesCountWhenTheFilterHidesTheirRows) {
    LogInWith({UserRight::CreateStockCounts});
    CRevisionDlg& view = Open();
    CreateCount();
    ASSERT_TRUE(WaitUntil([&] { return view.IsStored(); }));
    TypeCounted(RowOf(u"A1"_s), u"9"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    // "с излишък": no line was counted above what was expected.
    view.findChild<QTabBar*>(QString::number(CRevisionDlg::IdcTabs))->setCurrentIndex(7);
    EXPECT_EQ(view.Rows().RowCount(), 0);
    EXPECT_TRUE(view.HasUnsavedData());
    // The tab at index 6 lists the one edited line.
    view.findChild<QTabBar*>(QString::number(CRevisionDlg::IdcTabs))->setCurrentIndex(6);
    EXPECT_EQ(view.Rows().RowCount(), 1);
    // F7 asks before the edits are dropped; No keeps them.
    recorder().clear();
    recorder().pushAnswer(mb::IdNo);
    QTest::keyClick(&view, Qt::Key_F7);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_TRUE(view.HasUnsavedData());
}

TEST_F(RevisionViewTest, PrintingNeedsTheSavedCountAndThePrintRight) {
    LogInWith({UserRight::CreateStockCounts});
    CRevisionDlg& view = Open();
    CreateCount();
    ASSERT_TRUE(WaitUntil([&] { return view.IsStored(); }));
    int previews = 0;
    // Every dialog the print job would show is counted and answered Rejected, and it must be the
    // print preview.
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog& dialog) {
        EXPECT_TRUE(qobject_cast<QPrintPreviewDialog*>(&dialog));
        ++previews;
        return int(QDialog::Rejected);
    });
    recorder().clear();
    QTest::keyClick(&view, Qt::Key_F8);
    // Refused for want of the print right, before any preview is made.
    EXPECT_EQ(recorder().texts(), QStringList{NoRightMessage()});
    EXPECT_EQ(previews, 0);

    LogInWith({UserRight::CreateStockCounts, UserRight::PrintStockCountsList});
    TypeCounted(RowOf(u"A1"_s), u"9"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    recorder().clear();
    QTest::keyClick(&view, Qt::Key_F8);
    // With the right granted, an unsaved edit still blocks printing until it is saved with F9.
    EXPECT_EQ(recorder().texts(), QStringList{u"Необходимо е първо да запишете ревизията."_s});
    Save();
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }));
    QTest::keyClick(&view, Qt::Key_F8);
    // After the save, exactly one preview opens.
    EXPECT_EQ(previews, 1);
}

TEST_F(RevisionViewTest, TheNewCountDialogProposesTheNextNumberAndRefusesAFutureDate) {
    // A stored count numbered 41, with no lines, makes 42 the proposed next number.
    StoreCount(41, 1, {});
    // Built directly rather than through F7, and run by DoModal below, which also triggers the
    // handler.
    NewRevisionDlg dialog(doc(), nullptr, 0, QDateTime::currentDateTime(), QString());
    WhenDialog<NewRevisionDlg>([this](NewRevisionDlg* shown) {
        EXPECT_EQ(qobject_cast<QLabel*>(shown->Control(NewRevisionDlg::IdcNumberLabel))->text(),
                  u"0000000042 "_s);
        // An eleventh digit: the balloon, and the last ten digits kept.
        recorder().pushAnswer(mb::IdYes);
        QTest::mouseClick(shown->Control(NewRevisionDlg::IdcNumberLabel), Qt::LeftButton);
        Retype(shown->Control(NewRevisionDlg::IdcNumberEdit), u"12345678901"_s);
        // 12345678901 has eleven digits; the first one is dropped, which leaves 2345678901.
        EXPECT_EQ(shown->GetNumber(), 2345678901LL);
        EXPECT_EQ(recorder().last().text, u"Номерът на документа не може да надвишава 10 цифри."_s);
        auto* date = shown->findChild<QDateEdit*>(QString::number(NewRevisionDlg::IdcDate));
        // A date one day ahead is refused and the dialog stays up. Set back to today, the same
        // button accepts.
        date->setDate(QDate::currentDate().addDays(1));
        qobject_cast<QPushButton*>(shown->Control(NewRevisionDlg::IdcCreate))->click();
        EXPECT_EQ(recorder().last().text, u"Не е позволено създаването на ревизия с бъдеща дата."_s);
        EXPECT_TRUE(shown->isVisible());
        date->setDate(QDate::currentDate());
        qobject_cast<QPushButton*>(shown->Control(NewRevisionDlg::IdcCreate))->click();
    });
    EXPECT_EQ(dialog.DoModal(), mb::IdOk);
    EXPECT_EQ(dialog.GetNumber(), 2345678901LL);
    EXPECT_FALSE(dialog.GroupsRequested());
}

TEST_F(RevisionViewTest, ChoosingGroupsClosesTheDialogAndItComesBackAsItWasLeft) {
    // The number 5 and the notes given at construction are checked again after the dialog has been
    // run twice.
    NewRevisionDlg dialog(doc(), nullptr, 5, QDateTime::currentDateTime(), u"бележка"_s);
    WhenDialog<NewRevisionDlg>([](NewRevisionDlg* shown) {
        // Choosing the groups option ends the modal run with OK and sets GroupsRequested, rather
        // than creating the count.
        qobject_cast<QRadioButton*>(shown->Control(NewRevisionDlg::IdcFillGroups))->click();
    });
    EXPECT_EQ(dialog.DoModal(), mb::IdOk);
    EXPECT_TRUE(dialog.GroupsRequested());
    WhenDialog<NewRevisionDlg>([this](NewRevisionDlg* shown) {
        EXPECT_TRUE(qobject_cast<QRadioButton*>(shown->Control(NewRevisionDlg::IdcFillGroups))->isChecked());
        // No group is chosen: the dialog stays open.
        qobject_cast<QPushButton*>(shown->Control(NewRevisionDlg::IdcCreate))->click();
        EXPECT_EQ(recorder().last().caption, u"Не са избрани групи"_s);
        shown->reject();
    });
    // The second run opens with the groups option still checked, and once cancelled it still
    // reports number 5 and the notes.
    EXPECT_EQ(dialog.DoModal(), mb::IdCancel);
    EXPECT_EQ(dialog.GetNumber(), 5);
    EXPECT_EQ(dialog.GetNotes(), u"бележка"_s);
}

TEST_F(RevisionViewTest, TheProtocolPrintsFiguresAtTheirLargestWhole) {
    // The largest quantities a count holds (3 decimals), a unit cost (5 decimals), a shortfall as
    // large, and values and totals as large as a document's amounts.
    RevisionPrintData data;
    data.number = 12;
    data.date = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    RevisionRows::Cells cells;
    cells[RevisionRows::Code] = u"A1"_s;
    cells[RevisionRows::Name] = u"Ампер"_s;
    cells[RevisionRows::Units] = u"бр."_s;
    cells[RevisionRows::Expected] = cells[RevisionRows::Counted] = u"9999999999.999"_s;
    cells[RevisionRows::Difference] = u"-9999999999.999"_s;
    cells[RevisionRows::UnitCost] = u"99999999.99999"_s;
    for (const int column : {RevisionRows::CountedValue, RevisionRows::DifferenceValue,
                             RevisionRows::Price1Value, RevisionRows::Price2Value})
        cells[size_t(column)] = u"99999999999.98"_s;
    data.rows = {cells, cells};
    data.totals.expected = data.totals.counted = 9999999999.999;
    data.totals.difference = -9999999999.999;
    data.totals.countedValue = data.totals.differenceValue = data.totals.price1Value =
        data.totals.price2Value = 99999999999.98;
    RevisionPrintLayout layout(data);
    const QString pdf = tempPath() + u"/largest.pdf"_s;
    // Two rows of the widest figures, plus the totals, must fit one landscape page.
    ASSERT_EQ(PdfText::PrintAndRead(layout, pdf, QPageLayout::Landscape).size(), 1);
    const WholeOnPaper paper(pdf, 1);
    for (const QString& figure :
         {u"9999999999.999"_s, u"-9999999999.999"_s, u"99999999.99999"_s, u"99999999999.98"_s})
        EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
}

TEST_F(RevisionViewTest, TheProtocolPrintsTheShownRowsWithTheTotals) {
    RevisionPrintData data;
    data.number = 12;
    data.date = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    RevisionRowFormat hidden;
    // With cost hidden, the unit cost cell holds скрито, which the page must show.
    hidden.showCost = false;
    CDBRevisionComponent line(u"A1"_s, u"Ампер"_s, 1, u"Стоки"_s, u"бр."_s, 10, 12.5, 2, 3, 4);
    RevisionRows rows;
    // The rows are filled from the one line and then copied cell by cell, so the print data holds
    // the texts the view would show.
    rows.Fill({line}, {}, hidden);
    data.rows.append(RevisionRows::Cells{});
    for (int column = 0; column < RevisionRows::ColumnCount; ++column)
        data.rows[0][size_t(column)] = rows.Cell(0, column);
    // The expected page texts follow from the line: 12.5 − 10 = 2.5, and 37.50 and 50.00 are 12.5
    // × 3 and 12.5 × 4.
    data.totals = RevisionTotals::Of(rows, 2, 2);
    RevisionPrintLayout layout(data);
    const QStringList pages =
        PdfText::PrintAndRead(layout, tempPath() + u"/count.pdf"_s, QPageLayout::Landscape);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    EXPECT_TRUE(page.contains(u"ПРОТОКОЛ ЗА ИНВЕНТАРИЗАЦИЯ №0000000012"_s)) << page.toStdString();
    EXPECT_TRUE(page.contains(u"от дата 10.03.2026"_s));
    for (const QString& text : {u"намерено к-во"_s, u"ст-ст цена 2"_s, u"Ампер"_s, u"12.5"_s, u"2.5"_s,
                                u"скрито"_s, u"37.50"_s, u"50.00"_s, u"ОБЩО:"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    EXPECT_FALSE(page.contains(u"Стоки"_s)); // the group is not printed

    // The same data in portrait keeps the difference column but drops the heading of the first
    // price.
    data.landscape = false;
    RevisionPrintLayout portrait(data);
    const QStringList portraitPages = PdfText::PrintAndRead(portrait, tempPath() + u"/portrait.pdf"_s);
    ASSERT_EQ(portraitPages.size(), 1);
    EXPECT_TRUE(portraitPages[0].contains(u"разлика"_s));
    EXPECT_FALSE(portraitPages[0].contains(u"ст-ст цена 1"_s));
}

} // namespace

namespace {

TEST_F(RevisionViewTest, WithTheCostRightTheQuantityAndTheUnitCostAreChangedAndTheCostIsWritten) {
    LogInWith({UserRight::CreateStockCounts, UserRight::CostPrices});
    CRevisionDlg& view = Open();
    CreateCount();
    ASSERT_TRUE(WaitUntil([&] { return view.IsStored(); }));
    // B2 starts expected 4 at cost 0.5.
    const int row = RowOf(u"B2"_s);
    view.SelectRow(row);
    view.List()->setFocus();
    // Under the cost right, Enter opens a prompt for both quantity and cost in place of the plain
    // quantity prompt.
    WhenDialog<CRecipeEditComponentDlg>([](CRecipeEditComponentDlg* prompt) {
        Retype(prompt->QuantityBox(), u"6.5"_s);
        Retype(prompt->ValueBox(), u"0.75"_s);
        QTest::keyClick(prompt->ValueBox(), Qt::Key_Return);
    });
    QTest::keyClick(view.List(), Qt::Key_Return);
    ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    EXPECT_EQ(view.Rows().Cell(row, RevisionRows::UnitCost), u"0.75"_s);
    // (6.5 − 4) × 0.75 = 1.875, shown rounded to 1.88.
    EXPECT_EQ(view.Rows().Cell(row, RevisionRows::DifferenceValue), u"1.88"_s);
    Save();
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }));
    EXPECT_EQ(value("SELECT cost_price FROM stocks WHERE code = 'B2';"), u"0.75"_s);
    // A1 was not edited, so it keeps cost 2; only the edited line's cost is written.
    EXPECT_EQ(value("SELECT cost_price FROM stocks WHERE code = 'A1';"), u"2"_s);
    EXPECT_EQ(storeQuantity("B2"), u"6.5"_s);
}

} // namespace

namespace {

// F2 with the picker choosing the item.
void PickWithF2(QWidget* view, const QString& code) {
    // Waits until the picker has loaded rows, selects each row whose first column is the code, and
    // confirms with F9.
    WhenDialog<CNomenclatureSelectionDlg>([code](CNomenclatureSelectionDlg* picker) {
        ASSERT_TRUE(WaitUntil([picker] { return !picker->IsLoading() && picker->Rows().RowCount() > 0; }));
        CSortedListCtrl* list = picker->List();
        for (int row = 0; row < list->GetItemCount(); ++row)
            if (list->GetItemText(row, 0) == code)
                list->SelectItem(row);
        list->setFocus();
        QTest::keyClick(picker, Qt::Key_F9);
    });
    QTest::keyClick(view, Qt::Key_F2);
    // Returning only once no modal is open means the view has handled the pick, including any
    // refusal message.
    ASSERT_TRUE(WaitUntil([] { return QApplication::activeModalWidget() == nullptr; }));
}

TEST_F(RevisionViewTest, F2AddsAnItemAtItsQuantityOnTheCountsDateUnlessItIsTakenOrLocked) {
    LogInWith({UserRight::CreateStockCounts});
    // A delivery dated after today: the item's quantity at the end of today is 3 less.
    TestRow("supplies_items")
        .Set("doc_id", 1)
        .Set("doc_dt", "2099-01-01")
        .Set("item_code", "A1")
        .Set("quantity", 3.0)
        .Set("store_id", 1)
        .Insert(doc());
    // Count 9, dated after the new count, already holds B2, so B2 may not join the new count.
    StoreCount(9, 1, {{"B2", 4, 4}}, "2099-01-01");
    CRevisionDlg& view = Open();
    WhenDialog<NewRevisionDlg>([](NewRevisionDlg* dialog) {
        // Filling with nothing creates a count with no lines, which the F2 picks then fill.
        qobject_cast<QRadioButton*>(dialog->Control(NewRevisionDlg::IdcFillNone))->click();
        qobject_cast<QPushButton*>(dialog->Control(NewRevisionDlg::IdcCreate))->click();
    });
    QTest::keyClick(&view, Qt::Key_F7);
    // The stored count 9 makes the new count's number 10.
    ASSERT_TRUE(WaitUntil([&] { return view.Entry().doc_id == 10; }));
    EXPECT_TRUE(view.IsNew());
    // The new count is not yet in revisions; only count 9 is.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions;"), 1);

    PickWithF2(&view, u"A1"_s);
    ASSERT_EQ(view.Entry().components.size(), 1);
    // A1's stock of 10, less the later delivery of 3, gives 7 as both the expected and the counted
    // figure.
    EXPECT_DOUBLE_EQ(view.Entry().components[0].projected_quantity, 7.0);
    EXPECT_DOUBLE_EQ(view.Entry().components[0].actual_quantity, 7.0);
    EXPECT_TRUE(view.IsModified());

    recorder().clear();
    PickWithF2(&view, u"A1"_s);
    EXPECT_EQ(recorder().texts(), QStringList{u"Артикулът вече е добавен към тази ревизия."_s});
    recorder().clear();
    PickWithF2(&view, u"B2"_s);
    EXPECT_EQ(recorder().texts(),
              QStringList{u"Не можете да добавите артикула, тъй като той вече е включен в "
                          u"друга ревизия, създадена след тази ревизия."_s});
    // Both refused picks leave the count with A1 alone.
    EXPECT_EQ(view.Entry().components.size(), 1);

    TypeCounted(0, u"8"_s);
    ASSERT_TRUE(WaitUntil([&] { return view.Entry().components[0].actual_quantity == 8.0; }));
    Save();
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }));
    // Counting 8 against 7 posts +1, so the stock goes from 10 to 11.
    EXPECT_EQ(storeQuantity("A1"), u"11"_s);
    EXPECT_EQ(
        rows(
            "SELECT doc_id, item_code, projected_quantity, actual_quantity FROM revisions_cmp WHERE doc_id = "
            "10;"),
        QStringList{u"10|A1|7|8"_s});
}

} // namespace

namespace {

TEST_F(RevisionViewTest, ChoosingGroupsInTheNewCountListsOnlyTheirItems) {
    exec("DELETE FROM groups WHERE id = 2;");
    TestRow("groups").Set("id", 2).Set("name", "Други").Set("parent_id", 0).Insert(doc());
    // C3 is in group 2, so choosing group 1 must leave it out of the count.
    TestItem(u"C3"_s).Name(u"Цимент"_s).Group(2).Quantity(1).InStore(1, 1).Insert(doc());
    CRevisionDlg& view = Open();
    WhenDialog<NewRevisionDlg>([](NewRevisionDlg* dialog) {
        // The group tree comes next; after it the same dialog again, which creates the count.
        WhenDialog<CGroupFilterDlg>([](CGroupFilterDlg* groups) {
            // Marks group 1 through the tree's choose command rather than by a mouse click.
            for (QTreeWidgetItemIterator it(groups->Tree()); *it != nullptr; ++it)
                if (GroupTree::ItemId(*it) == 1)
                    groups->OnCommand(CGroupFilterDlg::CmdChoose, *it);
            // Registered inside the tree handler, so it answers the new-count dialog that comes
            // back after Apply.
            WhenDialog<NewRevisionDlg>([](NewRevisionDlg* again) {
                EXPECT_TRUE(
                    qobject_cast<QRadioButton*>(again->Control(NewRevisionDlg::IdcFillGroups))->isChecked());
                qobject_cast<QPushButton*>(again->Control(NewRevisionDlg::IdcCreate))->click();
            });
            groups->ApplyButton()->click();
        });
        qobject_cast<QPushButton*>(dialog->Control(NewRevisionDlg::IdcChooseGroups))->click();
    });
    QTest::keyClick(&view, Qt::Key_F7);
    ASSERT_TRUE(WaitUntil([&] { return view.IsStored(); }));
    EXPECT_EQ(rows("SELECT item_code FROM revisions_cmp ORDER BY item_code;"),
              (QStringList{u"A1"_s, u"B2"_s}));
    EXPECT_EQ(view.Rows().RowCount(), 2);
}

} // namespace

namespace {

TEST_F(RevisionViewTest, TheProtocolGoesOnOverPagesWithThePageNumberAndTheTotalsAtTheEnd) {
    RevisionPrintData data;
    data.number = 3;
    data.date = QDateTime(QDate(2026, 3, 10), QTime(9, 0));
    data.landscape = false;
    QList<CDBRevisionComponent> lines;
    // Ninety lines in portrait must spill onto at least two pages.
    for (int number = 1; number <= 90; ++number)
        lines.append(CDBRevisionComponent(u"K%1"_s.arg(number), u"Артикул %1"_s.arg(number), 1, u"Стоки"_s,
                                          u"бр."_s, 1, 2, 1, 1, 1));
    RevisionRows rows;
    // Each line is counted at 2, so the counted total on the last page is 90 × 2 = 180.
    rows.Fill(lines, {}, {});
    for (int row = 0; row < rows.RowCount(); ++row) {
        RevisionRows::Cells cells;
        for (int column = 0; column < RevisionRows::ColumnCount; ++column)
            cells[size_t(column)] = rows.Cell(row, column);
        data.rows.append(cells);
    }
    data.totals = RevisionTotals::Of(rows, 2, 2);
    RevisionPrintLayout layout(data);
    const QStringList pages = PdfText::PrintAndRead(layout, tempPath() + u"/pages.pdf"_s);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[1].contains(u"-- страница 2 --"_s));
    EXPECT_FALSE(pages[0].contains(u"ОБЩО:"_s));
    EXPECT_TRUE(pages.last().contains(u"ОБЩО:"_s));
    EXPECT_TRUE(pages.last().contains(u"Артикул 90"_s));
    EXPECT_TRUE(pages.last().contains(u"180"_s)); // the counted total
}

} // namespace

namespace {

// An item is its row: the count's line of A1 follows A1 renamed or given a new code on its card, in a
// new count with its lines picked by F2 and in a stored count opened by F6 whose notes alone are
// changed. F9 stores the line under the item's present code (and moves the stock under it), or
// refuses an item gone or a newcomer under its code in words that name it; a save that writes no line
// refuses none.
class RevisionItemFollowsTest : public RevisionViewTest,
                                public ::testing::WithParamInterface<std::tuple<bool, ItemChange>> {};

TEST_P(RevisionItemFollowsTest, F9StoresTheLineUnderTheItemsPresentCodeOrRefusesInTrueWords) {
    // stored picks a stored count opened with F6 or a new one filled with F2; change is what is
    // done to A1 afterwards.
    const auto [stored, change] = GetParam();
    LogInWith({UserRight::CreateStockCounts, UserRight::LoadStockCounts, UserRight::EditStockCounts});
    CRevisionDlg& view = Open();
    if (stored) {
        StoreCount(7, 1, {{"A1", 10, 10}, {"B2", 4, 4}});
        BrowserChooses(7);
        QTest::keyClick(&view, Qt::Key_F6);
        ASSERT_EQ(view.Rows().RowCount(), 2);
    } else {
        WhenDialog<NewRevisionDlg>([](NewRevisionDlg* dialog) {
            qobject_cast<QRadioButton*>(dialog->Control(NewRevisionDlg::IdcFillNone))->click();
            qobject_cast<QPushButton*>(dialog->Control(NewRevisionDlg::IdcCreate))->click();
        });
        QTest::keyClick(&view, Qt::Key_F7);
        ASSERT_TRUE(WaitUntil([&] { return view.IsNew() && view.Entry().doc_id > 0; }));
        PickWithF2(&view, u"A1"_s);
        PickWithF2(&view, u"B2"_s);
        ASSERT_EQ(view.Entry().components.size(), 2);
        ASSERT_EQ(view.Entry().components[0].item_code, u"A1"_s);
        // A1 is counted at 12 against its expected 10, so the save of a new count has a quantity
        // to post.
        TypeCounted(0, u"12"_s);
        ASSERT_TRUE(WaitUntil([&] { return view.Entry().components[0].actual_quantity == 12.0; }));
    }
    const QByteArray gone = ChangeItem(doc(), change, u"A1"_s, u"Ампер 2"_s, 1);
    ASSERT_FALSE(HasFatalFailure());
    // Any SQL that ChangeItem returns is run as well.
    if (!gone.isEmpty())
        exec(gone);
    if (stored) {
        // A stored count gets only a notes edit, which makes it modified so that F9 saves.
        Retype(view.Control(CRevisionDlg::IdcNotes), u"Годишна"_s);
        ASSERT_TRUE(WaitUntil([&] { return view.IsModified(); }));
    }
    recorder().clear();
    Save();
    const bool codeChanged = change == ItemChange::CodeChanged || change == ItemChange::Both;
    // A new count whose A1 was deleted or taken by a newcomer is refused after the confirmation.
    // It keeps its edits and writes no comparison row.
    if (!stored && (change == ItemChange::Deleted || change == ItemChange::Newcomer)) {
        EXPECT_EQ(recorder().texts(),
                  (QStringList{
                      u"Потвърждавате ли съхраняване на промените и актуализиране на наличностите спрямо "
                      u"приложените корекции?"_s,
                      change == ItemChange::Deleted
                          ? u"Артикулът с код \"A1\" вече не съществува в базата данни (изтрит е "
                            u"междувременно).\n\nОперацията не е извършена."_s
                          : u"Артикулът с код \"A1\" вече не е \"Ампер\", с който е започнат документът "
                            u"(изтрит или преименуван е междувременно).\n\nОперацията не е извършена."_s}));
        EXPECT_TRUE(view.IsModified());
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp;"), 0);
        return;
    }
    ASSERT_TRUE(WaitUntil([&] { return !view.IsModified(); }))
        << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(recorder().last().text, u"Документът беше съхранен успешно."_s);
    // CodeChanged and Both leave the item under the code A1-N; the other changes keep A1.
    const QString present = codeChanged ? u"A1-N"_s : u"A1"_s;
    EXPECT_EQ(rows("SELECT item_code FROM revisions_cmp ORDER BY rowid;"), (QStringList{present, u"B2"_s}));
    EXPECT_NE(RowOf(present), -1);
    if (stored) {
        EXPECT_EQ(value("SELECT notes FROM revisions WHERE doc_id = 7;"), u"Годишна"_s);
    } else {
        // The new count's 12 is posted under the item's present code.
        EXPECT_EQ(storeQuantity(present.toLatin1().constData()), u"12"_s)
            << rows("SELECT item_code, projected_quantity, actual_quantity FROM revisions_cmp")
                   .join(u" ")
                   .toStdString();
    }
}

// Runs every ItemChange for both a new and a stored count, and names each case new_ or stored_
// followed by the change's name.
INSTANTIATE_TEST_SUITE_P(NewAndStoredCounts, RevisionItemFollowsTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kEveryItemChange)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, ItemChange>>& info) {
                             return std::string(std::get<0>(info.param) ? "stored_" : "new_") +
                                    ItemChangeName(std::get<1>(info.param));
                         });

} // namespace

namespace {

// A count may hold every item: a quantity changed on one line measures the figure columns by that
// line alone, and they stay as wide as their widest figures, wider or narrower.
TEST_F(RevisionViewTest, AQuantityChangedInALongCountMeasuresOnlyItsLineAndTheColumnsFollowIt) {
    constexpr int Lines = 3000;
    // B2 counted at 100 will hold the widest value figure.
    StoreCount(7, 1, {{"A1", 10, 10}, {"B2", 4, 100}});
    // A recursive series adds 3000 further lines, F00001 to F03000, each expected and counted at
    // 1.
    exec("INSERT INTO revisions_cmp (doc_id, doc_dt, item_code, item_name, group_id, group_name, item_units, "
         "projected_quantity, actual_quantity, cost_price, store_id) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
         "ALL "
         "SELECT i + 1 FROM n WHERE i < " +
         QByteArray::number(Lines) +
         ") SELECT 7, '2026-03-10', printf('F%05d', i), printf('F%05d', i), 1, 'Стоки', 'бр.', 1, 1, 2.0, 1 "
         "FROM n;");
    // The value at the first price shows the widest figures: B2's the widest of all.
    exec("UPDATE stocks SET price_1 = 10000000000 WHERE code IN ('A1', 'B2');");
    LogInWith({UserRight::LoadStockCounts, UserRight::EditStockCounts});
    CRevisionDlg& view = Open();
    BrowserChooses(7);
    QTest::keyClick(&view, Qt::Key_F6);
    ASSERT_EQ(view.Rows().RowCount(), Lines + 2);
    CSortedListCtrl* list = view.List();
    const int column = RevisionRows::Price1Value;
    // B2's 100 × 10000000000 gives 1000000000000.00, which sets the width the column opens with.
    const int widest = list->CellTextWidth(u"1000000000000.00"_s);
    ASSERT_TRUE(WaitUntil([&] { return list->GetColumnWidth(column) >= widest; }));
    const int opened = list->GetColumnWidth(column);

    // Wider than every other figure: the column widens, and only the changed texts were read.
    const qint64 readBefore = list->FigureTextsRead();
    TypeCounted(RowOf(u"A1"_s), u"1000"_s);
    ASSERT_TRUE(
        WaitUntil([&] { return view.Rows().Cell(RowOf(u"A1"_s), column) == u"10000000000000.00"_s; }));
    // A1 at 1000 gives 10000000000000.00, one digit wider than B2's figure.
    const int wider = list->CellTextWidth(u"10000000000000.00"_s);
    ASSERT_GT(wider, opened);
    ASSERT_TRUE(WaitUntil([&] { return list->GetColumnWidth(column) >= wider; }));
    EXPECT_LT(list->FigureTextsRead() - readBefore, 100);

    // The widest made narrower again: the column narrows back to the widest figure left.
    TypeCounted(RowOf(u"A1"_s), u"10"_s);
    // A1 at 10 gives 100000000000.00, narrower than B2's, so the column returns to its opened
    // width.
    ASSERT_TRUE(WaitUntil([&] { return view.Rows().Cell(RowOf(u"A1"_s), column) == u"100000000000.00"_s; }));
    EXPECT_TRUE(WaitUntil([&] { return list->GetColumnWidth(column) == opened; }))
        << list->GetColumnWidth(column) << " against " << opened;
    EXPECT_EQ(view.Rows().Cell(RowOf(u"B2"_s), column), u"1000000000000.00"_s);
}

} // namespace

namespace {

// A shown figure's text ("-12.345", "скрито" for 0) in hundred-thousandths, read digit by digit.
qint64 ExactUnits(const QString& text) {
    if (text == u"скрито"_s)
        return 0;
    const bool negative = text.startsWith(u'-');
    const QStringList parts = text.mid(negative ? 1 : 0).split(u'.');
    qint64 units = parts[0].toLongLong() * 100000;
    if (parts.size() > 1)
        units += parts[1].leftJustified(5, u'0').toLongLong();
    return negative ? -units : units;
}

// The totals under a long count follow each change by keys, a quantity and a cost typed, an item
// added: each is the exact sum of the figures shown, as a fresh load of the same lines shows it, and
// a change reads the figures of its own line alone.
TEST_F(RevisionViewTest, TheTotalsFollowEachChangeOfALongCountAsAFreshLoadOfItsLinesShowsThem) {
    constexpr int Lines = 3000;
    StoreCount(7, 1, {});
    // The quantities and costs vary with i modulo 10, 3, 5 and 4, so the sums mix many decimals.
    exec("INSERT INTO revisions_cmp (doc_id, doc_dt, item_code, item_name, group_id, group_name, item_units, "
         "projected_quantity, actual_quantity, cost_price, store_id) WITH RECURSIVE n(i) AS (SELECT 1 UNION "
         "ALL SELECT i + 1 FROM n WHERE i < " +
         QByteArray::number(Lines) +
         ") SELECT 7, '2026-03-10', printf('F%05d', i), printf('F%05d', i), 1, 'Стоки', 'бр.', "
         "(i % 10) * 0.1 + 0.2, (i % 3) * 0.33333 + (i % 5) * 0.1, 0.1 + (i % 4) * 0.2, 1 FROM n;");
    LogInWith({UserRight::LoadStockCounts, UserRight::EditStockCounts, UserRight::CostPrices});
    CRevisionDlg& view = Open();
    BrowserChooses(7);
    QTest::keyClick(&view, Qt::Key_F6);
    ASSERT_EQ(view.Rows().RowCount(), Lines);

    const int labels[] = {CRevisionDlg::IdcExpectedTotal,   CRevisionDlg::IdcCountedTotal,
                          CRevisionDlg::IdcDifferenceTotal, CRevisionDlg::IdcExpectedValue,
                          CRevisionDlg::IdcCountedValue,    CRevisionDlg::IdcDifferenceValue};
    // Reads the six total labels in the order of labels.
    const auto shown = [&] {
        QStringList texts;
        for (const int id : labels)
            texts << view.findChild<QLabel*>(QString::number(id))->text();
        return texts;
    };
    // The shown columns' totals added up digit by digit (the expected value is no column).
    const auto exact = [&] {
        // The -1 slot is the expected value, which has no column, so it is copied from shown and
        // agrees by construction.
        const int columns[] = {RevisionRows::Expected,     RevisionRows::Counted,
                               RevisionRows::Difference,   -1,
                               RevisionRows::CountedValue, RevisionRows::DifferenceValue};
        QStringList texts;
        for (const int column : columns) {
            // Summed as whole hundred-thousandths, so no floating error builds up over thousands
            // of rows; the sum is divided only once at the end.
            qint64 units = 0;
            for (int row = 0; column >= 0 && row < view.Rows().RowCount(); ++row)
                units += ExactUnits(view.Rows().Cell(row, column));
            const double total = double(units) / 100000.0;
            // Quantity totals use the quantity format, and value totals are rounded to two
            // decimals first. Each gets the trailing space the labels carry.
            texts << (column < 0 ? shown()[3]
                      : column <= RevisionRows::Difference
                          ? RevisionTotals::QuantityText(total) + u' '
                          : RevisionTotals::AmountText(RoundNumber(total, 2)) + u' ');
        }
        return texts;
    };
    EXPECT_EQ(shown(), exact());

    const struct {
        const char* code;
        QString quantity;
        QString cost;
        // costShown is the cost as the cell shows it, with two decimals, which the wait below
        // compares.
        QString costShown;
    } changes[] = {
        {"F00007", u"0.1"_s, u"0.2"_s, u"0.20"_s},        {"F00100", u"0.2"_s, u"0.33"_s, u"0.33"_s},
        {"F01234", u"0.33333"_s, u"0.1"_s, u"0.10"_s},    {"F02999", u"2.66667"_s, u"0.7"_s, u"0.70"_s},
        {"F00007", u"1234.56789"_s, u"0.3"_s, u"0.30"_s}, {"F00500", u"0"_s, u"1.01"_s, u"1.01"_s},
        {"F02000", u"0.00001"_s, u"0.35"_s, u"0.35"_s},   {"F00100", u"0.3"_s, u"0.33"_s, u"0.33"_s},
    };
    for (const auto& change : changes) {
        const QString code = QString::fromLatin1(change.code);
        const int row = RowOf(code);
        const qint64 readBefore = view.Rows().FiguresRead();
        view.SelectRow(row);
        view.List()->setFocus();
        WhenDialog<CRecipeEditComponentDlg>([&change](CRecipeEditComponentDlg* prompt) {
            Retype(prompt->QuantityBox(), change.quantity);
            Retype(prompt->ValueBox(), change.cost);
            QTest::keyClick(prompt->ValueBox(), Qt::Key_Return);
        });
        QTest::keyClick(view.List(), Qt::Key_Return);
        ASSERT_TRUE(WaitUntil([&] {
            return view.Rows().Cell(row, RevisionRows::Counted) == change.quantity &&
                   view.Rows().Cell(row, RevisionRows::UnitCost) == change.costShown;
        })) << change.code;
        EXPECT_EQ(shown(), exact()) << change.code;
        // A rise of FiguresRead below 100 shows the totals were updated from the changed line, not
        // added up again over all rows.
        EXPECT_LT(view.Rows().FiguresRead() - readBefore, 100) << change.code;
    }

    // An item added by F2 joins the totals, its line read alone.
    const qint64 readBefore = view.Rows().FiguresRead();
    PickWithF2(&view, u"A1"_s);
    ASSERT_EQ(view.Rows().RowCount(), Lines + 1);
    EXPECT_EQ(shown(), exact());
    EXPECT_LT(view.Rows().FiguresRead() - readBefore, 100);

    // The lines filled afresh (another tab and back) show the same totals.
    const QStringList followed = shown();
    auto* tabs = view.findChild<QTabBar*>(QString::number(CRevisionDlg::IdcTabs));
    tabs->setFocus();
    QTest::keyClick(tabs, Qt::Key_Right);
    ASSERT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(shown(), exact()); // the lines counted not 0
    QTest::keyClick(tabs, Qt::Key_Left);
    ASSERT_EQ(view.Rows().RowCount(), Lines + 1);
    EXPECT_EQ(shown(), followed);
    EXPECT_EQ(shown(), exact());
}

} // namespace
