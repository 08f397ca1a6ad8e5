/*
 * Tests the stock report's printout by printing a TestReportView to a landscape PDF and checking
 * the text read back from each page. Each test writes any Profile settings it needs first, then
 * calls open() to build, initialise and show the view over the given rows, and then print() to get
 * the pages' text. The view and its recording host are fixture members, so each test works on one
 * view at a time.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/CColumnInfoList.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/Waiting.h"
#include "tests/support/WholeOnPaper.h"

#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The report printout's frame: pages, the condition line, the totals and the printed columns.
class ReportPrintFrameTest : public DatabaseFixture {
protected:
    // Row n holds code "Kn", name "Артикул n", quantity "n.25" and a fixed date, so three rows add
    // to 1.25 + 2.25 + 3.25 = 6.75.
    static QList<QStringList> Rows(int count) {
        QList<QStringList> rows;
        for (int row = 1; row <= count; ++row)
            rows.append({u"K%1"_s.arg(row), u"Артикул %1"_s.arg(row), u"%1.25"_s.arg(row), u"05.01.2026"_s});
        return rows;
    }

    TestReportView& open(QList<QStringList> rows) {
        m_view = std::make_unique<TestReportView>(doc(), m_host, std::move(rows));
        m_view->OnInitialUpdate();
        m_view->show();
        // Printing before the first load would find no rows, so this waits until the view has
        // loaded at least once.
        EXPECT_TRUE(WaitUntil([&] { return m_view->loads > 0; }));
        return *m_view;
    }
    QStringList print() {
        // The answer holds one string per printed page, in page order.
        return PdfText::PrintAndRead(*m_view, tempPath() + u"/report.pdf"_s, QPageLayout::Landscape);
    }

    RecordingViewHost m_host;
    std::unique_ptr<TestReportView> m_view;
};

TEST_F(ReportPrintFrameTest, AReportPrintsItsTitleConditionsHeaderRowsAndTotals) {
    QList<QStringList> rows = Rows(3);
    // A code wider than its cell wraps inside it.
    rows[1][0] = u"ДЪЛЪГКОДНААРТИКУЛБЕЗИНТЕРВАЛИ1234567890"_s;
    open(rows);
    const QStringList pages = print();
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const QString& text :
         {u"ТЕСТОВА СПРАВКА"_s, u"Период 01.01.2026 - 31.01.2026"_s, u"#"_s, u"код"_s, u"наименование"_s,
          u"количество"_s, u"Артикул 3"_s, u"3.25"_s, u"ВСИЧКО:"_s, u"6.75"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    // The long code wraps inside its cell, so its text never appears whole on one line.
    EXPECT_FALSE(page.contains(u"ДЪЛЪГКОДНААРТИКУЛБЕЗИНТЕРВАЛИ1234567890"_s));
    // PrintReportDbPath is not set here, so no database path joins the condition line.
    EXPECT_FALSE(page.contains(u"БД:"_s));
    // Rows in the list's order, the totals after them.
    EXPECT_LT(page.indexOf(u"Артикул 1"_s), page.indexOf(u"Артикул 3"_s));
    EXPECT_LT(page.indexOf(u"Артикул 3"_s), page.indexOf(u"ВСИЧКО:"_s));
}

TEST_F(ReportPrintFrameTest, FiguresAtTheirLargestAndTheirTotalPrintWhole) {
    // Amounts as large as a document's, negative too, at the large print font; their total is
    // larger still.
    Profile::WriteInt(Profile::Settings, u"TestReportFontSize"_s, 2);
    QList<QStringList> rows = Rows(3);
    for (QStringList& row : rows)
        row[2] = u"-99999999999.98"_s;
    open(rows);
    const QString pdf = tempPath() + u"/largest.pdf"_s;
    ASSERT_EQ(PdfText::PrintAndRead(*m_view, pdf, QPageLayout::Landscape).size(), 1);
    const WholeOnPaper paper(pdf, 1);
    // The second figure is the total of the three rows: 3 × -99999999999.98 = -299999999999.94.
    for (const QString& figure : {u"-99999999999.98"_s, u"-299999999999.94"_s})
        EXPECT_EQ(paper.Figure(figure), "") << figure.toStdString();
}

TEST_F(ReportPrintFrameTest, AnEmptyReportPrintsOnePageWithHeaderAndTotals) {
    // With no rows, the header and a zero total still make one page.
    open({});
    const QStringList pages = print();
    ASSERT_EQ(pages.size(), 1);
    for (const QString& text : {u"ТЕСТОВА СПРАВКА"_s, u"количество"_s, u"ВСИЧКО:"_s, u"0.00"_s})
        EXPECT_TRUE(pages[0].contains(text)) << text.toStdString();
}

TEST_F(ReportPrintFrameTest, ALongReportNumbersItsLaterPagesAndTotalsOnlyOnTheLast) {
    open(Rows(120));
    const QStringList pages = print();
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Период 01.01.2026 - 31.01.2026"_s));
    EXPECT_FALSE(pages[0].contains(u"ВСИЧКО:"_s));
    EXPECT_TRUE(pages[1].contains(u"-- страница 2 --"_s));
    // Later pages carry a page number instead of the period line.
    EXPECT_FALSE(pages[1].contains(u"Период"_s));
    EXPECT_TRUE(pages.last().contains(u"ВСИЧКО:"_s));
    EXPECT_TRUE(pages.last().contains(u"Артикул 120"_s));
    // Every row once, each page going on where the one before ended.
    const QString all = pages.join(u'\n');
    for (const int row : {1, 2, 59, 60, 61, 119, 120})
        EXPECT_EQ(all.count(QRegularExpression(u"Артикул %1(?!\\d)"_s.arg(row))), 1) << row;
}

TEST_F(ReportPrintFrameTest, TheDatabasePathJoinsTheConditionLineWhenAsked) {
    Profile::WriteInt(Profile::Settings, u"PrintReportDbPath"_s, 1);
    open(Rows(1));
    // value(0) answers an empty string when nothing printed, so the check fails instead of reading
    // past the list.
    const QString page = print().value(0);
    EXPECT_TRUE(page.contains(u"Период 01.01.2026 - 31.01.2026 (БД:"_s)) << page.toStdString();
}

TEST_F(ReportPrintFrameTest, AStoredLayoutOfAnotherVersionIsReplacedByTheDefault) {
    Profile::WriteString(Profile::Settings, u"TestReportCols-v2"_s, u"99=0x1;00=0x200;"_s);
    open(Rows(1));
    // The stored string and the view's printed columns must both equal this default after the
    // foreign layout is dropped.
    const QString expected = u"99=0x2;98=1x80;00=1x200;01=1x0;02=1x220;03=1x220;"_s;
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"TestReportCols-v2"_s), expected);
    EXPECT_EQ(m_view->PrintedColumns().ToString(), expected);
    EXPECT_TRUE(print().value(0).contains(u"K1"_s));
}

TEST_F(ReportPrintFrameTest, ThePrintedColumnsChooserOffersTheListsCaptionsAndStoresTheTicks) {
    open(Rows(2));
    QStringList offered;
    OnNextModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(u"1005"_s);
        ASSERT_NE(list, nullptr);
        for (int line = 0; line < list->count(); ++line)
            offered << list->item(line)->text();
        // The operator leaves out the quantity.
        list->setFocus();
        list->setCurrentRow(3);
        QTest::keyClick(list, Qt::Key_Space);
        dialog->findChild<QPushButton*>(u"1"_s)->click();
    });
    m_view->HandleCommand(CReportViewFrame::IdPrintedColumns);
    EXPECT_EQ(offered, (QStringList{u"№ по ред"_s, u"код"_s, u"наименование"_s, u"количество"_s, u"дата"_s}));
    CColumnInfoList stored;
    ASSERT_TRUE(stored.FromString(Profile::GetString(Profile::Settings, u"TestReportCols-v2"_s)));
    // The unticked quantity is stored as column 2, one below its line in the list, and it keeps
    // its width of 220.
    EXPECT_EQ(stored.GetColumn(2).visible, 0);
    EXPECT_EQ(stored.GetColumn(2).width, 220);
    EXPECT_EQ(stored.GetColumn(0).visible, 1);
    const QString page = print().value(0);
    EXPECT_FALSE(page.contains(u"количество"_s));
    EXPECT_TRUE(page.contains(u"Артикул 2"_s));
}

} // namespace
