/*
 * Drives a small test report view as the operator would, with mouse clicks and function keys on a
 * real window, over five sample rows whose quantity column mixes numbers, a dash and a word. The
 * fixture opens the view, waits until it is active and has loaded once, and then reads the list
 * column by column; the view counts its loads and tab changes and has a busy flag that the tests
 * set. A recording host collects the status pane texts, a message recorder the message boxes and a
 * dialog hook the print previews, so nothing waits for the operator.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "platform/PrintJob.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/ReportSearchDriving.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The frame's own texts and keys, on a small report view shown as the operator sees it.
class ReportViewFrameTest : public DatabaseFixture {
protected:
    // Quantities 5, 12.5 and -3 sum to 14.50; the dash and "скрито" are not numbers, and the codes
    // differ in case so a text sort can show whether it ignores case.
    static QList<QStringList> SampleRows() {
        return {{u"A-10"_s, u"Бял хляб"_s, u"5"_s, u"03.01.2026"_s},
                {u"b-2"_s, u"Айран"_s, u"-"_s, u"15.01.2026"_s},
                {u"C-1"_s, u"алуминиево фолио"_s, u"12.5"_s, u"01.01.2026"_s},
                {u"a-3"_s, u"Сирене"_s, u"скрито"_s, u"20.01.2026"_s},
                {u"D-7"_s, u"Кашкавал"_s, u"-3"_s, u"10.01.2026"_s}};
    }

    // The view fills its rows only after its first timer fires, so open waits for the first load
    // before returning the view.
    TestReportView& open(QList<QStringList> rows = SampleRows()) {
        m_view = std::make_unique<TestReportView>(doc(), m_host, std::move(rows));
        m_view->resize(900, 600);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        EXPECT_TRUE(WaitUntil([&] { return m_view->loads > 0; }));
        return *m_view;
    }
    TestReportView& view() { return *m_view; }
    void close() { m_view.reset(); }

    QStringList column(int column) const {
        QStringList texts;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            texts << m_view->List()->GetItemText(row, column);
        return texts;
    }
    void clickHeader(int column) {
        QHeaderView* header = m_view->List()->horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }
    void doubleClickCell(int row, int column) {
        CSortedListCtrl* list = m_view->List();
        const QRect cell = list->visualRect(list->model()->index(row, column));
        // A double click arrives as a click followed by the double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    void search(const QString& text) { SearchReportList(m_view->List(), text); }

    RecordingViewHost m_host;
    std::unique_ptr<TestReportView> m_view;
};

TEST_F(ReportViewFrameTest, TheViewShowsItsTitleBannerColumnsAndRowsAfterItsFirstTimer) {
    open();
    EXPECT_EQ(view().windowTitle(), u"Brinvastel - ТЕСТОВА СПРАВКА"_s);
    EXPECT_EQ(view().BannerCaption(), u"  ТЕСТОВА СПРАВКА "_s);
    EXPECT_EQ(view().BannerText(), u"ЗА ПЕРИОДА 01.01.2026 - 31.01.2026"_s);
    EXPECT_TRUE(view().Banner()->text().contains(u"rgb(255, 255, 0)"_s));
    EXPECT_EQ(view().Banner()->objectName(), u"1448"_s);
    QStringList captions;
    for (int column = 0; column < view().List()->GetColumnCount(); ++column)
        captions << view().List()->Model()->ColumnCaption(column);
    EXPECT_EQ(captions, (QStringList{u"код"_s, u"наименование"_s, u"количество"_s, u"дата"_s}));
    EXPECT_TRUE(view().List()->horizontalHeader()->styleSheet().contains(u"#0064ff"_s));
    EXPECT_TRUE(view().List()->showGrid());
    EXPECT_EQ(column(0), (QStringList{u"A-10"_s, u"b-2"_s, u"C-1"_s, u"a-3"_s, u"D-7"_s}));
    EXPECT_EQ(view().List()->GetFirstSelectedItem(), 0);
    EXPECT_EQ(view().loads, 1);
    for (const int id : {1113, 1016, 1014, 1128, 1115})
        EXPECT_NE(view().Control(id), nullptr) << id;
}

// The sort is stable: the dash and "скрито" both count as 0 and keep their loaded order in both
// directions, so the descending order is not the ascending one reversed.
TEST_F(ReportViewFrameTest, HeaderClicksAlternateTheDirectionAndSortByTheColumnsType) {
    open();
    const struct {
        int column;
        QStringList expected; // the column's texts after the click
    } clicks[] = {
        // Decimal: "-" and "скрито" count 0 and keep their order.
        {2, {u"-3"_s, u"-"_s, u"скрито"_s, u"5"_s, u"12.5"_s}},
        {2, {u"12.5"_s, u"5"_s, u"-"_s, u"скрито"_s, u"-3"_s}},
        {2, {u"-3"_s, u"-"_s, u"скрито"_s, u"5"_s, u"12.5"_s}},
        // Another column starts ascending; text ignores case.
        {0, {u"A-10"_s, u"a-3"_s, u"b-2"_s, u"C-1"_s, u"D-7"_s}},
        {0, {u"D-7"_s, u"C-1"_s, u"b-2"_s, u"a-3"_s, u"A-10"_s}},
        // Dates by the day they name.
        {3, {u"01.01.2026"_s, u"03.01.2026"_s, u"10.01.2026"_s, u"15.01.2026"_s, u"20.01.2026"_s}},
    };
    for (const auto& click : clicks) {
        clickHeader(click.column);
        EXPECT_EQ(column(click.column), click.expected) << click.column;
    }
    // The rows move whole.
    EXPECT_EQ(column(1).first(), u"алуминиево фолио"_s);
    // The last click, on the dates, leaves column 3 as the sort column, ascending after its first
    // click.
    EXPECT_EQ(view().SortColumn(), 3);
    EXPECT_TRUE(view().SortAscending());
}

// Worked sum for column 2: 5 + 12.5 - 3 = 14.5, with the dash and "скрито" adding nothing, shown
// with two decimals; the first double click, on the code column, gives no message.
TEST_F(ReportViewFrameTest, ADoubleClickOnAnAmountColumnShowsItsSumAndOtherColumnsDoNothing) {
    open();
    MessageRecorder recorder;
    doubleClickCell(1, 0);
    EXPECT_TRUE(recorder.messages().isEmpty());
    doubleClickCell(1, 2);
    ASSERT_EQ(recorder.messages().size(), 1);
    EXPECT_EQ(recorder.last().text, u"Сумата на артикулите в тази колона е: 14.50"_s);
    EXPECT_EQ(recorder.last().caption, u"Сумиране на колона"_s);
    EXPECT_TRUE((recorder.last().flags & mb::IconInformation) != 0);
}

// With busy set, a header click, a double click on an amount and F9 all do nothing: rows keep
// their loaded order, no sort column is set (-1), no message, no preview. The hook counts and
// rejects each preview, so F9 once busy is cleared opens exactly one.
TEST_F(ReportViewFrameTest, WhileTheRowsAreBeingFilledNeitherSortNorSumNorPrintTouchesThem) {
    open();
    MessageRecorder recorder;
    int previews = 0;
    ScopedHook dialogs(PrintJob::SetDialogHook, [&](QDialog&) {
        ++previews;
        return int(QDialog::Rejected);
    });
    view().busy = true;
    clickHeader(2);
    doubleClickCell(0, 2);
    QTest::keyClick(view().List(), Qt::Key_F9);
    EXPECT_EQ(column(0), (QStringList{u"A-10"_s, u"b-2"_s, u"C-1"_s, u"a-3"_s, u"D-7"_s}));
    EXPECT_EQ(view().SortColumn(), -1);
    EXPECT_TRUE(recorder.messages().isEmpty());
    EXPECT_EQ(previews, 0);

    view().busy = false;
    clickHeader(2);
    EXPECT_EQ(column(2).first(), u"-3"_s);
    QTest::keyClick(view().List(), Qt::Key_F9);
    EXPECT_EQ(previews, 1);
}

// Searching "ал" keeps C-1 and D-7, whose names contain it, reloads once and returns the focus to
// the list with the first row selected. F3 then opens the prompt again, and Escape leaves the
// search and load count alone; F4 clears the search and reloads all five rows.
TEST_F(ReportViewFrameTest, F3SearchesTheRowsAndF4ClearsTheSearch) {
    open();
    search(u"ал"_s);
    ASSERT_TRUE(WaitUntil([&] { return view().loads == 2; }));
    EXPECT_EQ(view().SearchText(), u"ал"_s);
    EXPECT_EQ(column(0), (QStringList{u"C-1"_s, u"D-7"_s}));
    EXPECT_EQ(view().List()->GetFirstSelectedItem(), 0);
    EXPECT_EQ(view().focusWidget(), view().List());

    // Cancel keeps the search and does not load.
    OnNextModal([](QWidget* prompt) { QTest::keyClick(prompt, Qt::Key_Escape); });
    QTest::keyClick(view().List(), Qt::Key_F3);
    EXPECT_EQ(view().loads, 2);
    EXPECT_EQ(view().SearchText(), u"ал"_s);

    QTest::keyClick(view().List(), Qt::Key_F4);
    EXPECT_EQ(view().loads, 3);
    EXPECT_EQ(view().SearchText(), QString());
    EXPECT_EQ(column(0).size(), 5);
}

// Switching to tab 1 is recorded once, reloads the rows, stores 1 as report 0's last tab and
// changes column 2's caption. The next view starts on the stored tab without recording a tab
// change.
TEST_F(ReportViewFrameTest, TheChosenTabIsRememberedAndTheNextViewOpensOnIt) {
    open();
    EXPECT_EQ(view().CurrentTab(), 0);
    EXPECT_EQ(view().Tabs()->objectName(), u"1450"_s);
    view().Tabs()->setCurrentIndex(1);
    EXPECT_EQ(view().tabChanges, QList<int>{1});
    EXPECT_EQ(view().loads, 2);
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(0), 1);
    EXPECT_EQ(view().List()->Model()->ColumnCaption(2), u"к-во"_s);
    EXPECT_EQ(column(0).size(), 5);
    close();
    open();
    // The next view opens on that tab with its columns.
    EXPECT_EQ(view().CurrentTab(), 1);
    EXPECT_EQ(view().List()->Model()->ColumnCaption(2), u"к-во"_s);
    EXPECT_TRUE(view().tabChanges.isEmpty());
}

// Status pane 5 is written after open, so its clearing can only come from the view being
// destroyed.
TEST_F(ReportViewFrameTest, TheViewClearsStatusPane5WhenItGoes) {
    open();
    m_host.panes[5] = u"1.25 сек."_s;
    close();
    EXPECT_EQ(m_host.panes[5], QString());
}

// The menu is a child of the view, found once it is visible, and its entries are found by the
// object name that holds their id. Triggering the large font stores 2 under TestReportFontSize;
// the next opening must check that entry and uncheck the normal one.
TEST_F(ReportViewFrameTest, TheSettingsMenuStoresThePrintFontSizeAndChecksTheStoredOne) {
    open();
    const auto openMenu = [&]() -> QMenu* {
        static_cast<QPushButton*>(view().Control(CReportViewFrame::IdSettingsMenu))->click();
        QMenu* menu = nullptr;
        EXPECT_TRUE(WaitUntil([&] {
            menu = view().findChild<QMenu*>();
            return menu != nullptr && menu->isVisible();
        }));
        return menu;
    };
    const auto entry = [](QMenu* menu, int id) { return menu->findChild<QAction*>(QString::number(id)); };
    QMenu* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_NE(entry(menu, CReportViewFrame::IdPrintedColumns), nullptr);
    EXPECT_EQ(entry(menu, CReportViewFrame::IdPrintedColumns)->text(), u"Отпечатвани колони"_s);
    ASSERT_NE(entry(menu, CReportViewFrame::IdFontNormal), nullptr);
    EXPECT_TRUE(entry(menu, CReportViewFrame::IdFontNormal)->isChecked());
    entry(menu, CReportViewFrame::IdFontLarge)->trigger();
    menu->close();
    // The entry's command runs once the menu has returned.
    QCoreApplication::processEvents();
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"TestReportFontSize"_s, -1), 2);
    EXPECT_EQ(view().PrintFontSize(), 2);
    // Waits for the first menu to be gone, so the next findChild finds the new menu and not the
    // closed one.
    ASSERT_TRUE(WaitUntil([&] { return view().findChild<QMenu*>() == nullptr; }));
    menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(entry(menu, CReportViewFrame::IdFontLarge)->isChecked());
    EXPECT_FALSE(entry(menu, CReportViewFrame::IdFontNormal)->isChecked());
    menu->close();
}

} // namespace
