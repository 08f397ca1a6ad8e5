#include "app/stockops/RevisionRows.h"
#include "app/data/records/CDBRevisionComponent.h"
#include "app/stockops/RevisionTotals.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

CDBRevisionComponent Counted(const QString& code, const QString& name, int group, double expected,
                             double counted, double cost = 1.0) {
    return CDBRevisionComponent(code, name, group, u"Група %1"_s.arg(group), u"кг"_s, expected, counted, cost,
                                2.0, 3.0);
}

const QList<CDBRevisionComponent> Lines = {
    Counted(u"P1"_s, u"Излишък"_s, 1, 5, 7),       Counted(u"P2"_s, u"Липса"_s, 2, 5, 3),
    Counted(u"P3"_s, u"Без наличност"_s, 1, 2, 0), Counted(u"P4"_s, u"Минус"_s, 2, 0, -1),
    Counted(u"P5"_s, u"Точно"_s, 1, 4, 4),
};

QStringList Shown(const RevisionRows& rows) {
    QStringList codes;
    for (int row = 0; row < rows.RowCount(); ++row)
        codes << rows.Cell(row, RevisionRows::Code);
    return codes;
}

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
    filter.search = u"група 1"_s;
    rows.Fill(Lines, filter, {});
    EXPECT_EQ(Shown(rows), (QStringList{u"P1"_s, u"P3"_s, u"P5"_s}));
    filter.search = u"кг"_s;
    filter.groupPasses = [](int group) { return group == 2; };
    rows.Fill(Lines, filter, {});
    EXPECT_EQ(Shown(rows), (QStringList{u"P2"_s, u"P4"_s}));
    EXPECT_EQ(rows.LineOf(1), 3);
    EXPECT_EQ(rows.RowOf(3), 1);
}

TEST(RevisionRowsTest, CellsAndTotalsWithAndWithoutTheCostRight) {
    RevisionRows rows;
    rows.Fill({Counted(u"A"_s, u"Ампер"_s, 1, 10, 12.123456, 1.5)}, {}, {});
    EXPECT_EQ(rows.Cell(0, RevisionRows::Counted), u"12.12346"_s);
    EXPECT_EQ(rows.Cell(0, RevisionRows::Difference), u"2.12346"_s);
    EXPECT_EQ(rows.Cell(0, RevisionRows::UnitCost), u"1.50"_s);
    EXPECT_EQ(rows.Cell(0, RevisionRows::CountedValue), u"18.19"_s);
    EXPECT_EQ(rows.Cell(0, RevisionRows::Price2Value), u"36.37"_s);
    RevisionTotals totals = RevisionTotals::Of(rows, 2, 2);
    EXPECT_DOUBLE_EQ(totals.expectedValue, 15.0);
    EXPECT_DOUBLE_EQ(totals.countedValue, 18.19);

    RevisionRowFormat hidden;
    hidden.showCost = false;
    rows.Fill({Counted(u"A"_s, u"Ампер"_s, 1, 10, 12, 1.5)}, {}, hidden);
    for (int column : {RevisionRows::UnitCost, RevisionRows::CountedValue, RevisionRows::DifferenceValue})
        EXPECT_EQ(rows.Cell(0, column), u"скрито"_s);
    totals = RevisionTotals::Of(rows, 2, 2);
    EXPECT_DOUBLE_EQ(totals.expectedValue, 0.0);
    EXPECT_DOUBLE_EQ(totals.countedValue, 0.0);
    EXPECT_DOUBLE_EQ(totals.price1Value, 24.0);
    EXPECT_EQ(RevisionTotals::AmountText(totals.countedValue), u"0.00"_s);
}

TEST(RevisionRowsTest, SortingOrdersTextsWithoutCaseAndNumbersByValue) {
    RevisionRows rows;
    rows.Fill(Lines, {}, {});
    rows.Sort(RevisionRows::Counted, true);
    EXPECT_EQ(Shown(rows), (QStringList{u"P4"_s, u"P3"_s, u"P2"_s, u"P5"_s, u"P1"_s}));
    rows.Sort(RevisionRows::Name, false);
    EXPECT_EQ(rows.Cell(0, RevisionRows::Name), u"Точно"_s);
    EXPECT_EQ(rows.Cell(4, RevisionRows::Name), u"Без наличност"_s);
}

} // namespace
