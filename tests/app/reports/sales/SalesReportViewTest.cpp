/*
 * Checks the sales report view as an operator loads it through the filter panel. It covers the
 * detailed and summary tabs' row counts, banner and totals, which are recomputed from the shared
 * test lines. It also checks sorting by SortByColumn and by header clicks, tab changes by mouse
 * and by keys, and the last tab remembered per report. Applies with every price kind cleared and
 * the printed PDF's text and font heights are checked too. The fixture's Apply waits until pane 5
 * ends in "сек.", so the assertions after it see a finished load.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/CReportSellsByPartnerDlg.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/reports/sales/SalesReportViewFixture.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/PdfText.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Maker = SalesRowMaker;

TEST_F(SalesReportViewTest, ListsTheAppliedPeriodAndFollowsTheTabs) {
    Open();
    EXPECT_EQ(m_view->windowTitle(), u"Brinvastel - СПРАВКА ЗА ПРОДАЖБИТЕ ПО АРТИКУЛИ"_s);
    // Opening alone loads nothing; the list fills only after an apply.
    EXPECT_EQ(m_view->List()->GetItemCount(), 0) << "nothing loads before the conditions are applied";
    EXPECT_EQ(Total(CReportSellsByPartnerDlg::IdcTotal), u" Всичко: 0.00 "_s);
    SetPeriod();
    Click(CReportFilterPanel::IdcDetailed);
    Apply();
    EXPECT_EQ(m_view->Tabs()->currentIndex(), int(CReportSellsByPartnerDlg::DetailedTab));
    EXPECT_EQ(m_view->List()->GetItemCount(), 10); // the stock notes' lines of the period
    EXPECT_EQ(m_view->List()->Model()->ColumnCaption(Maker::DetDocument), u"стокова р-ка"_s);
    EXPECT_EQ(m_view->BannerText(),
              u"ЗА ПЕРИОДА %1 - %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s)));
    // The expected total uses the same filter as the detailed list: stock notes dated from day -60
    // to day -20.
    double total = 0;
    for (const Line& l : Lines)
        if (!l.invoice && DocumentOf(l).day >= -60 && DocumentOf(l).day <= -20)
            total += Expected(l).total;
    // The label pads the figure with spaces and shows two decimals, e.g. " Всичко: 12.50 ".
    const QString totalText = u" Всичко: %1 "_s.arg(total, 0, 'f', 2);
    EXPECT_EQ(Total(CReportSellsByPartnerDlg::IdcTotal), totalText);

    // Dates sort as dates, both ways.
    const auto days = [&] {
        QList<QDate> dates;
        for (const QString& text : Column(Maker::DetDate))
            dates.append(QDate::fromString(text, u"dd.MM.yyyy"_s));
        return dates;
    };
    m_view->SortByColumn(Maker::DetDate);
    const QList<QDate> first = days();
    // Either direction is accepted for the first sort. Requiring the first and last dates to
    // differ keeps the check from passing on a column of equal dates.
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()) || std::is_sorted(first.rbegin(), first.rend()));
    EXPECT_NE(first.front(), first.back());
    // A second sort by the same column must reverse the order, so the ends swap places.
    m_view->SortByColumn(Maker::DetDate);
    const QList<QDate> second = days();
    EXPECT_EQ(second.front(), first.back());
    EXPECT_EQ(second.back(), first.front());

    // The summary tab loads one row per item and is remembered.
    QTest::mouseClick(m_view->Tabs(), Qt::LeftButton, {},
                      m_view->Tabs()->tabRect(CReportSellsByPartnerDlg::SummaryTab).center());
    // The tab click starts a new load in summary mode, so the test waits for it to end with one
    // row for each of the five items.
    ASSERT_TRUE(WaitUntil([&] { return !m_view->IsBusy() && m_view->List()->GetItemCount() == 5; }));
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(CFilterSellReportDlg::ReportNumber),
              int(CReportSellsByPartnerDlg::SummaryTab));
    // Item codes in the order the summary load produces them.
    EXPECT_EQ(Column(Maker::SumCode), QStringList({u"3001"_s, u"1001"_s, u"2002"_s, u"1002"_s, u"2001"_s}));
    // The summary's total equals the detailed list's total, because both cover the same lines.
    EXPECT_EQ(Total(CReportSellsByPartnerDlg::IdcTotal), totalText);
}

// A header click sorts by the column both ways; rows equal in it keep their documents ascending
// whichever way the click sorts.
TEST_F(SalesReportViewTest, AHeaderClickKeepsEqualRowsInAscendingDocumentOrder) {
    Open();
    SetPeriod();
    Click(CReportFilterPanel::IdcDetailed);
    Apply();
    ASSERT_EQ(m_view->List()->GetItemCount(), 10);
    QHeaderView* header = m_view->List()->horizontalHeader();
    for (const int column : {int(Maker::DetCode), int(Maker::DetGroup), int(Maker::DetUnit)}) {
        for (const bool ascending : {true, false}) {
            // The click lands 5 pixels inside the section's left edge, halfway down the header, so
            // it hits this column and not its neighbour.
            QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                              QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
            const QStringList cells = Column(column);
            const QStringList documents = Column(Maker::DetDocument);
            QStringList sorted = cells;
            // The expected order compares case-insensitively in the direction of this click; the
            // two clicks per column test ascending and then descending.
            std::sort(sorted.begin(), sorted.end(), [&](const QString& a, const QString& b) {
                return ascending ? a.compare(b, Qt::CaseInsensitive) < 0
                                 : a.compare(b, Qt::CaseInsensitive) > 0;
            });
            EXPECT_EQ(cells, sorted) << column << (ascending ? " ascending" : " descending");
            // Where neighbouring cells are equal, their document numbers must not decrease in
            // either direction. toInt reads the zero-padded numbers as integers.
            for (qsizetype row = 1; row < cells.size(); ++row) {
                if (cells[row] == cells[row - 1]) {
                    EXPECT_LE(documents[row - 1].toInt(), documents[row].toInt())
                        << column << (ascending ? " ascending, row " : " descending, row ") << row;
                }
            }
        }
    }
}

// The tabs take no focus: Ctrl+Tab (or Ctrl+PgDn) from the list shows the other one, loaded in its
// mode and remembered, and Ctrl+PgUp (or Ctrl+Shift+Tab) comes back.
TEST_F(SalesReportViewTest, TheKeysChangeTheTabFromTheList) {
    Open();
    SetPeriod();
    Click(CReportFilterPanel::IdcDetailed);
    Apply();
    ASSERT_EQ(m_view->List()->GetItemCount(), 10);
    const struct {
        QKeyCombination keys;
        int tab;
        int rows;
    } cases[] = {{Qt::CTRL | Qt::Key_Tab, CReportSellsByPartnerDlg::SummaryTab, 5},
                 {Qt::CTRL | Qt::Key_PageUp, CReportSellsByPartnerDlg::DetailedTab, 10},
                 {Qt::CTRL | Qt::Key_PageDown, CReportSellsByPartnerDlg::SummaryTab, 5},
                 {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, CReportSellsByPartnerDlg::DetailedTab, 10}};
    for (const auto& c : cases) {
        // The key combination's text labels each failure message.
        const std::string keys = QKeySequence(c.keys).toString().toStdString();
        // The operator goes back to the report from its filter panel.
        m_view->activateWindow();
        ASSERT_TRUE(WaitForActive(m_view.get()));
        m_view->List()->setFocus();
        QTest::keyClick(m_view->List(), c.keys.key(), c.keys.keyboardModifiers());
        EXPECT_EQ(m_view->Tabs()->currentIndex(), c.tab) << keys;
        // Each tab change reloads in the tab's mode: 5 summary rows, 10 detailed rows.
        ASSERT_TRUE(WaitUntil([&] { return !m_view->IsBusy() && m_view->List()->GetItemCount() == c.rows; }))
            << keys;
        EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(CFilterSellReportDlg::ReportNumber), c.tab) << keys;
    }
}

TEST_F(SalesReportViewTest, WithoutAKindOfPriceTheRowsAndTotalsStay) {
    Open();
    SetPeriod();
    Apply();
    const int rows = m_view->List()->GetItemCount();
    const QString total = Total(CReportSellsByPartnerDlg::IdcTotal);
    ASSERT_GT(rows, 0);
    // Each click toggles one price kind box of the panel, and this apply is expected not to start
    // a load.
    for (const int id : {CFilterSellReportDlg::IdcCostPrice, CFilterSellReportDlg::IdcSalePrice1,
                         CFilterSellReportDlg::IdcSalePrice2, CFilterSellReportDlg::IdcManualPrice,
                         CFilterSellReportDlg::IdcDeliveryPrice, CFilterSellReportDlg::IdcSpecialPrice})
        Click(id);
    // Apply() is not used here, because it waits for a load's end text in pane 5 and a load is not
    // expected.
    QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
    // Processing events gives any queued load the chance to start, so IsBusy would show it.
    QApplication::processEvents();
    EXPECT_FALSE(m_view->IsBusy());
    EXPECT_EQ(m_view->List()->GetItemCount(), rows);
    EXPECT_EQ(Total(CReportSellsByPartnerDlg::IdcTotal), total);
}

// An apply without a kind of price leaves the rows; a tab change then empties the list without a
// load, and the totals on screen and on paper sum the rows it shows: none.
TEST_F(SalesReportViewTest, TheTotalsSumTheRowsShownAfterATabChangeWithoutAKindOfPrice) {
    Open();
    SetPeriod();
    Click(CReportFilterPanel::IdcDetailed);
    Apply();
    ASSERT_GT(m_view->List()->GetItemCount(), 0);
    ASSERT_NE(Total(CReportSellsByPartnerDlg::IdcValue), u" Сума: 0.00 "_s);
    for (const int id : {CFilterSellReportDlg::IdcCostPrice, CFilterSellReportDlg::IdcSalePrice1,
                         CFilterSellReportDlg::IdcSalePrice2, CFilterSellReportDlg::IdcManualPrice,
                         CFilterSellReportDlg::IdcDeliveryPrice, CFilterSellReportDlg::IdcSpecialPrice})
        Click(id);
    QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
    QApplication::processEvents();
    // After the priceless apply, the tab change empties the list without loading, and every total
    // follows the empty list.
    QTest::mouseClick(m_view->Tabs(), Qt::LeftButton, {},
                      m_view->Tabs()->tabRect(CReportSellsByPartnerDlg::SummaryTab).center());
    QApplication::processEvents();
    EXPECT_FALSE(m_view->IsBusy());
    ASSERT_EQ(m_view->List()->GetItemCount(), 0);
    const struct {
        CReportSellsByPartnerDlg::TotalBox box;
        const char16_t* text;
    } boxes[] = {
        {CReportSellsByPartnerDlg::IdcCost, u" Себест-ст: 0.00 "},
        {CReportSellsByPartnerDlg::IdcValue, u" Сума: 0.00 "},
        {CReportSellsByPartnerDlg::IdcDiscount, u" Т.О. 0.00 "},
        {CReportSellsByPartnerDlg::IdcTaxable, u" Облаг. ст-ст: 0.00 "},
        {CReportSellsByPartnerDlg::IdcVat, u" ДДС: 0.00 "},
        {CReportSellsByPartnerDlg::IdcTotal, u" Всичко: 0.00 "},
    };
    for (const auto& box : boxes)
        EXPECT_EQ(Total(box.box), QString::fromUtf16(box.text));
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/empty.pdf"_s, QPageLayout::Landscape);
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = PdfText::Lines(pages[0]);
    const auto totals = std::find_if(lines.begin(), lines.end(),
                                     [](const QString& line) { return line.contains(u"ТОТАЛ:"_s); });
    ASSERT_NE(totals, lines.end()) << pages[0].toStdString();
    // The first word is the "ТОТАЛ:" caption itself; each figure after it must read as zero.
    for (const QString& word : totals->split(u' ', Qt::SkipEmptyParts).mid(1))
        EXPECT_EQ(word.toDouble(), 0.0) << totals->toStdString();
}

TEST_F(SalesReportViewTest, PrintsTheInvoicesOfThePeriodWithTheirTotals) {
    Open();
    SetPeriod();
    Click(CReportFilterPanel::IdcDetailed);
    Click(CFilterSellReportDlg::IdcInvoices);
    Apply();
    // With invoices chosen, the detailed list shows the period's three invoice lines.
    ASSERT_EQ(m_view->List()->GetItemCount(), 3);
    const QString pdf = tempPath() + u"/sales.pdf"_s;
    const QStringList pages = PdfText::PrintAndRead(*m_view, pdf, QPageLayout::Landscape);
    ASSERT_EQ(pages.size(), 1);
    // The title in 12 pt, the period line in 8 pt.
    EXPECT_NEAR(PdfText::WordHeight(pdf, 1, u"СПРАВКА"_s), 4.2, 0.15);
    EXPECT_NEAR(PdfText::WordHeight(pdf, 1, u"до"_s), 2.8, 0.15);
    const QString page = pages[0];
    EXPECT_TRUE(page.contains(u"СПРАВКА ЗА РЕАЛИЗИРАНИТЕ ПРОДАЖБИ ПО АРТИКУЛИ И ФАКТУРИ"_s));
    EXPECT_TRUE(page.contains(
        u"от %1 до %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s))));
    EXPECT_TRUE(page.contains(u"ТОТАЛ:"_s));
    // The last word of the total label is the bare figure, e.g. "123.45" from " Всичко: 123.45 ",
    // which the page must contain.
    const QString total = Total(CReportSellsByPartnerDlg::IdcTotal).split(u' ', Qt::SkipEmptyParts).last();
    EXPECT_TRUE(page.contains(total)) << total.toStdString();
}

} // namespace
