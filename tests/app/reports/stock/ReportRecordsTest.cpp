// The reset jobs and rows of the threaded reports: what a job holds before the view fills it, and
// the empty texts of a reset sales row.
#include "app/reports/stock/st_report_load_job.h"
#include "app/reports/stock/st_sell_report_job.h"
#include "app/reports/stock/st_sell_report_row.h"
#include "app/reports/stock/st_sell_summary_row.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every field is first set away from its reset value, so each expectation shows that Reset wrote
// it: texts empty, price precision back to 2, and summary and the amounts permission back to 0.
TEST(ReportRecordsTest, AResetLoadJobHidesAmountsUntilTheViewGrantsThem) {
    st_report_load_job job;
    job.statement = "SELECT 1;";
    job.searchText = u"кафе"_s;
    job.databasePath = u"/tmp/x.db"_s;
    job.pricePrecision = 4;
    job.summary = 1;
    job.maySeeAmounts = 1;
    job.Reset();
    EXPECT_TRUE(job.statement.isEmpty());
    EXPECT_TRUE(job.searchText.isEmpty());
    EXPECT_TRUE(job.databasePath.isEmpty());
    EXPECT_EQ(job.pricePrecision, 2);
    EXPECT_EQ(job.summary, 0);
    EXPECT_EQ(job.maySeeAmounts, 0);
}

// Reset gives the first sort ascending on column 0 and the second sort descending on column -1,
// while the copy of the ascending flag becomes 1.
TEST(ReportRecordsTest, AResetSalesJobHasBothPrecisionsTwoTheFirstSortAscendingAndPricesHidden) {
    st_sell_report_job job;
    job.statement = "SELECT 1;";
    job.searchText = u"x"_s;
    job.databasePath = u"/tmp/x.db"_s;
    job.dataSource = 1;
    job.notesWithoutInvoice = 1;
    job.pricePrecision = 3;
    job.costPrecision = 4;
    job.summary = 1;
    job.maySeeAmounts = 1;
    job.sortAscending = 0;
    job.sortColumn = 5;
    job.secondSortAscending = 1;
    job.sortAscendingCopy = 0;
    job.secondSortColumn = 3;
    job.Reset();
    EXPECT_TRUE(job.statement.isEmpty());
    EXPECT_TRUE(job.searchText.isEmpty());
    EXPECT_TRUE(job.databasePath.isEmpty());
    // std::equal compares the fields with the expected values pairwise in this order, so both
    // lists must keep the same order; each field was set above to differ from its value here.
    const int fields[] = {job.dataSource,
                          job.notesWithoutInvoice,
                          job.pricePrecision,
                          job.costPrecision,
                          job.summary,
                          job.maySeeAmounts,
                          job.sortAscending,
                          job.sortColumn,
                          job.secondSortAscending,
                          job.sortAscendingCopy,
                          job.secondSortColumn};
    const int expected[] = {0, 0, 2, 2, 0, 0, 1, 0, 0, 1, -1};
    EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), std::begin(expected)));
}

// Both rows are filled with text first; Reset must empty every cell while the row keeps its cell
// count, 18 for a sales row and 13 for a summary row.
TEST(ReportRecordsTest, AResetSalesRowHoldsOnlyEmptyTexts) {
    st_sell_report_row row;
    row.cells.fill(u"x"_s);
    row.Reset();
    ASSERT_EQ(row.cells.size(), 18u);
    for (const QString& cell : row.cells)
        EXPECT_TRUE(cell.isEmpty());

    st_sell_summary_row summary;
    summary.cells.fill(u"x"_s);
    summary.Reset();
    ASSERT_EQ(summary.cells.size(), 13u);
    for (const QString& cell : summary.cells)
        EXPECT_TRUE(cell.isEmpty());
}

} // namespace
