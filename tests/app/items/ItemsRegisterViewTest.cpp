// The items register as the operator opens and filters it: the load, the search box, tabs, group
// filter, the zero-stock box, reloads during a load, failures, damaged items, the cost worker and
// leaving the view.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OffWindowJob.h"
#include "app/data/SqlGateway.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/ItemsModule.h"
#include "app/items/ItemsRegisterCostWorker.h"
#include "app/items/ItemsRegisterLoader.h"
#include "app/shell/CommandIds.h"
#include "app/shell/ShellModules.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "tests/app/items/ItemsRegisterFixture.h"
#include "tests/app/shell/FrameFixture.h"
#include "tests/support/JobMeanwhile.h"
#include "tests/support/WaitInput.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Dlg = CNomenclaturesDlg;
using Row = st_items_register_row;

// Runs the register as a view. control and pressKey reach its widgets the way the operator's
// clicks and keys would.
class ItemsRegisterViewTest : public ItemsRegisterFixture {
protected:
    // Goods, materials, a product, a service and a hidden item, in name order:
    // Болт 12 мм (A1), Гайка (B2), Изделие (P1), Пирон 120 (C3), Услуга (S1), Шайба (12), Шнур (M1).
    void addShopItems() {
        // Inserted out of name order; the register lists by name, as allShopCodes shows.
        item(u"A1"_s).Name(u"Болт 12 мм"_s).Quantity(5).Insert(db());
        item(u"B2"_s).Name(u"Гайка"_s).Quantity(3).Insert(db());
        item(u"12"_s).Name(u"Шайба"_s).Quantity(8).Insert(db());
        item(u"C3"_s).Name(u"Пирон 120"_s).Quantity(1).Insert(db());
        // Material(1) makes Шнур the only material, so the materials tab lists M1 alone.
        item(u"M1"_s).Name(u"Шнур"_s).Quantity(4).Material(1).Insert(db());
        // Recipe(1) alone makes a product; with Service(1) as well, S1 is a service.
        item(u"P1"_s).Name(u"Изделие"_s).Recipe(1).Insert(db());
        item(u"S1"_s).Name(u"Услуга"_s).Recipe(1).Service(1).Insert(db());
        // The hidden item is never listed: allShopCodes leaves it out, and so does every expected
        // list here.
        item(u"H1"_s).Name(u"Скрит"_s).Hidden(1).Insert(db());
    }
    static QStringList allShopCodes() {
        // The codes in name order, without the hidden H1.
        return {u"A1"_s, u"B2"_s, u"P1"_s, u"C3"_s, u"S1"_s, u"12"_s, u"M1"_s};
    }
    // Controls are found by object name, which is the decimal form of their id.
    template <typename T> T* control(int id) { return view().findChild<T*>(QString::number(id)); }
    QWidget* focused() { return QApplication::focusWidget(); }
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to the focused widget, or to the view when nothing has focus, as a real key
        // press would.
        QWidget* target = focused() != nullptr ? focused() : &view();
        QTest::keyClick(target, key, modifiers);
    }
};

// ---- Opening ------------------------------------------------------------------------------------

TEST_F(ItemsRegisterViewTest, OpeningListsTheItemsWithCountTimeAndTitle) {
    addShopItems();
    // A group that no longer exists does not hide its item.
    item(u"G9"_s).Name(u"Ядка"_s).Quantity(2).Group(77).Insert(db());
    openRegister();

    QStringList expected = allShopCodes();
    expected << u"G9"_s;
    // G9 comes last because "Ядка" sorts last by name.
    EXPECT_EQ(listedCodes(), expected);
    EXPECT_EQ(view().List()->GetItemCount(), expected.size());
    // The count text ends in a blank and counts all eight listed items. The heading repeats it
    // after the title.
    EXPECT_EQ(view().CountText(), u"8 показани артикула "_s);
    EXPECT_EQ(control<QLabel>(Dlg::IDC_HEADING)->text(),
              u"  НОМЕНКЛАТУРА НА АРТИКУЛИТЕ  8 показани артикула "_s);
    // The first row is selected once the load is done.
    EXPECT_EQ(view().FirstSelectedRow(), 0);
    EXPECT_FALSE(view().Progress()->isVisible());
    EXPECT_EQ(view().windowTitle(), u"Brinvastel - НОМЕНКЛАТУРА НА АРТИКУЛИТЕ"_s);
    // Status pane 5 shows the load time in seconds with two decimals, such as "0.42 сек.".
    EXPECT_TRUE(QRegularExpression(u"^\\d+\\.\\d\\d сек\\.$"_s).match(m_host.statusPanes[5]).hasMatch())
        << m_host.statusPanes[5].toStdString();
    // A group that does not exist shows as an empty cell.
    EXPECT_EQ(shownCell(u"G9"_s, Row::Group), QString());
    EXPECT_EQ(shownCell(u"A1"_s, Row::Quantity), u"5"_s);
    // The focus is in the search box, ready for typing, and no message box was shown.
    EXPECT_TRUE(view().SearchBox()->hasFocus());
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ItemsRegisterViewTest, WithoutDirectSearchTheListStaysEmptyUntilAsked) {
    addShopItems();
    // Without direct search the register opens with no load at all.
    openRegisterEmpty();
    EXPECT_TRUE(nothingMoreToLoad());
    EXPECT_EQ(loadsFinished(), 0);
    EXPECT_EQ(view().Rows().RowCount(), 0);
    EXPECT_EQ(view().CountText(), QString());

    // F4 asks for the first load.
    pressKey(Qt::Key_F4);
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(listedCodes(), allShopCodes());
}

TEST_F(ItemsRegisterViewTest, ControlsCarryTheirIdsCaptionsAndTooltips) {
    openRegisterEmpty();
    // Each caption with its control id; every button must also carry a tooltip.
    const std::pair<int, QString> buttons[] = {
        {Dlg::IDC_NEW_GOODS, u"НОВА СТОКА"_s},
        {Dlg::IDC_NEW_RECIPE, u"НОВА РЕЦЕПТА"_s},
        {Dlg::IDC_CHANGE, u"ПРОМЯНА"_s},
        {Dlg::IDC_COPY, u"ДУБЛИРАНЕ"_s},
        {Dlg::IDC_MORE_ACTIONS, u"ОЩЕ ДЕЙСТВИЯ"_s},
        {Dlg::IDC_GROUP_FILTER, u"ФИЛТЪР ГРУПИ"_s},
        {Dlg::IDC_SHOW_ALL, u"ПОКАЖИ ВСИЧКИ"_s},
        {Dlg::IDC_REFRESH, u"ОПРЕСНИ | F4"_s},
    };
    for (const auto& [id, caption] : buttons) {
        SCOPED_TRACE(id);
        QPushButton* button = control<QPushButton>(id);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), caption);
        EXPECT_FALSE(button->toolTip().isEmpty());
    }
    for (const int id : {Dlg::IDC_STOCK_BY_STORE, Dlg::IDC_DELIVERIES, Dlg::IDC_PRODUCTION, Dlg::IDC_SALES,
                         Dlg::IDC_SETTINGS, Dlg::IDC_MANUAL}) {
        SCOPED_TRACE(id);
        ASSERT_NE(control<QToolButton>(id), nullptr);
        EXPECT_FALSE(control<QToolButton>(id)->toolTip().isEmpty());
    }
    EXPECT_EQ(
        control<QPushButton>(Dlg::IDC_REFRESH)->toolTip(),
        u"(F4) Изчиства търсената фраза от от предишно търсене и показва всички артикули, отговарящи на "
        u"приложения филтър"_s);
    const QStringList tabs = {u"всички артикули"_s, u"стоки и материали"_s, u"материали"_s, u"изделия"_s,
                              u"услуги"_s};
    ASSERT_EQ(view().Tabs()->count(), tabs.size());
    for (int tab = 0; tab < tabs.size(); ++tab)
        EXPECT_EQ(view().Tabs()->tabText(tab), tabs[tab]);
    // The import list control exists but stays hidden.
    EXPECT_NE(control<QWidget>(Dlg::IDC_IMPORT_LIST), nullptr);
    EXPECT_TRUE(control<QWidget>(Dlg::IDC_IMPORT_LIST)->isHidden());
    EXPECT_TRUE(view().ShowWithoutStockBox()->isHidden()) << "shown only with AutoHideZeroQttyItems 1";
    // The view paints its window background in RGB 246, 246, 255.
    EXPECT_EQ(view().palette().color(QPalette::Window), QColor(246, 246, 255));
}

// ---- Search -------------------------------------------------------------------------------------

TEST_F(ItemsRegisterViewTest, TypedSearchReloadsOnceWithTheExactCodeFirstAndF4ClearsIt) {
    addShopItems();
    openRegister();
    // Loads are counted before typing, so only the search's own loads are compared.
    const int before = loadsFinished();

    ASSERT_TRUE(typeSearch(u"12"_s));
    // Two keys within the pause make one reload, not one a key.
    EXPECT_TRUE(nothingMoreToLoad());
    EXPECT_EQ(loadsFinished(), before + 1);
    // The exact code "12" comes first, then the names containing 12 in name order: "Болт 12 мм"
    // and "Пирон 120".
    EXPECT_EQ(listedCodes(), (QStringList{u"12"_s, u"A1"_s, u"C3"_s}));
    // While a search text is set, the refresh button offers to clear it.
    EXPECT_EQ(view().RefreshButton()->text(), u"ИЗЧИСТИ | F4"_s);
    EXPECT_EQ(view().CountText(), u"3 показани артикула "_s);

    // A text that matches nothing empties the list and the count.
    view().SearchBox()->selectAll();
    ASSERT_TRUE(typeSearch(u"няма"_s));
    EXPECT_EQ(view().Rows().RowCount(), 0);
    EXPECT_EQ(view().CountText(), QString());

    // F4 from the list clears the search and puts the focus back in the search box before the
    // reload.
    view().List()->setFocus();
    pressKey(Qt::Key_F4);
    EXPECT_EQ(view().SearchBox()->text(), QString());
    EXPECT_EQ(view().RefreshButton()->text(), u"ОПРЕСНИ | F4"_s);
    EXPECT_TRUE(view().SearchBox()->hasFocus());
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(listedCodes(), allShopCodes());
}

TEST_F(ItemsRegisterViewTest, KeysMoveBetweenTheSearchBoxAndTheList) {
    addShopItems();
    openRegister();
    // With no selection, Return must pick the first row itself.
    view().List()->clearSelection();

    pressKey(Qt::Key_Return);
    EXPECT_TRUE(view().List()->hasFocus());
    EXPECT_EQ(view().FirstSelectedRow(), 0);

    // Up from row 0 goes back to the search box.
    pressKey(Qt::Key_Up);
    EXPECT_TRUE(view().SearchBox()->hasFocus());

    pressKey(Qt::Key_Down);
    EXPECT_TRUE(view().List()->hasFocus());

    // F3 takes the focus back; a second F3 selects the whole search text.
    pressKey(Qt::Key_F3);
    EXPECT_TRUE(view().SearchBox()->hasFocus());
    typeText(view().SearchBox(), u"Гай"_s);
    // Deselecting first shows that the second F3 is what selects the text.
    view().SearchBox()->deselect();
    pressKey(Qt::Key_F3);
    EXPECT_EQ(view().SearchBox()->selectedText(), u"Гай"_s);
}

// ---- Tabs, groups, show all, zero stock ---------------------------------------------------------

TEST_F(ItemsRegisterViewTest, EachTabListsItsKindAndIsRemembered) {
    addShopItems();
    openRegister();
    // Tab 1 lists goods and materials, without the product and the service; tab 2 materials, tab 3
    // products, tab 4 services. Tab 0 runs last, so the stored last tab ends at 0.
    const std::pair<int, QStringList> cases[] = {
        {1, {u"A1"_s, u"B2"_s, u"C3"_s, u"12"_s, u"M1"_s}},
        {2, {u"M1"_s}},
        {3, {u"P1"_s}},
        {4, {u"S1"_s}},
        {0, allShopCodes()},
    };
    for (const auto& [tab, codes] : cases) {
        SCOPED_TRACE(tab);
        view().Tabs()->setCurrentIndex(tab);
        ASSERT_TRUE(reloadAndWait());
        EXPECT_EQ(listedCodes(), codes);
        // Each switch stores the tab as the report's last tab.
        EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(Dlg::ReportNumber), tab);
    }
}

TEST_F(ItemsRegisterViewTest, TheLastTabComesBackOnlyWhenTheOptionSaysSo) {
    addShopItems();
    // The stored last tab is 4, the services.
    CBrinvastelDoc::SetReportLastTab(Dlg::ReportNumber, 4);
    for (const int saveLastTab : {0, 1}) {
        SCOPED_TRACE(saveLastTab);
        Profile::WriteInt(Profile::Settings, u"RepNomSaveLastTab"_s, saveLastTab);
        openRegister();
        // Only option 1 brings tab 4 back; with 0 the register opens on all items.
        EXPECT_EQ(view().Tabs()->currentIndex(), saveLastTab == 1 ? 4 : 0);
        EXPECT_EQ(listedCodes(), saveLastTab == 1 ? QStringList{u"S1"_s} : allShopCodes());
        EXPECT_TRUE(nothingMoreToLoad());
        EXPECT_EQ(loadsFinished(), 1) << "restoring the tab is no second load";
    }
}

TEST_F(ItemsRegisterViewTest, GroupFilterAndShowAllClearEveryFilter) {
    // Group 5 at the top level, with parent 0. Its name is passed through ToAnsi before it enters
    // the SQL text.
    exec(("INSERT INTO groups (id, name, parent_id) VALUES (5, '" + ToAnsi(u"Инструменти"_s) + "', 0);"));
    addShopItems();
    item(u"T1"_s).Name(u"Чук"_s).Quantity(1).Group(5).Insert(db());
    item(u"T2"_s).Name(u"Клещи"_s).Quantity(1).Group(5).Insert(db());
    openRegister();

    pressKey(Qt::Key_F2);
    CGroupFilterDlg* filter = view().GroupFilter();
    ASSERT_TRUE(filter->isVisible());
    QTreeWidgetItem* tools = nullptr;
    // Finds the group's tree item by its text; the last match wins.
    for (QTreeWidgetItemIterator it(filter->Tree()); *it != nullptr; ++it)
        if ((*it)->text(0).contains(u"Инструменти"_s))
            tools = *it;
    ASSERT_NE(tools, nullptr);
    tools->setCheckState(0, Qt::Checked);
    QTest::mouseClick(filter->ApplyButton(), Qt::LeftButton);
    ASSERT_TRUE(reloadAndWait());
    // Only the two tools, in name order: Клещи before Чук.
    EXPECT_EQ(listedCodes(), (QStringList{u"T2"_s, u"T1"_s}));

    // A search and a tab on top of the groups; "ПОКАЖИ ВСИЧКИ" drops all three at once.
    view().Tabs()->setCurrentIndex(1);
    ASSERT_TRUE(reloadAndWait());
    ASSERT_TRUE(typeSearch(u"Чук"_s));
    EXPECT_EQ(listedCodes(), (QStringList{u"T1"_s}));
    QTest::mouseClick(control<QPushButton>(Dlg::IDC_SHOW_ALL), Qt::LeftButton);
    EXPECT_EQ(view().SearchBox()->text(), QString());
    EXPECT_EQ(view().RefreshButton()->text(), u"ОПРЕСНИ | F4"_s);
    EXPECT_EQ(view().Tabs()->currentIndex(), 0);
    EXPECT_FALSE(filter->IsFilterActive());
    ASSERT_TRUE(reloadAndWait());
    // The seven shop items and the two tools make nine rows.
    EXPECT_EQ(view().Rows().RowCount(), allShopCodes().size() + 2);
    // Show all also stores tab 0 as the last tab.
    EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(Dlg::ReportNumber), 0);
}

// The group filter by keys alone: F2 opens it with the focus in the tree, Space ticks, the panel's
// F5 clears and F2 flips its option without reaching the register, F6 or Enter applies; closed,
// the list has the keys again and the button shows the filter.
TEST_F(ItemsRegisterViewTest, GroupFilterPanelWorksFromTheKeyboard) {
    exec(("INSERT INTO groups (id, name, parent_id) VALUES (5, '" + ToAnsi(u"Инструменти"_s) + "', 0);"));
    addShopItems();
    item(u"T1"_s).Name(u"Чук"_s).Quantity(1).Group(5).Insert(db());
    item(u"T2"_s).Name(u"Клещи"_s).Quantity(1).Group(5).Insert(db());
    openRegister();
    CGroupFilterDlg* filter = view().GroupFilter();
    auto* button = control<QPushButton>(Dlg::IDC_GROUP_FILTER);
    // Two passes with the same panel: the first applies with F6, the second with Enter.
    for (const Qt::Key apply : {Qt::Key_F6, Qt::Key_Return}) {
        SCOPED_TRACE(apply == Qt::Key_F6 ? "F6" : "Enter");
        view().List()->setFocus();
        pressKey(Qt::Key_F2);
        ASSERT_TRUE(filter->isVisible());
        EXPECT_EQ(focused(), filter->Tree());
        ASSERT_NE(filter->Tree()->currentItem(), nullptr);
        // The first opening highlights the first group; later ones keep the operator's place.
        if (apply == Qt::Key_F6) {
            EXPECT_EQ(filter->Tree()->currentItem(), filter->Tree()->topLevelItem(0));
        }
        // "Инструменти" is the last group by name.
        pressKey(Qt::Key_End);
        EXPECT_EQ(filter->Tree()->currentItem()->text(0), u"Инструменти"_s);
        pressKey(Qt::Key_Space);
        EXPECT_EQ(filter->GetChosenCount(), 1);
        // F5 clears the ticks while the panel stays open.
        pressKey(Qt::Key_F5);
        EXPECT_EQ(filter->GetChosenCount(), 0);
        EXPECT_TRUE(filter->isVisible());
        const bool subgroups = filter->SubgroupsOption()->isChecked();
        // F2 inside the panel flips the subgroups option, and the second F2 puts it back.
        pressKey(Qt::Key_F2);
        EXPECT_NE(filter->SubgroupsOption()->isChecked(), subgroups);
        pressKey(Qt::Key_F2);
        pressKey(Qt::Key_Space);
        ASSERT_EQ(filter->GetChosenCount(), 1);
        EXPECT_EQ(recorder().count(), 0) << "no register command ran";
        pressKey(apply);
        EXPECT_FALSE(filter->isVisible());
        EXPECT_EQ(focused(), view().List());
        // A checked, bold button shows that a filter is in force.
        EXPECT_TRUE(button->isChecked());
        EXPECT_TRUE(button->font().bold());
        ASSERT_TRUE(reloadAndWait());
        EXPECT_EQ(listedCodes(), (QStringList{u"T2"_s, u"T1"_s}));
        // The register's keys work at once.
        pressKey(Qt::Key_F3);
        EXPECT_EQ(focused(), view().SearchBox());
        // Show all clears the filter before the next pass.
        QTest::mouseClick(control<QPushButton>(Dlg::IDC_SHOW_ALL), Qt::LeftButton);
        EXPECT_FALSE(button->isChecked());
        EXPECT_FALSE(button->font().bold());
        ASSERT_TRUE(reloadAndWait());
    }
    // Escape closes the panel without applying and gives the list the keys back.
    view().List()->setFocus();
    pressKey(Qt::Key_F2);
    ASSERT_TRUE(filter->isVisible());
    pressKey(Qt::Key_Escape);
    EXPECT_FALSE(filter->isVisible());
    EXPECT_EQ(focused(), view().List());
    EXPECT_FALSE(button->isChecked());
}

TEST_F(ItemsRegisterViewTest, ZeroStockBoxListsItemsWithoutStockOnlyWhileChecked) {
    // With this option on, the zero-stock box is shown, and items at exactly 0 are left out while
    // it is unchecked.
    Profile::WriteInt(Profile::Settings, u"AutoHideZeroQttyItems"_s, 1);
    item(u"A1"_s).Name(u"Ана"_s).Quantity(2).Insert(db());
    item(u"Z1"_s).Name(u"Без наличност"_s).Quantity(0).Insert(db());
    item(u"N1"_s).Name(u"Минус"_s).Quantity(-1).Insert(db());
    item(u"S1"_s).Name(u"Услуга"_s).Recipe(1).Service(1).Insert(db());
    openRegister();
    EXPECT_FALSE(view().ShowWithoutStockBox()->isHidden());
    // Quantity -1 is not hidden; only the item at 0 goes.
    EXPECT_EQ(listedCodes(), (QStringList{u"A1"_s, u"N1"_s, u"S1"_s})) << "services are never hidden";

    // Checking the box reloads the list with Z1 back in its name-order place.
    QTest::mouseClick(view().ShowWithoutStockBox(), Qt::LeftButton);
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(listedCodes(), (QStringList{u"A1"_s, u"Z1"_s, u"N1"_s, u"S1"_s}));

    QTest::mouseClick(view().ShowWithoutStockBox(), Qt::LeftButton);
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(listedCodes(), (QStringList{u"A1"_s, u"N1"_s, u"S1"_s}));
}

TEST_F(ItemsRegisterViewTest, ShowListOnOpenOptionIsWrittenAndLoadsAnEmptyList) {
    addShopItems();
    openRegisterEmpty();
    // The command writes ModuleItemsDirectSearch as 1 and loads the list at once.
    view().HandleCommand(Dlg::ID_SHOW_LIST_ON_OPEN);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"ModuleItemsDirectSearch"_s, -1), 1);
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(listedCodes(), allShopCodes());

    // Running it again sets the option back to 0.
    view().HandleCommand(Dlg::ID_SHOW_LIST_ON_OPEN);
    EXPECT_EQ(Profile::GetInt(Profile::Settings, u"ModuleItemsDirectSearch"_s, -1), 0);
}

// ---- Reloads during a load ----------------------------------------------------------------------

TEST_F(ItemsRegisterViewTest, FilterChangesDuringALoadEndWithTheLastFiltersList) {
    // 60000 generated items plus a service and a product, 60002 in all; the checks below need the
    // load still running.
    addManyItems(60000);
    item(u"S1"_s).Name(u"Услуга"_s).Recipe(1).Service(1).Insert(db());
    item(u"P1"_s).Name(u"Изделие"_s).Recipe(1).Insert(db());
    openRegister(false);
    ASSERT_TRUE(WaitUntil([&] { return view().Rows().RowCount() > 0; }));
    ASSERT_TRUE(view().IsLoading());
    ASSERT_LT(view().Rows().RowCount(), 60002);

    // Tabs switched while the large list loads: the running load is dropped, the last tab wins.
    view().Tabs()->setCurrentIndex(1);
    view().Tabs()->setCurrentIndex(3);
    ASSERT_TRUE(waitForLoads(1));
    EXPECT_TRUE(nothingMoreToLoad());
    EXPECT_EQ(listedCodes(), (QStringList{u"P1"_s}));
    // Dropped loads never count as finished.
    EXPECT_EQ(loadsFinished(), 1) << "a replaced load shows nothing";
    // The last statement lists products only: recipes that are not services.
    EXPECT_EQ(view().LastStatement().contains("is_recipe = '1' AND is_service = '0'"), true);
    EXPECT_FALSE(view().Progress()->isVisible());
    EXPECT_EQ(view().CountText(), u"1 показани артикула "_s);
    // Every loader thread ends, the dropped ones included.
    EXPECT_TRUE(WaitUntil([] { return ItemsRegisterLoader::RunningThreads() == 0; }));
}

TEST_F(ItemsRegisterViewTest, TheFirstRowsShowWhileALargeListLoads) {
    addManyItems(20000);
    openRegister(false);
    // The spy is attached before the load ends, so it sees every batch.
    QSignalSpy arrived(&view(), &CNomenclaturesDlg::rowsArrived);
    ASSERT_TRUE(waitForLoads(1));
    ASSERT_EQ(view().Rows().RowCount(), 20000);
    EXPECT_GE(arrived.count(), 2) << "rows are handed over in batches, the first ones at once";
    // The first batch's first argument is below 20000, so rows showed before all had come.
    EXPECT_LT(arrived.first().first().toInt(), 20000);
    EXPECT_EQ(view().List()->GetItemCount(), 20000);
    EXPECT_EQ(view().CountText(), u"20000 показани артикула "_s);
}

// ---- Failures -----------------------------------------------------------------------------------

TEST_F(ItemsRegisterViewTest, AFailedLoadIsReportedNotShownAsAnEmptyRegister) {
    addShopItems();
    openRegisterEmpty();
    // Renaming the table makes the next load's query fail.
    exec("ALTER TABLE stocks RENAME TO stocks_moved;");
    pressKey(Qt::Key_F4);
    ASSERT_TRUE(reloadAndWait());
    // Exactly one message, with the error icon, and the failure is not shown as an empty register.
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_TRUE(recorder().last().text.startsWith(u"Списъкът с артикули не може да бъде извлечен"_s))
        << recorder().last().text.toStdString();
    EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
    EXPECT_EQ(view().Rows().RowCount(), 0);
    EXPECT_FALSE(view().Progress()->isVisible());
}

TEST_F(ItemsRegisterViewTest, ADamagedItemIsReportedOnceAfterTheLoad) {
    addShopItems();
    // A stored quantity can only go missing in a damaged file: the constraint is taken off first.
    exec("PRAGMA writable_schema = ON;");
    exec("UPDATE sqlite_master SET sql = replace(sql, 'NOT NULL', '') WHERE name = 'stocks';");
    exec("PRAGMA writable_schema = OFF;");
    // The document is closed before the NULL is written.
    closeDoc();
    exec("UPDATE stocks SET quantity = NULL WHERE code = 'B2';");
    // Exactly one item is damaged.
    ASSERT_EQ(value("SELECT COUNT(*) FROM stocks WHERE quantity IS NULL;"), u"1"_s);

    openRegister();
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_TRUE(recorder().last().text.contains(u"B2"_s)) << recorder().last().text.toStdString();
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
    // The damaged item is still listed, with quantity 0.
    EXPECT_EQ(shownCell(u"B2"_s, Row::Quantity), u"0"_s) << "the item is still listed";

    // Every search reloads; the operator has been told already.
    pressKey(Qt::Key_F4);
    ASSERT_TRUE(reloadAndWait());
    // The reload adds no second message.
    EXPECT_EQ(recorder().count(), 1);
}

// ---- The cost worker ----------------------------------------------------------------------------

class ItemsRegisterViewCostTest : public ItemsRegisterViewTest {
protected:
    // Material A (cost 2) and `count` stale products R001...: each one A and its own work costs,
    // so that each cost names its item: R005 costs 5 + 2.
    void addStaleRecipes(int count) {
        // Material A has stock 10 and cost 2.
        item(u"A"_s).Name(u"Материал"_s).Quantity(10).Material(1).Insert(db());
        exec("UPDATE stocks SET cost_price = 2 WHERE code = 'A';");
        // `count` recipes R001 and on, each marked dirty, with work costs equal to its number,
        // last price 0.5 and quantity 0.
        exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
             QByteArray::number(count) +
             ") INSERT INTO stocks (code, stock_name, quantity, is_recipe, is_service, is_dirty, work_costs, "
             "last_price) SELECT printf('R%03d', i), printf('Rec %03d', i), 0, '1', '0', 1, i, 0.5 FROM n;");
        // Every recipe takes one A, so its cost is 2 plus its work costs.
        exec("INSERT INTO stocks_cmp (owner_code, code, quantity, randeman) SELECT code, 'A', 1, 0 FROM "
             "stocks "
             "WHERE is_recipe = '1';");
    }
    static QString expectedCost(const QString& code) {
        // "R005" gives 5 + 2 = 7, shown as "7.00".
        return QString::number(code.mid(1).toInt() + 2) + u".00"_s;
    }
};

TEST_F(ItemsRegisterViewCostTest, StaleCostsAreReplacedOnlyWhenTheOptionIsOn) {
    addStaleRecipes(3);
    for (const int option : {0, 1}) {
        SCOPED_TRACE(option);
        // Each pass starts with every recipe dirty and a last price of 0.5.
        exec("UPDATE stocks SET is_dirty = 1, last_price = 0.5 WHERE is_recipe = '1';");
        Profile::WriteInt(Profile::Settings, u"EnableCalculatedCostPrice"_s, option);
        openRegister();
        ASSERT_TRUE(waitForCosts());
        for (const QString& code : {u"R001"_s, u"R002"_s, u"R003"_s})
            EXPECT_EQ(shownCell(code, Row::CostPrice), option == 1 ? expectedCost(code) : u"0.50*"_s)
                << code.toStdString();
        // Only with the option on are the dirty flags cleared in the database.
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE is_dirty = 1 AND is_recipe = '1';"),
                  option == 1 ? 0 : 3);
        EXPECT_FALSE(view().Progress()->isVisible());
    }
}

TEST_F(ItemsRegisterViewCostTest, CostsFindTheirRowsByCodeAfterASortAndARemoval) {
    addStaleRecipes(150);
    Profile::WriteInt(Profile::Settings, u"EnableCalculatedCostPrice"_s, 1);
    openRegister();
    // While the worker runs the operator reorders the list and a row goes.
    QHeaderView* header = view().List()->horizontalHeader();
    // A point 5 pixels into the name section of the header. Two clicks there reorder the rows
    // while the worker runs.
    const QPoint nameHeader(header->sectionViewportPosition(Row::Name) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, nameHeader);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, nameHeader);
    // The code of the row about to be removed.
    const QString removed = view().GetRowCode(1);
    view().RemoveRow(1, 1);
    ASSERT_TRUE(waitForCosts());

    // The 151 rows (150 recipes and the material), less the removed one.
    ASSERT_EQ(view().Rows().RowCount(), 150);
    EXPECT_FALSE(listedCodes().contains(removed));
    for (int row = 0; row < view().Rows().RowCount(); ++row) {
        const QString code = view().GetRowCode(row);
        // The material's cost does not follow the recipe formula and is skipped.
        if (code == u"A"_s)
            continue;
        // Every recipe shows its own cost, so each result found its row by code, not by the row it
        // started from.
        EXPECT_EQ(view().Rows().Cell(row, Row::CostPrice), expectedCost(code)) << code.toStdString();
    }
}

TEST_F(ItemsRegisterViewCostTest, AReloadAndLeavingStopTheWorker) {
    // 400 recipes; the checks below need the worker still running.
    addStaleRecipes(400);
    Profile::WriteInt(Profile::Settings, u"EnableCalculatedCostPrice"_s, 1);
    openRegister();
    ASSERT_TRUE(view().IsRecalculating());
    EXPECT_TRUE(view().Progress()->isVisible());
    EXPECT_EQ(view().Progress()->format(),
              u" Brinvastel преизчислява себестойностите на услугите и на изделията без наличност... "_s);

    // A reload ends the worker first and loads the list again.
    pressKey(Qt::Key_F4);
    ASSERT_TRUE(reloadAndWait());
    // The reloaded list still has stale costs, so recalculation goes on.
    ASSERT_TRUE(view().IsRecalculating()) << "the new list still shows stale costs";

    // After StopWorkers nothing of the view runs and the progress bar is hidden.
    view().StopWorkers();
    EXPECT_FALSE(view().AreWorkersRunning());
    EXPECT_FALSE(view().Progress()->isVisible());
    // Nothing loads again after the view was told to stop.
    pressKey(Qt::Key_F4);
    // After StopWorkers, F4 starts no load.
    EXPECT_TRUE(nothingMoreToLoad());
}

// ---- Leaving the view ---------------------------------------------------------------------------

TEST_F(ItemsRegisterViewTest, F10DuringALoadStopsTheLoaderAndAsksForTheHomeView) {
    addManyItems(20000);
    openRegister(false);
    ASSERT_TRUE(WaitUntil([&] { return view().IsLoading(); }));
    // What the view still runs when it asks for the home view (this host leaves the view shown, so
    // it may load again later, as a view that stays does).
    bool loadingAtSwitch = true;
    bool reloadingAtSwitch = true;
    m_host.onSwitch = [&] {
        loadingAtSwitch = view().IsLoading();
        reloadingAtSwitch = view().IsReloadInProgress();
    };
    pressKey(Qt::Key_F10);
    ASSERT_TRUE(WaitUntil([&] { return !m_host.switches.isEmpty(); }));
    m_host.onSwitch = nullptr;
    // The view asks for view 1, once.
    EXPECT_EQ(m_host.switches, (QList<int>{1}));
    // At the moment of the switch, neither a load nor a reload is still running.
    EXPECT_FALSE(loadingAtSwitch);
    EXPECT_FALSE(reloadingAtSwitch);
}

// Runs the register inside the whole frame, with the items module added.
class ItemsRegisterViewFrameTest : public FrameFixture {};

TEST_F(ItemsRegisterViewFrameTest, ItemsCommandOpensTheRegisterAndLeavingItStopsItsWorkers) {
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) INSERT INTO stocks "
         "(code, stock_name, quantity) SELECT printf('B%06d', i), 'Item ' || i, 1 FROM n;");
    ShellModules modules;
    AddItemsModule(modules);
    startFrame(std::move(modules));
    // The module command makes the register the frame's active view.
    frame().HandleModuleCommand(cmd::Items);
    auto* view = qobject_cast<CNomenclaturesDlg*>(frame().ActiveView());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->ViewId(), Dlg::ViewIdItems);
    EXPECT_EQ(frame().windowTitle(), u"Brinvastel - НОМЕНКЛАТУРА НА АРТИКУЛИТЕ"_s);
    ASSERT_TRUE(WaitUntil([&] { return view->IsLoading(); }));

    // Leaving while the list loads: the switch is not refused and no loader thread stays.
    ASSERT_EQ(frame().SwitchView(1), 1);
    EXPECT_NE(frame().ActiveView(), view);
    EXPECT_TRUE(WaitUntil([] { return ItemsRegisterLoader::RunningThreads() == 0; }));

    // A finished load shows its time in the last pane; leaving the register clears it.
    QLabel* timePane = frame().findChild<QLabel*>(u"statusPane5"_s);
    ASSERT_NE(timePane, nullptr);
    frame().HandleModuleCommand(cmd::Items);
    auto* again = qobject_cast<CNomenclaturesDlg*>(frame().ActiveView());
    ASSERT_NE(again, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return timePane->text().endsWith(u" сек."_s); }));
    ASSERT_EQ(frame().SwitchView(1), 1);
    EXPECT_EQ(timePane->text(), QString());
}

// A long export by the register: the busy cursor from its start; keys the operator types meanwhile
// are dropped and he is told, by the program's wait box; a close asked meanwhile (the window's close
// box, a view switch) leaves the view alive until the export's handler has ended, and is done then.
// The file is whole.
TEST_F(ItemsRegisterViewFrameTest, ALongExportKeepsItsViewUntilItEndsAndACloseAskedMeanwhileComesAfter) {
    constexpr int Items = 2000;
    // Format fills %d with Items, and %% comes out as a single % for printf in the SQL. Every item
    // gets stock 5 in every store.
    exec(SqlGateway::Format("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %d) "
                            "INSERT INTO stocks (code, stock_name, quantity) SELECT printf('K%%05d', i), "
                            "'Item ' || i, 5 FROM n; "
                            "INSERT INTO stores_qtty (store_id, code, quantity) SELECT st.id, s.code, 5 "
                            "FROM stores AS st, stocks AS s;",
                            Items));
    ShellModules modules;
    AddItemsModule(modules);
    startFrame(std::move(modules));
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    struct Case {
        const char* name;
        // Each case asks for a close in its own way, and both are refused while the export runs:
        // the close box answers false and the switch answers 0.
        std::function<void(TestFrame&)> close;
    };
    const Case cases[] = {
        {"the window's close box", [](TestFrame& window) { EXPECT_FALSE(window.closeBox()); }},
        {"a view switch", [](TestFrame& window) { EXPECT_EQ(window.SwitchView(1), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder().clear();
        frame().HandleModuleCommand(cmd::Items);
        QPointer<CNomenclaturesDlg> view = qobject_cast<CNomenclaturesDlg*>(frame().ActiveView());
        ASSERT_FALSE(view.isNull());
        // The export starts only from the fully loaded list.
        ASSERT_TRUE(WaitUntil([&] { return !view->IsLoading() && view->Rows().RowCount() == Items; }));

        const QString path = tempPath() + u"/артикули.csv"_s;
        QFile::remove(path);
        // The next file dialog answers with this path.
        fileDialogs().push(path);
        bool busyCursor = false;
        bool closeAsked = false;
        QString boxText;
        // The first call, made during the export, checks the cursor, types into the search box and
        // asks for the close; it then answers false so that it is called again. Later calls look
        // for a visible wait box and stop once its text is found.
        const JobMeanwhile meanwhile([&] {
            if (!closeAsked) {
                busyCursor = QApplication::overrideCursor() != nullptr &&
                             QApplication::overrideCursor()->shape() == Qt::WaitCursor;
                QTest::keyClicks(view->SearchBox(), u"K00"_s);
                c.close(frame());
                closeAsked = true;
                EXPECT_FALSE(view.isNull());
                return false;
            }
            // The dropped keys are told: the wait box comes at the window's next turn.
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<CWaitBoxDlg*>(window); box != nullptr && box->isVisible())
                    boxText = box->findChild<QLabel*>()->text();
            }
            return !boxText.isEmpty();
        });
        // Returns only when the export's handler has ended.
        view->HandleCommand(Dlg::ID_EXPORT_CSV);

        EXPECT_TRUE(meanwhile.Done());
        EXPECT_TRUE(busyCursor);
        EXPECT_EQ(boxText, OffWindowJob::WaitText());
        // The handler has ended with the view alive and shown; the keys went nowhere; the signs went.
        ASSERT_FALSE(view.isNull());
        EXPECT_EQ(frame().ActiveView(), view.data());
        // The typed keys reached no widget.
        EXPECT_EQ(view->SearchBox()->text(), QString());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(recorder().texts(), QStringList{u"Файлът беше записан успешно."_s});
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // One more line than there are items: 2001 for 2000.
        EXPECT_EQ(file.readAll().count("\r\n"), Items + 1);
        // Then the close asked meanwhile is done: the home view, the register gone.
        EXPECT_TRUE(WaitUntil([&] { return view.isNull(); }));
        ASSERT_NE(frame().ActiveView(), nullptr);
        EXPECT_EQ(frame().ActiveView()->ViewId(), 1);
        EXPECT_TRUE(frame().isVisible());
        // No wait box is left among the top-level windows.
        EXPECT_TRUE(WaitUntil([] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (qobject_cast<CWaitBoxDlg*>(window) != nullptr)
                    return false;
            }
            return true;
        }));
    }
}

// What the operator does while the register works on one of its five exports: the register stays
// until the job has ended and its message was shown. A close from outside (the window's close box,
// Alt+F4) is done then, and leads home; Esc is dropped, and a key queued in the job's last moment
// reaches nothing after it.
TEST_F(ItemsRegisterViewFrameTest, TheRegisterStaysUntilItsExportEndsAndNothingDoneMeanwhileActsAfterIt) {
    using WaitInput::Act;
    // Two items, each with stock 5 in every store.
    exec("INSERT INTO stocks (code, stock_name, quantity) VALUES ('K1', 'Item 1', 5), ('K2', 'Item 2', 3); "
         "INSERT INTO stores_qtty (store_id, code, quantity) SELECT st.id, s.code, 5 FROM stores AS st, "
         "stocks AS s;");
    ShellModules modules;
    AddItemsModule(modules);
    startFrame(std::move(modules));
    frame().show();
    ASSERT_TRUE(WaitForActive(&frame()));
    const int commands[] = {Dlg::ID_EXPORT_CSV, Dlg::ID_EXPORT_TEXT, Dlg::ID_EXPORT_PRICES,
                            Dlg::ID_EXPORT_BARCODES, Dlg::ID_EXPORT_QUANTITIES};
    for (const int command : commands) {
        // Each of the five exports is run under each of the four acts.
        for (const Act act : {Act::CloseBox, Act::AltF4, Act::Escape, Act::KeyQueuedAtTheEnd}) {
            SCOPED_TRACE(
                u"command %1, %2"_s.arg(command).arg(QString::fromUtf8(WaitInput::Name(act))).toStdString());
            recorder().clear();
            // When an earlier close took the register away, the command opens it again.
            if (qobject_cast<CNomenclaturesDlg*>(frame().ActiveView()) == nullptr)
                frame().HandleModuleCommand(cmd::Items);
            QPointer<CNomenclaturesDlg> view = qobject_cast<CNomenclaturesDlg*>(frame().ActiveView());
            ASSERT_FALSE(view.isNull());
            ASSERT_TRUE(WaitUntil([&] { return !view->IsLoading() && view->Rows().RowCount() == 2; }));
            const QString path = tempPath() + u"/export %1.csv"_s.arg(command);
            QFile::remove(path);
            fileDialogs().push(path);
            bool stayed = false;
            const auto doAct = [&] { WaitInput::Do(act, &frame(), view->SearchBox(), Qt::Key_K, u"K"_s); };
            // The first callback acts at once, unless the act belongs at the end, and records
            // whether the register is still shown. The last callback does the act in the job's
            // last moment.
            const JobMeanwhile meanwhile(
                [&] {
                    if (!WaitInput::AtTheEnd(act))
                        doAct();
                    stayed = frame().isVisible() && frame().ActiveView() == view.data();
                    return true;
                },
                0,
                [&] {
                    if (WaitInput::AtTheEnd(act))
                        doAct();
                });
            view->HandleCommand(command);

            // The export's handler has ended with the register there all along, its file whole.
            EXPECT_TRUE(meanwhile.Done());
            EXPECT_TRUE(stayed);
            ASSERT_FALSE(view.isNull());
            EXPECT_EQ(frame().ActiveView(), view.data());
            EXPECT_EQ(recorder().texts(), QStringList{u"Файлът беше записан успешно."_s});
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Three line ends for the two items, one more than items as in the test above.
            EXPECT_EQ(file.readAll().count("\r\n"), 3);
            // The close box and Alt+F4 ask for a close, which is carried out after the job: the
            // register goes and view 1 comes.
            if (WaitInput::AsksClose(act)) {
                EXPECT_TRUE(WaitUntil([&] { return view.isNull(); }));
                ASSERT_NE(frame().ActiveView(), nullptr);
                EXPECT_EQ(frame().ActiveView()->ViewId(), 1);
                EXPECT_TRUE(frame().isVisible());
            } else {
                // The held input is delivered now. It must reach nothing: the register stays and
                // its search box stays empty.
                WaitInput::DeliverQueued();
                EXPECT_EQ(frame().ActiveView(), view.data());
                EXPECT_EQ(view->SearchBox()->text(), QString());
            }
        }
    }
}

} // namespace
