// The availability report's printout, read back from the PDF it prints: the title and date line,
// the printed columns, the rows, the page line of later pages and the totals row on the last page.
#include "app/reports/stock/AvailabilityPrintLayout.h"
#include "app/reports/stock/AvailabilityRowFormat.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "platform/PrintableView.h"
#include "tests/support/PdfText.h"
#include "tests/support/TestEnvironment.h"

#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Cell = AvailabilityRowFormat::Cell;

// Prints rows of report texts as the view does, through the layout and the list pagination.
class PrintedRows : public PrintableView {
public:
    // One list of cell texts per row, indexed by column; options and totals are handed to a fresh
    // layout on each printed page.
    QList<QStringList> rows;
    AvailabilityPrintLayout::Options options;
    AvailabilityPrintLayout::Totals totals;

    // The page list learns the row count here. On each page, OnPrepareDC asks it to prepare the
    // page, and OnPrint reports how many rows the page took, so the next page starts after them.
    void OnBeginPrinting(PrintDC&, PrintInfo& info) override {
        m_pages.BeginListPrint(info, int(rows.size()));
    }
    void OnPrepareDC(PrintDC&, PrintInfo& info) override { m_pages.PrepareListPage(info); }
    void OnPrint(PrintDC& dc, PrintInfo& info) override {
        // value(column) returns an empty string for a column a row lacks, rather than reading past
        // the list.
        const AvailabilityPrintLayout layout([this](int row, int column) { return rows[row].value(column); },
                                             int(rows.size()), options, totals);
        const int firstRow = m_pages.GetFirstRow(info.curPage);
        m_pages.ListPagePrinted(info, firstRow, layout.PrintPage(dc, info.curPage, firstRow));
    }

private:
    CPagePrintInfoList m_pages;
};

// Builds a 13-cell row: code at 0, name at 1, a fixed group at 2 and unit at 3, quantity at 4,
// cost at 6, value at 7 and the first sale sum at 8. The remaining cells hold "-" or "0".
QStringList Row(const QString& code, const QString& name, const QString& quantity, const QString& cost,
                const QString& value, const QString& sale1) {
    return {code,  name,  u"Стоки"_s, u"бр."_s, quantity, u"-"_s, cost,
            value, sale1, u"-"_s,     u"0"_s,   u"0"_s,   u"0"_s};
}

class AvailabilityPrintLayoutTest : public TestEnvironment {
protected:
    // Every test starts from the default columns and a first-page line for 15 December 2026
    // without the database path.
    AvailabilityPrintLayoutTest() {
        m_view.options.columns.FromString(AvailabilityPrintLayout::DefaultColumnsText());
        m_view.options.firstPageLine = AvailabilityPrintLayout::FirstPageLine(
            QDateTime(QDate(2026, 12, 15), QTime(10, 0)), false, QString());
    }

    QStringList print() {
        // Prints landscape and returns the text of each page.
        return PdfText::PrintAndRead(m_view, tempPath() + u"/availability.pdf"_s, QPageLayout::Landscape);
    }

    PrintedRows m_view;
};

// The database path is added to the date line in parentheses only when the flag is true. The
// offered columns are compared as one joined string; that list has no column 2.
TEST_F(AvailabilityPrintLayoutTest, DefaultLayoutAndFirstPageLines) {
    EXPECT_EQ(
        AvailabilityPrintLayout::DefaultColumnsText().toStdString(),
        "99=0x2;98=1x110;00=1x250;01=1x0;03=1x180;04=1x210;05=1x250;06=1x250;07=1x250;08=1x250;09=1x250;");
    const QDateTime day(QDate(2026, 12, 5), QTime(9, 30));
    EXPECT_EQ(AvailabilityPrintLayout::FirstPageLine(day, false, u"/данни/tormex.db"_s).toStdString(),
              "към дата: 05.12.2026");
    EXPECT_EQ(AvailabilityPrintLayout::FirstPageLine(day, true, u"/данни/tormex.db"_s).toStdString(),
              "към дата: 05.12.2026 (БД: /данни/tormex.db)");
    QStringList offered;
    for (const PrintedColumnsSetting::Offered& column : AvailabilityPrintLayout::OfferedColumns())
        offered.append(u"%1 %2"_s.arg(column.column).arg(column.caption));
    EXPECT_EQ(offered.join(u'|').toStdString(), "0 код|1 наименование|3 мярка|4 количество|5 п. дост. цена|"
                                                "6 себест-ст|7 общо|8 общо цена #1|9 общо цена #2");
}

// The first sum prints as 1 and the others with two decimals. The fixed group text must not print.
// The rows must keep the order they were given in.
TEST_F(AvailabilityPrintLayoutTest, OnePageWithRowsAndTotals) {
    m_view.rows = {Row(u"A-1"_s, u"Болт М8"_s, u"3"_s, u"2.50"_s, u"7.50"_s, u"30.00"_s),
                   Row(u"B-2"_s, u"Гайка"_s, u"-2"_s, u"1.00"_s, u"0.00"_s, u"-"_s)};
    m_view.totals.sums = {1.0, 7.5, 30.0, 0.0};
    const QStringList pages = print();
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const QString& text :
         {u"СПРАВКА ЗА НАЛИЧНИТЕ СТОКИ, МАТЕРИАЛИ И ИЗДЕЛИЯ"_s, u"към дата: 15.12.2026"_s, u"код"_s,
          u"наименование"_s, u"мярка"_s, u"к-во"_s, u"посл. доставна"_s, u"ед. себест."_s, u"обща себест."_s,
          u"об.прод.ст-ст #1"_s, u"об.прод.ст-ст #2"_s, u"Болт М8"_s, u"Гайка"_s, u"бр."_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    EXPECT_FALSE(page.contains(u"Стоки"_s)); // the group does not print
    const QString totals = page.mid(page.indexOf(u"ВСИЧКО:"_s));
    ASSERT_FALSE(totals.isEmpty());
    EXPECT_EQ(totals.simplified().toStdString(), "ВСИЧКО: 1 7.50 30.00 0.00");
    EXPECT_LT(page.indexOf(u"Болт М8"_s), page.indexOf(u"Гайка"_s));
}

// 120 rows overflow one landscape page. Pages after the first show the page line instead of the
// date line, and only the last page has the totals. Counting the article names checks that each
// row prints once.
TEST_F(AvailabilityPrintLayoutTest, LaterPagesShowThePageLineAndOnlyTheLastTheTotals) {
    for (int row = 1; row <= 120; ++row)
        m_view.rows.append(
            Row(u"C%1"_s.arg(row), u"Артикул %1"_s.arg(row), u"1"_s, u"1.00"_s, u"1.00"_s, u"-"_s));
    const QStringList pages = print();
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"към дата: 15.12.2026"_s));
    EXPECT_FALSE(pages[0].contains(u"ВСИЧКО:"_s));
    EXPECT_TRUE(pages[1].contains(u"-- страница 2 --"_s));
    EXPECT_FALSE(pages[1].contains(u"към дата"_s));
    EXPECT_TRUE(pages.last().contains(u"ВСИЧКО:"_s));
    int printed = 0;
    for (const QString& page : pages)
        printed += int(page.count(QRegularExpression(u"Артикул \\d+"_s)));
    EXPECT_EQ(printed, 120);
    EXPECT_TRUE(pages.last().contains(u"Артикул 120"_s));
}

TEST_F(AvailabilityPrintLayoutTest, OnlyTheNamePrinted) {
    // Hiding these columns leaves the name as the only data column, so the totals row holds just
    // its caption.
    for (const int column : {98, 0, 3, 4, 5, 6, 7, 8, 9})
        m_view.options.columns.SetVisible(column, 0);
    m_view.rows = {Row(u"A-1"_s, u"Болт М8"_s, u"3"_s, u"2.50"_s, u"7.50"_s, u"30.00"_s)};
    m_view.totals.sums = {3.0, 7.5, 30.0, 0.0};
    const QString page = print().value(0);
    EXPECT_TRUE(page.contains(u"Болт М8"_s));
    EXPECT_FALSE(page.contains(u"A-1"_s));
    EXPECT_FALSE(page.contains(u"к-во"_s));
    EXPECT_EQ(page.mid(page.indexOf(u"ВСИЧКО:"_s)).simplified().toStdString(), "ВСИЧКО:");
}

TEST_F(AvailabilityPrintLayoutTest, WithoutTheValueColumnTheCostCellOfTheTotalsStaysEmpty) {
    // With column 7 hidden, its caption and its total of 7.50 both drop out, leaving the quantity
    // and the two sale sums.
    m_view.options.columns.SetVisible(7, 0);
    m_view.rows = {Row(u"A-1"_s, u"Болт М8"_s, u"3"_s, u"2.50"_s, u"7.50"_s, u"30.00"_s)};
    m_view.totals.sums = {3.0, 7.5, 30.0, 0.0};
    const QString page = print().value(0);
    EXPECT_FALSE(page.contains(u"обща себест."_s));
    EXPECT_EQ(page.mid(page.indexOf(u"ВСИЧКО:"_s)).simplified().toStdString(), "ВСИЧКО: 3 30.00 0.00");
}

TEST_F(AvailabilityPrintLayoutTest, ALongCodeWrapsInsideItsCell) {
    // The 36-character code is wider than the code column, so it breaks across lines. The whole
    // code never shows on one line, but its start does.
    m_view.rows = {
        Row(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s, u"Дълъг код"_s, u"1"_s, u"-"_s, u"-"_s, u"-"_s)};
    const QString page = print().value(0);
    EXPECT_FALSE(page.contains(u"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"_s));
    EXPECT_TRUE(page.contains(u"ABCDEF"_s));
    EXPECT_TRUE(page.contains(u"Дълъг код"_s));
}

} // namespace
