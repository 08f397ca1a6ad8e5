#include "tests/app/reports/sales/PivotCustomersData.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/sales/PivotCustomerRows.h"
#include "app/reports/sales/PivotCustomerStatements.h"
#include "app/reports/sales/PivotMonthCells.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class PivotCustomersDataTest : public PivotCustomersFixture {
protected:
    PivotCustomersDataTest() { AddNotes(); }

    // The rows of the year for the store and search, as the view lists them.
    std::vector<QStringList> Read(int year, int store, const QString& search = {}) {
        SqlTable table;
        const SqlOutcome outcome =
            SqlGateway::TryQuery(db(), PivotCustomerStatements::Turnover(year, 2, store), &table);
        EXPECT_TRUE(outcome.ok()) << outcome.error.constData();
        m_rows.clear();
        for (int row = 1; row <= table.rows(); ++row)
            if (auto cells =
                    PivotCustomerRows::Make(table, row, PivotCustomerStatements::CustomerName, search))
                m_rows.push_back(*cells);
        return m_rows;
    }
    // The totals row of the rows read last.
    QStringList Totals() const {
        QStringList texts;
        for (const double total : PivotMonthCells::Totals(
                 int(m_rows.size()), 1, [this](int row, int column) { return m_rows[size_t(row)][column]; }))
            texts << PivotMonthCells::TotalText(total);
        return texts;
    }

    std::vector<QStringList> m_rows;
};

// Each customer's months are the taxable sums of its notes dated in them (29 February in February,
// 1 March in March, the year's first and last day inside it, the days around it outside), the year
// is the sum of the months, and a customer deleted from the register keeps its sales under the name
// its latest note stored.
TEST_F(PivotCustomersDataTest, EachCustomersMonthsAreItsNotesAndAddUpToTheYear) {
    const std::vector<QStringList> rows = Read(Year, -1);
    EXPECT_EQ(rows, ExpectedRows());
    ASSERT_EQ(rows.size(), 6u);
    const auto deleted = std::find_if(
        rows.begin(), rows.end(), [](const QStringList& row) { return row[0] == u"Изтрит Клиент ЕООД"_s; });
    ASSERT_NE(deleted, rows.end());
    EXPECT_EQ((*deleted)[6], u"70.00"_s);
    EXPECT_EQ((*deleted)[7], u"30.40"_s);
    EXPECT_EQ((*deleted)[13], u"100.40"_s);
    // Sums that cancel out within a month show "-", and so does a year of nothing.
    const auto zero =
        std::find_if(rows.begin(), rows.end(), [](const QStringList& row) { return row[0] == u"Нула ЕТ"_s; });
    ASSERT_NE(zero, rows.end());
    EXPECT_EQ(zero->mid(1), QStringList(13, u"-"_s));
    EXPECT_EQ(Totals(), ExpectedTotals(rows));
}

// With a store, only its notes count and a customer without notes there is not listed.
TEST_F(PivotCustomersDataTest, AStoreCountsOnlyItsOwnNotes) {
    for (const int store : {0, 1}) {
        SCOPED_TRACE(store);
        EXPECT_EQ(Read(Year, store), ExpectedRows(store));
    }
    const std::vector<QStringList> rows = Read(Year, 1);
    EXPECT_TRUE(std::none_of(rows.begin(), rows.end(),
                             [](const QStringList& row) { return row[0] == u"алфа трейд"_s; }));
}

TEST_F(PivotCustomersDataTest, AYearWithoutNotesListsNothingAndTotalsZero) {
    EXPECT_TRUE(Read(2022, -1).empty());
    EXPECT_EQ(Totals(), QStringList(13, u"0.00"_s));
}

// The search keeps the names that hold the text in any letter case; the totals add only them.
TEST_F(PivotCustomersDataTest, TheSearchKeepsNamesHoldingTheTextInAnyCase) {
    const std::vector<QStringList> rows = Read(Year, -1, u"аЛфА"_s);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0][0], u"АЛФА Строй"_s);
    EXPECT_EQ(rows[1][0], u"алфа трейд"_s);
    QStringList totals = QStringList(12, u"0.00"_s);
    totals[10] = u"1234.56"_s;
    totals[11] = u"12.34"_s;
    totals << u"1246.90"_s;
    EXPECT_EQ(Totals(), totals);
}

TEST(PivotMonthCellsTest, AnAmountRoundedToZeroShowsADash) {
    const struct {
        double value;
        const char16_t* text;
    } cases[] = {{0.0, u"-"},      {0.1 + 0.2 - 0.3, u"-"}, {-0.004, u"-"},
                 {0.005, u"0.01"}, {12.5, u"12.50"},        {-3.456, u"-3.46"}};
    for (const auto& c : cases)
        EXPECT_EQ(PivotMonthCells::MonthText(c.value), QString::fromUtf16(c.text)) << c.value;
}

} // namespace
