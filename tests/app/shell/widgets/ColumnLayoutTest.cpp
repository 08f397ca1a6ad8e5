/*
 * Tests how column widths are remembered, scaled and given back, and how lists lay out their
 * columns from those widths. SetScreen writes the automatic-scaling switch and the screen scale
 * that SaveColumnWidth and LoadColumnWidth react to, and Stored reads back the raw profile value
 * those functions write. ColumnCatalogue supplies each list's captions and default widths.
 * CColWidthManagerDlg edits a list of st_list_column records. ListColumnLayout joins a
 * CSortedListCtrl to a list id, applying, storing and restoring widths. The later fixtures check
 * figure columns, whose width follows the widest figure shown unless the operator dragged it, in
 * item mode and in owner-data mode over a ListRowStore.
 */
#include "app/shell/widgets/CColWidthManagerDlg.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/ColumnWidths.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "app/shell/widgets/ListRowStore.h"
#include "platform/Profile.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every fixture below derives from this one, so each can set the screen and read raw stored widths
// the same way.
class ColumnLayoutTest : public TestEnvironment {
protected:
    // The automatic-scaling switch is an integer in Settings; the scale is a string in
    // SessionData, so a value such as "abc" can be written, and the cases below show it acts like
    // no scaling.
    static void SetScreen(int autoDpi, const QString& scale) {
        Profile::WriteInt(Profile::Settings, u"AutoDPI"_s, autoDpi);
        Profile::WriteString(Profile::SessionData, u"MonitorDpiScale"_s, scale);
    }
    // The -1 default tells "never stored" apart from a stored 0, which marks a hidden column.
    // "%.2d" pads both numbers to two digits, so list 27, column 3 is read as
    // WIDTH_MOD_V2_27_COL03, the same form the tests write by literal name.
    static int Stored(int listId, int column) {
        return Profile::GetInt(Profile::SessionData,
                               QString::asprintf("WIDTH_MOD_V2_%.2d_COL%.2d", listId, column), -1);
    }
};

// The cases pin the rounding: 33 x 1.25 = 41.25 gives 42, whole products such as 100 x 1.5 = 150
// stay as they are, a factor below 1 (0.8) leaves 100 unchanged, and 0 stays 0.
TEST_F(ColumnLayoutTest, ScalingTakesTheNextValueUpWhenTheProductIsNotWhole) {
    // Each tuple is the value, the factor and the expected result.
    const QList<std::tuple<int, float, int>> cases = {
        {100, 1.0f, 100},  {100, 0.8f, 100}, {100, 1.5f, 150}, {101, 1.5f, 153},
        {100, 1.25f, 125}, {33, 1.25f, 42},  {0, 2.0f, 0},
    };
    for (const auto& [value, factor, expected] : cases)
        EXPECT_EQ(ScaleByFactor(value, factor), expected) << value << " x " << factor;
}

// What is stored for a width and what the list is given back, by screen settings.
TEST_F(ColumnLayoutTest, WidthsAreStoredUnscaledAndLoadedForTheScreen) {
    // width is what the list shows, unscaled is the flag passed to SaveColumnWidth, stored is the
    // raw profile value afterwards and loaded is what LoadColumnWidth answers with a default of
    // 80.
    struct Case {
        const char* name;
        int autoDpi;
        QString scale;
        int width;
        int unscaled;
        int stored;
        int loaded;
    };
    // At scale 1.5 a screen width of 151 is kept as 100 and given back as 150. With the unscaled
    // flag the 151 is kept as it is and is scaled up on load. With scaling off, at scale 1.0, or
    // with an unreadable scale, nothing changes either way. A hidden column's 0 stays 0 at any
    // scale.
    const QList<Case> cases = {
        {"screen width at 1.5", 1, u"1.5"_s, 151, 0, 100, 150},
        {"unscaled width at 1.5", 1, u"1.5"_s, 151, 1, 151, 228},
        {"no automatic scaling", 0, u"1.5"_s, 151, 0, 151, 151},
        {"scale 1", 1, u"1.0"_s, 151, 0, 151, 151},
        {"scale not a number", 1, u"abc"_s, 151, 0, 151, 151},
        {"hidden column", 1, u"1.25"_s, 0, 0, 0, 0},
    };
    // Every case writes the same key, list ItemsRegister column 4, so each case overwrites the one
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The screen is set before saving because the save itself divides by the scale.
        SetScreen(c.autoDpi, c.scale);
        SaveColumnWidth(ListId::ItemsRegister, 4, c.width, c.unscaled);
        EXPECT_EQ(Stored(ListId::ItemsRegister, 4), c.stored);
        EXPECT_EQ(LoadColumnWidth(ListId::ItemsRegister, 4, 80, 0), c.loaded);
    }
    // Read under its literal name, the key still holds the last case's 0, which ties the name
    // format to ItemsRegister column 4 and shows that a hidden column's 0 is stored, not dropped.
    EXPECT_EQ(Profile::GetInt(Profile::SessionData, u"WIDTH_MOD_V2_25_COL04"_s, -1), 0);
}

// With nothing stored, the default is the result: 300 unscaled, 300 x 1.25 = 375 with scaling on.
// It is scaled once, never on top of an earlier result. With scaling off and the last argument 1,
// the 300 comes back unchanged.
TEST_F(ColumnLayoutTest, AWidthNeverRememberedIsTheDefaultScaledOnce) {
    EXPECT_EQ(LoadColumnWidth(ListId::SaleLines, 1, 300, 0), 300);
    SetScreen(1, u"1.25"_s);
    EXPECT_EQ(LoadColumnWidth(ListId::SaleLines, 1, 300, 0), 375);
    SetScreen(0, u"1.25"_s);
    EXPECT_EQ(LoadColumnWidth(ListId::SaleLines, 1, 300, 1), 300);
}

TEST_F(ColumnLayoutTest, CatalogueHoldsEveryListAndCaption) {
    // Pairs of list id and the number of catalogued columns; a list id missing here, such as 3,
    // has no columns.
    const QList<std::pair<int, int>> columnCounts = {{2, 12}, {5, 6},   {7, 8},  {10, 12}, {12, 15}, {13, 11},
                                                     {18, 6}, {19, 6},  {20, 7}, {21, 6},  {22, 16}, {23, 9},
                                                     {24, 8}, {25, 17}, {26, 9}, {27, 8},  {28, 8}};
    // Columns answers the catalogued column indices of a list; only their count is checked here.
    for (const auto& [listId, count] : columnCounts)
        EXPECT_EQ(ColumnCatalogue::Columns(listId).size(), count) << listId;
    // ItemsRegister's captions in column order, each index matched against Caption below.
    const QStringList itemsRegister = {u"код"_s,
                                       u"наименование"_s,
                                       u"група"_s,
                                       u"мярка"_s,
                                       u"количество"_s,
                                       u"мин. колич."_s,
                                       u"прод. цена 1"_s,
                                       u"прод. цена 2"_s,
                                       u"себестойност на наличното"_s,
                                       u"посл. доставна"_s,
                                       u"материал"_s,
                                       u"изделие"_s,
                                       u"услуга"_s,
                                       u"баркод"_s,
                                       u"допълн. мярка"_s,
                                       u"локация"_s,
                                       u"допълнително описание"_s};
    // Default widths for the same 17 columns, by the same index.
    const QList<int> itemsWidths = {110, 250, 120, 50, 80,  80,  90,  90, 100,
                                    100, 65,  65,  65, 120, 100, 150, 250};
    for (int column = 0; column < itemsRegister.size(); ++column) {
        EXPECT_EQ(ColumnCatalogue::Caption(ListId::ItemsRegister, column), itemsRegister[column]);
        EXPECT_EQ(ColumnCatalogue::DefaultWidth(ListId::ItemsRegister, column), itemsWidths[column]);
    }
    // One or more spot checks per other list: list id, column, caption, default width.
    const QList<std::tuple<int, int, QString, int>> samples = {
        {2, 1, u"код"_s, 80},
        {2, 11, u"ед. цена (доп. мярка)"_s, 120},
        {7, 8, u"код по номенкл. на доставчика"_s, 200},
        {10, 10, u"об.ст-ст цена 1"_s, 100},
        {12, 14, u"обект"_s, 200},
        {13, 2, u"платено на"_s, 90},
        {20, 6, u"за изделието с код"_s, 110},
        {22, 8, u"М.О.Л."_s, 150},
        {23, 5, u"Т.О.%"_s, 60},
        {26, 5, u"прод. цена #1 с ДДС"_s, 90},
        {27, 7, u"М.О.Л"_s, 170},
        {28, 5, u"гаранц. срок"_s, 110},
    };
    for (const auto& [listId, column, caption, width] : samples) {
        EXPECT_EQ(ColumnCatalogue::Caption(listId, column), caption) << listId << "/" << column;
        EXPECT_EQ(ColumnCatalogue::DefaultWidth(listId, column), width) << listId << "/" << column;
    }
    // Not catalogued: list 2 starts at column 1; list 3 does not exist.
    EXPECT_EQ(ColumnCatalogue::Caption(2, 0), QString());
    // An uncatalogued column answers 0 for its width, just as it answers an empty caption.
    EXPECT_EQ(ColumnCatalogue::DefaultWidth(2, 0), 0);
    EXPECT_EQ(ColumnCatalogue::Caption(3, 1), QString());
    // Column 17 is one past the 17 columns of list 25, so it counts as uncatalogued.
    EXPECT_EQ(ColumnCatalogue::DefaultWidth(25, 17), 0);
}

// GetColumnDefinition fills a record from the catalogue and the profile. Stored 0 gives visible 0
// and width 0. The default is reported both scaled, 110 x 1.5 = 165, and unscaled, 110. A stored
// 120 is loaded as 120 x 1.5 = 180. A column outside the catalogue keeps its index and gets an
// empty caption and zeros.
TEST_F(ColumnLayoutTest, ColumnDefinitionJoinsCatalogueAndRememberedWidth) {
    SetScreen(1, u"1.5"_s);
    // Column 3 is stored as 0, which marks it hidden.
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_22_COL03"_s, 0);
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_22_COL04"_s, 120);
    st_list_column hidden;
    ColumnCatalogue::GetColumnDefinition(ListId::PartnersRegister, 3, &hidden);
    EXPECT_EQ(hidden.index, 3);
    EXPECT_EQ(hidden.caption, u"населено място"_s);
    EXPECT_EQ(hidden.visible, 0);
    EXPECT_EQ(hidden.width, 0);
    EXPECT_EQ(hidden.defaultWidth, 165);
    EXPECT_EQ(hidden.unscaledDefaultWidth, 110);
    st_list_column remembered;
    ColumnCatalogue::GetColumnDefinition(ListId::PartnersRegister, 4, &remembered);
    EXPECT_EQ(remembered.visible, 1);
    EXPECT_EQ(remembered.width, 180);
    st_list_column unknown;
    // Column 40 is far past the list's catalogued columns.
    ColumnCatalogue::GetColumnDefinition(ListId::PartnersRegister, 40, &unknown);
    EXPECT_EQ(unknown.index, 40);
    EXPECT_EQ(unknown.caption, QString());
    EXPECT_EQ(unknown.visible, 0);
    EXPECT_EQ(unknown.defaultWidth, 0);
}

// The chooser as the operator uses it: Space ticks or unticks the current line, then OK or Cancel.
class ColumnChooserTest : public ColumnLayoutTest {
protected:
    // Two shown columns with widths and two hidden ones at width 0; the trailing two values carry
    // default widths, which a column ticked back on takes (see the OK test).
    static QList<st_list_column> Columns() {
        return {{0, u"код"_s, 1, 140, 110, 110},
                {1, u"наименование"_s, 1, 260, 250, 250},
                {2, u"група"_s, 0, 0, 120, 120},
                {3, u"мярка"_s, 0, 0, 50, 50}};
    }
    // Toggles the given lines and presses the button ("1" OK, "2" cancel).
    static void Operate(CColWidthManagerDlg& chooser, const QList<int>& toggled, const QString& button) {
        // The dialog's parts are found by object name: "1005" is the list of lines, "1" and "2"
        // the buttons. An ASSERT here returns from this helper only, and the test then carries on.
        auto* lines = chooser.findChild<QListWidget*>(u"1005"_s);
        ASSERT_NE(lines, nullptr);
        // The list needs the keyboard focus for the Space key to reach it.
        lines->setFocus();
        for (const int line : toggled) {
            // Space acts on the current row, so each toggled line is made current first.
            lines->setCurrentRow(line);
            QTest::keyClick(lines, Qt::Key_Space);
        }
        auto* press = chooser.findChild<QPushButton*>(button);
        ASSERT_NE(press, nullptr);
        QTest::mouseClick(press, Qt::LeftButton);
    }
};

// Each column's visible flag becomes the check state of its line, in the order the columns came.
TEST_F(ColumnChooserTest, ListsTheColumnsCheckedWhenShown) {
    CColWidthManagerDlg chooser(Columns());
    chooser.show();
    ASSERT_TRUE(WaitForExposed(&chooser));
    EXPECT_EQ(chooser.windowTitle(), u"колони"_s);
    EXPECT_EQ(chooser.findChild<QPushButton*>(u"1"_s)->text(), u"OK"_s);
    EXPECT_EQ(chooser.findChild<QPushButton*>(u"2"_s)->text(), u"отказ"_s);
    auto* lines = chooser.findChild<QListWidget*>(u"1005"_s);
    ASSERT_EQ(lines->count(), 4);
    const QList<std::pair<QString, Qt::CheckState>> expected = {{u"код"_s, Qt::Checked},
                                                                {u"наименование"_s, Qt::Checked},
                                                                {u"група"_s, Qt::Unchecked},
                                                                {u"мярка"_s, Qt::Unchecked}};
    for (int line = 0; line < lines->count(); ++line) {
        EXPECT_EQ(lines->item(line)->text(), expected[line].first);
        EXPECT_EQ(lines->item(line)->checkState(), expected[line].second);
    }
}

TEST_F(ColumnChooserTest, OkHidesUntickedShowsTickedAndKeepsWidthsLeftAlone) {
    CColWidthManagerDlg chooser(Columns());
    chooser.show();
    ASSERT_TRUE(WaitForExposed(&chooser));
    Operate(chooser, {1, 2}, u"1"_s);
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    const QList<st_list_column>& columns = chooser.Columns();
    const QList<std::pair<int, int>> visibleAndWidth = {{1, 140}, {0, 0}, {1, 120}, {0, 0}};
    for (int i = 0; i < columns.size(); ++i) {
        EXPECT_EQ(columns[i].visible, visibleAndWidth[i].first) << i;
        EXPECT_EQ(columns[i].width, visibleAndWidth[i].second) << i;
    }
}

// The ticks are changed before Cancel, yet Columns still answers the records exactly as they were
// passed in.
TEST_F(ColumnChooserTest, CancelLeavesTheColumnsAsTheyCame) {
    CColWidthManagerDlg chooser(Columns());
    chooser.show();
    ASSERT_TRUE(WaitForExposed(&chooser));
    Operate(chooser, {0, 3}, u"2"_s);
    EXPECT_EQ(chooser.result(), QDialog::Rejected);
    for (int i = 0; i < Columns().size(); ++i) {
        EXPECT_EQ(chooser.Columns()[i].visible, Columns()[i].visible);
        EXPECT_EQ(chooser.Columns()[i].width, Columns()[i].width);
    }
}

// A list following the column protocol for list 27 (partner picker).
class ListLayoutTest : public ColumnLayoutTest {
protected:
    // Columns are inserted before the layout is attached, so ApplyRememberedWidths finds every
    // catalogued column. Widths are applied before the list is shown and exposed.
    void Create() {
        for (const int column : ColumnCatalogue::Columns(ListId::PartnerPicker))
            m_list.InsertColumn(column, ColumnCatalogue::Caption(ListId::PartnerPicker, column));
        m_layout = new ListColumnLayout(&m_list, ListId::PartnerPicker);
        m_layout->ApplyRememberedWidths();
        m_list.resize(900, 300);
        m_list.show();
        ASSERT_TRUE(WaitForExposed(&m_list));
    }
    // Reads every column, hidden ones included, which report width 0.
    QList<int> Widths() const {
        QList<int> widths;
        for (int column = 0; column < m_list.GetColumnCount(); ++column)
            widths.append(m_list.GetColumnWidth(column));
        return widths;
    }

    CSortedListCtrl m_list;
    ListColumnLayout* m_layout = nullptr;
};

// The stored 0 hides column 1 and the stored 222 replaces column 6's default; every other column
// takes its catalogue default.
TEST_F(ListLayoutTest, ColumnsTakeRememberedWidthsOrTheirDefaults) {
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_27_COL01"_s, 0);
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_27_COL06"_s, 222);
    Create();
    EXPECT_EQ(Widths(), (QList<int>{300, 0, 30, 100, 40, 110, 222, 170}));
    EXPECT_TRUE(m_list.horizontalHeader()->isSectionHidden(1));
}

// Drags the right edge of column 3 by 40 pixels, from its default 100 to 140. Only the dragged
// column is written: column 2 still reads -1. A new list then reads the 140 back.
TEST_F(ListLayoutTest, AWidthTheOperatorDragsIsRemembered) {
    Create();
    QHeaderView* header = m_list.horizontalHeader();
    QWidget* viewport = header->viewport();
    // The last pixel of section 3 in viewport coordinates, where the header starts a resize.
    const int edge = header->sectionViewportPosition(3) + header->sectionSize(3) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(edge, y));
    // The move is built by hand so that it carries the held left button, which the header needs to
    // go on resizing.
    QMouseEvent move(QEvent::MouseMove, QPointF(edge + 40, y), viewport->mapToGlobal(QPointF(edge + 40, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(edge + 40, y));
    QCoreApplication::processEvents();
    EXPECT_EQ(m_list.GetColumnWidth(3), 140);
    EXPECT_EQ(Stored(ListId::PartnerPicker, 3), 140);
    EXPECT_EQ(Stored(ListId::PartnerPicker, 2), -1);

    CSortedListCtrl again;
    for (int column = 0; column < 8; ++column)
        again.InsertColumn(column, ColumnCatalogue::Caption(ListId::PartnerPicker, column));
    // The temporary layout lives only for this statement; the widths it applies stay on the list.
    ListColumnLayout(&again, ListId::PartnerPicker).ApplyRememberedWidths();
    EXPECT_EQ(again.GetColumnWidth(3), 140);
}

// The header's menu has two actions, and their data values are checked as given. A right click on
// the header opens it. It is closed afterwards so that no open menu carries over into later tests.
TEST_F(ListLayoutTest, HeaderMenuOffersDefaultWidthsAndTheChooser) {
    Create();
    const QList<QAction*> actions = m_layout->HeaderMenu()->actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), u"Широчини на колоните по подразбиране"_s);
    EXPECT_EQ(actions[0]->data().toInt(), 33923);
    EXPECT_EQ(actions[1]->text(), u"Скриване и показване на колони..."_s);
    EXPECT_EQ(actions[1]->data().toInt(), 33922);
    QHeaderView* header = m_list.horizontalHeader();
    const QPoint at(20, header->height() / 2);
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &rightClick);
    EXPECT_TRUE(m_layout->HeaderMenu()->isVisible());
    m_layout->HeaderMenu()->close();
}

// The keyboard's menu keys on the list: the columns' menu, or the rows' menu where the list has one.
TEST_F(ListLayoutTest, TheMenuKeysShowTheColumnsMenuOrTheRowsMenu) {
    // Two rows with row 1 selected, so a request for the rows' menu can be checked against the
    // selected row.
    Create();
    m_list.InsertItem(0, u"a"_s);
    m_list.InsertItem(1, u"b"_s);
    m_list.SelectItem(1);
    struct Case {
        bool rowMenu;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool columnsMenu;
    };
    // Without a rows' menu, Shift+F10 and the Menu key open the columns' menu. With one, they ask
    // for the rows' menu at the selected row instead. Adding Ctrl opens the columns' menu in
    // either case.
    const Case cases[] = {
        {false, Qt::Key_F10, Qt::ShiftModifier, true},
        {false, Qt::Key_Menu, Qt::NoModifier, true},
        {false, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, true},
        {true, Qt::Key_F10, Qt::ShiftModifier, false},
        {true, Qt::Key_Menu, Qt::NoModifier, false},
        {true, Qt::Key_F10, Qt::ShiftModifier | Qt::ControlModifier, true},
        {true, Qt::Key_Menu, Qt::ControlModifier, true},
    };
    for (const Case& c : cases) {
        // The case's index, from its position in the array, names each failure.
        SCOPED_TRACE(int(&c - cases));
        // CustomContextMenu is what gives the list a rows' menu; the slot records the row under
        // the point that was asked for.
        m_list.setContextMenuPolicy(c.rowMenu ? Qt::CustomContextMenu : Qt::DefaultContextMenu);
        QList<int> rowsAsked;
        const QMetaObject::Connection asked = QObject::connect(
            &m_list, &QWidget::customContextMenuRequested,
            [this, &rowsAsked](const QPoint& at) { rowsAsked.append(m_list.indexAt(at).row()); });
        QTest::keyClick(&m_list, c.key, c.modifiers);
        EXPECT_EQ(m_layout->HeaderMenu()->isVisible(), c.columnsMenu);
        // A rows' menu request must name row 1, the selected one, and only once; when the columns'
        // menu opens, no request is expected at all.
        EXPECT_EQ(rowsAsked, c.columnsMenu ? QList<int>{} : QList<int>{1});
        m_layout->HeaderMenu()->close();
        // The connection is dropped each round, so requests from one case do not show up in the
        // next.
        QObject::disconnect(asked);
    }
    EXPECT_EQ(m_list.horizontalHeader()->toolTip(), u"(Ctrl+Shift+F10) Колоните на списъка"_s);
}

// The default-widths command stores the unscaled defaults, so the next load shows them scaled once.
TEST_F(ListLayoutTest, DefaultWidthsAreStoredUnscaled) {
    // At 1.5 a stored 50 shows as 75. RestoreDefaultWidths then shows each default scaled, for
    // example 300 as 450 and 170 as 255, but stores the unscaled 300 and 170. Loading column 0
    // again gives 450, not 675.
    SetScreen(1, u"1.5"_s);
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_27_COL00"_s, 50);
    Create();
    EXPECT_EQ(m_list.GetColumnWidth(0), 75);
    m_layout->RestoreDefaultWidths();
    EXPECT_EQ(Widths(), (QList<int>{450, 45, 45, 150, 60, 165, 375, 255}));
    EXPECT_EQ(Stored(ListId::PartnerPicker, 0), 300);
    EXPECT_EQ(Stored(ListId::PartnerPicker, 7), 170);
    EXPECT_EQ(LoadColumnWidth(ListId::PartnerPicker, 0, 300, 0), 450);
}

// Column 0 is stored at 280 and column 2 is stored hidden. After the chooser, column 1 is hidden
// and column 2 shows at its default 30, and every column's width is then stored, not only the
// changed ones.
TEST_F(ListLayoutTest, ChooserHidesAndShowsColumnsAndRemembersThem) {
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_27_COL00"_s, 280);
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_27_COL02"_s, 0);
    Create();
    // The operator unticks "К" and ticks "Д" in the chooser, then OK.
    QTimer::singleShot(0, [] {
        auto* chooser = qobject_cast<CColWidthManagerDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(chooser, nullptr);
        auto* lines = chooser->findChild<QListWidget*>(u"1005"_s);
        lines->setFocus();
        for (const int line : {1, 2}) {
            lines->setCurrentRow(line);
            QTest::keyClick(lines, Qt::Key_Space);
        }
        QTest::mouseClick(chooser->findChild<QPushButton*>(u"1"_s), Qt::LeftButton);
    });
    EXPECT_TRUE(m_layout->ChooseColumns());
    EXPECT_EQ(Widths(), (QList<int>{280, 0, 30, 100, 40, 110, 250, 170}));
    const QList<int> stored = {280, 0, 30, 100, 40, 110, 250, 170};
    for (int column = 0; column < stored.size(); ++column)
        EXPECT_EQ(Stored(ListId::PartnerPicker, column), stored[column]) << column;
}

} // namespace

namespace {

// The sale's line list (list 23): a figure column is as wide as the figures its rows show, never
// narrower than its default, and a width the operator gave it stays.
class FigureColumnLayoutTest : public ColumnLayoutTest {
protected:
    // Column indices of the sale's line list: the three figure columns and the name column.
    static constexpr int Quantity = 3;
    static constexpr int Price = 4;
    static constexpr int Value = 6;
    static constexpr int Name = 1;

    // A list of the sale's columns laid out by the protocol, which remembers what the operator drags.
    static ListColumnLayout* Lay(CSortedListCtrl* list) {
        // Figure columns are inserted right-aligned, and the layout is attached and applied just
        // as the list protocol does.
        for (const int column : ColumnCatalogue::Columns(ListId::SaleLines))
            list->InsertColumn(column, ColumnCatalogue::Caption(ListId::SaleLines, column), Qt::AlignRight);
        auto* layout = new ListColumnLayout(list, ListId::SaleLines);
        layout->ApplyRememberedWidths();
        return layout;
    }
    // The lines again, each with the same figure as its quantity, price and value; the list
    // measures them after the event that loaded them.
    static void Load(CSortedListCtrl* list, const QStringList& figures) {
        // Clears the list first, so each Load measures only its own figures.
        list->DeleteAllItems();
        for (const QString& figure : figures) {
            const int row = list->InsertItem(list->GetItemCount(), u"1001"_s);
            list->SetItemText(row, Name, u"Болт М8"_s);
            for (const int column : {Quantity, Price, Value})
                list->SetItemText(row, column, figure);
        }
        // Delivers the event after which the list measures its figures.
        QCoreApplication::processEvents();
    }
    // Drags the right edge of a column's header by `by` pixels, as the operator does.
    static void Drag(CSortedListCtrl* list, int column, int by) {
        // The list is given room and shown first, because a header only has positions to drag once
        // it is laid out on screen.
        list->resize(1400, 300);
        list->show();
        ASSERT_TRUE(WaitForExposed(list));
        QHeaderView* header = list->horizontalHeader();
        QWidget* viewport = header->viewport();
        const int edge = header->sectionViewportPosition(column) + header->sectionSize(column) - 1;
        const int y = header->height() / 2;
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(edge, y));
        QMouseEvent move(QEvent::MouseMove, QPointF(edge + by, y),
                         viewport->mapToGlobal(QPointF(edge + by, y)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(edge + by, y));
        QCoreApplication::processEvents();
    }
};

// The widest figure the tests use.
const QString Largest = u"-99999999999.99"_s;

// Each figure column should be the widest of its catalogue default, its caption width and its
// widest figure. With no lines, it falls back to the larger of the first two. The name column is
// not a figure column and keeps its default of 300.
TEST_F(FigureColumnLayoutTest, AFigureColumnIsAsWideAsTheFiguresItShowsAndNeverBelowItsDefault) {
    struct Case {
        const char* name;
        QStringList figures;
    };
    const QList<Case> cases = {
        {"a normal day", {u"10408.75"_s, u"9.50"_s, u"-12.00"_s}},
        {"no lines", {}},
        {"the largest value", {u"12.00"_s, Largest}},
        {"a large value only a little wider than the default", {u"1234567.89"_s}},
    };
    for (const Case& c : cases) {
        CSortedListCtrl list;
        Lay(&list);
        Load(&list, c.figures);
        // needed uses the list's own CellTextWidth, so the expectation measures text just as the
        // list does.
        int needed = 0;
        for (const QString& figure : c.figures)
            needed = std::max(needed, list.CellTextWidth(figure));
        for (const int column : {Quantity, Price, Value}) {
            const int least =
                std::max(ColumnCatalogue::DefaultWidth(ListId::SaleLines, column), list.CaptionWidth(column));
            EXPECT_EQ(list.GetColumnWidth(column), std::max(least, needed))
                << c.name << ", column " << column;
        }
        EXPECT_EQ(list.GetColumnWidth(Name), 300) << c.name;
    }
}

// A remembered 70 keeps the price column at 70 even for the largest figure, while the value
// column, with nothing remembered, still widens to fit it.
TEST_F(FigureColumnLayoutTest, AWidthTheOperatorGaveAFigureColumnIsKept) {
    // Remembered from an earlier day: the price dragged to 70 pixels.
    Profile::WriteInt(Profile::SessionData, u"WIDTH_MOD_V2_23_COL04"_s, 70);
    CSortedListCtrl list;
    Lay(&list);
    Load(&list, {Largest});
    EXPECT_EQ(list.GetColumnWidth(Price), 70);
    EXPECT_GE(list.GetColumnWidth(Value), list.CellTextWidth(Largest));

    // Dragged today, narrower than its figures: it stays so when the lines are loaded again with
    // other figures, and the next list opens with it.
    Load(&list, {u"10408.75"_s});
    // The value column's fitted width for "10408.75", which the drag starts from.
    const int fitted = list.GetColumnWidth(Value);
    Drag(&list, Value, -30);
    EXPECT_EQ(list.GetColumnWidth(Value), fitted - 30);
    Load(&list, {Largest, u"1.00"_s});
    // The dragged width stays through a reload with wider figures, while the undragged quantity
    // column still widens.
    EXPECT_EQ(list.GetColumnWidth(Value), fitted - 30);
    EXPECT_GE(list.GetColumnWidth(Quantity), list.CellTextWidth(Largest));
    CSortedListCtrl again;
    // A new list reads the dragged width back, even for the largest figure.
    ListColumnLayout* layout = Lay(&again);
    Load(&again, {Largest});
    EXPECT_EQ(again.GetColumnWidth(Value), fitted - 30);

    // The default widths give the figures their room again, and the next list measures them too.
    layout->RestoreDefaultWidths();
    EXPECT_GE(again.GetColumnWidth(Price), again.CellTextWidth(Largest));
    EXPECT_GE(again.GetColumnWidth(Value), again.CellTextWidth(Largest));
    CSortedListCtrl third;
    Lay(&third);
    Load(&third, {u"10408.75"_s});
    // The third list starts at the value column's default of 90, which "10408.75" does not exceed,
    // and widens only once the largest figure arrives.
    EXPECT_EQ(third.GetColumnWidth(Value), 90);
    Load(&third, {Largest});
    EXPECT_GE(third.GetColumnWidth(Value), third.CellTextWidth(Largest));
}

// A report's list over its row store (owner data): the figures measured from the store when the
// rows are shown, the few widest found among many rows, and a dragged width kept after a reload.
TEST(FigureColumnStoreTest, AnOwnerDataListMeasuresItsStoreAndKeepsADraggedWidth) {
    // A store with two columns: the name and the figure.
    ListRowStore rows(2);
    CSortedListCtrl list;
    list.InsertColumn(0, u"наименование"_s, Qt::AlignLeft, 200);
    list.InsertColumn(1, u"стойност"_s, Qt::AlignRight, 60);
    list.SetFigureColumn(1);
    // In owner-data mode the list reads every cell through this callback; SetRowStore lets it
    // measure figures from the store as well.
    list.SetOwnerData([&rows](int row, int column) { return rows.Cell(row, column); });
    list.SetRowStore(&rows);
    // The list's rows are dropped before the store's, so the callback is not asked for rows the
    // store no longer has. The count is set after the rows are appended. FitFigureColumns is then
    // called, and the width is checked once it returns.
    const auto show = [&](const QStringList& figures) {
        list.SetItemCount(0);
        rows.Clear();
        for (const QString& figure : figures)
            rows.AppendRow({u"Артикул"_s, figure});
        list.SetItemCount(rows.RowCount());
        list.FitFigureColumns();
    };
    // Thousands of ordinary figures, one wider than the rest though no longer than many: a figure
    // of the same length with fewer narrow marks, and a negative one.
    QStringList figures;
    // Figures such as "-1000.10", eight characters long, with whole parts from 1000 upward and
    // two-digit fractions from 10 to 99.
    for (int row = 0; row < 5000; ++row)
        figures << u"-%1.%2"_s.arg(1000 + row % 9000).arg(row % 90 + 10);
    // "88888.88" sits in the middle of the 5000 rows, so the widest figure has to be found there,
    // not at either end.
    figures.insert(3210, u"88888.88"_s);
    show(figures);
    // The least the column can be is its inserted width of 60 or its caption, whichever is wider.
    const int least = std::max(60, list.CaptionWidth(1));
    EXPECT_EQ(list.GetColumnWidth(1), std::max(least, list.CellTextWidth(u"88888.88"_s)));
    show({u"1.00"_s});
    // An undragged figure column narrows back to its least once the wide figures are gone.
    EXPECT_EQ(list.GetColumnWidth(1), least);
    show({Largest});
    // The largest figure is wider than the least, so the column is exactly as wide as that text.
    EXPECT_EQ(list.GetColumnWidth(1), list.CellTextWidth(Largest));

    // The column's width before the drag is CellTextWidth(Largest), so a drag of 25 pixels to the
    // left leaves it 25 pixels narrower than that text.
    list.resize(600, 300);
    list.show();
    ASSERT_TRUE(WaitForExposed(&list));
    QHeaderView* header = list.horizontalHeader();
    QWidget* viewport = header->viewport();
    const int edge = header->sectionViewportPosition(1) + header->sectionSize(1) - 1;
    const int y = header->height() / 2;
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(edge, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(edge - 25, y), viewport->mapToGlobal(QPointF(edge - 25, y)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(edge - 25, y));
    QCoreApplication::processEvents();
    const int dragged = list.GetColumnWidth(1);
    EXPECT_EQ(dragged, list.CellTextWidth(Largest) - 25);
    show({u"10408.75"_s});
    // Once dragged, the width survives both a narrower reload and the reload of all 5000 figures.
    EXPECT_EQ(list.GetColumnWidth(1), dragged);
    show(figures);
    EXPECT_EQ(list.GetColumnWidth(1), dragged);
}

// A figure column measured as its rows change, in an item-mode list and in an owner-data list over
// its row store: rows arriving in batches widen it batch by batch, each batch read alone; a changed
// figure is read alone, a wider one widening the column; a narrower one leaves the column as it is
// unless it held the widest figure, and then the column narrows to the widest left, as a removed row
// holding it does; a sort reads nothing. Each step's width is the widest figure shown, checked
// against every figure the list shows.
class FigureColumnChangesTest : public ::testing::TestWithParam<bool> {
protected:
    // The figure column starts at 20 pixels, narrower than any figure, so every width checked
    // comes from the figures. The parameter decides whether the list reads its cells from m_rows.
    FigureColumnChangesTest() : m_rows(2) {
        m_list.InsertColumn(0, u"наименование"_s, Qt::AlignLeft, 200);
        // A narrow column: its figures decide its width.
        m_list.InsertColumn(1, u"с"_s, Qt::AlignRight, 20);
        m_list.SetFigureColumn(1);
        if (OwnerData()) {
            m_list.SetOwnerData([this](int row, int column) { return m_rows.Cell(row, column); });
            m_list.SetRowStore(&m_rows);
        }
    }
    bool OwnerData() const { return GetParam(); }
    int Rows() const { return m_list.GetItemCount(); }

    // In owner-data mode the rows go into the store and the count is set once after the whole
    // batch, so the list sees each batch as one change.
    void Append(const QStringList& figures) {
        for (const QString& figure : figures) {
            if (OwnerData()) {
                m_rows.AppendRow({u"Артикул"_s, figure});
            } else {
                const int row = m_list.InsertItem(m_list.GetItemCount(), u"Артикул"_s);
                m_list.SetItemText(row, 1, figure);
            }
        }
        if (OwnerData())
            m_list.SetItemCount(m_rows.RowCount());
    }
    // The store does not tell the list that a cell changed; RefreshItems does.
    void Change(int row, const QString& figure) {
        if (OwnerData()) {
            m_rows.SetCell(row, 1, figure);
            m_list.RefreshItems();
        } else {
            m_list.SetItemText(row, 1, figure);
        }
    }
    // The count shrinks before the refresh, so the list does not read the removed last row.
    void Remove(int row) {
        if (OwnerData()) {
            m_rows.RemoveRow(row);
            m_list.SetItemCount(m_rows.RowCount());
            m_list.RefreshItems();
        } else {
            m_list.DeleteItem(row);
        }
    }
    // Both modes reorder the rows on column 1 with the arguments shown. The step list expects a
    // sort to read no figure texts.
    void Sort() {
        if (OwnerData()) {
            m_rows.SortRows(1, -4);
            m_list.RefreshItems();
        } else {
            m_list.SortByText(1, false, 0, -1);
        }
    }
    // Positions move after sorting, so rows are found again by their text; the first match is
    // answered, or -1 when none matches.
    int RowOf(const QString& figure) const {
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            if (m_list.GetItemText(row, 1) == figure)
                return row;
        return -1;
    }
    // The list measures after the change's event; answers the rows' texts it read meanwhile.
    qint64 Settle() {
        const qint64 before = m_read;
        QCoreApplication::sendPostedEvents();
        m_read = m_list.FigureTextsRead();
        return m_read - before;
    }
    // The width the column needs: its least and caption, and every figure the list shows whole.
    int Needed() const {
        int width = std::max(20, m_list.CaptionWidth(1));
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            width = std::max(width, m_list.CellTextWidth(m_list.GetItemText(row, 1)));
        return width;
    }

    ListRowStore m_rows;
    CSortedListCtrl m_list;
    qint64 m_read = 0;
};

// The 600 ordinary figures have four-digit whole parts; "88888.88" is wider than they are and
// "9999999.99" wider still.
TEST_P(FigureColumnChangesTest, AChangeIsMeasuredAloneAndTheWidthStaysTheWidestFigure) {
    QStringList ordinary;
    for (int row = 0; row < 600; ++row)
        ordinary << u"%1.%2"_s.arg(1000 + row * 13 % 9000).arg(row % 90 + 10);
    const QString wider = u"88888.88"_s;
    const QString widest = u"9999999.99"_s;

    // Batches arriving: the first measured, then each one against the width so far.
    Append(ordinary.mid(0, 300));
    Settle();
    const int first = m_list.GetColumnWidth(1);
    EXPECT_EQ(first, Needed());
    // The second batch holds 299 ordinary figures plus "88888.88", 300 rows in all, so a reading
    // of at most 300 shows the first batch was not read again.
    Append(ordinary.mid(300, 299) << wider);
    EXPECT_LE(Settle(), 300) << "the second batch alone is read";
    EXPECT_EQ(m_list.GetColumnWidth(1), Needed());
    EXPECT_GT(m_list.GetColumnWidth(1), first);
    const int withWider = m_list.GetColumnWidth(1);

    // mostRead -1 skips the read bound. widens 0 skips the direction checks only; each step's
    // width is still compared with Needed.
    const struct {
        const char* name;
        std::function<void()> change;
        // The most texts the change may read (-1: the column again, as its widest went).
        qint64 mostRead;
        // The column as wide as before (0), wider (1), narrower (-1).
        int widens;
    } steps[] = {
        {"a wider figure widens", [&] { Change(10, widest); }, 2, 1},
        {"a narrower figure that was not the widest", [&] { Change(20, u"1.00"_s); }, 2, 0},
        {"a figure as wide as another", [&] { Change(30, u"77777.77"_s); }, 2, 0},
        {"a sort", [&] { Sort(); }, 0, 0},
        {"the widest figure narrower", [&] { Change(RowOf(widest), u"2.00"_s); }, -1, -1},
        {"an ordinary row removed", [&] { Remove(RowOf(u"1.00"_s)); }, 2, 0},
        {"the row of the widest removed", [&] { Remove(RowOf(wider)); }, -1, 0},
    };
    // Each step starts from the width the one before it left, so the steps run in the order
    // listed.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        const int before = m_list.GetColumnWidth(1);
        step.change();
        const qint64 read = Settle();
        if (step.mostRead >= 0) {
            EXPECT_LE(read, step.mostRead);
        }
        EXPECT_EQ(m_list.GetColumnWidth(1), Needed());
        if (step.widens > 0) {
            EXPECT_GT(m_list.GetColumnWidth(1), before);
        } else if (step.widens < 0) {
            EXPECT_LT(m_list.GetColumnWidth(1), before);
        }
    }
    // "77777.77" held the column as wide as the removed "88888.88" or narrower.
    EXPECT_LE(m_list.GetColumnWidth(1), withWider);
    // 600 rows less the two removed.
    EXPECT_EQ(Rows(), 598);
}

// Runs the suite twice, false for item mode and true for owner data, naming each run after its
// mode.
INSTANTIATE_TEST_SUITE_P(ItemModeAndOwnerData, FigureColumnChangesTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("OwnerDataOverAStore") : std::string("ItemMode");
                         });

} // namespace
