#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_store.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/GroupTree.h"
#include "app/reports/sales/CReportOborotByMonthsAndItemsDlg.h"
#include "app/reports/sales/CReportProfitsByCustomersDlg.h"
#include "app/reports/sales/CReportProfitsByMonthsAndItemsDlg.h"
#include "app/reports/sales/PivotItemRows.h"
#include "app/reports/sales/SalesReportsModule.h"
#include "app/shell/CModuleView.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/YearSpinBox.h"
#include "tests/app/reports/sales/PivotNoteData.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportSearchDriving.h"
#include "tests/support/Waiting.h"

#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Col = PivotItemRows::Column;
using ItemsView = CReportOborotByMonthsAndItemsDlg;

// The pivots by item and the profit by customers as the operator drives them: the first timer
// tick of an item view opens the group filter and its confirmation (F6) loads; the arrows of the
// year box, F2, F3, F4 and F9 do the rest.
class PivotItemViewTest : public PivotNoteFixture {
protected:
    PivotItemViewTest() { AddNotes(); }

    template <typename View> View& Open() {
        auto view = std::make_unique<View>(doc(), m_host);
        View& shown = *view;
        m_view = std::move(view);
        m_view->resize(1400, 700);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForExposed(m_view.get()));
        return shown;
    }
    // An item view open with its group filter shown by the first tick.
    template <typename View = ItemsView> View& OpenItems() {
        View& view = Open<View>();
        EXPECT_TRUE(
            WaitUntil([&] { return view.GroupFilter() != nullptr && view.GroupFilter()->isVisible(); }));
        return view;
    }
    // Ticks the groups in the filter's tree with Space and confirms with F6, which loads.
    void ChooseGroups(ItemsView& view, const QList<int>& groups) {
        CGroupFilterDlg* filter = view.GroupFilter();
        ASSERT_TRUE(filter != nullptr && filter->isVisible());
        for (const int group : groups) {
            QTreeWidgetItem* item = GroupTree::FindTreeItem(filter->Tree(), group);
            ASSERT_NE(item, nullptr) << group;
            filter->Tree()->setFocus();
            filter->Tree()->setCurrentItem(item);
            QTest::keyClick(filter->Tree(), Qt::Key_Space);
        }
        m_host.panes[5].clear();
        QTest::keyClick(filter->Tree(), Qt::Key_F6);
        EXPECT_TRUE(m_host.panes[5].endsWith(u"сек."_s)) << "the confirmation loads at once";
        EXPECT_FALSE(filter->isVisible());
    }
    PivotReportView& View() const { return static_cast<PivotReportView&>(*m_view); }
    // Steps the year with the box's arrow keys, each step loading that year.
    void StepYearTo(int year) {
        while (View().Year() != year) {
            m_host.panes[5].clear();
            QTest::keyClick(View().YearBox(), View().Year() > year ? Qt::Key_Down : Qt::Key_Up);
            ASSERT_TRUE(m_host.panes[5].endsWith(u"сек."_s)) << "each step loads its year at once";
        }
    }
    void Search(const QString& text) { SearchReportList(View().List(), text); }
    QList<QStringList> ListedRows() const {
        QList<QStringList> rows;
        for (int row = 0; row < View().List()->GetItemCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < View().List()->GetColumnCount(); ++column)
                cells << View().List()->GetItemText(row, column);
            rows.append(cells);
        }
        return rows;
    }
    // The listed items' codes and their month cells.
    QMap<QString, QStringList> ListedMonths() const {
        QMap<QString, QStringList> months;
        for (const QStringList& row : ListedRows())
            months[row[Col::Code]] = row.mid(Col::FirstMonth);
        return months;
    }
    // What the list should show per item: the month cells of the items sold in the year.
    template <typename Amount>
    static QMap<QString, QStringList> ExpectedMonths(const QSet<QString>& codes, int store, Amount amount) {
        QMap<QString, QStringList> months;
        for (const QString& code : codes)
            months[code] = ItemMonths(code.toLatin1(), store, amount);
        return months;
    }
    // The totals row of the rows shown, summed here from their month cells.
    QStringList ExpectedTotals(int firstMonth) const {
        QStringList totals;
        double year = 0;
        for (int month = 0; month < 12; ++month) {
            double sum = 0;
            for (const QStringList& row : ListedRows())
                sum += row[firstMonth + month].toDouble();
            totals << QString::asprintf("%.2f", RoundNumber(sum, 2));
            year += RoundNumber(sum, 2);
        }
        totals << QString::asprintf("%.2f", RoundNumber(year, 2));
        return totals;
    }
    QString TotalLabelValue() const {
        const QString text = View().TotalLabel()->text();
        const qsizetype end = text.lastIndexOf(u" <"_s);
        const qsizetype begin = text.lastIndexOf(u'>', end) + 1;
        return text.mid(begin, end - begin);
    }
    QStringList Print() {
        return PdfText::PrintAndRead(View(), tempPath() + u"/pivot-items.pdf"_s, QPageLayout::Landscape);
    }

    MessageRecorder m_messages;
    RecordingViewHost m_host;
    std::unique_ptr<CModuleView> m_view;
};

TEST_F(PivotItemViewTest, TheFirstTickOpensTheGroupFilterAndItsConfirmationLoads) {
    ItemsView& view = OpenItems();
    EXPECT_EQ(view.windowTitle(), u"Brinvastel - ГОДИШНА СПРАВКА ЗА СТОКООБОРОТА ПО МЕСЕЦИ И АРТИКУЛИ"_s);
    EXPECT_EQ(view.List()->GetItemCount(), 0);
    EXPECT_EQ(m_host.panes.count(5), 0u) << "nothing loads before the groups are confirmed";
    EXPECT_EQ(view.BannerText(), QString());
    auto* groups = qobject_cast<QPushButton*>(view.Control(CReportViewFrame::IdConditions));
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->text(), u"ФИЛТЪР - ГРУПИ"_s);
    EXPECT_EQ(groups->toolTip(),
              u"F2 | Избор на стоковите групи, които желаете да бъдат включени в отчета"_s);
    QStringList captions;
    for (int column = 0; column < view.List()->GetColumnCount(); ++column)
        captions << view.List()->Model()->ColumnCaption(column);
    EXPECT_EQ(captions, QStringList({u"код"_s, u"наименование"_s, u"група"_s}) +
                            PivotReportView::MonthCaptions() + QStringList{u"общо"_s});

    // No group chosen: every item of the year.
    ChooseGroups(view, {});
    EXPECT_EQ(view.BannerText(), u" ЗА %1 ГОДИНА"_s.arg(QDate::currentDate().year()));
    StepYearTo(Year);
    EXPECT_EQ(view.BannerText(), u" ЗА 2024 ГОДИНА"_s);
    EXPECT_EQ(ListedMonths(), ExpectedMonths(CodesOfYear(), -1, &Value));
    QMap<QString, QStringList> namesAndGroups;
    for (const QStringList& row : ListedRows())
        namesAndGroups[row[Col::Code]] = row.mid(Col::Name, 2);
    EXPECT_EQ(namesAndGroups[u"1001"_s], QStringList({u"Брашно"_s, u"Храни"_s}));
    EXPECT_EQ(namesAndGroups[u"3001"_s], QStringList({u"несъществуващ артикул"_s, u"Храни"_s}));
    EXPECT_EQ(namesAndGroups[u"FREE1"_s], QStringList({u"артикули в свободен текст"_s, u"без група"_s}));
    // The months add up to the year: the totals row and the total beside the buttons.
    EXPECT_EQ(view.TotalsList()->GetItemText(0, 0), u"ВСИЧКО:"_s);
    EXPECT_EQ(view.Totals(), ExpectedTotals(Col::FirstMonth));
    double year = 0;
    for (const Line& l : Lines)
        if (YearOf(NoteOf(l)) == Year)
            year += Value(l);
    EXPECT_EQ(TotalLabelValue(), QString::asprintf("%.2f", RoundNumber(year, 2)));
    EXPECT_TRUE(m_messages.texts().isEmpty()) << m_messages.texts().join(u'\n').toStdString();
}

// Until its first timer tick the view neither loads nor opens the group filter.
TEST_F(PivotItemViewTest, BeforeItsFirstTickTheViewIgnoresLoadsAndF2) {
    ItemsView view(doc(), m_host);
    view.OnInitialUpdate();
    view.LoadReportData();
    view.HandleCommand(CReportViewFrame::IdConditions);
    EXPECT_FALSE(view.IsReady());
    EXPECT_EQ(view.GroupFilter(), nullptr);
    EXPECT_EQ(m_host.panes.count(5), 0u);
}

// Ordered by code, numeric codes come by their value and the code column sorts them so.
TEST_F(PivotItemViewTest, NumericCodesOrderedByCodeComeByTheirValue) {
    CBrinvastelDoc::SetItemSortMode(1);
    doc().SetItemCodesMode(1);
    ItemsView& view = OpenItems();
    ChooseGroups(view, {});
    StepYearTo(Year);
    const auto codes = [&] {
        QStringList codes;
        for (const QStringList& row : ListedRows())
            codes << row[Col::Code];
        return codes;
    };
    const QStringList byValue = {u"9"_s, u"10"_s, u"1001"_s, u"2001"_s, u"3001"_s, u"4001"_s, u"FREE1"_s};
    EXPECT_EQ(codes(), byValue);
    EXPECT_EQ(view.List()->GetColumnType(Col::Code), 4);
    view.SortByColumn(Col::Name);
    view.SortByColumn(Col::Code);
    QStringList sorted = codes();
    sorted.removeAll(u"FREE1"_s); // no number: the decimal sort reads it as 0
    EXPECT_EQ(sorted, byValue.mid(0, 6));
}

TEST_F(PivotItemViewTest, ChosenGroupsHoldForEveryLaterLoad) {
    ItemsView& view = OpenItems();
    ChooseGroups(view, {});
    StepYearTo(Year);
    QTest::keyClick(view.List(), Qt::Key_F2);
    ChooseGroups(view, {502});
    EXPECT_EQ(ListedMonths(), ExpectedMonths(CodesOfYear({502}), -1, &Value));
    StepYearTo(Year - 1);
    StepYearTo(Year);
    EXPECT_EQ(ListedMonths(), ExpectedMonths(CodesOfYear({502}), -1, &Value));
    EXPECT_EQ(view.Totals(), ExpectedTotals(Col::FirstMonth));
}

TEST_F(PivotItemViewTest, F3FindsPartOfTheCodeOrNameAndF4ListsAllAgain) {
    ItemsView& view = OpenItems();
    ChooseGroups(view, {});
    StepYearTo(Year);
    Search(u"00"_s);
    EXPECT_EQ(ListedMonths(), ExpectedMonths({u"1001"_s, u"2001"_s, u"3001"_s, u"4001"_s}, -1, &Value));
    EXPECT_EQ(view.Totals(), ExpectedTotals(Col::FirstMonth)) << "the totals add the items found";
    Search(u"бРаШ"_s);
    EXPECT_EQ(ListedMonths().keys(), QStringList{u"1001"_s});
    QTest::keyClick(view.List(), Qt::Key_F4);
    EXPECT_EQ(ListedMonths(), ExpectedMonths(CodesOfYear(), -1, &Value));
}

TEST_F(PivotItemViewTest, TheActiveStoresLinesAloneCountInTheMonths) {
    st_store store;
    store.id = 1;
    doc().SetActiveStore(store);
    ItemsView& view = OpenItems();
    ChooseGroups(view, {});
    StepYearTo(Year);
    // Every item of the year is listed; those sold only in store 0 with "-" in every month.
    EXPECT_EQ(ListedMonths(), ExpectedMonths(CodesOfYear(), 1, &Value));
}

// A failed load is reported; the list is empty with zero totals, and the banner keeps the year of
// the last good load.
TEST_F(PivotItemViewTest, AFailedLoadKeepsTheBannersYear) {
    ItemsView& view = OpenItems();
    ChooseGroups(view, {});
    StepYearTo(Year);
    exec("ALTER TABLE stocks RENAME TO stocks_gone;");
    m_messages.clear();
    QTest::keyClick(view.YearBox(), Qt::Key_Down);
    EXPECT_EQ(m_messages.count(), 1);
    EXPECT_EQ(view.Year(), Year - 1);
    EXPECT_EQ(view.BannerText(), u" ЗА 2024 ГОДИНА"_s);
    EXPECT_EQ(view.List()->GetItemCount(), 0);
    EXPECT_EQ(view.Totals(), QStringList(13, u"0.00"_s));
    EXPECT_FALSE(view.IsBusy());
}

TEST_F(PivotItemViewTest, ProfitByItemsSubtractsTheLinesCostAndClosesHome) {
    auto& view = OpenItems<CReportProfitsByMonthsAndItemsDlg>();
    EXPECT_EQ(view.windowTitle(), u"Brinvastel - ГОДИШНА СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И АРТИКУЛИ"_s);
    EXPECT_EQ(view.BannerCaption().trimmed(), u"ГОДИШНА СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И АРТИКУЛИ"_s);
    ChooseGroups(view, {});
    StepYearTo(Year);
    // An item sold at its cost is listed with "-" in every month.
    EXPECT_EQ(ListedMonths(), ExpectedMonths(CodesOfYear(), -1, &Profit));
    EXPECT_EQ(view.Totals(), ExpectedTotals(Col::FirstMonth));
    const QStringList lines = PdfText::Lines(Print().value(0));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], u"СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И АРТИКУЛИ"_s);
    EXPECT_TRUE(lines[2].startsWith(u"# код наименование мес. 01"_s)) << lines[2].toStdString();
    view.close();
    EXPECT_EQ(m_host.switches, QList<int>{HomeViewId});
}

TEST_F(PivotItemViewTest, ProfitByCustomersListsCustomersWithAProfitAndClosesHome) {
    auto& view = Open<CReportProfitsByCustomersDlg>();
    ASSERT_TRUE(WaitUntil([&] { return m_host.panes[5].endsWith(u"сек."_s); }));
    EXPECT_EQ(view.windowTitle(), u"Brinvastel - ГОДИШНА СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И КЛИЕНТИ"_s);
    StepYearTo(Year);
    // Клиент Нула sold at cost only; the deleted customer under the name of his latest note.
    const struct {
        int id;
        QString name;
    } customers[] = {{DeletedPartner, u"Бивш Клиент"_s}, {2, u"Клиент Две"_s}, {1, u"Клиент Едно"_s}};
    QList<QStringList> expected;
    for (const auto& customer : customers)
        expected << QStringList{customer.name} +
                        MonthTexts(
                            Sum([&](const Line& l) { return NoteOf(l).partnerId == customer.id; }, &Profit));
    EXPECT_EQ(ListedRows(), expected);
    EXPECT_EQ(view.Totals(), ExpectedTotals(1));
    const QStringList lines = PdfText::Lines(Print().value(0));
    ASSERT_EQ(lines.size(), expected.size() + 4);
    EXPECT_EQ(lines[0], u"СПРАВКА ЗА ПЕЧАЛБАТА ПО МЕСЕЦИ И КЛИЕНТИ"_s);
    EXPECT_EQ(lines[3], u"1 "_s + expected[0].join(u' '));
    view.close();
    EXPECT_EQ(m_host.switches, QList<int>{HomeViewId});
}

// The printout of the items: the title above the year line, the header with the code, the rows as
// listed (their group is not printed) and the totals.
TEST_F(PivotItemViewTest, PrintsTheItemsWithTheirCodes) {
    ItemsView& view = OpenItems();
    ChooseGroups(view, {});
    StepYearTo(Year);
    const QStringList pages = Print();
    ASSERT_EQ(pages.size(), 1);
    const QStringList lines = PdfText::Lines(pages[0]);
    const QList<QStringList> rows = ListedRows();
    ASSERT_EQ(lines.size(), rows.size() + 4) << pages[0].toStdString();
    EXPECT_EQ(lines[0], u"СПРАВКА ЗА СТОКООБОРОТА ПО МЕСЕЦИ И АРТИКУЛИ"_s);
    EXPECT_EQ(lines[1], u"за 2024 година"_s);
    EXPECT_EQ(lines[2], u"# код наименование мес. 01 мес. 02 мес. 03 мес. 04 мес. 05 мес. 06 мес. 07 мес. 08 "
                        u"мес. 09 мес. 10 мес. 11 мес. 12 всичко"_s);
    for (int row = 0; row < rows.size(); ++row)
        EXPECT_EQ(lines[row + 3], QString::number(row + 1) + u' ' + rows[row].mid(0, 2).join(u' ') + u' ' +
                                      rows[row].mid(Col::FirstMonth).join(u' '));
    EXPECT_EQ(lines.last(), u"ВСИЧКО: "_s + view.Totals().join(u' '));
}

// A code wider than its column is broken once, at the blank inserted where it reaches the column's
// width; the rest, though still too wide, is not broken again. Nothing of it is lost and the next
// row keeps its number.
TEST_F(PivotItemViewTest, ALongCodePrintsWhole) {
    const QByteArray code = "LONG-CODE-0123456789-ABCDEFGHIJ";
    exec(SqlGateway::Format("INSERT INTO stocks (code, stock_name, stock_group) VALUES ('%q', '%q', 501);",
                            code.constData(), A(u"Дълъг код").constData()));
    exec(SqlGateway::Format(
        "INSERT INTO stokovi_items (doc_id, doc_dt, item_code, item_group, quantity, end_price, "
        "store_id) VALUES (1, '2024-01-15', '%q', 501, 1, 2.5, 0);",
        code.constData()));
    ItemsView& view = OpenItems();
    ChooseGroups(view, {});
    StepYearTo(Year);
    const QList<QStringList> rows = ListedRows();
    int number = 0;
    for (int row = 0; row < rows.size(); ++row)
        if (rows[row][Col::Code] == QString::fromLatin1(code))
            number = row + 1;
    ASSERT_GT(number, 0);
    ASSERT_LT(number, rows.size());
    // The row's lines lie between the rows before and after it; the row number and the amounts
    // stand centred beside the code's two pieces, each the first text of its line.
    const QStringList lines = PdfText::Lines(Print().value(0));
    const qsizetype before = lines.indexOf(QRegularExpression(u"%1 .*"_s.arg(number - 1)));
    const qsizetype after = lines.indexOf(QRegularExpression(u"%1 .*"_s.arg(number + 1)));
    ASSERT_GE(before, 0) << lines.join(u'\n').toStdString();
    ASSERT_GT(after, before + 2) << "the code takes more than one line";
    QStringList pieces;
    for (qsizetype line = before + 1; line < after; ++line) {
        QStringList texts = lines[line].split(u' ');
        if (texts.first() == QString::number(number))
            texts.removeFirst();
        if (texts.first().size() > 1 && QString::fromLatin1(code).contains(texts.first()))
            pieces.append(texts.first());
    }
    EXPECT_EQ(pieces.size(), 2) << lines.mid(before, after - before + 1).join(u'\n').toStdString();
    EXPECT_EQ(pieces.join(QString()), QString::fromLatin1(code));
}

class PivotItemModuleTest : public FrameFixture {};

// The main frame's commands open the reports with the sales reports module wired in.
TEST_F(PivotItemModuleTest, TheFramesCommandsOpenTheReports) {
    ShellModules modules;
    AddSalesReportsModule(modules);
    startFrame(std::move(modules));
    const struct {
        int command;
        int viewId;
    } cases[] = {{cmd::ReportTurnoverByMonthsAndItems, ItemsView::ViewId},
                 {cmd::ReportProfitByMonthsAndCustomers, CReportProfitsByCustomersDlg::ViewId},
                 {cmd::ReportProfitByMonthsAndItems, CReportProfitsByMonthsAndItemsDlg::ViewId}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        frame().OnCommand(c.command);
        ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == c.viewId; }));
        EXPECT_NE(dynamic_cast<PivotReportView*>(frame().ActiveView()), nullptr);
        frame().SwitchView(CBrinvastelView::ViewIdHome);
        ASSERT_TRUE(WaitUntil([&] { return frame().ActiveView()->ViewId() == CBrinvastelView::ViewIdHome; }));
    }
}

} // namespace
