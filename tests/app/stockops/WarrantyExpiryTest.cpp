/*
 * Table-driven checks of WarrantyExpiryText, which adds a number of months to a date and prints
 * the result as day.month.year. When the target month lacks the day, the result moves to the first
 * of the next month, and zero or negative months give an empty string.
 */
#include "app/stockops/WarrantyExpiry.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ExpiryCase {
    QDate date;
    int months;
    QString expected;
};

class WarrantyExpiryTest : public ::testing::TestWithParam<ExpiryCase> {};

TEST_P(WarrantyExpiryTest, AdvancesByMonthsAndMovesAMissingDayToTheFirstOfTheNextMonth) {
    const ExpiryCase& c = GetParam();
    EXPECT_EQ(WarrantyExpiryText(c.date, c.months), c.expected);
}

// For example, 31.08.2025 plus 6 months would be 31 February 2026, which does not exist, so the
// result is 01.03.2026. By contrast, 29.02.2024 plus 48 months lands in the leap year 2028 and
// keeps its day.
INSTANTIATE_TEST_SUITE_P(Cases, WarrantyExpiryTest,
                         ::testing::Values(ExpiryCase{QDate(2024, 1, 31), 1, u"01.03.2024"_s},
                                           ExpiryCase{QDate(2025, 3, 31), 2, u"31.05.2025"_s},
                                           ExpiryCase{QDate(2024, 2, 29), 12, u"01.03.2025"_s},
                                           ExpiryCase{QDate(2024, 2, 29), 48, u"29.02.2028"_s},
                                           ExpiryCase{QDate(2024, 11, 15), 3, u"15.02.2025"_s},
                                           ExpiryCase{QDate(2025, 8, 31), 1, u"01.10.2025"_s},
                                           ExpiryCase{QDate(2025, 8, 31), 6, u"01.03.2026"_s},
                                           ExpiryCase{QDate(2025, 12, 31), 12, u"31.12.2026"_s},
                                           ExpiryCase{QDate(2025, 5, 10), 0, QString()},
                                           ExpiryCase{QDate(2025, 5, 10), -1, QString()}));

} // namespace
