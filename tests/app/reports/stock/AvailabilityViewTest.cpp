// The availability report view as the operator uses it: its tabs and hide-negative choice, the
// group filter, the search, the column sum, the rights, a failed load, a long list and the printout.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_user.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/GroupTree.h"
#include "app/reports/stock/CReportQuantitiesDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/app/reports/stock/TestReportView.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/PdfText.h"
#include "tests/support/ReportSearchDriving.h"
#include "tests/support/TestRecords.h"
#include "tests/support/Waiting.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Three groups and four items: Болт (3 at cost 2, price 5), Гайка (−2 at cost 1), Шайба (0), and
// Винт (10 at cost 0.5, below its minimum of 20).
class AvailabilityViewTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("DELETE FROM groups;");
        TestRow("groups").Set("id", 1).Set("name", u"Крепежи"_s).Set("parent_id", 0).Insert(db());
        TestRow("groups").Set("id", 2).Set("name", u"Шайби"_s).Set("parent_id", 0).Insert(db());
        TestRow("groups").Set("id", 3).Set("name", u"Винтове"_s).Set("parent_id", 0).Insert(db());
        TestItem(u"A-1"_s).Name(u"Болт"_s).Group(1).Quantity(3).CostPrice(2).Price1(5).Insert(db());
        TestItem(u"B-2"_s).Name(u"Гайка"_s).Group(1).Quantity(-2).CostPrice(1).Insert(db());
        TestItem(u"C-3"_s).Name(u"Шайба"_s).Group(2).Quantity(0).Insert(db());
        TestItem(u"D-4"_s).Name(u"Винт"_s).Group(3).Quantity(10).CostPrice(0.5).MinQuantity(20).Insert(db());
    }

    // A new view, shown, after its first load (unless the group filter is asked for first).
    CReportQuantitiesDlg& open(bool waitForLoad = true) {
        // The old view is destroyed and the recorded panes cleared first, so the wait below sees
        // only this view's load.
        m_view.reset();
        m_host.panes.clear();
        m_view = std::make_unique<CReportQuantitiesDlg>(doc(), m_host, nullptr);
        m_view->resize(1100, 600);
        m_view->OnInitialUpdate();
        m_view->show();
        EXPECT_TRUE(WaitForActive(m_view.get()));
        if (waitForLoad) {
            // The load writes its time into status pane 5, and that marks the first load as
            // finished.
            EXPECT_TRUE(WaitUntil([&] { return m_host.panes.count(5) > 0; }));
        }
        return *m_view;
    }
    CReportQuantitiesDlg& view() { return *m_view; }

    QStringList column(int column) const {
        QStringList texts;
        for (int row = 0; row < m_view->List()->GetItemCount(); ++row)
            texts << m_view->List()->GetItemText(row, column);
        return texts;
    }
    std::string names() const { return column(1).join(u' ').toStdString(); }
    // The id must name a QLabel, since the cast is not checked.
    QString label(int id) const { return static_cast<QLabel*>(m_view->Control(id))->text(); }

    // The settings menu's entry for the command, read from the menu opened under its button.
    struct MenuEntry {
        bool exists = false;
        bool checked = false;
        std::string text;
    };
    // Opens the settings menu and takes the last QMenu child as the one just opened. It finds the
    // entry by an object name equal to the command number, then closes the menu. When no menu or
    // entry is found, exists stays false.
    MenuEntry settingsEntry(int command) {
        view().HandleCommand(CReportViewFrame::IdSettingsMenu);
        const QList<QMenu*> menus = view().findChildren<QMenu*>();
        MenuEntry entry;
        if (menus.isEmpty())
            return entry;
        if (const QAction* action = menus.last()->findChild<QAction*>(QString::number(command));
            action != nullptr)
            entry = {true, action->isChecked(), action->text().toStdString()};
        menus.last()->close();
        return entry;
    }

    // Clicks the middle of the tab as the operator would, so the view's own tab handling runs.
    void clickTab(int tab) {
        QTabBar* tabs = m_view->Tabs();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
    }
    void search(const QString& text) { SearchReportList(m_view->List(), text); }

    RecordingViewHost m_host;
    std::unique_ptr<CReportQuantitiesDlg> m_view;
};

TEST_F(AvailabilityViewTest, OpensWithItsBannerColumnsRowsAndTotals) {
    open();
    EXPECT_EQ(view().windowTitle().toStdString(), "Brinvastel - СПРАВКА ЗА НАЛИЧНОСТИТЕ");
    EXPECT_EQ(view().BannerCaption().toStdString(), "  СПРАВКА ЗА НАЛИЧНОСТИТЕ ");
    EXPECT_EQ(view().BannerText(), u"КЪМ %1"_s.arg(QDate::currentDate().toString(u"dd.MM.yyyy"_s)));
    ASSERT_EQ(view().Tabs()->count(), 5);
    EXPECT_EQ(view().Tabs()->tabText(3).toStdString(), "артикули без наличност");
    EXPECT_EQ(view().CurrentTab(), 0);
    ASSERT_EQ(view().List()->GetColumnCount(), 11);
    EXPECT_EQ(view().List()->Model()->ColumnCaption(7).toStdString(), "общо");

    // Rows are ordered by name.
    EXPECT_EQ(names(), "Болт Винт Гайка Шайба");
    // Column 4 is the quantity; Шайба's zero shows as "-".
    EXPECT_EQ(column(4).join(u' ').toStdString(), "3 10 -2 -");
    // Column 7 holds the cost value: 3 × 2 = 6.00, 10 × 0.5 = 5.00, the negative Гайка 0.00, and
    // "-" for zero stock.
    EXPECT_EQ(column(7).join(u' ').toStdString(), "6.00 5.00 0.00 -");
    // 3 + 10 − 2 + 0 = 11. The labels carry a trailing space.
    EXPECT_EQ(label(CReportQuantitiesDlg::IdcQuantityTotal).toStdString(), "11 ");
    EXPECT_EQ(label(CReportQuantitiesDlg::IdcValueTotal).toStdString(), "11.00 ");
    // The time is seconds with two decimals followed by "сек.".
    EXPECT_TRUE(QRegularExpression(u"^\\d+\\.\\d\\d сек\\.$"_s).match(m_host.panes[5]).hasMatch())
        << m_host.panes[5].toStdString();

    // The report shows today's stock only: the date, the stock counts and the recount stay disabled.
    EXPECT_FALSE(view().Control(CReportQuantitiesDlg::IdcDate)->isEnabled());
    // The stock-count box still holds its placeholder entry while disabled.
    EXPECT_FALSE(view().Control(CReportQuantitiesDlg::IdcRevisions)->isEnabled());
    EXPECT_FALSE(view().Control(CReportQuantitiesDlg::IdRecalculate)->isEnabled());
    EXPECT_EQ(static_cast<QComboBox*>(view().Control(CReportQuantitiesDlg::IdcRevisions))
                  ->itemText(0)
                  .toStdString(),
              "-- с начално салдо от ревизия --");
    // Tab 0 never hides negatives, so the choice is disabled there.
    EXPECT_FALSE(view().HideNegativeBox()->isEnabled());
}

TEST_F(AvailabilityViewTest, TheWeightColumnShowsOnlyWhenAsked) {
    // Setting 1 adds a twelfth column, which reads 0 for each of the four items.
    Profile::WriteInt(Profile::Settings, u"RptQttysShowItemWeight"_s, 1);
    open();
    ASSERT_EQ(view().List()->GetColumnCount(), 12);
    EXPECT_EQ(view().List()->Model()->ColumnCaption(10).toStdString(), "к-во д. мярка");
    EXPECT_EQ(view().List()->Model()->ColumnCaption(11).toStdString(), "общо тегло");
    EXPECT_EQ(column(11).join(u' ').toStdString(), "0 0 0 0");
}

TEST_F(AvailabilityViewTest, TabsAndTheHideNegativeChoice) {
    open();
    clickTab(1);
    // The last tab is kept in the session data.
    EXPECT_EQ(Profile::GetInt(Profile::SessionData, u"RptLastSelectedTab0"_s, -1), 1);
    EXPECT_TRUE(view().HideNegativeBox()->isEnabled());
    // Tab 1 opens hiding, so only the positive Болт and Винт show.
    EXPECT_TRUE(view().HideNegativeBox()->isChecked());
    EXPECT_EQ(names(), "Болт Винт");

    // On tab 1 the choice lives with the view only.
    QTest::mouseClick(view().HideNegativeBox(), Qt::LeftButton);
    EXPECT_EQ(names(), "Болт Винт Гайка");
    // −1 means the stored setting was never written.
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"RptQttysDoNotShowNegativeVals"_s, -1), -1);

    clickTab(3);
    // Tabs 3 and 2 follow the stored setting, which is still unset here. Tab 3 lists the negative
    // Гайка and the zero Шайба.
    EXPECT_FALSE(view().HideNegativeBox()->isChecked());
    EXPECT_EQ(names(), "Гайка Шайба");
    QTest::mouseClick(view().HideNegativeBox(), Qt::LeftButton);
    EXPECT_EQ(names(), "Шайба");
    // On tab 3 the click writes the shared setting, 1 for hiding.
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"RptQttysDoNotShowNegativeVals"_s, -1), 1);

    clickTab(2);
    // Tab 2 shares that stored setting, so it is already checked.
    EXPECT_TRUE(view().HideNegativeBox()->isChecked());
    EXPECT_EQ(names(), "Винт");
    clickTab(4);
    EXPECT_FALSE(view().HideNegativeBox()->isEnabled());
    // Tab 4 lists only negatives: Гайка.
    EXPECT_EQ(names(), "Гайка");

    // A new view opens on the remembered tab, with tab 1's choice back to hiding.
    clickTab(1);
    open();
    EXPECT_EQ(view().CurrentTab(), 1);
    EXPECT_TRUE(view().HideNegativeBox()->isChecked());
    EXPECT_EQ(names(), "Болт Винт");
}

TEST_F(AvailabilityViewTest, SearchIgnoresCaseAndF4ShowsEverythingAgain) {
    open();
    // Mixed case still finds Гайка by its name; "d-" finds D-4 by its code.
    search(u"гАЙ"_s);
    EXPECT_EQ(names(), "Гайка");
    search(u"d-"_s);
    EXPECT_EQ(names(), "Винт");
    // F4 reloads the report and drops the search.
    QTest::keyClick(view().List(), Qt::Key_F4);
    EXPECT_EQ(names(), "Болт Винт Гайка Шайба");
}

TEST_F(AvailabilityViewTest, TheGroupFilterLimitsTheRows) {
    open();
    // F2 opens the group filter; the space key toggles the current group in its tree.
    QTest::keyClick(view().List(), Qt::Key_F2);
    CGroupFilterDlg* filter = view().GroupFilter();
    ASSERT_NE(filter, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return filter->isVisible(); }));
    for (const int group : {1, 2}) {
        QTreeWidgetItem* item = GroupTree::FindTreeItem(filter->Tree(), group);
        ASSERT_NE(item, nullptr);
        filter->Tree()->setFocus();
        filter->Tree()->setCurrentItem(item);
        QTest::keyClick(filter->Tree(), Qt::Key_Space);
    }
    QTest::mouseClick(filter->ApplyButton(), Qt::LeftButton);
    // Groups 1 and 2 leave Винт out. The quantity total becomes 3 − 2 + 0 = 1 and the value 6.00 +
    // 0.00 = 6.00.
    EXPECT_EQ(names(), "Болт Гайка Шайба");
    EXPECT_EQ(label(CReportQuantitiesDlg::IdcQuantityTotal).toStdString(), "1 ");
    EXPECT_EQ(label(CReportQuantitiesDlg::IdcValueTotal).toStdString(), "6.00 ");
}

TEST_F(AvailabilityViewTest, ThePromptForGroupsOptionShowsTheFilterBeforeTheFirstLoad) {
    open();
    const MenuEntry entry = settingsEntry(CReportQuantitiesDlg::IdPromptForGroups);
    ASSERT_TRUE(entry.exists);
    EXPECT_EQ(entry.text, "Преди визуализиране на справката предлагай филтриране по групи");
    EXPECT_FALSE(entry.checked);
    // The printed-columns entry is offered and the large-font one is not.
    EXPECT_TRUE(settingsEntry(CReportViewFrame::IdPrintedColumns).exists);
    EXPECT_FALSE(settingsEntry(CReportViewFrame::IdFontLarge).exists);
    view().HandleCommand(CReportQuantitiesDlg::IdPromptForGroups);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"RptQttysInitialPromptForGroupFiltering"_s, -1), 1);
    EXPECT_TRUE(settingsEntry(CReportQuantitiesDlg::IdPromptForGroups).checked);

    // With the option on, the filter shows before any load, so the list stays empty and pane 5
    // gets no time until Apply.
    open(false);
    ASSERT_TRUE(
        WaitUntil([&] { return view().GroupFilter() != nullptr && view().GroupFilter()->isVisible(); }));
    EXPECT_EQ(view().List()->GetItemCount(), 0);
    EXPECT_EQ(m_host.panes.count(5), 0u);
    QTest::mouseClick(view().GroupFilter()->ApplyButton(), Qt::LeftButton);
    EXPECT_EQ(names(), "Болт Винт Гайка Шайба");

    view().HandleCommand(CReportQuantitiesDlg::IdPromptForGroups);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"RptQttysInitialPromptForGroupFiltering"_s, -1), 0);
}

TEST_F(AvailabilityViewTest, WithoutTheCostRightTheCostColumnsAreHidden) {
    // Every right is granted except position 4, counted from 1. The cost cells and the value total
    // are hidden as a result.
    QString rights(st_user::kRightsPositions, u'1');
    rights[4 - 1] = u'0';
    exec(ToAnsi(
        u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
            .arg(rights)));
    doc().SetCurrentUser(u"limited"_s);
    open();
    EXPECT_EQ(column(6).join(u' ').toStdString(), "скрито скрито скрито скрито");
    // Column 8 is sale value 1: 3 × 5 = 15.00 for Болт, and "-" for the items without a price.
    EXPECT_EQ(column(8).join(u' ').toStdString(), "15.00 - - -");
    EXPECT_EQ(label(CReportQuantitiesDlg::IdcValueTotal).toStdString(), "0.00 ");
}

TEST_F(AvailabilityViewTest, ADoubleClickSumsTheAmountColumnsOnly) {
    open();
    CSortedListCtrl* list = view().List();
    // A first click selects the cell, then the double-click on the same spot asks for the sum.
    const auto doubleClick = [&](int row, int column) {
        const QRect cell = list->visualRect(list->model()->index(row, column));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    };
    // The quantity column gives no message.
    doubleClick(0, 4);
    EXPECT_EQ(recorder().count(), 0);
    // Column 7: 6.00 + 5.00 + 0.00 = 11.00.
    doubleClick(0, 7);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text.toStdString(), "Сумата на артикулите в тази колона е: 11.00");
    doubleClick(1, 8);
    EXPECT_EQ(recorder().last().text.toStdString(), "Сумата на артикулите в тази колона е: 15.00");
}

TEST_F(AvailabilityViewTest, AFailedLoadIsReportedAndKeepsTheTotals) {
    open();
    exec("DROP TABLE groups;");
    // F4 reloads after the groups table is dropped, so this load fails.
    QTest::keyClick(view().List(), Qt::Key_F4);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(view().List()->GetItemCount(), 0);
    // The totals labels keep the last good load's values.
    EXPECT_EQ(label(CReportQuantitiesDlg::IdcQuantityTotal).toStdString(), "11 ");
    // The view stays usable.
    clickTab(4);
    // Changing tab loads again, and that load fails and reports too.
    EXPECT_EQ(recorder().count(), 2);
}

TEST_F(AvailabilityViewTest, PrintsItsRowsAndTotals) {
    open();
    // The whole report fits on one landscape page.
    const QStringList pages =
        PdfText::PrintAndRead(view(), tempPath() + u"/availability.pdf"_s, QPageLayout::Landscape);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages[0];
    for (const QString& text :
         {u"СПРАВКА ЗА НАЛИЧНИТЕ СТОКИ, МАТЕРИАЛИ И ИЗДЕЛИЯ"_s,
          u"към дата: %1"_s.arg(QDate::currentDate().toString(u"dd.MM.yyyy"_s)), u"код"_s, u"наименование"_s,
          u"посл. доставна"_s, u"ед. себест."_s, u"обща себест."_s, u"об.прод.ст-ст #1"_s,
          u"об.прод.ст-ст #2"_s, u"Болт"_s, u"Шайба"_s})
        EXPECT_TRUE(page.contains(text)) << text.toStdString();
    EXPECT_FALSE(page.contains(u"Крепежи"_s)); // the group does not print
    // Quantity 11, cost 11.00, sale value 1 15.00, sale value 2 0.00.
    EXPECT_EQ(page.mid(page.indexOf(u"ВСИЧКО:"_s)).simplified().toStdString(), "ВСИЧКО: 11 11.00 15.00 0.00");

    // An empty report prints its one page with the header and the totals.
    search(u"няма такъв"_s);
    const QStringList empty =
        PdfText::PrintAndRead(view(), tempPath() + u"/empty.pdf"_s, QPageLayout::Landscape);
    ASSERT_EQ(empty.size(), 1);
    EXPECT_TRUE(empty[0].contains(u"наименование"_s));
    EXPECT_EQ(empty[0].mid(empty[0].indexOf(u"ВСИЧКО:"_s)).simplified().toStdString(),
              "ВСИЧКО: 0 0.00 0.00 0.00");
}

TEST_F(AvailabilityViewTest, AStoredLayoutOfAnOlderVersionGivesWayToTheDefault) {
    // Its entry 99 reads 0x1 where the default reads 0x2. The view replaces it with the full
    // default layout and writes that back.
    Profile::WriteString(Profile::Settings, u"RepQttysCols-v2"_s, u"99=0x1;00=1x100;01=0x0;"_s);
    open();
    EXPECT_EQ(
        Profile::GetString(Profile::Settings, u"RepQttysCols-v2"_s).toStdString(),
        "99=0x2;98=1x110;00=1x250;01=1x0;03=1x180;04=1x210;05=1x250;06=1x250;07=1x250;08=1x250;09=1x250;");
    const QString page =
        PdfText::PrintAndRead(view(), tempPath() + u"/availability.pdf"_s, QPageLayout::Landscape).value(0);
    for (const QString& caption :
         {u"код"_s, u"наименование"_s, u"мярка"_s, u"к-во"_s, u"посл. доставна"_s, u"ед. себест."_s,
          u"обща себест."_s, u"об.прод.ст-ст #1"_s, u"об.прод.ст-ст #2"_s})
        EXPECT_TRUE(page.contains(caption)) << caption.toStdString();
}

TEST_F(AvailabilityViewTest, ThePrintedColumnsChooserOffersTheListsCaptions) {
    open();
    QStringList offered;
    // Runs on the next modal dialog: it reads the captions, unticks row 5 ("п. дост. цена") with
    // the space key and confirms with button 1.
    OnNextModal([&](QWidget* dialog) {
        auto* list = dialog->findChild<QListWidget*>(u"1005"_s);
        ASSERT_NE(list, nullptr);
        for (int line = 0; line < list->count(); ++line)
            offered << list->item(line)->text();
        // The operator leaves out the last delivery price.
        list->setFocus();
        list->setCurrentRow(5);
        QTest::keyClick(list, Qt::Key_Space);
        dialog->findChild<QPushButton*>(u"1"_s)->click();
    });
    view().HandleCommand(CReportViewFrame::IdPrintedColumns);
    // The chooser offers the list's own captions, which differ from the printed ones.
    EXPECT_EQ(offered.join(u'|').toStdString(),
              "№ по ред|код|наименование|мярка|количество|п. дост. цена|себест-ст|"
              "общо|общо цена #1|общо цена #2");
    // Unticking row 5 turns entry 05 from 1x250 to 0x250.
    EXPECT_EQ(
        Profile::GetString(Profile::Settings, u"RepQttysCols-v2"_s).toStdString(),
        "99=0x2;98=1x110;00=1x250;01=1x0;03=1x180;04=1x210;05=0x250;06=1x250;07=1x250;08=1x250;09=1x250;");
    const QString page =
        PdfText::PrintAndRead(view(), tempPath() + u"/availability.pdf"_s, QPageLayout::Landscape).value(0);
    EXPECT_FALSE(page.contains(u"посл. доставна"_s));
    EXPECT_TRUE(page.contains(u"ед. себест."_s));
}

// The totals row follows the printed columns: the value total only under a printed value column,
// and nothing but the label when only the name prints.
TEST_F(AvailabilityViewTest, TheTotalsRowFollowsThePrintedColumns) {
    // Entry 04 carries the quantity total, 07 the cost value, 08 and 09 the sale values. Turning a
    // flag to 0 drops that figure.
    const struct {
        const char* layout;
        const char* totals;
    } cases[] = {
        {"99=0x2;98=1x110;00=1x250;01=1x0;03=1x180;04=1x210;05=1x250;06=1x250;07=0x250;08=1x250;09=1x250;",
         "ВСИЧКО: 11 15.00 0.00"},
        {"99=0x2;98=0x110;00=0x250;01=1x0;03=0x180;04=0x210;05=0x250;06=0x250;07=0x250;08=0x250;09=0x250;",
         "ВСИЧКО:"},
        {"99=0x2;98=1x110;00=1x250;01=1x0;03=1x180;04=0x210;05=0x250;06=0x250;07=1x250;08=0x250;09=1x250;",
         "ВСИЧКО: 11.00 0.00"},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        // The layout is written while the view is open; printing takes the stored one each time.
        Profile::WriteString(Profile::Settings, u"RepQttysCols-v2"_s, QString::fromUtf8(c.layout));
        const QString page =
            PdfText::PrintAndRead(view(), tempPath() + u"/availability.pdf"_s, QPageLayout::Landscape)
                .value(0);
        EXPECT_TRUE(page.contains(u"Болт"_s));
        EXPECT_EQ(page.mid(page.indexOf(u"ВСИЧКО:"_s)).simplified().toStdString(), c.totals);
    }
}

TEST_F(AvailabilityViewTest, AHundredThousandItemsLoadAndSort) {
    // 100000 items spread over groups 1 to 3, with quantities from −10 to 39.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
         "INSERT INTO stocks (code, stock_name, stock_group, quantity, cost_price, price_1) "
         "SELECT printf('N%06d', i), printf('Item %06d', i), 1 + i % 3, i % 50 - 10, 1.5, 2 FROM n;");
    open();
    // The generated items plus the fixture's four.
    ASSERT_EQ(view().List()->GetItemCount(), 100004);
    QHeaderView* header = view().List()->horizontalHeader();
    // A click on the quantity header sorts numerically: −10 first and 39 last. The fixture's −2 to
    // 10 fall inside that range.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(4) + 5, header->height() / 2));
    EXPECT_EQ(view().List()->GetItemText(0, 4).toStdString(), "-10");
    EXPECT_EQ(view().List()->GetItemText(100003, 4).toStdString(), "39");
}

} // namespace
