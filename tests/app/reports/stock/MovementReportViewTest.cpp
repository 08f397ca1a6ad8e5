/*
 * Drives the stock movement report view from end to end over the fixture's ledger. Each test opens
 * the view, waits for its filter panel, sets conditions in the panel's date boxes and applies them
 * with its button. It then compares the loaded list, totals row, messages, search and print output
 * with quantities computed straight from the ledger. A finished load writes its duration, ending
 * in "сек.", into status pane 5 of the recording host, which is how a test knows the load is over.
 * Tests that take BEGIN EXCLUSIVE on the database hold a load in progress to check what the view
 * allows while busy.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/reports/stock/CFilterSummaryReportDlg.h"
#include "app/reports/stock/CReportStockMovementDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/Numbers.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/StockMovementData.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/FakeDocumentBrowser.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportSearchDriving.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Row = st_movement_report_row;

// The report as the operator opens it: the view, its panel on the first timer tick, the conditions
// applied with the panel's buttons.
class MovementReportViewTest : public StockMovementFixture {
protected:
    // Ledger documents are added and store 0 made active before every test; expected values are
    // for store 0 unless a test switches to store 1.
    MovementReportViewTest() {
        AddDocuments();
        st_store store;
        store.id = 0;
        doc().SetActiveStore(store);
    }

    // A new view per call; it is waited on until exposed and until its panel exists, since the
    // panel only appears once the view is running.
    CReportStockMovementDlg& Open() {
        m_view = std::make_unique<CReportStockMovementDlg>(doc(), m_host);
        m_view->resize(1200, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForExposed(m_view.get()));
        EXPECT_TRUE(WaitUntil([&] { return m_view->Panel() != nullptr; }));
        return *m_view;
    }
    // Dereferences the view's panel, so it is used only after Open has seen it.
    CFilterSummaryReportDlg& Panel() { return *m_view->Panel(); }
    // Sets the period in the panel's date boxes.
    void SetPeriod(const QDate& from, const QDate& to) {
        // The panel's controls are found by object name; a missing one fails the test through the
        // assertions below.
        auto* fromBox = Panel().findChild<QDateEdit*>(u"1283"_s);
        auto* toBox = Panel().findChild<QDateEdit*>(u"1284"_s);
        ASSERT_NE(fromBox, nullptr);
        ASSERT_NE(toBox, nullptr);
        fromBox->setDate(from);
        toBox->setDate(to);
    }
    // "Приложи": the view loads; waits for the end of the load.
    void Apply(bool waitForEnd = true) {
        auto* apply = Panel().findChild<QPushButton*>(u"1721"_s);
        ASSERT_NE(apply, nullptr);
        m_host.panes[5].clear(); // the end of a load writes its seconds there
        QTest::mouseClick(apply, Qt::LeftButton);
        // With waitForEnd false the caller deals with a load that is held back, such as one
        // blocked by an exclusive lock.
        if (waitForEnd) {
            ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
            ASSERT_FALSE(m_view->IsBusy());
        }
    }
    // Reads the one totals row, one text per amount column; an empty list shows "-" in each of the
    // nine.
    QStringList Totals() const {
        QStringList texts;
        for (int column = 0; column < Row::AmountCount; ++column)
            texts << m_view->TotalsList()->GetItemText(0, column);
        return texts;
    }
    QStringList ListRowTexts(int row) const {
        QStringList texts;
        for (int column = 0; column < Row::ColumnCount; ++column)
            texts << m_view->List()->GetItemText(row, column);
        return texts;
    }
    // A linear search of the code column; -1 when the code is not listed, which callers reject
    // with ASSERT_GE.
    int RowOf(const QString& code) const {
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            if (m_view->List()->GetItemText(row, 0) == code)
                return row;
        return -1;
    }

    RecordingViewHost m_host;
    std::unique_ptr<CReportStockMovementDlg> m_view;
};

TEST_F(MovementReportViewTest, OpensEmptyWithItsPanelAndListsTheAppliedPeriodWithItsTotals) {
    Open();
    EXPECT_EQ(m_view->windowTitle(), u"Brinvastel - СПРАВКА ЗА ДВИЖЕНИЕТО НА СТОКИ И МАТЕРИАЛИ"_s);
    EXPECT_EQ(m_view->BannerCaption(), u"  ОБОБЩЕНА СПРАВКА ЗА ДВИЖЕНИЕТО НА АРТИКУЛИТЕ "_s);
    EXPECT_TRUE(Panel().isVisible());
    EXPECT_EQ(m_view->Control(CReportViewFrame::IdSearch)->toolTip(),
              u"F3 | Извършва търсене по въведена част от кода или наименованието"_s);
    EXPECT_EQ(m_view->List()->GetItemCount(), 0) << "nothing loads before the conditions are applied";
    // Before any apply, the totals row shows dashes rather than zeros.
    EXPECT_EQ(Totals().join(u' '), u"- - - - - - - - -"_s);
    QStringList captions;
    for (int column = 0; column < m_view->List()->GetColumnCount(); ++column)
        captions << m_view->List()->Model()->ColumnCaption(column);
    EXPECT_EQ(captions.join(u'|'), u"код|наименование|група|мярка|нач. салдо|доставени|произведени|вложени|"
                                   "трансфер от|трансфер към|реализирани|корекции р-я|налични"_s);

    SetPeriod(From(), To());
    Apply();
    // Store 0, items with movement only (the panel's first choice): salt does not move.
    EXPECT_EQ(m_view->List()->GetItemCount(), 5);
    const int flour = RowOf(u"1001"_s);
    ASSERT_GE(flour, 0);
    const QStringList cells = ListRowTexts(flour);
    EXPECT_EQ(cells.mid(0, 4).join(u'|'), u"1001|Брашно тип 500|G501|кг"_s);
    // The opening balance is the ledger quantity at the end of the day before the period, plus the
    // corrections dated on its first day.
    EXPECT_NEAR(cells[4].toDouble(),
                LedgerQuantity("1001", 0, From().addDays(-1)) +
                    LedgerSum("1001", 0, "kind = 'corr' AND day = '" + Sql(From()) + "'"),
                1e-6);
    EXPECT_NEAR(cells[12].toDouble(), LedgerQuantity("1001", 0, To()), 1e-6);
    // The totals add the rows' texts.
    double closing = 0;
    // A "-" cell counts as 0, so the summed closing column can be compared with the totals row.
    for (int row = 0; row < m_view->List()->GetItemCount(); ++row) {
        const QString text = m_view->List()->GetItemText(row, 12);
        closing += text == u"-" ? 0 : text.toDouble();
    }
    EXPECT_NEAR(Totals()[8].toDouble(), closing, 1e-6);
    EXPECT_TRUE(m_view->Control(CReportViewFrame::IdPrintPreview)->isEnabled());
}

TEST_F(MovementReportViewTest, ItsColumnsFitAWindowOfTheSmallestScreenWithoutSideScrolling) {
    Open();
    // The view is set to 1366 pixels wide; the room left for the header is the list's width less
    // both frame sides and a vertical scroll bar.
    m_view->resize(1366, 700);
    CSortedListCtrl* list = m_view->List();
    ASSERT_TRUE(WaitUntil([&] { return list->width() > 1300; }));
    QCoreApplication::processEvents();
    const int room = list->width() - 2 * list->frameWidth() - list->verticalScrollBar()->sizeHint().width();
    EXPECT_LE(list->horizontalHeader()->length(), room);
}

TEST_F(MovementReportViewTest, ACancelledLoadLeavesTheViewUsableForTheNextOne) {
    Open();
    SetPeriod(From(), To());
    // Another program holds the database: the load waits.
    exec("BEGIN EXCLUSIVE;");
    Apply(false);
    ASSERT_TRUE(WaitUntil([&] { return m_view->IsBusy(); }));
    EXPECT_FALSE(m_view->Control(CReportViewFrame::IdConditions)->isEnabled());
    EXPECT_FALSE(m_view->Control(CReportViewFrame::IdPrintPreview)->isEnabled());
    // F2, F3 and F4 wait for the load: no panel, no search prompt, no second load.
    Panel().hide();
    // A prompt would hold the key's handling: a watch closes any that opens while the keys run.
    bool prompted = false;
    // A modal already open before the keys is ignored, so only one opened by a key counts as a
    // prompt.
    QWidget* const before = QApplication::activeModalWidget();
    QTimer watch;
    watch.setInterval(10);
    QObject::connect(&watch, &QTimer::timeout, [&prompted, before] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != before && modal->isVisible()) {
            prompted = true;
            modal->close();
        }
    });
    watch.start();
    for (const Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_F4})
        QTest::keyClick(m_view->List(), key);
    watch.stop();
    EXPECT_FALSE(prompted);
    EXPECT_EQ(recorder().count(), 0) << "no question about the running load";
    EXPECT_FALSE(Panel().isVisible());
    EXPECT_TRUE(m_view->IsBusy());
    CWaitBoxDlg* box = nullptr;
    // The wait box appears while the load is held; the test waits until one is visible and has its
    // cancel button.
    ASSERT_TRUE(WaitUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* wait = qobject_cast<CWaitBoxDlg*>(widget); wait != nullptr && wait->isVisible())
                box = wait;
        return box != nullptr && box->CancelButton() != nullptr;
    }));
    QTest::mouseClick(box->CancelButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitUntil([&] { return !m_view->IsBusy(); }));
    // The lock is released only after the view is idle, so the cancelled load read nothing and the
    // next Apply can run.
    exec("ROLLBACK;");
    EXPECT_EQ(m_view->List()->GetItemCount(), 0);
    EXPECT_EQ(Totals().join(u' '), u"- - - - - - - - -"_s);
    EXPECT_TRUE(m_view->Control(CReportViewFrame::IdConditions)->isEnabled());

    // The same period loads in full after the cancel, listing the five moving items.
    Apply();
    EXPECT_EQ(m_view->List()->GetItemCount(), 5);
}

TEST_F(MovementReportViewTest, AStockCountChosenInThePanelOpensThePeriodWithItsCountedQuantities) {
    st_store store;
    store.id = 1;
    doc().SetActiveStore(store);
    Open();
    FakeDocumentBrowser browser;
    // The browser answers with the first-day count of store 1, one second past midnight on the
    // period's first day.
    browser.answer = ChosenDocument{FirstDayCountStore1, QDateTime(From(), QTime(0, 0, 1))};
    QTest::mouseClick(Panel().findChild<QAbstractButton*>(u"1437"_s), Qt::LeftButton);
    ASSERT_TRUE(
        Panel().findChild<QLabel*>(u"1395"_s)->text().contains(GetDocIDAsString(FirstDayCountStore1, 0)));
    // The count is the last operation of its day: the period's documents begin the day after.
    QTest::mouseClick(Panel().findChild<QAbstractButton*>(u"1835"_s), Qt::LeftButton);
    Panel().findChild<QDateEdit*>(u"1284"_s)->setDate(To());
    Apply();
    const int flour = RowOf(u"1001"_s);
    ASSERT_GE(flour, 0);
    const QStringList cells = ListRowTexts(flour);
    // The opening is the quantity counted at the end of the start day, not the balance before it.
    EXPECT_NEAR(cells[4].toDouble(), LedgerQuantity("1001", 1, From()), 1e-6) << "the counted quantity";
    EXPECT_NEAR(cells[12].toDouble(), LedgerQuantity("1001", 1, To()), 1e-6);
    // Deliveries are counted only after the count's day, up to and including the end day.
    EXPECT_NEAR(
        cells[5].toDouble(),
        LedgerSum("1001", 1, "kind = 'do' AND day > '" + Sql(From()) + "' AND day <= '" + Sql(To()) + "'"),
        1e-6);
}

TEST_F(MovementReportViewTest, ARunningLoadKeepsTheStartItWasAppliedWithWhateverThePanelShowsLater) {
    Open();
    SetPeriod(From(), To());
    exec("BEGIN EXCLUSIVE;"); // the load waits for the database
    Apply(false);
    ASSERT_TRUE(WaitUntil([&] { return m_view->IsBusy(); }));
    // Meanwhile the operator chooses a stock count in the panel, without applying it.
    FakeDocumentBrowser browser;
    // The panel shows the chosen count's date while the held load keeps running.
    browser.answer = ChosenDocument{3, QDateTime(From(), QTime(0, 0, 1))};
    QTest::mouseClick(Panel().findChild<QAbstractButton*>(u"1437"_s), Qt::LeftButton);
    ASSERT_TRUE(Panel().findChild<QLabel*>(u"1395"_s)->text().contains(From().toString(u"dd.MM.yyyy"_s)));
    // Releasing the lock lets the held load finish with the conditions it was applied with.
    exec("ROLLBACK;");
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    const int flour = RowOf(u"1001"_s);
    ASSERT_GE(flour, 0);
    // The current quantity less the period's movements, not the counted quantity.
    const QByteArray day = Sql(From());
    EXPECT_NEAR(m_view->List()->GetItemText(flour, 4).toDouble(),
                LedgerSum("1001", 0, "(day < '" + day + "' OR (kind = 'corr' AND day = '" + day + "'))"),
                1e-6);
    // The two starts differ by more than 0.001 on this day, so the check above tells them apart.
    EXPECT_GT(
        std::abs(LedgerQuantity("1001", 0, From()) -
                 LedgerSum("1001", 0, "(day < '" + day + "' OR (kind = 'corr' AND day = '" + day + "'))")),
        1e-3)
        << "the two starts differ on this day";
}

TEST_F(MovementReportViewTest, AReversedPeriodIsRefusedAndF4ReloadsTheOneLastApplied) {
    Open();
    SetPeriod(From(), To());
    Apply();
    ASSERT_EQ(m_view->List()->GetItemCount(), 5);
    const QStringList totals = Totals();
    SetPeriod(To(), From());
    // The button is clicked directly, since a refused apply never writes the pane Apply would wait
    // on.
    QTest::mouseClick(Panel().findChild<QPushButton*>(u"1721"_s), Qt::LeftButton);
    // Events are processed so the refusal message is recorded before it is counted.
    QCoreApplication::processEvents();
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Началната дата на периода не може да бъде по-голяма от крайната."_s);
    EXPECT_FALSE(m_view->IsBusy()) << "the view was not told";

    m_host.panes[5].clear();
    // F4 reloads the period last applied, giving the same five rows and the same totals as before
    // the refusal.
    QTest::keyClick(m_view->List(), Qt::Key_F4);
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    EXPECT_EQ(m_view->List()->GetItemCount(), 5);
    EXPECT_EQ(Totals(), totals);
}

TEST_F(MovementReportViewTest, F3LoadsTheItemsWhoseCodeOrNameHoldTheTextAndF4AllAgain) {
    Open();
    SetPeriod(From(), To());
    Apply();
    ASSERT_EQ(m_view->List()->GetItemCount(), 5);
    m_host.panes[5].clear();
    // Of the five listed items, only item 1002 holds the search text in its code or name.
    SearchReportList(m_view->List(), u"ЗАХАР"_s);
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    ASSERT_EQ(m_view->List()->GetItemCount(), 1);
    EXPECT_EQ(m_view->List()->GetItemText(0, 0), u"1002"_s);

    m_host.panes[5].clear();
    QTest::keyClick(m_view->List(), Qt::Key_F4);
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    EXPECT_EQ(m_view->List()->GetItemCount(), 5);
}

TEST_F(MovementReportViewTest, ADoubleClickSumsEveryAmountColumnButTheCorrections) {
    Open();
    SetPeriod(From(), To());
    Apply();
    CSortedListCtrl* list = m_view->List();
    // Row 0's cell in each column is clicked, then double-clicked; text columns and the
    // corrections column give no message.
    for (int column = 0; column < Row::ColumnCount; ++column) {
        // A recorder per column, so each column's message count starts at zero.
        MessageRecorder recorder;
        const QRect cell = list->visualRect(list->model()->index(0, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        const bool summed = column >= Row::TextCount && column != Row::TextCount + Row::Corrections;
        ASSERT_EQ(recorder.messages().size(), summed ? 1 : 0) << column;
        if (summed) {
            // The message shows the view's sum of that column with two decimals.
            EXPECT_EQ(recorder.last().text, u"Сумата на артикулите в тази колона е: %1"_s.arg(
                                                m_view->ColumnSum(column), 0, 'f', 2));
        }
    }
}

TEST_F(MovementReportViewTest, PrintsTheRowsAsShownWithThePeriodAndTheTotalsRow) {
    Open();
    SetPeriod(From(), To());
    Apply();
    // Sorting by deliveries before printing shows the printed order follows the list, not the
    // load.
    m_view->SortByColumn(5); // by "доставени"
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/movement.pdf"_s, QPageLayout::Landscape);
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    EXPECT_TRUE(page.contains(u"ОБОБЩЕНА СПРАВКА ЗА ДВИЖЕНИЕТО НА СТОКИ, МАТЕРИАЛИ, ИЗДЕЛИЯ И УСЛУГИ"_s));
    EXPECT_TRUE(page.contains(
        u"от %1 до %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s))));
    for (const QString& caption :
         {u"нач.салдо"_s, u"транс. от"_s, u"реализирани"_s, u"налични"_s, u"ВСИЧКО:"_s})
        EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
    EXPECT_FALSE(page.contains(u"G501"_s)) << "the group never prints";
    // Rows in the list's order, numbered as printed.
    const int first = page.indexOf(m_view->List()->GetItemText(0, 1));
    const int last = page.indexOf(m_view->List()->GetItemText(m_view->List()->GetItemCount() - 1, 1));
    EXPECT_GE(first, 0);
    EXPECT_GT(last, first);
    // The totals row's closing text appears on the printed page.
    EXPECT_TRUE(page.contains(Totals()[8]));
}

} // namespace
