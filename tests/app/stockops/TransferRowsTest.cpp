/*
 * Checks TransferRows, the table model behind a transfer's lines. Each appended line becomes cell
 * texts with its unit value rounded to two places. A row format with showValues off masks the
 * shown value columns yet keeps the real figures in Lines() for the save. The tests also check how
 * a changed quantity is rounded and revalued, how sorting compares text and numbers, and how the
 * header names the stores.
 */
#include "app/stockops/TransferRows.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Joins every column of one row with '|', so a whole row is compared as one string: code, name,
// units, quantity, two shown value cells, unit value, line value, group and item row.
QString Joined(const TransferRows& rows, int row) {
    QStringList cells;
    for (int column = 0; column < TransferRows::ColumnCount; ++column)
        cells.append(rows.Cell(row, column));
    return cells.join(u'|');
}

// The first line carries group 2 and item row 7. The second passes group 0 and leaves its item row
// at the default, which shows as 0.
TransferRows Rows(const TransferRowFormat& format) {
    TransferRows rows;
    rows.Append({u"A"_s, u"Маса"_s, u"бр."_s, 2, 2, 2.125, 7}, format);
    rows.Append({u"b"_s, u"Стол"_s, u"бр."_s, 0, 1.5, 1}, format);
    return rows;
}

TEST(TransferRowsTest, CellsShowValuesOnlyWithTheRightYetKeepThemForTheSave) {
    const TransferRowFormat shown;
    const TransferRows visible = Rows(shown);
    // 2.125 rounds to 2.13 and 2 × 2.13 = 4.26. The quantity total 3.5 is 2 + 1.5, and the value
    // total 5.76 is 4.26 + 1.5.
    EXPECT_EQ(Joined(visible, 0), u"A|Маса|бр.|2|2.13|4.26|2.13|4.26|2|7"_s);
    EXPECT_EQ(visible.QuantityTotalText(), u"3.5 "_s);
    EXPECT_EQ(visible.ValueTotalText(shown), u"5.76 "_s);

    // With values hidden, the two shown value cells hold a marker while the unit and line value
    // cells still show 1.00 and 1.50.
    TransferRowFormat hidden;
    hidden.showValues = false;
    const TransferRows rows = Rows(hidden);
    EXPECT_EQ(Joined(rows, 1), u"b|Стол|бр.|1.5|скрито|скрито|1.00|1.50|0|0"_s);
    EXPECT_EQ(rows.ValueTotalText(hidden), u"скрита стойност "_s);
    const QList<TransferLine> lines = rows.Lines();
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].code, u"A"_s);
    EXPECT_EQ(lines[0].group, 2);
    EXPECT_EQ(lines[0].itemRow, 7); // the item the line was taken from, for the save's check
    EXPECT_DOUBLE_EQ(lines[0].unitValue, 2.13);
    EXPECT_DOUBLE_EQ(lines[1].quantity, 1.5);
}

TEST(TransferRowsTest, ChangedQuantityIsRoundedToFiveDecimalsAndRevaluesTheLine) {
    // 2.123456 is kept as 2.12346, and 2.12346 × 2.13 ≈ 4.523 shows as 4.52. 3.5 × 2.13 = 7.455
    // shows as 7.46, whether or not values are shown.
    const struct Case {
        bool showValues;
        double quantity;
        const char* expected;
    } cases[] = {
        {true, 2.123456, "A|Маса|бр.|2.12346|2.13|4.52|2.13|4.52|2|7"},
        {true, 3.5, "A|Маса|бр.|3.5|2.13|7.46|2.13|7.46|2|7"},
        {false, 3.5, "A|Маса|бр.|3.5|скрито|скрито|2.13|7.46|2|7"},
    };
    for (const Case& c : cases) {
        TransferRowFormat format;
        format.showValues = c.showValues;
        TransferRows rows = Rows(format);
        rows.ChangeQuantity(0, c.quantity, format);
        EXPECT_EQ(Joined(rows, 0), QString::fromUtf8(c.expected)) << c.quantity;
    }
}

TEST(TransferRowsTest, SortByTextIgnoresCaseAndByNumbersReadsValues) {
    TransferRowFormat format;
    TransferRows rows;
    rows.Append({u"b"_s, u"x"_s, u"бр."_s, 0, 10, 1}, format);
    rows.Append({u"C"_s, u"y"_s, u"бр."_s, 0, 9, 1}, format);
    rows.Append({u"a"_s, u"z"_s, u"бр."_s, 0, 100, 1}, format);
    const auto codes = [&rows] {
        return rows.Cell(0, TransferRows::Code) + rows.Cell(1, TransferRows::Code) +
               rows.Cell(2, TransferRows::Code);
    };
    // Text ignores case, giving a, b, C. Quantities 10, 9 and 100 compare as numbers, so ascending
    // is C, b, a, where a text order would put 100 before 9.
    rows.Sort(TransferRows::Code, true);
    EXPECT_EQ(codes(), u"abC"_s);
    rows.Sort(TransferRows::Code, false);
    EXPECT_EQ(codes(), u"Cba"_s);
    rows.Sort(TransferRows::Quantity, true);
    EXPECT_EQ(codes(), u"Cba"_s);
    rows.Sort(TransferRows::Quantity, false);
    EXPECT_EQ(codes(), u"abC"_s);
}

TEST(TransferRowsTest, HeaderNamesTheStoresThatAreKnown) {
    // Each known store adds its name in upper case after a direction word, with a trailing space.
    // A store id of -1 drops its part even when a name is passed. With neither store known, a
    // fixed phrase comes back without the trailing space.
    EXPECT_EQ(TransferRows::HeaderText(1, u"Склад"_s, 2, u"Магазин юг"_s), u"ОТ СКЛАД КЪМ МАГАЗИН ЮГ "_s);
    EXPECT_EQ(TransferRows::HeaderText(1, u"Склад"_s, -1, u"ИЗБЕРИ ОБЕКТ-ПОЛУЧАТЕЛ"_s), u"ОТ СКЛАД "_s);
    EXPECT_EQ(TransferRows::HeaderText(-1, QString(), 2, u"Магазин"_s), u"КЪМ МАГАЗИН "_s);
    EXPECT_EQ(TransferRows::HeaderText(-1, QString(), -1, QString()), u"МЕЖДУ ВАШИ ОБЕКТИ"_s);
}

} // namespace
