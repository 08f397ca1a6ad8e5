/*
 * Tests RevisionRows, the filtered, sortable and formatted view over a count's lines, together
 * with RevisionTotals and FigureSum. Fill builds the rows from the lines, a RevisionRowFilter
 * (tab, search text, group test) and a RevisionRowFormat. Refresh, Append and Sort then change the
 * rows in place. RevisionTotals::Of sums whatever rows are currently shown. The last test checks
 * that these in-place changes keep the totals equal to those of a fresh fill.
 */
#include "app/stockops/RevisionRows.h"
#include "app/data/records/CDBRevisionComponent.h"
#include "app/shell/widgets/FigureSum.h"
#include "app/stockops/RevisionTotals.h"
#include "helperfunc/Numbers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a line with group name "Група N", units "кг", price 1 of 2.0 and price 2 of 3.0.
CDBRevisionComponent Counted(const QString& code, const QString& name, int group, double expected,
                             double counted, double cost = 1.0) {
    return CDBRevisionComponent(code, name, group, u"Група %1"_s.arg(group), u"кг"_s, expected, counted, cost,
                                2.0, 3.0);
}

// P1 is a surplus, and P2 a shortage. P3 has none counted (a shortage of 2), P4 is counted below
// zero, and P5 matches exactly.
const QList<CDBRevisionComponent> Lines = {
    Counted(u"P1"_s, u"Излишък"_s, 1, 5, 7),       Counted(u"P2"_s, u"Липса"_s, 2, 5, 3),
    Counted(u"P3"_s, u"Без наличност"_s, 1, 2, 0), Counted(u"P4"_s, u"Минус"_s, 2, 0, -1),
    Counted(u"P5"_s, u"Точно"_s, 1, 4, 4),
};

// Returns the code of each row in shown order.
QStringList Shown(const RevisionRows& rows) {
    QStringList codes;
    for (int row = 0; row < rows.RowCount(); ++row)
        codes << rows.Cell(row, RevisionRows::Code);
    return codes;
}

// Each tab selects lines by the counted quantity or by the difference from the expected one; the
// comments give the rule each case checks.
TEST(RevisionRowsTest, EachTabShowsItsLines) {
    const struct {
        int tab;
        QStringList codes;
    } cases[] = {
        {0, {u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s, u"P5"_s}},
        {1, {u"P1"_s, u"P2"_s, u"P4"_s, u"P5"_s}}, // counted not 0
        {2, {u"P1"_s, u"P2"_s, u"P5"_s}},          // above 0
        {3, {u"P4"_s}},                            // below 0
        {4, {u"P3"_s}},                            // none counted
        {5, {u"P1"_s, u"P2"_s, u"P3"_s, u"P4"_s}}, // shortage or surplus
        {6, {u"P2"_s, u"P3"_s, u"P4"_s}},          // shortage
        {7, {u"P1"_s}},                            // surplus
    };
    for (const auto& c : cases) {
        RevisionRows rows;
        RevisionRowFilter filter;
        filter.tab = c.tab;
        // An empty format leaves the defaults, so the cost is shown.
        rows.Fill(Lines, filter, {});
        EXPECT_EQ(Shown(rows), c.codes) << "tab " << c.tab;
    }
}

TEST(RevisionRowsTest, SearchAndGroupsNarrowTheRows) {
    RevisionRows rows;
    RevisionRowFilter filter;
    filter.search = u"липс"_s; // the name, whatever its case
    rows.Fill(Lines, filter, {});
    EXPECT_EQ(Shown(rows), QStringList{u"P2"_s});
    // The search also matches the group name, again regardless of case.
    filter.search = u"група 1"_s;
    rows.Fill(Lines, filter, {});
    EXPECT_EQ(Shown(rows), (QStringList{u"P1"_s, u"P3"_s, u"P5"_s}));
    // "кг" is every line's unit, so only the group test narrows the rows, to group 2.
    filter.search = u"кг"_s;
    filter.groupPasses = [](int group) { return group == 2; };
    rows.Fill(Lines, filter, {});
    EXPECT_EQ(Shown(rows), (QStringList{u"P2"_s, u"P4"_s}));
    EXPECT_EQ(rows.LineOf(1), 3);
    EXPECT_EQ(rows.RowOf(3), 1);
}

TEST(RevisionRowsTest, CellsAndTotalsWithAndWithoutTheCostRight) {
    RevisionRows rows;
    // Counted 12.123456 shows as 12.12346, and the difference from 10 as 2.12346. Its value at
    // cost 1.5 is 18.185, shown as 18.19, and at price 2 of 3 it is 36.37.
    rows.Fill({Counted(u"A"_s, u"Ампер"_s, 1, 10, 12.123456, 1.5)}, {}, {});
    EXPECT_EQ(rows.Cell(0, RevisionRows::Counted), u"12.12346"_s);
    EXPECT_EQ(rows.Cell(0, RevisionRows::Difference), u"2.12346"_s);
    EXPECT_EQ(rows.Cell(0, RevisionRows::UnitCost), u"1.50"_s);
    EXPECT_EQ(rows.Cell(0, RevisionRows::CountedValue), u"18.19"_s);
    EXPECT_EQ(rows.Cell(0, RevisionRows::Price2Value), u"36.37"_s);
    // Expected value: 10 × 1.5 = 15.
    RevisionTotals totals = RevisionTotals::Of(rows, 2, 2);
    EXPECT_DOUBLE_EQ(totals.expectedValue, 15.0);
    EXPECT_DOUBLE_EQ(totals.countedValue, 18.19);

    RevisionRowFormat hidden;
    hidden.showCost = false;
    // With showCost off, the cost columns show the hidden marker, and every cost-based total
    // becomes 0.
    rows.Fill({Counted(u"A"_s, u"Ампер"_s, 1, 10, 12, 1.5)}, {}, hidden);
    for (int column : {RevisionRows::UnitCost, RevisionRows::CountedValue, RevisionRows::DifferenceValue})
        EXPECT_EQ(rows.Cell(0, column), u"скрито"_s);
    totals = RevisionTotals::Of(rows, 2, 2);
    EXPECT_DOUBLE_EQ(totals.expectedValue, 0.0);
    EXPECT_DOUBLE_EQ(totals.countedValue, 0.0);
    // Price values stay: 12 × price 1 of 2 = 24.
    EXPECT_DOUBLE_EQ(totals.price1Value, 24.0);
    EXPECT_EQ(RevisionTotals::AmountText(totals.countedValue), u"0.00"_s);
}

TEST(RevisionRowsTest, SortingOrdersTextsWithoutCaseAndNumbersByValue) {
    RevisionRows rows;
    rows.Fill(Lines, {}, {});
    // Ascending by counted quantity: −1, 0, 3, 4, 7.
    rows.Sort(RevisionRows::Counted, true);
    EXPECT_EQ(Shown(rows), (QStringList{u"P4"_s, u"P3"_s, u"P2"_s, u"P5"_s, u"P1"_s}));
    // Descending by name, compared as text without case.
    rows.Sort(RevisionRows::Name, false);
    EXPECT_EQ(rows.Cell(0, RevisionRows::Name), u"Точно"_s);
    EXPECT_EQ(rows.Cell(4, RevisionRows::Name), u"Без наличност"_s);
}

// Figures join and leave a sum exactly; one that is no whole count of hundred-thousandths is
// counted aside, and the sum is exact again once it has left.
TEST(FigureSumTest, FiguresJoinAndLeaveExactly) {
    FigureSum sum;
    // 3,000 additions of 0.1 must give exactly 300.
    for (int i = 0; i < 3000; ++i)
        sum.Add(0.1);
    EXPECT_EQ(sum.Value(), 300.0); // added as doubles, 3,000 times 0.1 is not 300
    // 300 + 0.2 − 0.1 must give exactly 300.1.
    sum.Add(0.2);
    sum.Remove(0.1);
    EXPECT_EQ(sum.Value(), 300.1);
    // A figure with at most five decimals and within a bound on size is held exactly. The test
    // puts that bound between 90000000000.12 and 90100000000.0. More decimals, larger figures,
    // infinity and NaN are not held exactly.
    const struct {
        double figure;
        bool exact;
    } cases[] = {{0.33333, true},        {-1234.56789, true}, {90000000000.12, true}, {0.123456, false},
                 {90100000000.0, false}, {1e300, false},      {qInf(), false},        {qQNaN(), false}};
    for (const auto& c : cases) {
        // A copy, so each case starts from 300.1, and removing the figure must restore both
        // exactness and the value.
        FigureSum one = sum;
        one.Add(c.figure);
        EXPECT_EQ(one.IsExact(), c.exact) << c.figure;
        one.Remove(c.figure);
        EXPECT_TRUE(one.IsExact()) << c.figure;
        EXPECT_EQ(one.Value(), 300.1) << c.figure;
    }
}

// The totals follow each change of a row, an added row, a refill through a filter and a sort, and
// always equal the totals of the same lines filled afresh.
TEST(RevisionRowsTest, TheTotalsFollowEachChangeAsAFreshFillOfTheLinesGivesThem) {
    QList<CDBRevisionComponent> lines;
    // Figures mix tenths with 0.33333 over 2,000 lines, so plain double sums would drift; lines
    // whose counted quantity comes out 0 fail tab 1.
    for (int i = 0; i < 2000; ++i)
        lines.append(Counted(u"C%1"_s.arg(i), u"Ред %1"_s.arg(i), 1 + i % 2, (i % 10) * 0.1 + 0.2,
                             (i % 3) * 0.33333 + (i % 5) * 0.1, 0.1 + (i % 4) * 0.2));
    const auto texts = [](const RevisionTotals& t) {
        return QStringList{
            RevisionTotals::QuantityText(t.expected),   RevisionTotals::QuantityText(t.counted),
            RevisionTotals::QuantityText(t.difference), RevisionTotals::AmountText(t.expectedValue),
            RevisionTotals::AmountText(t.countedValue), RevisionTotals::AmountText(t.differenceValue),
            RevisionTotals::AmountText(t.price1Value),  RevisionTotals::AmountText(t.price2Value)};
    };
    // The totals of a new RevisionRows filled from the current lines, as texts, to compare with
    // the incrementally kept totals.
    const auto fresh = [&](const RevisionRowFilter& filter, const RevisionRowFormat& format) {
        RevisionRows rows;
        rows.Fill(lines, filter, format);
        return texts(RevisionTotals::Of(rows, 2, 2));
    };
    // Both passes change the same lines; the second starts from the changes of the first.
    for (const bool showCost : {true, false}) {
        RevisionRowFormat format;
        format.showCost = showCost;
        RevisionRowFilter filter;
        filter.tab = 1; // counted not 0
        RevisionRows rows;
        rows.Fill(lines, filter, format);
        EXPECT_EQ(texts(RevisionTotals::Of(rows, 2, 2)), fresh(filter, format));
        // Rows changed, one of them twice, one to a figure beyond the exact ones and back.
        const struct {
            int line;
            double counted;
            double cost;
        } changes[] = {{1, 0.1, 0.2},  {7, 0.2, 0.33}, {1, 1234.56789, 0.3}, {1999, 0.00001, 0.35},
                       {8, 0.3, 1.01}, {7, 7.0, 0.33}, {13, 1e12, 0.1},      {13, 0.7, 0.1}};
        for (const auto& change : changes) {
            lines[change.line].actual_quantity = change.counted;
            lines[change.line].SetCostPrice(change.cost);
            // RowOf must find each changed line, so each one has to pass the tab 1 filter.
            const int row = rows.RowOf(change.line);
            ASSERT_GE(row, 0) << change.line;
            const qint64 readBefore = rows.FiguresRead();
            rows.Refresh(row, lines[change.line], format);
            // Fewer than 100 figures read out of about 2,000 rows shows Refresh updates the totals
            // from the one row, not by summing again.
            EXPECT_LT(rows.FiguresRead() - readBefore, 100) << change.line;
            EXPECT_EQ(texts(RevisionTotals::Of(rows, 2, 2)), fresh(filter, format)) << change.line;
        }
        // A line that does not pass the filter, added: shown and counted until the next fill.
        lines.append(Counted(u"Z"_s, u"Нула"_s, 1, 3.33333, 0, 0.3));
        // Z is counted 0 and fails tab 1, yet Append shows it, so the totals now differ from a
        // fresh fill.
        rows.Append(int(lines.size()) - 1, lines.last(), format);
        RevisionRowFilter everyLine;
        EXPECT_NE(texts(RevisionTotals::Of(rows, 2, 2)), fresh(filter, format));
        // Once Z's counted quantity is 0.1 it passes the filter, and the totals match again.
        lines.last().actual_quantity = 0.1;
        rows.Refresh(rows.RowCount() - 1, lines.last(), format);
        EXPECT_EQ(texts(RevisionTotals::Of(rows, 2, 2)), fresh(filter, format));
        rows.Sort(RevisionRows::Counted, false);
        EXPECT_EQ(texts(RevisionTotals::Of(rows, 2, 2)), fresh(filter, format));
        // A default filter lets every line through.
        rows.Fill(lines, everyLine, format);
        EXPECT_EQ(texts(RevisionTotals::Of(rows, 2, 2)), fresh(everyLine, format));
        // Z is dropped so the next pass starts with the 2,000 lines again.
        lines.removeLast();
    }
}

} // namespace
