// The items register's list: sorting by a header click, type-ahead on the code column, the
// enabling rules of the register's commands, the popup menus, row colours and column widths.
#include "tests/app/items/ItemsRegisterFixture.h"

#include "app/shell/widgets/ColumnCatalogue.h"
#include "helperfunc/CNumericEdit.h"
#include "platform/Profile.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QHeaderView>
#include <QImage>
#include <QListWidget>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <iterator>
#include <set>

using namespace Qt::StringLiterals;

namespace {

using Row = st_items_register_row;
using Dlg = CNomenclaturesDlg;

// The mark the loader puts in the Product and Service cells; MakeRow reads any non-empty text
// there as the flag.
const QString Check = u"\u2714"_s;

// A listed row as the loader would give it, with the cells the list's rules read.
Row MakeRow(const QString& code, const QString& name, const QString& quantity = u"0"_s,
            const QString& minimum = u"0"_s, const QString& product = {}, const QString& service = {}) {
    // Cells the call does not set keep Row's defaults, and so does the tag when neither product
    // nor service is given, which the list treats as goods.
    Row row;
    row[Row::Code] = code;
    row[Row::Name] = name;
    row[Row::Quantity] = quantity;
    row[Row::MinQuantity] = minimum;
    row[Row::Product] = product;
    // Cells are indexed by Row's column constants, the same ones shownRow and the column tests
    // use, so a case can name a cell by its meaning.
    row[Row::Service] = service;
    // The loader keeps the kind beside the texts.
    if (!service.isEmpty())
        row.tag = Row::TagService;
    else if (!product.isEmpty())
        row.tag = Row::TagProduct;
    // Service is tested first, so a row with both marks gets TagService.
    return row;
}

// The key is zero-padded to two digits, so column 4 reads "WIDTH_MOD_V2_25_COL04", the key the
// width tests write. It answers -1 when nothing is stored, which is how a test tells an unsaved
// column from one saved at 0.
int StoredWidth(int column) {
    return Profile::GetInt(Profile::SessionData, QString::asprintf("WIDTH_MOD_V2_25_COL%.2d", column), -1);
}

// Every command entry of a menu and its submenus: id -> enabled.
QMap<int, bool> EntryStates(const QMenu* menu) {
    // Submenu entries are folded into one flat map, so a test asks for an id without knowing which
    // popup holds it. An id met twice keeps its last state. An entry whose data is not a number
    // lands under 0.
    QMap<int, bool> states;
    for (QAction* action : menu->actions()) {
        if (action->menu() != nullptr)
            states.insert(EntryStates(action->menu()));
        else if (!action->isSeparator())
            states.insert(action->data().toInt(), action->isEnabled());
    }
    return states;
}

// Null when no popup is open or the open one is not a QMenu; every caller asserts on that before
// using the menu.
QMenu* ActivePopup() {
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

class ItemsRegisterListTest : public ItemsRegisterFixture {
protected:
    // The register with these rows and no load of its own.
    void showRows(const QList<Row>& rows) {
        // With the option at 0 the register starts with an empty list and no load of its own, so
        // the rows added here are all it shows and no load can replace them.
        Profile::WriteInt(Profile::Settings, u"ModuleItemsDirectSearch"_s, 0);
        openRegister(false);
        for (const Row& row : rows)
            view().AddRow(row, 1, -1);
        // Delivers the events the adds queued before a test reads or clicks the list.
        QCoreApplication::processEvents();
    }

    CSortedListCtrl* list() { return view().List(); }

    // Clicks the middle of the column's header section, as the operator would. For a section at x
    // 300 with width 80 the click lands at x 340.
    void clickHeader(int column) {
        QHeaderView* header = list()->horizontalHeader();
        // Scrolls the column into view first, so its section has a position inside the header's
        // viewport.
        list()->scrollTo(list()->Model()->index(0, column));
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        // Lets the sort the click starts finish before the caller reads the order.
        QCoreApplication::processEvents();
    }

    // The first row replaces the old selection and each later row adds to it. Every row is
    // selected whole, and the current index ends on the last row given. An empty list leaves
    // nothing selected.
    void selectRows(std::initializer_list<int> rows) {
        list()->clearSelection();
        bool first = true;
        for (const int row : rows) {
            const QModelIndex index = list()->Model()->index(row, 0);
            list()->selectionModel()->setCurrentIndex(
                index, (first ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Select) |
                           QItemSelectionModel::Rows);
            first = false;
        }
        QCoreApplication::processEvents();
    }

    QList<int> selectedRows() { return view().SelectedRows(); }

    // Right-clicks a row of the list and answers the menu that opened (closed by the caller).
    QMenu* rightClickRow(int row) {
        // The click goes to the middle of the row's name cell, sent straight to the viewport the
        // way a mouse right-click arrives.
        const QRect cell = list()->visualRect(list()->Model()->index(row, 1));
        QContextMenuEvent click(QContextMenuEvent::Mouse, cell.center(),
                                list()->viewport()->mapToGlobal(cell.center()));
        QApplication::sendEvent(list()->viewport(), &click);
        // The popup is looked up after the event returns, so this is null if the click opened no
        // menu.
        return ActivePopup();
    }

    // Finds a button by its object name, the id written in decimals; null when no child has that
    // name.
    QWidget* control(int id) { return view().findChild<QWidget*>(QString::number(id)); }
};

// ---- Sorting ----

TEST_F(ItemsRegisterListTest, QuantitySortsByNumberBothWaysAndNameIgnoresCase) {
    // The statement orders names byte-wise ("Banana" before "apple"); the list ignores case.
    item(u"A1"_s).Name(u"Banana"_s).Quantity(10).Insert(db());
    // The quantities hold a negative and a fraction, so numeric order (-1.5, 2, 2.25, 10) differs
    // from text order ("-1.5", "10", "2", "2.25").
    item(u"A2"_s).Name(u"apple"_s).Quantity(2).Insert(db());
    item(u"A3"_s).Name(u"cherry"_s).Quantity(-1.5).Insert(db());
    item(u"A4"_s).Name(u"Дюля"_s).Quantity(2.25).Insert(db());
    openRegister();
    ASSERT_EQ(listedCodes().size(), 4);

    struct Click {
        int column;
        QStringList codes;
    };
    // Ascending quantity gives A3 -1.5, A2 2, A4 2.25, A1 10. Names ignoring case give apple,
    // Banana, cherry, then Дюля, since Cyrillic sorts after Latin. A second click on the same
    // column reverses the order.
    const Click clicks[] = {
        {Row::Quantity, {u"A3"_s, u"A2"_s, u"A4"_s, u"A1"_s}},
        {Row::Quantity, {u"A1"_s, u"A4"_s, u"A2"_s, u"A3"_s}},
        {Row::Name, {u"A2"_s, u"A1"_s, u"A3"_s, u"A4"_s}},
        {Row::Name, {u"A4"_s, u"A3"_s, u"A1"_s, u"A2"_s}},
        // Back to another column: ascending again.
        {Row::Quantity, {u"A3"_s, u"A2"_s, u"A4"_s, u"A1"_s}},
    };
    // The clicks run in order on one list, so each expectation depends on the direction the clicks
    // before it left.
    for (const Click& click : clicks) {
        clickHeader(click.column);
        EXPECT_EQ(listedCodes(), click.codes) << "column " << click.column;
    }
    // The list shows the sorted store, every cell of the row moved with its code.
    EXPECT_EQ(shownRow(0)[Row::Code], u"A3"_s);
    // The name and the quantity follow the code, so the store is sorted as whole rows. The
    // quantity shows exactly as it was stored.
    EXPECT_EQ(shownRow(0)[Row::Name], u"cherry"_s);
    EXPECT_EQ(shownRow(0)[Row::Quantity], u"-1.5"_s);
}

class ItemsRegisterListCodeSortTest : public ItemsRegisterListTest,
                                      public ::testing::WithParamInterface<std::pair<int, QStringList>> {};

// The parameter pairs the codes mode with the order the code column must then give.
TEST_P(ItemsRegisterListCodeSortTest, CodeColumnFollowsTheCodesMode) {
    doc().SetItemCodesMode(GetParam().first);
    showRows({MakeRow(u"10"_s, u"x"_s), MakeRow(u"2"_s, u"y"_s), MakeRow(u"1"_s, u"z"_s)});
    clickHeader(Row::Code);
    EXPECT_EQ(listedCodes(), GetParam().second);
}

// Mode 1 compares the codes as numbers (1, 2, 10); mode 0 compares them as text, where "10" comes
// before "2".
INSTANTIATE_TEST_SUITE_P(ItemsRegisterList, ItemsRegisterListCodeSortTest,
                         ::testing::Values(std::pair{1, QStringList{u"1"_s, u"2"_s, u"10"_s}},
                                           std::pair{0, QStringList{u"1"_s, u"10"_s, u"2"_s}}));

TEST_F(ItemsRegisterListTest, ANewLoadShowsTheStatementsOrderAndKeepsTheSortState) {
    item(u"A1"_s).Name(u"Алфа"_s).Quantity(3).Insert(db());
    item(u"A2"_s).Name(u"Бета"_s).Quantity(1).Insert(db());
    item(u"A3"_s).Name(u"Гама"_s).Quantity(2).Insert(db());
    openRegister();
    // Ascending quantity: A2 1, A3 2, A1 3.
    clickHeader(Row::Quantity);
    ASSERT_EQ(listedCodes(), (QStringList{u"A2"_s, u"A3"_s, u"A1"_s}));

    // Refresh arms a reload, and reloadAndWait waits for the load after the ones already counted.
    view().HandleCommand(Dlg::IDC_REFRESH);
    ASSERT_TRUE(reloadAndWait());
    EXPECT_EQ(listedCodes(), (QStringList{u"A1"_s, u"A2"_s, u"A3"_s}));
    // The remembered direction was ascending: the next click on the column reverses it.
    clickHeader(Row::Quantity);
    // Descending quantity now: A1 3, A3 2, A2 1.
    EXPECT_EQ(listedCodes(), (QStringList{u"A1"_s, u"A3"_s, u"A2"_s}));
}

// ---- Type-ahead ----

TEST_F(ItemsRegisterListTest, TypeAheadFindsCodesFromTheFocusedRowOnAndWraps) {
    // Rows in order: 0 AB10, 1 XY1, 2 ab20, 3 AC5, 4 zz.
    showRows({MakeRow(u"AB10"_s, u"a"_s), MakeRow(u"XY1"_s, u"b"_s), MakeRow(u"ab20"_s, u"c"_s),
              MakeRow(u"AC5"_s, u"d"_s), MakeRow(u"zz"_s, u"e"_s)});
    struct Case {
        int focused;
        QString typed;
        int expected;
    };
    // Example for "ab2" from row 4: the search wraps to row 0, where AB10 matches "a" and "ab".
    // "ab2" moves it on to ab20, row 2.
    const Case cases[] = {
        {0, u"ab"_s, 2},                  // the search begins after the focused row, in any letter case
        {3, u"ab"_s, 0},                  // past the last row it goes on at the first
        {1, u"ac"_s, 3},                  // the second letter narrows the first one's find
        {4, u"xy"_s, 1},  {1, u"q"_s, 1}, // no code matches: the selection stays
        {4, u"ab2"_s, 2},                 // a third letter goes on with the same search
    };
    // The letters of one case come at once; between two cases the clock moves on by more than the
    // keyboard interval, which starts a new search.
    qint64 now = 1'000'000;
    // The list reads time from this clock, so a case's letters count as one search however long
    // the keys take to arrive.
    list()->SetTypeAheadClock([&now] { return now; });
    list()->setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + " from row " + std::to_string(c.focused));
        // Sets the row the search starts after, as the operator's focused row.
        selectRows({c.focused});
        // Moves the clock on by more than the interval, in milliseconds, so the previous case's
        // letters are not carried on.
        now += QApplication::keyboardInputInterval() + 1;
        QTest::keyClicks(list(), c.typed);
        EXPECT_EQ(selectedRows(), QList<int>{c.expected});
        EXPECT_EQ(list()->currentIndex().row(), c.expected);
    }
}

// ---- Command states and menus ----

TEST_F(ItemsRegisterListTest, CommandStatesFollowTheSelection) {
    // G1 is goods with no mark. P1 is a product and S1 a service, so each kind gets a case of its
    // own.
    showRows({MakeRow(u"G1"_s, u"стока"_s), MakeRow(u"P1"_s, u"изделие"_s, u"1"_s, u"0"_s, Check),
              MakeRow(u"S1"_s, u"услуга"_s, {}, {}, {}, Check)});
    // These commands act on one item, so they are on only when exactly one row is selected.
    const QList<int> oneRow = {Dlg::IDC_CHANGE,           Dlg::IDC_COPY,  Dlg::ID_DELETE,
                               Dlg::IDC_STOCK_BY_STORE,   Dlg::IDC_SALES, Dlg::IDC_DELIVERIES,
                               Dlg::ID_RECIPES_USING_ITEM};
    // These act on every selected row, so any selection turns them on.
    const QList<int> rows = {Dlg::ID_HIDE_SELECTED,       Dlg::ID_UNHIDE_SELECTED, Dlg::ID_CHANGE_GROUP,
                             Dlg::ID_CHANGE_MIN_QUANTITY, Dlg::ID_CLIENT_DISCOUNT, Dlg::ID_MAKE_BASE_MATERIAL,
                             Dlg::ID_MAKE_AUX_MATERIAL};
    struct Case {
        QList<int> selected;
        bool one;
        bool goodsToRecipe;
        bool recipeToGoods;
    };
    // Goods can become a product or service, and a product or service can become goods; with two
    // rows selected neither conversion is on.
    const Case cases[] = {
        {{0}, true, true, false},
        {{1}, true, false, true},
        {{2}, true, false, true},
        {{0, 2}, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.selected));
        // The rows are selected without moving the current index, so the right click below is the
        // first thing to touch the list's focus.
        list()->clearSelection();
        for (const int row : c.selected)
            list()->selectionModel()->select(list()->Model()->index(row, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // The right click lands on a selected row: the selection stays as it is.
        QMenu* menu = rightClickRow(c.selected.last());
        ASSERT_NE(menu, nullptr);
        // Read before closing, while the menu still holds its entries.
        const QMap<int, bool> states = EntryStates(menu);
        menu->close();
        EXPECT_EQ(selectedRows(), c.selected);
        // The default is the opposite of the expected state, so an entry missing from the menu
        // fails the check.
        for (const int id : oneRow)
            EXPECT_EQ(states.value(id, !c.one), c.one) << id;
        for (const int id : rows)
            EXPECT_TRUE(states.value(id, false)) << id;
        EXPECT_EQ(states.value(Dlg::ID_GOODS_TO_PRODUCT), c.goodsToRecipe);
        EXPECT_EQ(states.value(Dlg::ID_GOODS_TO_SERVICE), c.goodsToRecipe);
        EXPECT_EQ(states.value(Dlg::ID_RECIPE_TO_GOODS), c.recipeToGoods);
        EXPECT_TRUE(states.value(Dlg::ID_PRINT, false));
        EXPECT_TRUE(states.value(Dlg::IDC_NEW_GOODS, false));

        // The buttons follow once the selection has settled.
        const int buttons[] = {Dlg::IDC_CHANGE, Dlg::IDC_COPY,           Dlg::IDC_DELIVERIES,
                               Dlg::IDC_SALES,  Dlg::IDC_STOCK_BY_STORE, Dlg::IDC_PRODUCTION};
        // Asserted first, because the wait below calls isEnabled on each found button.
        for (const int id : buttons)
            ASSERT_NE(control(id), nullptr) << id;
        // The buttons are updated some time after the selection changes, so the test polls until
        // all of them agree. The loop after it names any button still wrong.
        EXPECT_TRUE(WaitUntil([&] {
            return std::all_of(std::begin(buttons), std::end(buttons),
                               [&](int id) { return control(id)->isEnabled() == c.one; });
        }));
        for (const int id : buttons)
            EXPECT_EQ(control(id)->isEnabled(), c.one) << id;
    }
}

TEST_F(ItemsRegisterListTest, PricesWithVatNeedAVatRegisteredFirm) {
    // A single firm row with VAT registration off; each pass below switches the flag.
    exec("INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered) VALUES ('Firma', 'Firma', 0);");
    for (const int registered : {0, 1}) {
        SCOPED_TRACE(registered);
        exec("UPDATE firmdata SET vat_registered = " + QByteArray::number(registered) + ";");
        // showRows reopens the register each pass, so the firm's flag is read again for every
        // case.
        showRows({MakeRow(u"G1"_s, u"a"_s)});
        view().HandleCommand(Dlg::IDC_MORE_ACTIONS);
        QMenu* menu = ActivePopup();
        ASSERT_NE(menu, nullptr);
        // The default is the opposite of the expected state, so a missing entry fails.
        EXPECT_EQ(EntryStates(menu).value(Dlg::ID_PRICES_WITH_VAT, registered == 0), registered == 1);
        menu->close();
        // Lets the closed menu go away before the next pass opens a new register.
        QCoreApplication::processEvents();
    }
}

TEST_F(ItemsRegisterListTest, RightClickOnAnUnselectedRowSelectsItAlone) {
    showRows({MakeRow(u"G1"_s, u"a"_s), MakeRow(u"G2"_s, u"b"_s), MakeRow(u"G3"_s, u"c"_s)});
    // Two rows are selected, and the click lands outside them.
    selectRows({0, 1});
    QMenu* menu = rightClickRow(2);
    ASSERT_NE(menu, nullptr);
    // Change, which needs exactly one row, is on, so the menu was built after the selection became
    // row 2 alone.
    EXPECT_TRUE(EntryStates(menu).value(Dlg::IDC_CHANGE));
    menu->close();
    EXPECT_EQ(selectedRows(), QList<int>{2});
}

TEST_F(ItemsRegisterListTest, PrintNeedsARowAndMaterialChangesAreOffOnProductAndServiceTabs) {
    item(u"G1"_s).Name(u"стока"_s).Quantity(1).Insert(db());
    item(u"P1"_s).Name(u"изделие"_s).Recipe(1).Insert(db());
    item(u"S1"_s).Name(u"услуга"_s).Recipe(1).Service(1).Insert(db());
    openRegister();
    struct Case {
        int tab;
        QString code;
        bool materialChanges;
    };
    // P1 is a product in both its cases: the material entries are off on tabs 3 and 4 and on at
    // tab 0. The tab decides this, not the item's kind.
    const Case cases[] = {{3, u"P1"_s, false}, {4, u"S1"_s, false}, {1, u"G1"_s, true}, {0, u"P1"_s, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        view().Tabs()->setCurrentIndex(c.tab);
        // Changing the tab arms a reload; the row is looked up only after it has ended.
        ASSERT_TRUE(reloadAndWait());
        const int row = listedCodes().indexOf(c.code);
        ASSERT_GE(row, 0);
        selectRows({row});
        view().HandleCommand(Dlg::IDC_MORE_ACTIONS);
        QMenu* menu = ActivePopup();
        ASSERT_NE(menu, nullptr);
        const QMap<int, bool> states = EntryStates(menu);
        menu->close();
        EXPECT_EQ(states.value(Dlg::ID_MAKE_BASE_MATERIAL), c.materialChanges);
        EXPECT_EQ(states.value(Dlg::ID_MAKE_AUX_MATERIAL), c.materialChanges);
        EXPECT_TRUE(states.value(Dlg::ID_CHANGE_GROUP));
    }

    // An empty list has nothing to print.
    view().SearchBox()->setText(u"няма такъв артикул"_s);
    // The search text matches no item, so the reload leaves the list empty.
    ASSERT_TRUE(reloadAndWait());
    ASSERT_EQ(list()->GetItemCount(), 0);
    view().HandleCommand(Dlg::IDC_MORE_ACTIONS);
    QMenu* menu = ActivePopup();
    ASSERT_NE(menu, nullptr);
    // The default is true, so a missing entry fails as well as a disabled one.
    EXPECT_FALSE(EntryStates(menu).value(Dlg::ID_PRINT, true));
    menu->close();
}

TEST_F(ItemsRegisterListTest, MoreActionsLeavesOutTheItemCardGroups) {
    showRows({MakeRow(u"G1"_s, u"a"_s)});
    selectRows({0});
    QMenu* full = rightClickRow(0);
    ASSERT_NE(full, nullptr);
    const QList<QAction*> fullActions = full->actions();
    // At least the four card entries, their two separators and something after them, so the count
    // below can drop by six.
    ASSERT_GE(fullActions.size(), 7);
    EXPECT_EQ(fullActions[0]->text(), u"Създаване на нова стока или материал\tF5"_s);
    EXPECT_EQ(fullActions[0]->data().toInt(), int(Dlg::IDC_NEW_GOODS));
    const qsizetype fullCount = fullActions.size();
    full->close();
    QCoreApplication::processEvents();

    view().HandleCommand(Dlg::IDC_MORE_ACTIONS);
    QMenu* more = ActivePopup();
    ASSERT_NE(more, nullptr);
    const QList<QAction*> actions = more->actions();
    // Four entries and the two separators after them are gone.
    EXPECT_EQ(actions.size(), fullCount - 6);
    // Guards first() and last() below.
    ASSERT_FALSE(actions.isEmpty());
    EXPECT_EQ(actions.first()->text(), u"Покажи наличността на избрания артикул по обекти"_s);
    const QMap<int, bool> states = EntryStates(more);
    for (const int id : {Dlg::IDC_NEW_GOODS, Dlg::IDC_NEW_RECIPE, Dlg::IDC_CHANGE, Dlg::IDC_COPY})
        EXPECT_FALSE(states.contains(id)) << id;
    EXPECT_EQ(actions.last()->text(), u"Печат\tF9"_s);

    // The import and export popups with their entries in order.
    const QMap<QString, QList<int>> popups = {
        {u"Импорт"_s,
         {Dlg::ID_IMPORT_ITEMS_CSV, Dlg::ID_IMPORT_PRICES_CSV, Dlg::ID_UPDATE_WEIGHTS_CSV,
          Dlg::ID_UPDATE_DATA_FILES_CSV, Dlg::ID_UPDATE_IMAGES_CSV}},
        {u"Експорт"_s,
         {Dlg::ID_EXPORT_CSV, Dlg::ID_EXPORT_TEXT, Dlg::ID_EXPORT_PRICES, Dlg::ID_EXPORT_BARCODES,
          Dlg::ID_EXPORT_QUANTITIES}},
        {u"Масова промяна на видимостта"_s, {Dlg::ID_HIDE_SELECTED, Dlg::ID_UNHIDE_SELECTED}},
    };
    // Collects the ids of any submenu titled with the key, in menu order. A submenu that is
    // missing gives an empty list and fails.
    for (auto it = popups.cbegin(); it != popups.cend(); ++it) {
        QList<int> ids;
        for (QAction* action : actions)
            if (action->menu() != nullptr && action->text() == it.key())
                for (QAction* entry : action->menu()->actions())
                    ids.append(entry->data().toInt());
        EXPECT_EQ(ids, it.value()) << it.key().toStdString();
    }
    more->close();
}

// ---- Colours ----

namespace {

// The pixel of a cell that differs most from its background: the core of the text's glyphs.
QColor TextPixel(const QImage& image, QRect cell, QColor background) {
    // Keeps 3 pixels clear of each edge, away from the grid lines and the cell border.
    cell.adjust(3, 3, -3, -3);
    QColor best = background;
    // Starts below any distance, so the first pixel is always taken. A cell too small to scan
    // answers the background.
    int bestDistance = -1;
    for (int y = cell.top(); y <= cell.bottom(); ++y) {
        for (int x = cell.left(); x <= cell.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Distance is summed over the channels: red (255,0,0) on (255,250,248) gives 0 + 250 +
            // 248 = 498.
            const int distance = std::abs(pixel.red() - background.red()) +
                                 std::abs(pixel.green() - background.green()) +
                                 std::abs(pixel.blue() - background.blue());
            if (distance > bestDistance) {
                bestDistance = distance;
                best = pixel;
            }
        }
    }
    return best;
}

// Each channel is checked on its own, so one channel far off fails even when the others match.
bool Near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

TEST_F(ItemsRegisterListTest, RowsAreColouredByKindAndStockAndEvenRowsTinted) {
    struct Case {
        Row row;
        QColor text;
    };
    // Wide letters give the cell enough solid glyph pixels for TextPixel to find the text colour.
    const QString name = u"HHHHHHHH"_s;
    const Case cases[] = {
        {MakeRow(u"R1"_s, name, u"1"_s, u"5"_s), QColor(255, 0, 0)},            // below its minimum
        {MakeRow(u"R2"_s, name, u"-3"_s, u"0.5"_s), QColor(255, 0, 0)},         // negative stock
        {MakeRow(u"G1"_s, name, u"-3"_s, u"0"_s), QColor(0, 0, 0)},             // no minimum: never red
        {MakeRow(u"P1"_s, name, u"1"_s, u"5"_s, Check), QColor(255, 0, 0)},     // a product short of stock
        {MakeRow(u"P2"_s, name, u"9"_s, u"5"_s, Check), QColor(0, 128, 43)},    // a product
        {MakeRow(u"S1"_s, name, {}, {}, {}, Check), QColor(0, 0, 255)},         // a service
        {MakeRow(u"S2"_s, name, u"0"_s, u"4"_s, {}, Check), QColor(0, 0, 255)}, // a service is never short
        {MakeRow(u"G2"_s, name, u"5"_s, u"5"_s), QColor(0, 0, 0)},              // at its minimum
    };
    QList<Row> rows;
    for (const Case& c : cases)
        rows.append(c.row);
    showRows(rows);
    // The selection, current row and focus are cleared so no highlight covers the row colours.
    list()->clearSelection();
    list()->selectionModel()->clearCurrentIndex();
    list()->clearFocus();
    QCoreApplication::processEvents();
    // The whole viewport is grabbed once, and each row's cell is read from that image.
    const QImage image = list()->viewport()->grab().toImage();
    const QColor base = list()->palette().color(QPalette::Base);
    for (int row = 0; row < int(std::size(cases)); ++row) {
        SCOPED_TRACE(cases[row].row[Row::Code].toStdString());
        const QRect cell = list()->visualRect(list()->Model()->index(row, Row::Name));
        // Sampled 8 pixels inside the cell's right edge, to the right of the short name text.
        const QColor background = image.pixelColor(cell.right() - 8, cell.center().y());
        // Rows 0, 2, 4 and 6 carry the tint; the odd rows keep the palette's base colour.
        EXPECT_EQ(background, row % 2 == 0 ? QColor(255, 250, 248) : base);
        const QColor text = TextPixel(image, cell, background);
        // The tolerance of 60 per channel leaves room for antialiased glyph edges.
        EXPECT_TRUE(Near(text, cases[row].text, 60))
            << text.name().toStdString() << " for " << cases[row].text.name().toStdString();
    }
}

// ---- Column widths ----

TEST_F(ItemsRegisterListTest, ColumnsHaveTheirCaptionsAndRememberedWidths) {
    // A stored 0 keeps the name column hidden; a stored 123 gives the quantity that width.
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_25_COL01"_s, 0);
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_25_COL04"_s, 123);
    // No rows, so the widths come from the stored values and the catalogue, not from any cell
    // text.
    showRows({});
    const QStringList captions = {u"код"_s,
                                  u"наименование"_s,
                                  u"група"_s,
                                  u"мярка"_s,
                                  u"количество"_s,
                                  u"мин. к-во"_s,
                                  u"прод. цена 1"_s,
                                  u"прод. цена 2"_s,
                                  u"себестойност"_s,
                                  u"посл. дост."_s,
                                  u"материал"_s,
                                  u"изделие"_s,
                                  u"услуга"_s,
                                  u"баркод"_s,
                                  u"допълн. мярка"_s,
                                  u"локация"_s,
                                  u"допълнително описание"_s};
    ASSERT_EQ(list()->GetColumnCount(), 17);
    for (int column = 0; column < 17; ++column)
        EXPECT_EQ(list()->Model()->ColumnCaption(column), captions[column]);
    EXPECT_EQ(list()->GetColumnWidth(1), 0);
    EXPECT_EQ(list()->GetColumnWidth(4), 123);
    // Nothing is stored for column 16, so it opens at 250.
    EXPECT_EQ(list()->GetColumnWidth(16), 250);
}

TEST_F(ItemsRegisterListTest, ADraggedWidthIsSavedAndTheHeaderMenuRestoresAllDefaults) {
    // Column 2 starts hidden; the defaults command below brings it back with the rest.
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_25_COL02"_s, 0);
    // An item in the largest quantity a line holds.
    showRows({MakeRow(u"G1"_s, u"a"_s, u"-99999999999.99"_s)});
    QHeaderView* header = list()->horizontalHeader();
    QWidget* viewport = header->viewport();
    // The quantity opens as wide as its figure, wider than the catalogue's 80.
    const int widest = list()->CellTextWidth(u"-99999999999.99"_s);
    const int opened = header->sectionSize(Row::Quantity);
    EXPECT_GE(opened, widest);
    // One pixel inside the section's right edge, on the handle the header drags to resize.
    const int edge = header->sectionViewportPosition(Row::Quantity) + opened - 1;
    const int y = header->height() / 2;
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(edge, y));
    // The move is sent with the left button held, so the header treats it as a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 40, y), viewport->mapToGlobal(QPointF(edge + 40, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(edge + 40, y));
    QCoreApplication::processEvents();
    EXPECT_EQ(list()->GetColumnWidth(Row::Quantity), opened + 40);
    // The dragged width is stored as soon as the drag ends.
    EXPECT_EQ(StoredWidth(Row::Quantity), opened + 40);
    // Only the dragged column's width is saved.
    EXPECT_EQ(StoredWidth(Row::Name), -1);

    // Right-clicks the header near its left end, over the first column, which opens the header's
    // own menu.
    const QPoint at(20, y);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &rightClick);
    QMenu* menu = ActivePopup();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), u"Широчини на колоните по подразбиране"_s);
    EXPECT_EQ(actions[1]->text(), u"Скриване и показване на колони..."_s);
    actions[0]->trigger();
    menu->close();
    // The entry's command runs once the menu has returned.
    QCoreApplication::processEvents();
    // Every column at its default, remembered as the default; the figures (quantities, prices,
    // cost) as wide as the figures they show, the largest quantity whole.
    const std::set<int> figures = {4, 5, 6, 7, 8, 9};
    // Each stored width is reset to the catalogue value. For the figure columns 4 to 9 the shown
    // width is the largest of that value, the caption and the first row's cell.
    for (int column = 0; column < 17; ++column) {
        const int catalogued = ColumnCatalogue::DefaultWidth(ListId::ItemsRegister, column);
        int width = catalogued;
        if (figures.count(column) == 1)
            width = std::max({catalogued, list()->CaptionWidth(column),
                              list()->CellTextWidth(list()->GetItemText(0, column))});
        EXPECT_EQ(list()->GetColumnWidth(column), width) << column;
        // The stored width stays the catalogue value even where the shown column opened wider.
        EXPECT_EQ(StoredWidth(column), catalogued) << column;
    }
    EXPECT_GE(list()->GetColumnWidth(Row::Quantity), widest);
}

TEST_F(ItemsRegisterListTest, TheColumnChooserHidesAndShowsColumns) {
    // The barcode column starts hidden, and column 5 starts at a stored 95.
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_25_COL13"_s, 0);
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_25_COL05"_s, 95);
    showRows({MakeRow(u"G1"_s, u"a"_s)});
    ASSERT_EQ(list()->GetColumnWidth(13), 0);
    // The handler is registered before the command opens the chooser, and it answers that dialog
    // when it appears.
    OnNextModal([](QWidget* dialog) {
        auto* columns = dialog->findChild<QListWidget*>();
        ASSERT_NE(columns, nullptr);
        ASSERT_EQ(columns->count(), 17);
        // The chooser shows a hidden column unchecked.
        EXPECT_EQ(columns->item(13)->checkState(), Qt::Unchecked);
        columns->item(15)->setCheckState(Qt::Unchecked);
        columns->item(13)->setCheckState(Qt::Checked);
        static_cast<QDialog*>(dialog)->accept();
    });
    view().HandleCommand(Dlg::ID_HIDE_SHOW_COLUMNS);
    EXPECT_EQ(list()->GetColumnWidth(15), 0);
    EXPECT_EQ(StoredWidth(15), 0);
    // The column shown again comes back at 120, and that width is stored.
    EXPECT_EQ(list()->GetColumnWidth(13), 120);
    EXPECT_EQ(StoredWidth(13), 120);
    // A column the chooser did not change keeps its stored width.
    EXPECT_EQ(list()->GetColumnWidth(5), 95);
}
