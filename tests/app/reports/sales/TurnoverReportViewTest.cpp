/*
 * Drives the turnover-by-customer report view as an operator would: opening it, typing dates into
 * its period boxes, searching, sorting by a header click, previewing and printing. It checks the
 * listed rows, totals, banner and printout against the fixture's Expected sums. Open builds the
 * view on the fixture's document and a recording host, then waits for the first load to write into
 * host pane 5 before giving the view focus. Type clears that pane first, so a later wait on it
 * sees only the next load. Printouts are read back as PDF text, so those checks go by the words
 * and lines on each page.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/CReportOborotByPartnerDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/PrintJob.h"
#include "tests/app/reports/sales/TurnoverReportData.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportSearchDriving.h"
#include "tests/support/Waiting.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using View = CReportOborotByPartnerDlg;

// The report as the operator opens it and types its period.
class TurnoverReportViewTest : public TurnoverReportFixture {
protected:
    // The notes are in the database before any view is opened, so the first load already sees
    // them.
    TurnoverReportViewTest() { AddNotes(); }

    View& Open() {
        m_view = std::make_unique<View>(doc(), m_host);
        m_view->resize(1000, 600);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForExposed(m_view.get()));
        // Keys sent before pane 5 fills could reach the view while it is still loading. That is
        // why Open returns only after it fills.
        EXPECT_TRUE(WaitUntil([&] { return !m_host.panes[5].isEmpty(); })) << "the first load";
        // The keys go to the view once the wait box has gone.
        m_view->activateWindow();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        return *m_view;
    }
    // Types a date into a box and confirms it with Enter; the view loads.
    void Type(QDateEdit* box, QDate date) {
        // An empty pane 5 lets the caller wait for it to fill as the sign that this date's load
        // ended. The emptied-load test relies on it staying empty when no load time is shown.
        m_host.panes[5].clear();
        // A double click on the day selects it; the digits run on through the month and the year.
        QLineEdit* text = box->findChild<QLineEdit*>();
        QTest::mouseDClick(text, Qt::LeftButton, {}, QPoint(6, text->height() / 2));
        // The format gives eight digits; for example, 31 March 2026 is typed as 31032026.
        QTest::keyClicks(box, date.toString(u"ddMMyyyy"_s));
        QTest::keyClick(box, Qt::Key_Return);
    }
    void TypePeriod(QDate from, QDate to) {
        Type(m_view->FromEdit(), from);
        Type(m_view->ToEdit(), to);
        // Checking both boxes here makes a lost keystroke fail at once, instead of later as a
        // wrong list of rows.
        ASSERT_EQ(m_view->FromEdit()->date(), from);
        ASSERT_EQ(m_view->ToEdit()->date(), to);
    }
    void Search(const QString& text) { SearchReportList(m_view->List(), text); }
    // Collects one column's texts from top to bottom, so the sort test can compare the column's
    // order.
    QStringList Column(int column) const {
        QStringList texts;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            texts << m_view->List()->GetItemText(row, column);
        return texts;
    }
    // The rows the view should list.
    static QStringList Rows(const std::vector<Turnover>& expected) {
        QStringList rows;
        for (const Turnover& t : expected)
            rows << t.name + u'|' + Money(t.net) + u'|' + Money(t.gross);
        return rows;
    }
    QStringList Shown() const {
        QStringList rows;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            rows << m_view->List()->GetItemText(row, 0) + u'|' + m_view->List()->GetItemText(row, 1) + u'|' +
                        m_view->List()->GetItemText(row, 2);
        return rows;
    }
    // Finds the total label by its object name, which is the id as a number, and returns its rich
    // text for comparison with Label.
    QString Total(int id) const { return m_view->findChild<QLabel*>(QString::number(id))->text(); }
    // Customers 100, 101, ... each with one stock note of 15 March.
    void AddCustomers(int count) {
        for (int i = 0; i < count; ++i) {
            // Ids from 100 and note ids from 1000 stay clear of the fixture's customers 1 to 5 and
            // notes 1 to 9. Customer 100 + i gets i.50 net and i.60 gross; for example, customer
            // 102 gets 2.50 and 2.60.
            const int id = 100 + i;
            exec(SqlGateway::Format("INSERT INTO partners (partner_id, partner_name) VALUES (%d, '%q');", id,
                                    ToAnsi(u"Клиент %1"_s.arg(id)).constData()));
            exec(SqlGateway::Format(
                "INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, store_id, oblagaema_sum, "
                "total_sum) VALUES (%d, '2026-03-15', %d, 0, %d.50, %d.60);",
                1000 + i, id, i, i));
        }
    }
    // The printed row numbers of each page.
    static QList<QList<int>> RowNumbersByPage(const QStringList& pages) {
        QList<QList<int>> numbers;
        for (const QString& page : pages) {
            numbers.append(QList<int>());
            for (const QString& line : PdfText::Lines(page)) {
                const QStringList words = line.trimmed().split(u' ');
                // A row: its number, the name, the two amounts.
                if (words.size() >= 4 && words[0].toInt() > 0 && words.last().contains(u'.'))
                    numbers.last().append(words[0].toInt());
            }
        }
        return numbers;
    }
    static QString Label(const QString& caption, const QString& value) {
        // Builds the exact rich text a total label holds: the caption in black, then the value in
        // red followed by one space.
        return u"<span style=\"color: black; white-space: pre;\">%1</span>"
               "<span style=\"color: red; white-space: pre;\">%2 </span>"_s.arg(caption, value);
    }
    // Adds up the expected rows so the tests can compare the view's totals with their sums.
    static std::pair<double, double> Sums(const std::vector<Turnover>& rows) {
        double net = 0, gross = 0;
        for (const Turnover& t : rows) {
            net += t.net;
            gross += t.gross;
        }
        return {net, gross};
    }

    // Records what the view writes into the host's panes; pane 5 is the one the waits watch.
    RecordingViewHost m_host;
    std::unique_ptr<View> m_view;
};

// On opening, the boxes hold the first and last day of the current month, the list is empty, the
// totals are zero and preview is disabled. Typing 1 to 31 March must then list Expected's rows
// with their totals and record no message.
TEST_F(TurnoverReportViewTest, OpensOnTheCurrentMonthAndListsTheTypedPeriod) {
    Open();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(m_view->windowTitle(), u"Brinvastel - СПРАВКА ЗА СТОКООБОРОТА ПО КЛИЕНТИ"_s);
    EXPECT_EQ(m_view->FromEdit()->date(), QDate(today.year(), today.month(), 1));
    EXPECT_EQ(m_view->ToEdit()->date(), QDate(today.year(), today.month(), today.daysInMonth()));
    EXPECT_EQ(m_view->BannerCaption(), u"  СПРАВКА ЗА СТОКООБОРОТА ПО КЛИЕНТИ "_s);
    QStringList captions;
    for (int column = 0; column < m_view->List()->GetColumnCount(); ++column)
        captions << m_view->List()->Model()->ColumnCaption(column);
    EXPECT_EQ(captions, (QStringList{u"наименование на клиента"_s, u"нето сума"_s, u"сума с ДДС"_s}));
    EXPECT_EQ(m_view->List()->GetItemCount(), 0);
    EXPECT_EQ(Total(View::IdcNetTotal), Label(u" Сума нето:"_s, u"0.00"_s));
    EXPECT_FALSE(m_view->Control(View::IdPrintPreview)->isEnabled());
    EXPECT_FALSE(m_view->Control(View::IdConditions)->isVisible());

    TypePeriod(March(1), March(31));
    // The load is over only once pane 5 shows the elapsed time, which ends with this suffix.
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    const std::vector<Turnover> expected = Expected(March(1), March(31), -1);
    EXPECT_EQ(Shown(), Rows(expected));
    EXPECT_EQ(m_view->BannerText(), u"ОТ 01.03.2026 ДО 31.03.2026"_s);
    const auto [net, gross] = Sums(expected);
    EXPECT_EQ(Total(View::IdcNetTotal), Label(u" Сума нето:"_s, Money(net)));
    EXPECT_EQ(Total(View::IdcGrossTotal), Label(u" Сума с ДДС:"_s, Money(gross)));
    EXPECT_TRUE(m_view->Control(View::IdPrintPreview)->isEnabled());
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(TurnoverReportViewTest, TheActiveStoreNarrowsTheNotes) {
    st_store store;
    store.id = 1;
    // The active store is set before the view opens, so the view's first load already uses store
    // 1. Only notes 3, 4 and 7 should then count.
    doc().SetActiveStore(store);
    Open();
    TypePeriod(March(1), March(31));
    EXPECT_EQ(Shown(), Rows(Expected(March(1), March(31), 1)));
}

// The upper-case search must match the lower-case part in two customers' names. It selects the
// first row and sums only the shown rows. A search matching nothing empties the list and the
// totals, and F4 clears the search and restores every row.
TEST_F(TurnoverReportViewTest, SearchFindsAPartOfTheNameWhateverItsCaseAndF4ShowsEveryRow) {
    Open();
    TypePeriod(March(1), March(31));
    const QStringList all = Shown();
    Search(u"СТАР"_s);
    ASSERT_TRUE(WaitUntil([&] { return m_view->SearchText() == u"СТАР"_s; }));
    EXPECT_EQ(Shown(), Rows(Expected(March(1), March(31), -1, u"стар"_s)));
    EXPECT_EQ(m_view->List()->GetFirstSelectedItem(), 0);
    const auto [net, gross] = Sums(Expected(March(1), March(31), -1, u"стар"_s));
    EXPECT_EQ(Total(View::IdcGrossTotal), Label(u" Сума с ДДС:"_s, Money(gross)));
    (void)net;

    Search(u"няма такъв"_s);
    ASSERT_TRUE(WaitUntil([&] { return m_view->SearchText() == u"няма такъв"_s; }));
    EXPECT_EQ(m_view->List()->GetItemCount(), 0);
    EXPECT_EQ(Total(View::IdcNetTotal), Label(u" Сума нето:"_s, u"0.00"_s));
    EXPECT_FALSE(m_view->Control(View::IdPrintPreview)->isEnabled());

    // F4 is sent to the list, not to the search box.
    QTest::keyClick(m_view->List(), Qt::Key_F4);
    EXPECT_TRUE(m_view->SearchText().isEmpty());
    EXPECT_EQ(Shown(), all);
}

// The four March net sums are 10.10 + 0.35 = 10.45, 45.25, 99.99 and 250.55 + 1000.01 = 1250.56.
// Sorted as text, "1250.56" would come before "45.25". A second click on the same header must
// reverse the order.
TEST_F(TurnoverReportViewTest, AHeaderClickSortsByTheColumnsType) {
    Open();
    TypePeriod(March(1), March(31));
    QHeaderView* header = m_view->List()->horizontalHeader();
    const auto click = [&](int column) {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    };
    click(View::NetColumn);
    QStringList net = Column(View::NetColumn);
    // As numbers: "1000.01" after "99.99".
    EXPECT_EQ(net, (QStringList{u"10.45"_s, u"45.25"_s, u"99.99"_s, u"1250.56"_s}));
    click(View::NetColumn);
    std::reverse(net.begin(), net.end());
    EXPECT_EQ(Column(View::NetColumn), net);
}

// A period that ends before it starts is refused as every report's period is, and a load that
// failed is reported; either way the list is empty and the totals under it sum what it shows.
struct EmptiedLoadCase {
    const char* name;
    // The day typed over the period 1 to 31 March: into the end box, else into the start box.
    bool intoEnd;
    QDate typed;
    // When set, the table is renamed after the first load, so the next load's statement fails.
    bool tableGone;
    const char16_t* message;
    // The banner shows the typed period even when the load is refused or fails.
    const char16_t* banner;
};

// In the first case, 27 February in the end box puts the end before the start. In the second, 2
// March goes into the start box after the table is gone, so the period is valid but the query
// fails.
const EmptiedLoadCase kEmptiedLoads[] = {
    {"end before the start", true, QDate(2026, 2, 27), false,
     u"Началната дата на периода не може да бъде по-голяма от крайната.", u"ОТ 01.03.2026 ДО 27.02.2026"},
    {"failed load", false, QDate(2026, 3, 2), true, u"Възникна грешка в SQL заявката към базата данни.",
     u"ОТ 02.03.2026 ДО 31.03.2026"},
};

class TurnoverEmptiedLoadTest : public TurnoverReportViewTest,
                                public ::testing::WithParamInterface<EmptiedLoadCase> {};

// The list is loaded first so that the emptying can be seen. The recorder is cleared so that only
// the message caused by typing is counted.
TEST_P(TurnoverEmptiedLoadTest, TheOperatorIsToldTheListIsEmptyAndTheTotalsAreZero) {
    const EmptiedLoadCase& c = GetParam();
    Open();
    TypePeriod(March(1), March(31));
    ASSERT_GT(m_view->List()->GetItemCount(), 0);
    ASSERT_NE(Total(View::IdcNetTotal), Label(u" Сума нето:"_s, u"0.00"_s));
    if (c.tableGone)
        exec("ALTER TABLE stokovi_main RENAME TO stokovi_main_gone;");
    recorder().clear();

    Type(c.intoEnd ? m_view->ToEdit() : m_view->FromEdit(), c.typed);

    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, QString::fromUtf16(c.message));
    EXPECT_EQ(m_view->List()->GetItemCount(), 0);
    EXPECT_EQ(m_view->BannerText(), QString::fromUtf16(c.banner));
    EXPECT_EQ(Total(View::IdcNetTotal), Label(u" Сума нето:"_s, u"0.00"_s));
    EXPECT_EQ(Total(View::IdcGrossTotal), Label(u" Сума с ДДС:"_s, u"0.00"_s));
    EXPECT_FALSE(m_view->Control(View::IdPrintPreview)->isEnabled());
    EXPECT_TRUE(m_host.panes[5].isEmpty()) << "the time is not shown";
}

// Test names take the case's name with spaces turned into underscores, since gtest accepts only
// letters, digits and underscores in them.
INSTANTIATE_TEST_SUITE_P(Loads, TurnoverEmptiedLoadTest, ::testing::ValuesIn(kEmptiedLoads),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

TEST_F(TurnoverReportViewTest, F9PreviewsOnlyAListWithRows) {
    int previews = 0;
    // The hook counts each print dialog and returns 0 without showing it. The previous hook is put
    // back before the check.
    const PrintJob::DialogHook previous = PrintJob::SetDialogHook([&](QDialog&) {
        ++previews;
        return 0;
    });
    Open();
    // F9 on the still-empty list must not preview; only the F9 after the March load counts.
    QTest::keyClick(m_view->List(), Qt::Key_F9);
    TypePeriod(March(1), March(31));
    QTest::keyClick(m_view->List(), Qt::Key_F9);
    PrintJob::SetDialogHook(previous);
    EXPECT_EQ(previews, 1);
}

// The title stands from the top left of its band, the period line under it from the same left edge
// in the body font, 3.6 mm high.
TEST_F(TurnoverReportViewTest, ThePrintedTitleAndPeriodLineStartAtTheLeftMargin) {
    Open();
    TypePeriod(March(1), March(31));
    const QString pdf = tempPath() + u"/turnover-head.pdf"_s;
    ASSERT_FALSE(PdfText::PrintAndRead(*m_view, pdf).isEmpty());
    // The word СПРАВКА marks the title, and за starts the period line, both looked up on page 1.
    const QRectF title = PdfText::WordBox(pdf, 1, u"СПРАВКА"_s);
    const QRectF period = PdfText::WordBox(pdf, 1, u"за"_s);
    ASSERT_FALSE(title.isEmpty());
    ASSERT_FALSE(period.isEmpty());
    // Top grows downward, so a smaller top means the title lies above the period line.
    EXPECT_NEAR(title.left(), period.left(), 0.5);
    EXPECT_LT(title.top(), period.top());
    EXPECT_NEAR(period.height(), 3.6, 0.15);
}

// Every row is printed once, numbered on through the pages, in the list's order, under the title,
// the period and the header, with the totals after the last row.
TEST_F(TurnoverReportViewTest, PrintsEveryRowInTheListsOrderWithTheTotals) {
    // The 130 added customers plus the fixture's 4 make 134 rows, more than one page holds.
    constexpr int Customers = 130;
    AddCustomers(Customers);
    Open();
    TypePeriod(March(1), March(31));
    ASSERT_EQ(m_view->List()->GetItemCount(), Customers + 4);
    const QStringList pages = PdfText::PrintAndRead(*m_view, tempPath() + u"/turnover.pdf"_s);
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"СПРАВКА ЗА СТОКООБОРОТА ПО КЛИЕНТИ ОТ 01.03.2026 ДО 31.03.2026"_s));
    EXPECT_TRUE(pages[0].contains(u"за периода: 01.03.2026 - 31.03.2026"_s));
    EXPECT_TRUE(pages[0].contains(u"наименование на контрагента"_s));
    const QString all = pages.join(u'\n');
    QStringList printed;
    for (const QString& line : all.split(u'\n')) {
        const QStringList words = line.simplified().split(u' ');
        // A row line is split into its number, the name (all words but the first and the last
        // two), and the two amounts. For example, "5 Клиент 100 0.50 0.60" becomes 5|Клиент
        // 100|0.50|0.60.
        if (words.size() >= 4 && words[0].toInt() > 0)
            printed << words.mid(0, 1).join(u' ') + u'|' + words.mid(1, words.size() - 3).join(u' ') + u'|' +
                           words[words.size() - 2] + u'|' + words.last();
    }
    // The printed number is the list position plus one, so the printout must follow the list's
    // order with no gaps.
    QStringList expected;
    for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
        expected << QString::number(row + 1) + u'|' + m_view->List()->GetItemText(row, 0) + u'|' +
                        m_view->List()->GetItemText(row, 1) + u'|' + m_view->List()->GetItemText(row, 2);
    EXPECT_EQ(printed, expected);
    const QString lastPage = pages.last().simplified();
    EXPECT_TRUE(
        lastPage.contains(u"ВСИЧКО ЛВ.: %1 %2"_s.arg(Money(m_view->NetTotal()), Money(m_view->GrossTotal()))))
        << lastPage.toStdString();
    // The totals line must not appear on the first page, only after the last row.
    EXPECT_FALSE(pages[0].simplified().contains(u"ВСИЧКО ЛВ."_s));
}

// A page holds 50 rows on portrait paper and 30 on landscape, and every page carries the period
// under its title.
TEST_F(TurnoverReportViewTest, PrintsFiftyRowsAPageUprightAndThirtySidewaysEachUnderThePeriod) {
    // 126 added customers plus the fixture's 4 make exactly 130 rows.
    AddCustomers(126);
    Open();
    TypePeriod(March(1), March(31));
    ASSERT_EQ(m_view->List()->GetItemCount(), 130);
    const struct {
        QPageLayout::Orientation orientation;
        int rowsPerPage;
    } cases[] = {{QPageLayout::Portrait, 50}, {QPageLayout::Landscape, 30}};
    for (const auto& c : cases) {
        const QStringList pages =
            PdfText::PrintAndRead(*m_view, tempPath() + u"/turnover.pdf"_s, c.orientation);
        QList<QList<int>> expected;
        // A new page starts at each row where (row - 1) is a multiple of the page size. Portrait
        // gives pages 1-50, 51-100 and 101-130; landscape gives five pages, the last holding
        // 121-130.
        for (int row = 1; row <= 130; ++row) {
            if ((row - 1) % c.rowsPerPage == 0)
                expected.append(QList<int>());
            expected.last().append(row);
        }
        EXPECT_EQ(RowNumbersByPage(pages), expected) << c.rowsPerPage;
        for (qsizetype page = 0; page < pages.size(); ++page) {
            EXPECT_TRUE(
                pages[page].contains(u"СПРАВКА ЗА СТОКООБОРОТА ПО КЛИЕНТИ ОТ 01.03.2026 ДО 31.03.2026"_s))
                << page + 1;
            EXPECT_TRUE(pages[page].contains(u"за периода: 01.03.2026 - 31.03.2026"_s)) << page + 1;
        }
    }
}

} // namespace
