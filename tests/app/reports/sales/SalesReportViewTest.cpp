#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/CReportSellsByPartnerDlg.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "tests/app/reports/sales/SalesReportViewFixture.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/PdfText.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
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
    double total = 0;
    for (const Line& l : Lines)
        if (!l.invoice && DocumentOf(l).day >= -60 && DocumentOf(l).day <= -20)
            total += Expected(l).total;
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
    EXPECT_TRUE(std::is_sorted(first.begin(), first.end()) || std::is_sorted(first.rbegin(), first.rend()));
    EXPECT_NE(first.front(), first.back());
    m_view->SortByColumn(Maker::DetDate);
    const QList<QDate> second = days();
    EXPECT_EQ(second.front(), first.back());
    EXPECT_EQ(second.back(), first.front());

    // The summary tab loads one row per item and is remembered.
    QTest::mouseClick(m_view->Tabs(), Qt::LeftButton, {},
                      m_view->Tabs()->tabRect(CReportSellsByPartnerDlg::SummaryTab).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !m_view->IsBusy() && m_view->List()->GetItemCount() == 5; }));
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(CFilterSellReportDlg::ReportNumber),
              int(CReportSellsByPartnerDlg::SummaryTab));
    EXPECT_EQ(Column(Maker::SumCode), QStringList({u"3001"_s, u"1001"_s, u"2002"_s, u"1002"_s, u"2001"_s}));
    EXPECT_EQ(Total(CReportSellsByPartnerDlg::IdcTotal), totalText);
}

TEST_F(SalesReportViewTest, WithoutAKindOfPriceTheRowsAndTotalsStay) {
    Open();
    SetPeriod();
    Apply();
    const int rows = m_view->List()->GetItemCount();
    const QString total = Total(CReportSellsByPartnerDlg::IdcTotal);
    ASSERT_GT(rows, 0);
    for (const int id : {CFilterSellReportDlg::IdcCostPrice, CFilterSellReportDlg::IdcSalePrice1,
                         CFilterSellReportDlg::IdcSalePrice2, CFilterSellReportDlg::IdcManualPrice,
                         CFilterSellReportDlg::IdcDeliveryPrice, CFilterSellReportDlg::IdcSpecialPrice})
        Click(id);
    QTest::mouseClick(PanelControl<QPushButton>(CReportFilterPanel::IdcApply), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(m_view->IsBusy());
    EXPECT_EQ(m_view->List()->GetItemCount(), rows);
    EXPECT_EQ(Total(CReportSellsByPartnerDlg::IdcTotal), total);
}

TEST_F(SalesReportViewTest, PrintsTheInvoicesOfThePeriodWithTheirTotals) {
    Open();
    SetPeriod();
    Click(CReportFilterPanel::IdcDetailed);
    Click(CFilterSellReportDlg::IdcInvoices);
    Apply();
    ASSERT_EQ(m_view->List()->GetItemCount(), 3);
    const QStringList pages =
        PdfText::PrintAndRead(*m_view, tempPath() + u"/sales.pdf"_s, QPageLayout::Landscape);
    ASSERT_EQ(pages.size(), 1);
    const QString page = pages[0];
    EXPECT_TRUE(page.contains(u"СПРАВКА ЗА РЕАЛИЗИРАНИТЕ ПРОДАЖБИ ПО АРТИКУЛИ И ФАКТУРИ"_s));
    EXPECT_TRUE(page.contains(
        u"от %1 до %2"_s.arg(From().toString(u"dd.MM.yyyy"_s), To().toString(u"dd.MM.yyyy"_s))));
    EXPECT_TRUE(page.contains(u"ТОТАЛ:"_s));
    const QString total = Total(CReportSellsByPartnerDlg::IdcTotal).split(u' ', Qt::SkipEmptyParts).last();
    EXPECT_TRUE(page.contains(total)) << total.toStdString();
}

} // namespace
