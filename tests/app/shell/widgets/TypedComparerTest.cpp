/*
 * Tests the typed reading and comparison of cell texts, and the row store that sorts by them.
 * `WholeNumberOf`, `DecimalOf` and `DateOf` turn display text into sortable values. `Compare` and
 * `Order` apply a sort type, where a negative type reverses the direction. `ListRowStore` keeps
 * rows of a fixed width and reorders them with the same types.
 */
#include "app/shell/widgets/TypedComparer.h"

#include "app/shell/widgets/ListRowStore.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Reading skips leading spaces, takes a sign, joins digit groups split by spaces and stops at the
// first other character. Text with no leading number reads as 0, and a value too large for qint64
// is clamped to its maximum.
TEST(TypedComparerTest, ReadsWholeNumbersAsACConversionDoes) {
    const QList<std::pair<QString, qint64>> cases = {
        {u"42"_s, 42},
        {u"  -17"_s, -17},
        {u"+8"_s, 8},
        {u"12 345"_s, 12345},
        {u"12.9"_s, 12},
        {u"7 бр."_s, 7},
        {u"скрито"_s, 0},
        {QString(), 0},
        {u"99999999999999999999999"_s, std::numeric_limits<qint64>::max()},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TypedComparer::WholeNumberOf(text), expected) << qPrintable(text);
}

TEST(TypedComparerTest, ReadsDecimalNumbersWithEitherSeparator) {
    // Either "," or "." can be the decimal point. In "1,234.56" and "1.234,56" the last separator
    // is the decimal point and the earlier one groups thousands, so both read as 1234.56. A
    // no-break space also groups digits.
    const QList<std::pair<QString, double>> cases = {
        {u"10.50"_s, 10.5},       {u"10,50"_s, 10.5},       {u"1 234,56"_s, 1234.56},
        {u"1,234.56"_s, 1234.56}, {u"1.234,56"_s, 1234.56}, {u"-0.5"_s, -0.5},
        {u".5"_s, 0.5},           {u"12.50 лв."_s, 12.5},   {u"1\u00a0000.25"_s, 1000.25},
        {u"скрито"_s, 0.0},       {QString(), 0.0},         {u"-"_s, 0.0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(TypedComparer::DecimalOf(text), expected) << qPrintable(text);
}

TEST(TypedComparerTest, ReadsDatesAsTheProgramShowsAndStoresThem) {
    // Dates become yyyyMMddhhmmss integers, so they order numerically. A two-digit year "24" reads
    // as 2024. An invalid day such as 29.02.2023, where 2023 is not a leap year, or unreadable
    // text gives -1.
    const QList<std::pair<QString, qint64>> cases = {
        {u"05.03.2024"_s, 20240305000000},
        {u"5.3.2024"_s, 20240305000000},
        {u"05.03.24"_s, 20240305000000},
        {u"2024-03-05"_s, 20240305000000},
        {u"05.03.2024 10:15"_s, 20240305101500},
        {u"2024-03-05 23:59:58"_s, 20240305235958},
        {u"29.02.2023"_s, -1},
        {u"неизвестна"_s, -1},
        {QString(), -1},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(TypedComparer::DateOf(text), expected) << qPrintable(text);
}

TEST(TypedComparerTest, ComparesByTypeAndDirection) {
    struct Case {
        QString a;
        QString b;
        int type;
        int expected;
    };
    // As text, "9" sorts after "10" because '9' is greater than '1'. Text comparison ignores case.
    // The type None, or an undeclared type such as 7, treats every pair as equal.
    const QList<Case> cases = {
        {u"9"_s, u"10"_s, SortType::WholeNumber, -1},
        {u"9"_s, u"10"_s, -SortType::WholeNumber, 1},
        {u"9"_s, u"10"_s, SortType::Text, 1},
        {u"захар"_s, u"ЗАХАР"_s, SortType::Text, 0},
        {u"ананас"_s, u"Банан"_s, SortType::Text, -1},
        {u"31.12.2023"_s, u"01.01.2024"_s, SortType::Date, -1},
        {u"31.12.2023"_s, u"01.01.2024"_s, -SortType::Date, 1},
        {u"2.5"_s, u"10"_s, SortType::Decimal, -1},
        {u"2.50"_s, u"2,5"_s, SortType::Decimal, 0},
        {u"b"_s, u"a"_s, SortType::None, 0},
        {u"b"_s, u"a"_s, 7, 0},
    };
    for (const Case& c : cases) {
        const int result = TypedComparer::Compare(c.a, c.b, c.type);
        // Only the sign of the result is compared, since `Compare` may return any magnitude.
        EXPECT_EQ((result > 0) - (result < 0), c.expected)
            << qPrintable(c.a) << " / " << qPrintable(c.b) << " type " << c.type;
    }
}

// Rows of equal value keep their order in both directions; an undeclared type moves nothing.
TEST(TypedComparerTest, OrderIsStable) {
    // As decimals these read 2, 1, 2, 1, 3. Ascending order gives rows 1, 3 (the 1s in their
    // original order), then 0, 2, then 4. Descending gives 4, then 0, 2, then 1, 3.
    const QStringList texts = {u"2"_s, u"1,0"_s, u"2.00"_s, u"1"_s, u"3"_s};
    const auto textOf = [&](int row) { return texts[row]; };
    EXPECT_EQ(TypedComparer::Order(5, textOf, SortType::Decimal), (std::vector<int>{1, 3, 0, 2, 4}));
    EXPECT_EQ(TypedComparer::Order(5, textOf, -SortType::Decimal), (std::vector<int>{4, 0, 2, 1, 3}));
    EXPECT_EQ(TypedComparer::Order(5, textOf, SortType::None), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(TypedComparer::Order(0, textOf, SortType::Text).empty());
}

TEST(ListRowStoreTest, KeepsRowsOfFixedWidthAndSortsTheirOrder) {
    // Each row is kept at width 3: a shorter row is padded with empty cells and extra cells are
    // dropped.
    ListRowStore store(3);
    EXPECT_EQ(store.AppendRow({u"A1"_s, u"Ориз"_s, u"2.50"_s}), 0);
    EXPECT_EQ(store.AppendRow({u"A2"_s, u"Захар"_s}), 1);
    EXPECT_EQ(store.AppendRow({u"A3"_s, u"Брашно"_s, u"10"_s, u"излишна"_s}), 2);
    EXPECT_EQ(store.Cell(1, 2), QString());
    EXPECT_EQ(store.Cell(2, 3), QString());
    // Any cell outside the rows or columns reads as an empty string.
    EXPECT_EQ(store.Cell(3, 0), QString());
    // Descending by column 2: A3 with 10, then A1 with 2.50, then A2, whose empty cell reads as 0.
    store.SortRows(2, -SortType::Decimal);
    EXPECT_EQ((QStringList{store.Cell(0, 0), store.Cell(1, 0), store.Cell(2, 0)}),
              (QStringList{u"A3"_s, u"A1"_s, u"A2"_s}));
    EXPECT_TRUE(store.SetCell(0, 1, u"Брашно тип 500"_s));
    // Column 3 is outside the width of 3, so the write is refused.
    EXPECT_FALSE(store.SetCell(0, 3, u"x"_s));
    store.SortRows(1, SortType::Text);
    EXPECT_EQ((QStringList{store.Cell(0, 1), store.Cell(1, 1), store.Cell(2, 1)}),
              (QStringList{u"Брашно тип 500"_s, u"Захар"_s, u"Ориз"_s}));
    store.Clear();
    EXPECT_EQ(store.RowCount(), 0);
}

} // namespace
