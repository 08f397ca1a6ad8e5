/*
 * These tests check CPagePrintInfoList, which records a first and a last row for each printed
 * page, along with a counter, a rows-to-print total, a highest printed row and numbered section
 * slots. ListPrintout drives the list the way a printing view does. OnBeginPrinting resets it,
 * OnPrepareDC adds each new page starting after the previous page's last row, and OnPrint narrows
 * that page's last row to what fits. The last two tests print that view to a PDF and read its text
 * back, then print pages again in a different order, the way a preview paging back would.
 */
#include "app/shell/widgets/CPagePrintInfoList.h"

#include "platform/PrintJob.h"
#include "platform/PrintableView.h"
#include "tests/support/PdfText.h"

#include <QMap>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <set>

using namespace Qt::StringLiterals;

namespace {

TEST(PagePrintInfoListTest, PagesAreKeptAsFirstAdded) {
    CPagePrintInfoList list;
    list.AddPage(CPagePrintInfo(1, 7, 0, 40));
    list.AddPage(CPagePrintInfo(2, 0, 30, 40));
    list.AddPage(CPagePrintInfo(1, 0, 5, 9)); // the same page again changes nothing
    // Only two entries remain because the repeated page 1 was dropped, and the checks below show
    // its first entry (rows 0 to 40) kept rather than rows 5 to 9.
    ASSERT_EQ(list.Pages().size(), 2u);
    // The stored entry reads 0 here even though 7 was passed when it was built.
    EXPECT_EQ(list.Pages()[0].m_reserved, 0);
    // HasPage returns an int, 1 or 0, not a bool.
    EXPECT_EQ(list.HasPage(1), 1);
    EXPECT_EQ(list.GetFirstRow(1), 0);
    EXPECT_EQ(list.GetLastRow(1), 40);
    // SetLastRow moves only the last row; GetFirstRow(1) stays 0.
    list.SetLastRow(1, 29);
    EXPECT_EQ(list.GetLastRow(1), 29);
    EXPECT_EQ(list.GetFirstRow(2), 30);

    // A page without an entry: -1 and 0, and setting its last row changes nothing.
    for (int page : {0, 3, -1}) {
        EXPECT_EQ(list.HasPage(page), 0) << page;
        EXPECT_EQ(list.GetFirstRow(page), -1) << page;
        EXPECT_EQ(list.GetLastRow(page), -1) << page;
        list.SetLastRow(page, 99);
    }
    // The SetLastRow(page, 99) calls on missing pages added no entry and left page 2's last row at
    // 40.
    EXPECT_EQ(list.Pages().size(), 2u);
    EXPECT_EQ(list.GetLastRow(2), 40);
}

TEST(PagePrintInfoListTest, ResetEmptiesTheListCountersAndSlots) {
    CPagePrintInfoList list;
    EXPECT_EQ(list.Counter(), 0);
    EXPECT_EQ(list.RowsToPrint(), 0);
    EXPECT_EQ(list.MaxPrintedRow(), 0);
    // A list that was never filled holds 0 in every slot, the same as after Reset.
    for (int slot = 0; slot < CPagePrintInfoList::SectionSlots; ++slot)
        EXPECT_EQ(list.GetSectionPage(slot), 0);

    list.AddPage(CPagePrintInfo(1, 0, 0, 10));
    list.SetCounter(4);
    list.SetRowsToPrint(10);
    list.RaiseMaxPrintedRow(6);
    list.RaiseMaxPrintedRow(3); // only ever raised
    EXPECT_EQ(list.MaxPrintedRow(), 6);
    list.SetSectionPage(4, 2);
    list.SetSectionPage(9, 3);

    // Reset clears the pages, counter, rows to print, highest printed row and slots 4 and 9 set
    // above, all back to their empty values.
    list.Reset();
    EXPECT_TRUE(list.Pages().empty());
    EXPECT_EQ(list.HasPage(1), 0);
    EXPECT_EQ(list.Counter(), 0);
    EXPECT_EQ(list.RowsToPrint(), 0);
    EXPECT_EQ(list.MaxPrintedRow(), 0);
    for (int slot = 0; slot < CPagePrintInfoList::SectionSlots; ++slot)
        EXPECT_EQ(list.GetSectionPage(slot), 0) << slot;
}

// SetSectionPage returns the slot index when the slot is in range and -1 otherwise. GetSectionPage
// returns -1 for an out-of-range slot, while an in-range slot that was never set reads 0.
TEST(PagePrintInfoListTest, SectionSlotsZeroToNineHoldAPage) {
    CPagePrintInfoList list;
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(list.SetSectionPage(slot, slot + 100), slot);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(list.GetSectionPage(slot), slot + 100);
    for (int slot : {-1, 10, 1000}) {
        EXPECT_EQ(list.SetSectionPage(slot, 5), -1) << slot;
        EXPECT_EQ(list.GetSectionPage(slot), -1) << slot;
    }
}

// A list printout as the printing views make one: a page line, then rows of a number, a code
// and a wrapped name while they fit above the bottom margin, paginated with the page list.
class ListPrintout : public PrintableView {
public:
    // Rows 0 to 99 get a two-digit code, so row 7 is "R07". Rows 0, 3, 6 and so on end their name
    // with "край" and the same digits, such as "край03"; the others read like "Артикул 4".
    explicit ListPrintout(int rows) {
        for (int row = 0; row < rows; ++row) {
            // Every third name is long enough to wrap over three lines of the name column; each
            // ends with a word of its own, so its last line can be found on the page.
            const QString number = u"%1"_s.arg(row, 2, 10, QChar(u'0'));
            const QString name =
                row % 3 == 0
                    ? u"Дълго наименование на артикул с описание на опаковката и произхода край"_s + number
                    : u"Артикул %1"_s.arg(row);
            m_rows.append({u"R"_s + number, name});
        }
    }

    // The max page is left at 65534 until the rows run out. Reset lets a second print start from
    // an empty list. Printing coordinates grow more negative downward, so a drawRect bottom of
    // -2800 gives a page height of 2800.
    void OnBeginPrinting(PrintDC&, PrintInfo& info) override {
        info.SetMinPage(1);
        info.SetMaxPage(65534);
        m_pages.Reset();
        m_pages.SetRowsToPrint(int(m_rows.size()));
        m_pageHeight = -info.drawRect.bottom();
    }

    // A page that already has an entry keeps its rows, which is what lets a page drawn again start
    // from the same row. For page 1, GetLastRow(0) is -1, so the first page starts at row 0. Each
    // new page's last row is set to RowsToPrint for now, and the max page is set to this page, so
    // the job stops here unless OnPrint raises it again.
    void OnPrepareDC(PrintDC&, PrintInfo& info) override {
        const int page = info.curPage;
        if (m_pages.HasPage(page))
            return;
        if (m_pages.GetLastRow(page - 1) + 1 < m_pages.RowsToPrint()) {
            m_pages.AddPage(CPagePrintInfo(page, 0, m_pages.GetLastRow(page - 1) + 1, m_pages.RowsToPrint()));
            info.SetMaxPage(page);
        }
    }

    // OnPrint draws the page line in the top band, then rows starting two lines below it. A row is
    // only recorded after it has been found to fit, so a row cut off by the bottom margin starts
    // the next page.
    void OnPrint(PrintDC& dc, PrintInfo& info) override {
        const int page = info.curPage;
        dc.SetBkMode(PrintDC::BkMode::Transparent);
        dc.SelectFont(PrintDC::MakeFont(32));
        const int line = dc.GetLineHeight();
        QRect band = PrintDC::Edges(100, -100, 1900, -100 - line);
        dc.DrawText(u"-- страница %1 --"_s.arg(page), band, dt::Center | dt::SingleLine);

        QList<int> drawn;
        int y = -100 - 2 * line;
        // The row >= 0 test stops at once on a page with no entry, where GetFirstRow returns -1.
        for (int row = m_pages.GetFirstRow(page); row >= 0 && row < m_pages.RowsToPrint(); ++row) {
            QRect name = PrintDC::Edges(600, y, 1200, y);
            // CalcRect only measures the wrapped name. The name rectangle's bottom then gives its
            // height, which OnPrint uses to size the row.
            dc.DrawText(m_rows[row].name, name, dt::WordBreak | dt::CalcRect);
            // A row is as tall as its wrapped name, at least one line, plus 20 of padding.
            const int height = std::max(line, y - name.bottom()) + 20;
            // If the row's bottom would fall within 100 of the page's bottom edge, the row is left
            // for the next page.
            if (y - height < -m_pageHeight + 100)
                break;
            QRect number = PrintDC::Edges(100, y, 250, y - height);
            dc.Rectangle(number);
            dc.DrawText(u"%1"_s.arg(row + 1), number, dt::Center | dt::VCenter | dt::SingleLine);
            QRect code = PrintDC::Edges(250, y, 590, y - height);
            dc.Rectangle(code);
            dc.DrawText(m_rows[row].code, code, dt::Left | dt::SingleLine);
            QRect nameCell = PrintDC::Edges(600, y, 1200, y - height);
            dc.Rectangle(nameCell);
            dc.DrawText(m_rows[row].name, nameCell, dt::WordBreak);
            m_pages.SetLastRow(page, row);
            m_pages.RaiseMaxPrintedRow(row);
            drawn << row;
            y -= height;
        }
        m_drawn[page] = drawn;
        // If rows remain on what is so far the last page, the max page is reopened so the job asks
        // for another page. That page's OnPrepareDC then adds it and sets the max page to it.
        if (page == info.GetMaxPage() && m_pages.GetLastRow(page) + 1 < m_pages.RowsToPrint())
            info.SetMaxPage(65534);
    }

    const CPagePrintInfoList& pages() const { return m_pages; }
    // The rows each page drew the last time it was printed.
    QMap<int, QList<int>> drawn() const { return m_drawn; }

private:
    struct Row {
        QString code;
        QString name;
    };
    QList<Row> m_rows;
    CPagePrintInfoList m_pages;
    int m_pageHeight = 0;
    // Each page's entry in m_drawn is replaced whenever that page is printed, so it always holds
    // the last pass.
    QMap<int, QList<int>> m_drawn;
};

// The row numbers whose code ("R07") stands on the page, and those whose name's last word
// ("край07") does.
std::set<int> Matches(const QString& page, const QString& pattern) {
    // Group 1 of each match is taken as the row number, and the set keeps a row seen twice on a
    // page only once.
    std::set<int> rows;
    QRegularExpressionMatchIterator it = QRegularExpression(pattern).globalMatch(page);
    while (it.hasNext())
        rows.insert(it.next().captured(1).toInt());
    return rows;
}

TEST(PagePrintInfoListTest, ADocumentPageStartsAfterThePreviousPagesLastRowUntilTheDocumentIsFinished) {
    CPagePrintInfoList pages;
    PrintInfo info;
    // After BeginDocumentPrint the highest printed row reads -1, unlike the 0 that Reset leaves.
    pages.BeginDocumentPrint(info, 10);
    EXPECT_EQ(info.GetMaxPage(), CPagePrintInfoList::OpenEndedMaxPage);
    EXPECT_EQ(pages.MaxPrintedRow(), -1);

    // info.curPage is page 1 here, as the page-1 entry checked next shows.
    pages.PrepareDocumentPage(info, false);
    EXPECT_EQ(pages.GetFirstRow(1), 0);
    pages.SetLastRow(1, 6);
    info.curPage = 2;
    pages.PrepareDocumentPage(info, false);
    EXPECT_EQ(pages.GetFirstRow(2), 7);
    // Page 2 printed the last rows and the closing blocks went to page 3, which printed no row.
    pages.SetLastRow(2, 9);
    info.curPage = 3;
    pages.PrepareDocumentPage(info, false);
    // A page past the last row still gets an entry whose first row is 10, the row count, and
    // printing goes on.
    EXPECT_EQ(pages.GetFirstRow(3), 10);
    EXPECT_TRUE(info.continuePrinting);
    // A page drawn again keeps its rows.
    info.curPage = 2;
    pages.PrepareDocumentPage(info, true);
    EXPECT_EQ(pages.GetFirstRow(2), 7);
    EXPECT_TRUE(info.continuePrinting);

    // Page 4 follows a page that printed no row, so printing stops, the max page falls back to 3
    // and page 4 gets no entry.
    info.curPage = 4;
    pages.PrepareDocumentPage(info, true);
    EXPECT_FALSE(info.continuePrinting);
    EXPECT_EQ(info.GetMaxPage(), 3);
    EXPECT_EQ(pages.HasPage(4), 0);
}

TEST(PagePrintInfoListTest, APrintedListHasOnEachPageTheRowsTheListRecorded) {
    QTemporaryDir folder;
    ListPrintout printout(100);
    const QStringList pages = PdfText::PrintAndRead(printout, folder.filePath(u"list.pdf"_s));
    // 100 rows with every third name wrapping fill exactly three pages.
    ASSERT_EQ(pages.size(), 3);
    const CPagePrintInfoList& list = printout.pages();
    ASSERT_EQ(list.Pages().size(), 3u);
    EXPECT_EQ(list.GetFirstRow(1), 0);
    EXPECT_EQ(list.GetLastRow(3), 99);
    EXPECT_EQ(list.MaxPrintedRow(), 99);

    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString& text = pages[page - 1];
        EXPECT_TRUE(text.contains(u"-- страница %1 --"_s.arg(page)));
        if (page > 1) {
            EXPECT_EQ(list.GetFirstRow(page), list.GetLastRow(page - 1) + 1) << "no row lost or repeated";
        }
        std::set<int> expected;
        std::set<int> expectedWrapped;
        for (int row = list.GetFirstRow(page); row <= list.GetLastRow(page); ++row) {
            expected.insert(row);
            if (row % 3 == 0)
                expectedWrapped.insert(row);
        }
        // The \b anchors let "R07" match only as a whole word, and group 1 takes its two digits.
        EXPECT_EQ(Matches(text, u"\\bR(\\d\\d)\\b"_s), expected);
        // The wrapped names end on the page where their row begins.
        EXPECT_EQ(Matches(text, u"край(\\d\\d)"_s), expectedWrapped);
        // Every page holds at least one wrapped row, so the check above is never made against an
        // empty set.
        EXPECT_FALSE(expectedWrapped.empty());
    }
}

TEST(PagePrintInfoListTest, PagingBackDrawsAPageFromTheSameRowsAsBefore) {
    QTemporaryDir folder;
    ListPrintout printout(100);
    ASSERT_TRUE(PrintJob(printout).PrintToPdf(folder.filePath(u"list.pdf"_s)));
    const QMap<int, QList<int>> first = printout.drawn();
    ASSERT_EQ(first.size(), 3);

    // As a preview going from page 3 back to page 2 asks: prepare and print page 2 again, on
    // the same kind of printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(u"again.pdf"_s));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&printer);
    // Calling repaint() paints at once rather than queuing an update, so the checks below see the
    // label as it was just drawn with this text.
    PrintDC dc(&painter);
    PrintInfo info;
    // With the max page at 3, OnPrint on page 3 finds row 99 already printed and does not reopen
    // the job.
    info.SetMaxPage(3);
    // All these pages already have entries, so OnPrepareDC returns early. Each page is then drawn
    // from its stored first row, using the page height kept from the first print, since
    // OnBeginPrinting is not called again.
    for (int page : {3, 2, 1, 2}) {
        info.curPage = page;
        printout.OnPrepareDC(dc, info);
        printout.OnPrint(dc, info);
        EXPECT_EQ(printout.drawn().value(page), first.value(page)) << page;
    }
    // Printing pages again added no page entries.
    EXPECT_EQ(printout.pages().Pages().size(), 3u);
}

} // namespace
