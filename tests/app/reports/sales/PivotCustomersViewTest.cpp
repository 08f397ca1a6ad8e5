#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/CReportOborotByMonthsAndCustomersDlg.h"
#include "app/reports/sales/SalesReportsModule.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/YearSpinBox.h"
#include "tests/app/reports/sales/PivotCustomersData.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportSearchDriving.h"
#include "tests/support/Waiting.h"

#include <QDate>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using View = CReportOborotByMonthsAndCustomersDlg;

// The report as the operator opens it: it loads the current year on its first timer tick; the
// arrows of the year box and the keys F3, F4 and F9 do the rest.
class PivotCustomersViewTest : public PivotCustomersFixture {
protected:
    PivotCustomersViewTest() { AddNotes(); }

    View& Open() {
        m_view = std::make_unique<View>(doc(), m_host);
        m_view->resize(1400, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        EXPECT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
        return *m_view;
    }
    // Steps the year with the box's arrow keys, each step loading that year.
    void StepYearTo(int year) {
        while (m_view->Year() != year) {
            m_host.panes[5].clear();
            QTest::keyClick(m_view->YearBox(), m_view->Year() > year ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_TRUE(m_host.panes[5].endsWith(u"сек."_s)) << "each step loads its year at once";
        }
    }
    void Search(const QString& text) { SearchReportList(m_view->List(), text); }
    std::vector<QStringList> ListedRows() const {
        std::vector<QStringList> rows;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < m_view->List()->GetColumnCount(); ++column)
                cells << m_view->List()->GetItemText(row, column);
            rows.push_back(cells);
        }
        return rows;
    }
    QStringList Print() {
        return PdfText::PrintAndRead(*m_view, tempPath() + u"/pivot.pdf"_s, QPageLayout::Landscape);
    }

    MessageRecorder m_messages;
    RecordingViewHost m_host;
    std::unique_ptr<View> m_view;
};

TEST_F(PivotCustomersViewTest, OpensOnTheCurrentYearAndEachArrowLoadsTheYearItShows) {
    Open();
    const int current = QDate::currentDate().year();
    EXPECT_EQ(m_view->windowTitle(), u"Brinvastel - ГОДИШНА СПРАВКА ЗА СТОКООБОРОТА ПО МЕСЕЦИ И КЛИЕНТИ"_s);
    EXPECT_EQ(m_view->BannerText(), u" ЗА %1 ГОДИНА"_s.arg(current));
    EXPECT_EQ(m_view->YearBox()->text(), QString::number(current));
    QStringList captions;
    for (int column = 0; column < m_view->List()->GetColumnCount(); ++column)
        captions << m_view->List()->Model()->ColumnCaption(column);
    EXPECT_EQ(captions, QStringList{u"наименование на контрагента"_s} + PivotReportView::MonthCaptions() +
                            QStringList{u"общо"_s});

    StepYearTo(Year);
    EXPECT_EQ(m_view->BannerText(), u" ЗА 2024 ГОДИНА"_s);
    const std::vector<QStringList> expected = ExpectedRows();
    EXPECT_EQ(ListedRows(), expected);
    EXPECT_EQ(m_view->TotalsList()->GetItemText(0, 0), u"ВСИЧКО:"_s);
    EXPECT_EQ(m_view->Totals(), ExpectedTotals(expected));
    EXPECT_TRUE(m_view->TotalLabel()->text().contains(u">1558.35 <"_s))
        << m_view->TotalLabel()->text().toStdString();

    // The year is not typed: keys that are no arrows leave it.
    QTest::keyClicks(m_view->YearBox(), u"1999"_s);
    EXPECT_EQ(m_view->Year(), Year);

    // A year without notes: an empty list, zero totals.
    StepYearTo(Year - 1 - 1);
    EXPECT_EQ(m_view->List()->GetItemCount(), 0);
    EXPECT_EQ(m_view->Totals(), QStringList(13, u"0.00"_s));
    EXPECT_TRUE(m_view->TotalLabel()->text().contains(u">0.00 <"_s))
        << m_view->TotalLabel()->text().toStdString();
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

TEST_F(PivotCustomersViewTest, TheActiveStoresNotesAloneCount) {
    st_store store;
    store.id = 1;
    doc().SetActiveStore(store);
    Open();
    StepYearTo(Year);
    EXPECT_EQ(ListedRows(), ExpectedRows(1));
}

TEST_F(PivotCustomersViewTest, F3KeepsTheCustomersFoundAndF4ListsAllAgain) {
    Open();
    StepYearTo(Year);
    Search(u"алфа"_s);
    ASSERT_EQ(m_view->List()->GetItemCount(), 2);
    EXPECT_EQ(m_view->List()->GetItemText(0, 0), u"АЛФА Строй"_s);
    EXPECT_EQ(m_view->List()->GetItemText(1, 0), u"алфа трейд"_s);
    EXPECT_EQ(m_view->List()->GetFirstSelectedItem(), 0);
    EXPECT_EQ(m_view->Totals().last(), u"1246.90"_s) << "the totals add the customers found";

    QTest::keyClick(m_view->List(), Qt::Key_F4);
    EXPECT_EQ(m_view->SearchText(), QString());
    EXPECT_EQ(ListedRows(), ExpectedRows());
    // Clearing an empty search loads the report again.
    m_host.panes[5].clear();
    QTest::keyClick(m_view->List(), Qt::Key_F4);
    EXPECT_TRUE(m_host.panes[5].endsWith(u"сек."_s));
}

// The totals row keeps its cells under the list's columns when the operator widens them.
TEST_F(PivotCustomersViewTest, TheTotalsRowFollowsTheListsColumnWidths) {
    Open();
    CSortedListCtrl* list = m_view->List();
    list->SetColumnWidth(3, 155);
    EXPECT_EQ(m_view->TotalsList()->GetColumnWidth(3), 155);
    list->SetColumnWidth(0, 321);
    EXPECT_EQ(m_view->TotalsList()->GetColumnWidth(0), 321);
}

// A failed statement is reported; the list stays empty with zero totals.
TEST_F(PivotCustomersViewTest, AFailedLoadIsReportedAndListsNothing) {
    Open();
    StepYearTo(Year);
    exec("ALTER TABLE stokovi_partners RENAME TO stokovi_partners_gone;");
    // Only a deleted customer's name reads the stored copies: the register loses a customer.
    exec("DELETE FROM partners WHERE partner_id = 1;");
    m_messages.clear();
    QTest::keyClick(m_view->List(), Qt::Key_F4);
    ASSERT_EQ(m_messages.count(), 1);
    EXPECT_EQ(m_view->List()->GetItemCount(), 0);
    EXPECT_EQ(m_view->Totals(), QStringList(13, u"0.00"_s));
    EXPECT_FALSE(m_view->IsBusy());
}

// A year step that comes while a load runs (the windows are kept painted meanwhile) is not lost:
// its year loads when the running load ends, so the list always shows the year the box shows.
class SteppingDuringLoad : public View {
public:
    using View::View;
    int loads = 0;
    int depth = 0;
    int deepest = 0;

protected:
    QByteArray Statement(int year) const override {
        auto* self = const_cast<SteppingDuringLoad*>(this);
        ++self->loads;
        self->deepest = std::max(self->deepest, ++self->depth);
        if (year == PivotCustomersFixture::Year + 1)
            self->YearBox()->setValue(PivotCustomersFixture::Year);
        --self->depth;
        return View::Statement(year);
    }
};

TEST_F(PivotCustomersViewTest, AYearStepDuringALoadLoadsItsYearAfterIt) {
    SteppingDuringLoad view(doc(), m_host);
    view.resize(1400, 700);
    view.OnInitialUpdate();
    {
        const QSignalBlocker quiet(view.YearBox());
        view.YearBox()->setValue(Year + 1);
    }
    view.LoadReportData();
    EXPECT_EQ(view.loads, 2);
    EXPECT_EQ(view.deepest, 1) << "a load never runs inside another";
    EXPECT_EQ(view.Year(), Year);
    EXPECT_EQ(view.BannerText(), u" ЗА 2024 ГОДИНА"_s);
    EXPECT_EQ(view.List()->GetItemCount(), int(ExpectedRows().size()));
}

// The printout: the title above the year line (never on it), the header, the rows as listed and
// the totals.
TEST_F(PivotCustomersViewTest, PrintsTitleYearHeaderRowsAndTotals) {
    Open();
    StepYearTo(Year);
    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = PdfText::Lines(pages[0]);
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], u"ГОДИШНА СПРАВКА ЗА СТОКООБОРОТА ПО МЕСЕЦИ И КЛИЕНТИ"_s);
    EXPECT_EQ(lines[1], u"за 2024 година"_s);
    EXPECT_EQ(lines[2],
              u"# наименование мес. 01 мес. 02 мес. 03 мес. 04 мес. 05 мес. 06 мес. 07 мес. 08 мес. 09 "
              u"мес. 10 мес. 11 мес. 12 всичко"_s);
    const std::vector<QStringList> expected = ExpectedRows();
    for (size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(lines[int(row) + 3], QString::number(row + 1) + u' ' + expected[row].join(u' '));
    EXPECT_EQ(lines.last(), u"ВСИЧКО: "_s + ExpectedTotals(expected).join(u' '));
}

// A header click sorts the months as numbers ("-" as 0); the printout follows the list's order,
// numbered from 1, after a search only the customers found.
TEST_F(PivotCustomersViewTest, ThePrintoutFollowsTheListsSortAndSearch) {
    Open();
    StepYearTo(Year);
    QHeaderView* header = m_view->List()->horizontalHeader();
    const int november = 11;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(november) + 5, header->height() / 2));
    QStringList sorted;
    for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
        sorted << m_view->List()->GetItemText(row, november);
    EXPECT_EQ(sorted, (QStringList{u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"7.07"_s, u"1234.56"_s}));
    QStringList lines = PdfText::Lines(Print().value(0));
    ASSERT_EQ(lines.size(), 10);
    EXPECT_TRUE(lines[8].startsWith(u"6 АЛФА Строй "_s)) << lines[8].toStdString();

    Search(u"КЛИЕНТ"_s);
    lines = PdfText::Lines(Print().value(0));
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[3], u"1 Изтрит Клиент ЕООД - - - - - 70.00 30.40 - - - - - 100.40"_s);
    EXPECT_EQ(lines[4], u"2 Клиент Едно 150.35 20.00 - - - - - - - - 7.07 - 177.42"_s);
    EXPECT_EQ(lines[5], u"ВСИЧКО: 150.35 20.00 0.00 0.00 0.00 70.00 30.40 0.00 0.00 0.00 7.07 0.00 277.82"_s);
}

// Many customers fill page after page down to the margin: every row printed once, in order, the
// header repeated, the page number in place of the year, the totals only after the last row.
TEST_F(PivotCustomersViewTest, ALongReportPrintsEveryRowOnceOverSeveralPages) {
    constexpr int Extra = 150;
    for (int i = 0; i < Extra; ++i) {
        const int id = 100 + i;
        const QByteArray name = A(u"Клиент №").append(QByteArray::number(1000 + i));
        exec(SqlGateway::Format("INSERT INTO partners (partner_id, partner_name) VALUES (%d, '%q');", id,
                                name.constData()));
        exec(SqlGateway::Format(
            "INSERT INTO stokovi_main (doc_id, doc_dt, partner_id, store_id, oblagaema_sum) "
            "VALUES (%d, '2024-04-0%d', %d, 0, 1.00);",
            1000 + i, 1 + i % 9, id));
    }
    // A name that takes several lines of its cell.
    exec(A(
        u"UPDATE partners SET partner_name = 'Клиент с много дълго наименование, което не се побира на един "
        u"ред в колоната на отпечатаната справка, а заема два реда' WHERE partner_id = 100;"));
    Open();
    StepYearTo(Year);
    const int total = m_view->List()->GetItemCount();
    ASSERT_EQ(total, int(ExpectedRows().size()) + Extra);

    const QStringList pages = Print();
    ASSERT_GE(pages.size(), 3);
    QList<int> numbers;
    for (int page = 0; page < pages.size(); ++page) {
        const QStringList lines = PdfText::Lines(pages[page]);
        ASSERT_GE(lines.size(), 3);
        EXPECT_EQ(lines[1], page == 0 ? u"за 2024 година"_s : u"-- страница %1 --"_s.arg(page + 1));
        EXPECT_TRUE(lines[2].startsWith(u"# наименование мес. 01"_s)) << page;
        EXPECT_EQ(pages[page].contains(u"ВСИЧКО:"_s), page == pages.size() - 1) << page;
        for (const QString& line : lines.mid(3)) {
            const QString first = line.section(u' ', 0, 0);
            bool number = false;
            const int value = first.toInt(&number);
            if (number)
                numbers << value;
        }
    }
    // Every row's number appears once, in order; the wrapped name's other lines carry none.
    QList<int> expected;
    for (int row = 1; row <= total; ++row)
        expected << row;
    EXPECT_EQ(numbers, expected);
}

// An empty year prints one page of title, year line (with the database when the option asks for
// it), header and zero totals.
TEST_F(PivotCustomersViewTest, AnEmptyYearPrintsOnePageWithZeroTotals) {
    CBrinvastelDoc::SetPrintReportDbPath(1);
    Open();
    StepYearTo(2022);
    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = PdfText::Lines(pages[0]);
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[1], u"за 2022 година (БД: %1)"_s.arg(CBrinvastelDoc::GetDBFilePath()));
    EXPECT_EQ(lines[3], u"ВСИЧКО: "_s + QStringList(13, u"0.00"_s).join(u' '));
}

class PivotCustomersModuleTest : public FrameFixture {};

// The main frame's command opens the report with the sales reports module wired in.
TEST_F(PivotCustomersModuleTest, TheFramesCommandOpensTheReport) {
    ShellModules modules;
    AddSalesReportsModule(modules);
    startFrame(std::move(modules));
    frame().OnCommand(cmd::ReportTurnoverByMonthsAndCustomers);
    ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == View::ViewId; }));
    EXPECT_NE(dynamic_cast<View*>(frame().ActiveView()), nullptr);
    frame().SwitchView(CBrinvastelView::ViewIdHome);
    ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == CBrinvastelView::ViewIdHome; }));
}

} // namespace
