/*
 * Drives CSortedListCtrl through its model, header clicks, keys and owner-data callback, then
 * checks the row order, selection, signals and clipboard that result. The fixture fills one shown
 * list whose item data records each row's insertion place, so after a sort ItemData() reads as the
 * permutation that was applied. ClickHeader presses the middle of a header section the way an
 * operator would. Text mode sorts by code units and typed mode by each column's declared SortType.
 * In owner-data mode cells come from a callback into a ListRowStore, which the owner sorts itself
 * before calling RefreshItems. The last test checks that ListRowStore copies share no rows.
 */
#include "app/shell/widgets/CSortedListCtrl.h"

#include "app/shell/widgets/ListRowStore.h"
#include "app/shell/widgets/TypedComparer.h"
#include "platform/Clipboard.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QAbstractItemModelTester>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Each test gets a fresh fixture, so m_list starts with no columns, no rows and sorting in its
// default text mode.
class CSortedListCtrlTest : public TestEnvironment {
protected:
    // A shown list with the given columns and rows; each row's item data is its first place.
    void Fill(const QStringList& captions, const QList<QStringList>& rows) {
        // Columns and rows are appended at the current counts, so captions and rows keep the order
        // given.
        for (const QString& caption : captions)
            m_list.InsertColumn(m_list.GetColumnCount(), caption);
        for (const QStringList& texts : rows) {
            const int row = m_list.InsertItem(m_list.GetItemCount(), texts.value(0));
            for (int column = 1; column < texts.size(); ++column)
                m_list.SetItemText(row, column, texts[column]);
            // Item data is the insertion row, so the third row given gets 2 and ItemData() shows
            // it wherever sorting later moves it.
            m_list.SetItemData(row, row);
        }
        m_list.resize(600, 300);
        m_list.show();
        // The header clicks and key presses below need the list on screen, so the test stops here
        // if the list never appears.
        ASSERT_TRUE(WaitForExposed(&m_list));
    }

    QStringList ColumnTexts(int column) const {
        QStringList texts;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            texts.append(m_list.GetItemText(row, column));
        return texts;
    }

    QList<qint64> ItemData() const {
        QList<qint64> data;
        for (int row = 0; row < m_list.GetItemCount(); ++row)
            data.append(m_list.GetItemData(row));
        return data;
    }

    void ClickHeader(CSortedListCtrl& list, int column, Qt::MouseButton button = Qt::LeftButton) {
        QHeaderView* header = list.horizontalHeader();
        // Takes the centre of the section in viewport coordinates: its scrolled position plus half
        // its width across, and half the header height down. The click goes to the viewport, which
        // receives the header's mouse events.
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), button, {}, centre);
    }

    CSortedListCtrl m_list;
};

TEST_F(CSortedListCtrlTest, ModelPassesTheItemModelTesterThroughEveryChange) {
    SortedListModel* model = m_list.Model();
    // Fatal mode aborts at the first model signal or answer that breaks QAbstractItemModel's
    // rules, so every step below, from sorting to owner data, is checked as it happens.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Fill({u"код"_s, u"наименование"_s, u"количество"_s},
         {{u"3"_s, u"Ориз"_s, u"2.5"_s}, {u"1"_s, u"Захар"_s, u"10"_s}, {u"2"_s, u"Брашно"_s, u"1"_s}});
    m_list.SetColumnType(2, SortType::Decimal);
    m_list.SetTypedSort(1);
    // Typed Decimal sort of column 2, ascending: 1, 2.5, 10, which gives the rows Брашно, Ориз,
    // Захар.
    ClickHeader(m_list, 2);
    // Text sort of column 1 over all rows (last -1). By code unit Б (0x411) < З (0x417) < О
    // (0x41E), so the rows read Брашно, Захар, Ориз.
    EXPECT_TRUE(m_list.SortByText(1, true, 0, -1));
    // Inserting a column at 1 shifts the names to column 2, so row 0 there reads Брашно.
    m_list.InsertColumn(1, u"група"_s);
    EXPECT_EQ(m_list.GetItemText(0, 2), u"Брашно"_s);
    EXPECT_TRUE(m_list.DeleteColumn(1));
    EXPECT_TRUE(m_list.DeleteItem(1));
    // Only two rows remain after deleting row 1, so row 5 is refused.
    EXPECT_FALSE(m_list.DeleteItem(5));
    m_list.DeleteAllItems();
    ListRowStore store(3);
    for (int row = 0; row < 20; ++row)
        store.AppendRow({QString::number(row), u"ред %1"_s.arg(row), QString::number(row * 1.5)});
    // From here the list asks the callback for each cell. The lambda reads the local store by
    // reference.
    m_list.SetOwnerData([&store](int row, int column) { return store.Cell(row, column); });
    m_list.SetItemCount(store.RowCount());
    // A negative type sorts descending. Column 2 holds row*1.5, so row 19 (28.5) comes first, and
    // RefreshItems makes the list reread the cells in the new order.
    store.SortRows(2, -SortType::Decimal);
    m_list.RefreshItems();
    // Shrinking the count to 5 keeps row 0, which still reads 19.
    m_list.SetItemCount(5);
    EXPECT_EQ(m_list.GetItemText(0, 0), u"19"_s);
    // An empty callback leaves owner-data mode with no rows.
    m_list.SetOwnerData({});
    EXPECT_EQ(m_list.GetItemCount(), 0);
}

TEST_F(CSortedListCtrlTest, ARowsCheckBoxIsTickedByTheOperatorAndReported) {
    Fill({u"сума"_s, u"стойност"_s}, {{u"Сума:"_s, u"10.00"_s}, {u"ДДС:"_s, u"2.00"_s}});
    SortedListModel* model = m_list.Model();
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy toggled(model, &SortedListModel::checkToggled);
    // Row 1 gets a ticked box (1). A row never given a box reports -1 and has no check state, and
    // only column 0 of a boxed row is user-checkable.
    ASSERT_TRUE(m_list.Model()->SetRowCheck(1, 1));
    EXPECT_EQ(model->RowCheck(0), -1);
    EXPECT_FALSE(model->flags(model->index(0, 0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_TRUE(model->flags(model->index(1, 0)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_FALSE(model->flags(model->index(1, 1)).testFlag(Qt::ItemIsUserCheckable));
    EXPECT_EQ(model->data(model->index(1, 0), Qt::CheckStateRole).value<Qt::CheckState>(), Qt::Checked);
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::CheckStateRole).isValid());
    // Setting the box from code emits no checkToggled.
    EXPECT_EQ(toggled.count(), 0);

    // The operator's click on the box clears it; the program's own setting is not reported.
    const QRect box = m_list.visualRect(model->index(1, 0));
    // Clicks 10 pixels in from the left edge of the row 1, column 0 cell, where the check
    // indicator sits.
    QTest::mouseClick(m_list.viewport(), Qt::LeftButton, {}, QPoint(box.left() + 10, box.center().y()));
    ASSERT_EQ(toggled.count(), 1);
    // checkToggled carries the row and the new state: row 1, no longer checked.
    EXPECT_EQ(toggled.first().value(0).toInt(), 1);
    EXPECT_FALSE(toggled.first().value(1).toBool());
    EXPECT_EQ(model->RowCheck(1), 0);
    // Row 0 has no box, so a check state written through the model is refused.
    EXPECT_FALSE(model->setData(model->index(0, 0), Qt::Checked, Qt::CheckStateRole));
    // -1 removes the box again, and this emits no signal either.
    EXPECT_TRUE(model->SetRowCheck(1, -1));
    EXPECT_EQ(toggled.count(), 1);
}

// Header clicks in text mode: first click ascending, same column again descending, another
// column ascending again; the order is that of the UTF-16 code units (capitals first).
TEST_F(CSortedListCtrlTest, CaptionWidthHoldsTheWholeCaptionAndIsZeroForAHiddenOrMissingColumn) {
    const QString longCaption = u"ед. цена (доп. мярка)"_s;
    Fill({u"к"_s, longCaption}, {});
    const QFontMetrics metrics(m_list.horizontalHeader()->font());
    // The width must exceed the caption's own text advance, so it includes room around the text.
    // The one-letter caption of column 0 needs less.
    EXPECT_GT(m_list.CaptionWidth(1), metrics.horizontalAdvance(longCaption));
    EXPECT_LT(m_list.CaptionWidth(0), m_list.CaptionWidth(1));
    // A column of width 0 reports 0, and so does column 2, which does not exist.
    m_list.SetColumnWidth(0, 0);
    EXPECT_EQ(m_list.CaptionWidth(0), 0);
    EXPECT_EQ(m_list.CaptionWidth(2), 0);
}

TEST_F(CSortedListCtrlTest, CellTextWidthIsWhatTheListNeedsToShowTheTextWhole) {
    // The longest text is put in its own row, so the view's size hint for that cell measures
    // exactly the text being asked about.
    const QString longest = u"1234567890123"_s;
    Fill({u"ид."_s}, {{u"12"_s}, {longest}});
    for (const bool grid : {false, true}) {
        m_list.setShowGrid(grid);
        // The item view's own measure of the cell, and the grid line beside it.
        const int cell = m_list.sizeHintForIndex(m_list.model()->index(1, 0)).width();
        EXPECT_EQ(m_list.CellTextWidth(longest), cell + (grid ? 1 : 0)) << grid;
    }
    EXPECT_GT(m_list.CellTextWidth(longest), m_list.CellTextWidth(u"12"_s));
}

TEST_F(CSortedListCtrlTest, HeaderClicksSortByOrdinalText) {
    Fill({u"код"_s, u"наименование"_s},
         {{u"b"_s, u"Ябълки"_s}, {u"B"_s, u"ананас"_s}, {u"a"_s, u"Банани"_s}, {u"10"_s, u"боб"_s}});
    // Ordinal order of the code column is '1' (0x31) < 'B' (0x42) < 'a' (0x61) < 'b' (0x62). The
    // rows given as b, B, a, 10 therefore come out as 10, B, a, b, whose insertion places read 3,
    // 1, 2, 0. In the names column the capitals Б and Я come before the small а and б.
    ClickHeader(m_list, 0);
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"10"_s, u"B"_s, u"a"_s, u"b"_s}));
    EXPECT_EQ(ItemData(), (QList<qint64>{3, 1, 2, 0}));
    ClickHeader(m_list, 0);
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"b"_s, u"a"_s, u"B"_s, u"10"_s}));
    ClickHeader(m_list, 1);
    EXPECT_EQ(ColumnTexts(1), (QStringList{u"Банани"_s, u"Ябълки"_s, u"ананас"_s, u"боб"_s}));
}

// Typed mode: each column sorts by its declared type, ascending then descending.
TEST_F(CSortedListCtrlTest, HeaderClicksSortByTheColumnType) {
    // Each case is one column: texts are its four cells from top to bottom, and ascending is the
    // order its type must produce.
    struct Case {
        int type;
        QStringList texts;
        QStringList ascending;
    };
    // Each ascending list differs from plain text order. Text order would give -3, 10, 100, 9 and
    // would put 01.02.2024 before 15.01.2024. The Text type here ignores letter case and puts
    // Latin before Cyrillic, whereas code units would put Б before а.
    const QList<Case> cases = {
        {SortType::WholeNumber, {u"10"_s, u"9"_s, u"-3"_s, u"100"_s}, {u"-3"_s, u"9"_s, u"10"_s, u"100"_s}},
        {SortType::Text,
         {u"ябълка"_s, u"Банан"_s, u"ананас"_s, u"Apple"_s},
         {u"Apple"_s, u"ананас"_s, u"Банан"_s, u"ябълка"_s}},
        {SortType::Date,
         {u"01.02.2024"_s, u"15.01.2024"_s, u"31.12.2023"_s, u"02.01.2024"_s},
         {u"31.12.2023"_s, u"02.01.2024"_s, u"15.01.2024"_s, u"01.02.2024"_s}},
        {SortType::Decimal,
         {u"10.50"_s, u"9"_s, u"100.25"_s, u"-0.5"_s},
         {u"-0.5"_s, u"9"_s, u"10.50"_s, u"100.25"_s}},
    };
    // Transposes the cases into rows: row r takes the r-th text of every case, so column c holds
    // cases[c].texts.
    QList<QStringList> rows;
    for (int row = 0; row < 4; ++row) {
        QStringList texts;
        for (const Case& c : cases)
            texts.append(c.texts[row]);
        rows.append(texts);
    }
    Fill({u"цяло"_s, u"текст"_s, u"дата"_s, u"сума"_s}, rows);
    // Switches to typed mode. SetColumnType returns the column it set, and that return value is
    // checked for each column.
    m_list.SetTypedSort(1);
    for (int column = 0; column < cases.size(); ++column)
        EXPECT_EQ(m_list.SetColumnType(column, cases[column].type), column);
    for (int column = 0; column < cases.size(); ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(m_list.GetColumnType(column), cases[column].type);
        ClickHeader(m_list, column);
        EXPECT_EQ(ColumnTexts(column), cases[column].ascending);
        ClickHeader(m_list, column);
        QStringList descending = cases[column].ascending;
        std::reverse(descending.begin(), descending.end());
        EXPECT_EQ(ColumnTexts(column), descending);
    }
}

// Each list keeps its own last typed column and direction: clicking column 0 of one list and
// then column 0 of another sorts both ascending.
TEST_F(CSortedListCtrlTest, TypedSortStateBelongsToEachList) {
    Fill({u"сума"_s}, {{u"2"_s}, {u"10"_s}, {u"1"_s}});
    CSortedListCtrl other;
    other.InsertColumn(0, u"сума"_s);
    for (const QString& text : {u"7"_s, u"30"_s, u"5"_s})
        other.InsertItem(other.GetItemCount(), text);
    other.show();
    ASSERT_TRUE(WaitForExposed(&other));
    for (CSortedListCtrl* list : {&m_list, &other}) {
        list->SetTypedSort(1);
        list->SetColumnType(0, SortType::Decimal);
    }
    ClickHeader(m_list, 0);
    // If the two lists shared one last column and direction, the click on other's column 0 would
    // count as a repeat and sort it descending. Both come out ascending instead, other as 5, 7,
    // 30.
    ClickHeader(other, 0);
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"1"_s, u"2"_s, u"10"_s}));
    EXPECT_EQ(other.GetItemText(0, 0), u"5"_s);
    EXPECT_EQ(other.GetItemText(2, 0), u"30"_s);
}

TEST_F(CSortedListCtrlTest, TypedSortOfAnUndeclaredColumnKeepsTheOrder) {
    Fill({u"код"_s, u"бележка"_s}, {{u"3"_s, u"в"_s}, {u"1"_s, u"а"_s}, {u"2"_s, u"б"_s}});
    m_list.SetTypedSort(1);
    // Column 1 has no declared type, so two typed clicks leave the insertion order 0, 1, 2. A
    // column beyond the list reports type 0.
    ClickHeader(m_list, 1);
    ClickHeader(m_list, 1);
    EXPECT_EQ(ItemData(), (QList<qint64>{0, 1, 2}));
    EXPECT_EQ(m_list.GetColumnType(60), 0);
}

TEST_F(CSortedListCtrlTest, RightClickIsForwardedButDoesNotSort) {
    Fill({u"код"_s, u"наименование"_s}, {{u"2"_s, u"б"_s}, {u"1"_s, u"а"_s}});
    m_list.SetForwardHeaderClicks(true);
    QSignalSpy forwarded(&m_list, &CSortedListCtrl::headerItemClicked);
    // headerItemClicked gives the column and a second value, here 1 for the right button and 0 for
    // the left. Only the left click also sorts.
    ClickHeader(m_list, 1, Qt::RightButton);
    ASSERT_EQ(forwarded.count(), 1);
    EXPECT_EQ(forwarded[0], (QVariantList{1, 1}));
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"2"_s, u"1"_s}));
    ClickHeader(m_list, 0);
    ASSERT_EQ(forwarded.count(), 2);
    EXPECT_EQ(forwarded[1], (QVariantList{0, 0}));
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"1"_s, u"2"_s}));
}

TEST_F(CSortedListCtrlTest, WithSortingDisabledEachClickIsForwardedOnceAndNothingMoves) {
    Fill({u"код"_s}, {{u"2"_s}, {u"3"_s}, {u"1"_s}});
    m_list.DisableSorting();
    m_list.SetForwardHeaderClicks(true);
    QSignalSpy forwarded(&m_list, &CSortedListCtrl::headerItemClicked);
    // Three clicks on one column give three signals. The initial order 2, 3, 1 stays, because
    // DisableSorting keeps the list from reordering even while it forwards clicks.
    for (int click = 1; click <= 3; ++click) {
        ClickHeader(m_list, 0);
        EXPECT_EQ(forwarded.count(), click);
    }
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"2"_s, u"3"_s, u"1"_s}));
}

TEST_F(CSortedListCtrlTest, SortByTextRefusesWhatItCannotSort) {
    Fill({u"код"_s}, {{u"b"_s}});
    // SortByText returns false and moves nothing for a single row and for column 1, which does not
    // exist. It also refuses a range of one row (1 to 1), so at least two rows must fall in the
    // range.
    EXPECT_FALSE(m_list.SortByText(0, true, 0, -1));
    EXPECT_FALSE(m_list.SortByText(1, true, 0, -1));
    m_list.InsertItem(1, u"a"_s);
    EXPECT_FALSE(m_list.SortByText(0, true, 1, 1));
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"b"_s, u"a"_s}));
}

// Owners sort the rows of one group after filling: the rows outside the range stay.
TEST_F(CSortedListCtrlTest, SortByTextSortsOnlyTheRange) {
    Fill({u"код"_s}, {{u"z"_s}, {u"d"_s}, {u"b"_s}, {u"c"_s}, {u"a"_s}});
    // The range runs from first to last inclusive. Rows 1 to 3 (d, b, c) become b, c, d while z
    // and a stay where they are, and a last of -1 reaches the end of the list.
    EXPECT_TRUE(m_list.SortByText(0, true, 1, 3));
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"z"_s, u"b"_s, u"c"_s, u"d"_s, u"a"_s}));
    EXPECT_TRUE(m_list.SortByText(0, false, 0, -1));
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"z"_s, u"d"_s, u"c"_s, u"b"_s, u"a"_s}));
}

TEST_F(CSortedListCtrlTest, RowsOfEqualTextAreNeverSwapped) {
    Fill({u"група"_s}, {{u"x"_s}, {u"x"_s}, {u"x"_s}, {u"x"_s}, {u"x"_s}});
    // Five equal texts keep their insertion places in both directions, so the sort is stable and
    // descending is not simply the reverse of ascending.
    EXPECT_TRUE(m_list.SortByText(0, true, 0, -1));
    EXPECT_EQ(ItemData(), (QList<qint64>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(m_list.SortByText(0, false, 0, -1));
    EXPECT_EQ(ItemData(), (QList<qint64>{0, 1, 2, 3, 4}));
}

TEST_F(CSortedListCtrlTest, SelectionAndFocusMoveWithTheirRows) {
    Fill({u"код"_s}, {{u"c"_s}, {u"a"_s}, {u"d"_s}, {u"b"_s}});
    m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list.SelectItem(0);
    m_list.selectionModel()->select(m_list.Model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Before the sort c is current, and c and d are selected at rows 0 and 2. After it they sit at
    // rows 2 and 3, and the current index and selection follow them instead of staying at their
    // old row numbers.
    ClickHeader(m_list, 0);
    EXPECT_EQ(ColumnTexts(0), (QStringList{u"a"_s, u"b"_s, u"c"_s, u"d"_s}));
    EXPECT_EQ(m_list.currentIndex().row(), 2);
    const QModelIndexList selected = m_list.selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 2);
    QStringList selectedTexts;
    for (const QModelIndex& index : selected)
        selectedTexts.append(index.data().toString());
    // selectedRows() has no fixed order, so the texts are sorted before they are compared.
    selectedTexts.sort();
    EXPECT_EQ(selectedTexts, (QStringList{u"c"_s, u"d"_s}));
}

// Enter asks the owner to open the row once, after the key has been handled. While an owner
// listens, the key stops at the list: a dialog's default button never takes it too. A list nobody
// opens leaves the key to the dialog.
TEST_F(CSortedListCtrlTest, EnterRequestsOpeningOnceAndGoesOnOnlyWithoutAnOwner) {
    for (const bool owned : {true, false}) {
        SCOPED_TRACE(owned ? "owned" : "not owned");
        QDialog dialog;
        auto* list = new CSortedListCtrl(&dialog);
        auto* ok = new QPushButton(u"OK"_s, &dialog);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(list);
        layout->addWidget(ok);
        list->InsertColumn(0, u"код"_s);
        list->InsertItem(0, u"100"_s);
        int opened = 0;
        if (owned)
            QObject::connect(list, &CSortedListCtrl::openRequested, &dialog, [&opened] { ++opened; });
        dialog.show();
        ASSERT_TRUE(WaitForActive(&dialog));
        list->setFocus();
        list->SelectItem(0);
        QSignalSpy accepted(&dialog, &QDialog::accepted);
        QTest::keyClick(list, Qt::Key_Return);
        // openRequested is not emitted during the key press itself but later from the event loop,
        // so the count rises only after processEvents.
        EXPECT_EQ(opened, 0);
        QCoreApplication::processEvents();
        EXPECT_EQ(opened, owned ? 1 : 0);
        // When owned, the default OK button never sees Return and the dialog stays open. Without
        // an owner Return reaches OK, which accepts the dialog.
        EXPECT_EQ(accepted.count(), owned ? 0 : 1);
    }
}

// Home and End, with or without Ctrl, select the first and the last row from anywhere in the list.
TEST_F(CSortedListCtrlTest, HomeAndEndGoToTheFirstAndTheLastRow) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int row;
    };
    const QList<Case> cases = {
        {"End", Qt::Key_End, Qt::NoModifier, 3},
        {"Home", Qt::Key_Home, Qt::NoModifier, 0},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 3},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
    };
    Fill({u"код"_s, u"наименование"_s, u"к-во"_s}, {{u"1"_s, u"Ориз"_s, u"2"_s},
                                                    {u"2"_s, u"Захар"_s, u"3"_s},
                                                    {u"3"_s, u"Брашно"_s, u"4"_s},
                                                    {u"4"_s, u"Сол"_s, u"5"_s}});
    m_list.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The current cell starts away from the target row (row 2 before Home, row 1 before End)
        // and in column 1, which the move must keep.
        m_list.setCurrentIndex(m_list.Model()->index(c.row == 0 ? 2 : 1, 1));
        QTest::keyClick(&m_list, c.key, c.modifiers);
        EXPECT_EQ(m_list.GetFirstSelectedItem(), c.row);
        EXPECT_EQ(m_list.currentIndex().row(), c.row);
        EXPECT_EQ(m_list.currentIndex().column(), 1);
    }
}

// A move key that finds the current row already where it would go selects it when no row is selected
// (the selected rows were deleted): the keyboard always reaches a row to act on.
TEST_F(CSortedListCtrlTest, AMoveKeySelectsTheCurrentRowWhenNoneIsSelected) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int current;
    };
    const QList<Case> cases = {
        {"Home", Qt::Key_Home, Qt::NoModifier, 0},
        {"Up", Qt::Key_Up, Qt::NoModifier, 0},
        {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 0},
        {"Ctrl+Home", Qt::Key_Home, Qt::ControlModifier, 0},
        {"End", Qt::Key_End, Qt::NoModifier, 1},
        {"Down", Qt::Key_Down, Qt::NoModifier, 1},
        {"Page Down", Qt::Key_PageDown, Qt::NoModifier, 1},
        {"Ctrl+End", Qt::Key_End, Qt::ControlModifier, 1},
    };
    Fill({u"код"_s, u"наименование"_s}, {{u"1"_s, u"Ориз"_s}, {u"2"_s, u"Захар"_s}});
    m_list.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clear makes the edge row current with nothing selected. Each key would then leave the
        // current row where it is: row 0 for the upward keys, and row 1, the last, for the
        // downward ones.
        m_list.selectionModel()->setCurrentIndex(m_list.Model()->index(c.current, 1),
                                                 QItemSelectionModel::Clear);
        ASSERT_EQ(m_list.GetFirstSelectedItem(), -1);
        QTest::keyClick(&m_list, c.key, c.modifiers);
        EXPECT_EQ(m_list.GetFirstSelectedItem(), c.current);
        EXPECT_EQ(m_list.currentIndex().row(), c.current);
        EXPECT_EQ(m_list.currentIndex().column(), 1);
    }
    // A list that selects nothing (a value panel) stays so.
    m_list.setSelectionMode(QAbstractItemView::NoSelection);
    m_list.selectionModel()->setCurrentIndex(m_list.Model()->index(0, 1), QItemSelectionModel::Clear);
    QTest::keyClick(&m_list, Qt::Key_Home);
    EXPECT_EQ(m_list.GetFirstSelectedItem(), -1);
}

TEST_F(CSortedListCtrlTest, CtrlCCopiesTheCopyColumnOfTheFirstSelectedRow) {
    struct Case {
        const char* name;
        int copyColumn;
        QList<int> selectedRows;
        QString clipboard;
    };
    const QString untouched = u"непроменено"_s;
    // With rows 2 and 1 selected the copy comes from row 1, so the first selected row is the
    // lowest row index, not the one selected first.
    const QList<Case> cases = {
        {"code of the selected row", 0, {1}, u"A-200"_s},
        {"another column", 1, {1}, u"Захар бял"_s},
        {"first of several selected", 0, {2, 1}, u"A-200"_s},
        {"nothing selected", 0, {}, untouched},
        {"no copy column", -1, {1}, untouched},
    };
    Fill({u"код"_s, u"наименование"_s},
         {{u"A-100"_s, u"Ориз"_s}, {u"A-200"_s, u"Захар бял"_s}, {u"A-300"_s, u"Брашно"_s}});
    m_list.setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list.setFocus();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clipboard is reset to this text before each case, so an unchanged clipboard shows
        // that nothing was copied.
        Clipboard::SetText(untouched);
        m_list.SetCopyColumn(c.copyColumn);
        m_list.clearSelection();
        for (const int row : c.selectedRows)
            m_list.selectionModel()->select(m_list.Model()->index(row, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QTest::keyClick(&m_list, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(Clipboard::Text(), c.clipboard);
    }
}

// Owner-data mode: 100,000 rows of the owner's store listed without copying; the owner sorts its
// store on a forwarded header click and the list shows the new order.
TEST_F(CSortedListCtrlTest, TypeAheadSearchFindsAPrefixFromTheStartRowAndWraps) {
    // Column 0 holds AB1, xy, ab2, Жк, q, and only row 0 has a column 1 text, ab9.
    Fill({u"Код"_s, u"Име"_s}, {{u"AB1"_s, u"ab9"_s}, {u"xy"_s}, {u"ab2"_s}, {u"Жк"_s}, {u"q"_s}});
    struct Case {
        int column;
        QString typed;
        int start;
        int expected;
    };
    // The search starts at the start row itself and wraps past the end: ab from 1 finds row 2, and
    // AB from 3 wraps to row 0. Matching ignores letter case, Cyrillic included. An empty text, or
    // one longer than the cell (AB10 against AB1), matches nothing, and a start outside the list
    // searches from row 0.
    const Case cases[] = {
        {0, u"ab"_s, 0, 0},  {0, u"ab"_s, 1, 2},    {0, u"AB"_s, 3, 0}, // any letter case; wraps round
        {0, u"ab2"_s, 0, 2}, {0, u"жК"_s, 0, 3},    {0, u"zz"_s, 2, -1},
        {0, u"x"_s, 99, 1},  {0, u"x"_s, -3, 1},                         // outside the list: from the top
        {0, u""_s, 0, -1},   {0, u"AB10"_s, 0, -1}, {1, u"ab9"_s, 2, 0}, // another column
    };
    for (const Case& c : cases)
        EXPECT_EQ(m_list.FindRowWithPrefix(c.column, c.typed, c.start), c.expected)
            << c.typed.toStdString() << " " << c.start;
    // A list without rows finds nothing.
    EXPECT_EQ(CSortedListCtrl().FindRowWithPrefix(0, u"a"_s, 0), -1);
}

TEST_F(CSortedListCtrlTest, TypedCharactersSelectTheNextMatchingRow) {
    Fill({u"Код"_s}, {{u"AB10"_s}, {u"XY1"_s}, {u"ab20"_s}, {u"zz"_s}});
    m_list.setFocus();
    // Sends each character as a key press with key code 0 and only its text. The result is true
    // only if every press was taken.
    auto type = [this](const QString& text, Qt::KeyboardModifiers modifiers = {}) {
        bool taken = true;
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, modifiers, QString(c));
            taken = m_list.TypeAhead(&press) && taken;
        }
        return taken;
    };
    m_list.SelectItem(0);
    // Row 0 (AB10) already matches a, yet the search begins after it and lands on row 2 (ab20).
    EXPECT_TRUE(type(u"a"_s));
    // A new text begins after the current row.
    EXPECT_EQ(m_list.GetFirstSelectedItem(), 2);
    EXPECT_EQ(m_list.currentIndex().row(), 2);
    // Keys with Ctrl, Alt or Meta, and keys without text, are not type-ahead.
    EXPECT_FALSE(type(u"x"_s, Qt::ControlModifier));
    EXPECT_FALSE(type(u"x"_s, Qt::AltModifier));
    QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    EXPECT_FALSE(m_list.TypeAhead(&arrow));
    // The refused keys leave the selection on row 2.
    EXPECT_EQ(m_list.GetFirstSelectedItem(), 2);
}

TEST_F(CSortedListCtrlTest, OwnerDataListShowsTheOwnersStore) {
    constexpr int rows = 100000;
    ListRowStore store(3);
    store.Reserve(rows);
    // Column 2 holds (row*7919) mod 100,000 divided by 100. Because 7919 shares no factor with
    // 100,000, every value from 0.00 to 999.99 appears exactly once.
    for (int row = 0; row < rows; ++row)
        store.AppendRow({u"K%1"_s.arg(row, 6, 10, QChar(u'0')), u"Артикул %1"_s.arg(row),
                         QString::number((row * 7919) % rows / 100.0, 'f', 2)});
    m_list.InsertColumn(0, u"код"_s);
    m_list.InsertColumn(1, u"наименование"_s);
    m_list.InsertColumn(2, u"количество"_s, Qt::AlignRight);
    m_list.SetColumnType(2, SortType::Decimal);
    m_list.SetOwnerData([&store](int row, int column) { return store.Cell(row, column); });
    m_list.SetItemCount(store.RowCount());
    m_list.DisableSorting();
    m_list.SetForwardHeaderClicks(true);
    // With sorting disabled, the click only reaches this handler. It sorts the store descending by
    // the column's declared type and makes the list reread the cells.
    QObject::connect(&m_list, &CSortedListCtrl::headerItemClicked, [&](int column, int) {
        store.SortRows(column, -m_list.GetColumnType(column));
        m_list.RefreshItems();
    });
    m_list.resize(600, 300);
    m_list.show();
    ASSERT_TRUE(WaitForExposed(&m_list));
    EXPECT_EQ(m_list.GetItemCount(), rows);
    EXPECT_EQ(m_list.GetItemText(99999, 1), u"Артикул 99999"_s);
    // Rows in owner-data mode are not sorted by the list itself, so SortByText refuses them.
    EXPECT_FALSE(m_list.SortByText(0, true, 0, -1));

    m_list.SelectItem(0);
    // After the click on column 2, 999.99 leads and 0.00 ends the list. The selection stays at row
    // 0, which now shows a different store row.
    ClickHeader(m_list, 2);
    EXPECT_EQ(m_list.Model()->index(0, 2).data().toString(), u"999.99"_s);
    EXPECT_EQ(m_list.GetItemText(rows - 1, 2), u"0.00"_s);
    EXPECT_EQ(m_list.GetFirstSelectedItem(), 0);
    m_list.SetCopyColumn(0);
    m_list.setFocus();
    // Ctrl+C copies column 0 of the selected row as the sorted store now holds it.
    QTest::keyClick(&m_list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard::Text(), store.Cell(0, 0));
}

// A copy of a store (what an export hands its worker) keeps the rows it was made with, whatever
// the store does afterwards, and the other way round.
TEST(ListRowStoreCopy, KeepsItsRowsWhateverTheStoreDoesAfterwards) {
    // Renders each row as cell 0|cell 1|tag so stores can be compared as text. The second
    // AppendRow argument sets the tag.
    const auto texts = [](const ListRowStore& store) {
        QStringList rows;
        for (int row = 0; row < store.RowCount(); ++row)
            rows.append(store.Cell(row, 0) + u'|' + store.Cell(row, 1) + u'|' +
                        QString::number(store.Tag(row)));
        return rows;
    };
    // Each change must alter the store it is applied to, which EXPECT_NE checks. An unchanged copy
    // therefore shows that the rows are not shared.
    const std::function<void(ListRowStore&)> changes[] = {
        [](ListRowStore& store) { store.SetCell(1, 0, u"нов"_s); },
        [](ListRowStore& store) { store.SetTag(0, 9); },
        [](ListRowStore& store) { store.RemoveRow(0); },
        [](ListRowStore& store) {
            store.InsertRow(0, QStringList{u"Z"_s, u"0"_s});
        },
        [](ListRowStore& store) {
            store.AppendRow({u"Y"_s, u"5"_s});
        },
        [](ListRowStore& store) { store.SortRows(1, 2); },
        [](ListRowStore& store) { store.Clear(); },
    };
    int index = 0;
    for (const auto& change : changes) {
        SCOPED_TRACE(index++);
        ListRowStore store(2);
        store.AppendRow({u"A"_s, u"3"_s}, 1);
        store.AppendRow({u"B"_s, u"1"_s}, 2);
        const QStringList before = texts(store);
        const ListRowStore copy = store;
        change(store);
        EXPECT_EQ(texts(copy), before);
        EXPECT_NE(texts(store), before);
        // Changes a copy of the copy instead, to check that writing to a copy leaves its source
        // untouched as well.
        ListRowStore second = copy;
        change(second);
        EXPECT_EQ(texts(copy), before);
    }
}

} // namespace
