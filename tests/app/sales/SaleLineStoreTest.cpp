/*
 * Checks SaleLineStore, the row list behind a sale document: what a reset line holds, where
 * inserts land, how deletes, moves and sorts treat line numbers, how codes are looked up, and when
 * lines count as discounted. Rows come from the Make and Fill helpers of SaleLineTestRows. Column
 * reads one cell of every row, so an order or a numbering can be compared as a list.
 */
#include "app/sales/SaleLineStore.h"
#include "app/shell/widgets/TypedComparer.h"
#include "tests/app/sales/SaleLineTestRows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace SaleLineTestRows;
using Cell = st_sell_line_cells;

namespace {

// Five lines with codes A to E.
void FillFive(SaleLineStore& store) {
    // Lines are numbered 1 to 5 in code order, and the counter ends at 5.
    Fill(store, {{u"A"_s, 1, 1}, {u"B"_s, 2, 1}, {u"C"_s, 3, 1}, {u"D"_s, 4, 1}, {u"E"_s, 5, 1}});
}

TEST(SaleLineStoreTest, ResetLineHasEmptyTextsAndZeroNumbers) {
    st_sell_line_cells line;
    line.Reset();
    // Code, name, unit, client code and description reset to empty, and every other cell resets to
    // "0".
    const QStringList expected = {u""_s, u""_s, u""_s,  u"0"_s, u"0"_s, u"0"_s, u"0"_s,
                                  u""_s, u""_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s};
    for (int cell = 0; cell < Cell::Count; ++cell)
        EXPECT_EQ(line[cell], expected[cell]) << cell;
}

TEST(SaleLineStoreTest, InsertAppendsOrPlacesBeforeARowAndDeleteClosesTheGap) {
    SaleLineStore store;
    EXPECT_EQ(store.InsertRow(Make({u"A"_s}, 1), 5), 0); // an empty store appends whatever the place
    EXPECT_EQ(store.InsertRow(Make({u"C"_s}, 2), -1), 1);
    // Place 1 puts B before C.
    EXPECT_EQ(store.InsertRow(Make({u"B"_s}, 3), 1), 1);
    EXPECT_EQ(store.InsertRow(Make({u"D"_s}, 4), 3), 3); // not below the count: appended
    EXPECT_EQ(Column(store, Cell::Code), (QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s}));
    EXPECT_EQ(store.GetCell(1, Cell::Name), u"Артикул B"_s);

    EXPECT_TRUE(store.DeleteRow(0));
    // Only three rows remain, so row 3 is past the end.
    EXPECT_FALSE(store.DeleteRow(3));
    EXPECT_EQ(Column(store, Cell::Code), (QStringList{u"B"_s, u"C"_s, u"D"_s}));
    // Reading a row that does not exist yields an empty string, and writing the column at
    // Cell::Count is refused.
    EXPECT_EQ(store.GetCell(7, 0), QString());
    EXPECT_FALSE(store.SetCell(0, Cell::Count, u"x"_s));
    store.ClearRows();
    EXPECT_EQ(store.LineCount(), 0);
}

TEST(SaleLineStoreTest, DeletedLinesKeepTheOtherNumbersUntilRenumbered) {
    SaleLineStore store;
    FillFive(store);
    EXPECT_EQ(store.LineCounter(), 5);
    // Deleting row 3 (D) and then row 1 (B) leaves A, C and E with their numbers 1, 3 and 5.
    store.DeleteRow(3);
    store.DeleteRow(1);
    EXPECT_EQ(Column(store, Cell::LineNumber), (QStringList{u"1"_s, u"3"_s, u"5"_s}));
    // A saved document numbers a new line after the largest number present.
    EXPECT_EQ(store.TakeNewLineNumber(false), 6);
    // The counter and the largest number are both 5, so both calls give 6, and the counter then
    // holds 6.
    EXPECT_EQ(store.TakeNewLineNumber(true), 6);
    EXPECT_EQ(store.LineCounter(), 6);
    // Renumbering closes the gaps and sets the counter to the line count.
    store.RenumberLines();
    EXPECT_EQ(Column(store, Cell::LineNumber), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(store.LineCounter(), 3);
    store.ClearRows();
    EXPECT_EQ(store.GetNextLineSeqId(), 1);
}

TEST(SaleLineStoreTest, MovesKeepTheOrderOfTheSelectedLinesAndRenumber) {
    struct Case {
        QList<int> selected;
        bool up;
        QString order;
        bool moved;
        QList<int> selectedAfter;
        int focus;
    };
    const Case cases[] = {
        {{0}, true, u"ABCDE"_s, false, {0}, -1},
        {{4}, false, u"ABCDE"_s, false, {4}, -1},
        {{}, true, u"ABCDE"_s, false, {}, -1},
        {{0, 1, 2, 3, 4}, false, u"ABCDE"_s, false, {0, 1, 2, 3, 4}, -1},
        {{0, 3}, true, u"ABCDE"_s, false, {0, 3}, -1},
        {{2}, true, u"ACBDE"_s, true, {1}, 2},
        {{1, 2}, false, u"ADBCE"_s, true, {2, 3}, 1},
        {{3, 1}, true, u"BADCE"_s, true, {0, 2}, 3},
        {{1, 3}, false, u"ACBED"_s, true, {2, 4}, 1},
    };
    for (const Case& c : cases) {
        SaleLineStore store;
        FillFive(store);
        store.DeleteRow(4);
        store.InsertRow(Make({u"E"_s}, 9)); // numbers 1 2 3 4 9: a move renumbers all
        const SaleLineMove move = store.MoveSelectedLines(c.selected, c.up);
        const QString where = c.order + (c.up ? u" up"_s : u" down"_s);
        EXPECT_EQ(Column(store, Cell::Code).join(QString()), c.order) << where.toStdString();
        EXPECT_EQ(move.moved, c.moved) << where.toStdString();
        EXPECT_EQ(move.selected, c.selectedAfter) << where.toStdString();
        EXPECT_EQ(move.focusRow, c.focus) << where.toStdString();
        const QStringList numbers = c.moved ? QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}
                                            : QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"9"_s};
        EXPECT_EQ(Column(store, Cell::LineNumber), numbers) << where.toStdString();
    }
}

TEST(SaleLineStoreTest, HeaderSortOrdersByTheColumnTypeAndRenumbers) {
    struct Case {
        int column;
        bool ascending;
        QStringList codes;
    };
    // Quantities 10, 1.5 and 2 sort as numbers to b, c, a; as text they would give b, a, c.
    const Case cases[] = {
        {Cell::Quantity, true, {u"b"_s, u"c"_s, u"a"_s}},  // 1.5, 2, 10 as numbers
        {Cell::Quantity, false, {u"a"_s, u"c"_s, u"b"_s}}, // the second click reverses
        {Cell::Code, true, {u"a"_s, u"b"_s, u"c"_s}},        {Cell::Name, false, {u"c"_s, u"b"_s, u"a"_s}},
        {Cell::Description, true, {u"a"_s, u"b"_s, u"c"_s}}, // no sort type: the order stays
    };
    for (const Case& c : cases) {
        SaleLineStore store;
        Fill(store, {{u"a"_s, 10, 1}, {u"b"_s, 1.5, 1}, {u"c"_s, 2, 1}});
        store.SortRows(c.column, c.ascending);
        EXPECT_EQ(Column(store, Cell::Code), c.codes) << c.column;
        // Every sort renumbers, including the Description case, which keeps the order.
        EXPECT_EQ(Column(store, Cell::LineNumber), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    }
    EXPECT_EQ(SaleLineStore::ColumnSortType(Cell::Unit), SortType::Text);
    EXPECT_EQ(SaleLineStore::ColumnSortType(Cell::Value), SortType::Decimal);
    EXPECT_EQ(SaleLineStore::ColumnSortType(Cell::Description), SortType::None);
}

TEST(SaleLineStoreTest, LookupsByCode) {
    SaleLineStore store;
    // Rows: 0 b2, 1 A10, 2 X5, 3 a1x, 4 X5, 5 A1; the two X5 rows differ in their other values.
    Fill(store, {{u"b2"_s}, {u"A10"_s}, {u"X5"_s, 1, 3, 0, 0}, {u"a1x"_s}, {u"X5"_s}, {u"A1"_s}});
    struct Case {
        QString typed;
        int start;
        int row;
    };
    // The prefix search ignores case and starts at the given row, wrapping to the top: b from row
    // 3 finds row 0, and a start of 9, past the end, finds row 1.
    const Case cases[] = {{u"A1"_s, 0, 1}, {u"A1"_s, 2, 3}, {u"a1"_s, 4, 5},
                          {u"b"_s, 3, 0},  {u"A1"_s, 9, 1}, {u"zz"_s, 2, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(store.FindByCodePrefix(c.typed, c.start), c.row) << c.typed.toStdString() << c.start;
    // The exact lookup is case-sensitive: A1 is row 5, not A10 or a1x, and a10 finds nothing even
    // though A10 exists.
    EXPECT_EQ(store.FindLineByCode(u"A1"_s), 5);
    EXPECT_EQ(store.FindLineByCode(u"a10"_s), -1);
    // The first line with the code, whatever its group: a line typed in by hand with an item's code
    // is that item's line.
    EXPECT_EQ(store.FindLineByCode(u"X5"_s), 2);
}

TEST(SaleLineStoreTest, LineDiscountsAreThoseAboveZero) {
    SaleLineStore store;
    Fill(store, {{u"a"_s, 1, 5, 0}, {u"b"_s, 1, 5, 0}});
    EXPECT_FALSE(store.HasLineDiscounts());
    // Any value above zero counts, even 0.01, but a negative discount does not.
    store.SetCell(1, Cell::Discount, u"0.01"_s);
    EXPECT_TRUE(store.HasLineDiscounts());
    store.SetCell(1, Cell::Discount, u"-3"_s);
    EXPECT_FALSE(store.HasLineDiscounts());
}

} // namespace
