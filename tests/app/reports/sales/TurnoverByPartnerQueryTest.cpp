/*
 * Runs the per-customer turnover query against the fixture's stock notes and checks its rows
 * against the fixture's own Expected sums, one case per period, store and search. It also covers a
 * customer whose card was deleted and a statement that fails. Load builds the statement from the
 * period and store, hands it to Run, and marks a false return as a failure while still returning
 * whatever rows Run left.
 */
#include "app/reports/sales/TurnoverByPartnerQuery.h"
#include "tests/app/reports/sales/TurnoverReportData.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class TurnoverByPartnerQueryTest : public TurnoverReportFixture {
protected:
    // The notes go in before any test body runs, so every test queries the same data.
    TurnoverByPartnerQueryTest() { AddNotes(); }

    std::vector<TurnoverByPartnerRow> Load(QDate from, QDate to, int store, const QString& search = {}) {
        std::vector<TurnoverByPartnerRow> rows;
        EXPECT_TRUE(TurnoverByPartnerQuery::Run(doc(), TurnoverByPartnerQuery::Statement(from, to, store),
                                                search, &rows));
        return rows;
    }
};

// Each customer's stock notes of the period (and store) add up to his row, named as his card is,
// or as his latest note stored it when his card is gone; the rows come ordered by name.
TEST_F(TurnoverByPartnerQueryTest, SumsEachCustomersNotesOfThePeriodAndStore) {
    // A store of -1 means every store. For example, 1 to 31 March in store 1 keeps only notes 3, 4
    // and 7, and the 2025 year matches no note, so both the query and Expected must come back
    // empty.
    const struct {
        QDate from, to;
        int store;
        QString search;
    } cases[] = {
        {March(1), March(31), -1, {}},
        {March(1), March(31), 0, {}},
        {March(1), March(31), 1, {}},
        {QDate(2026, 2, 1), QDate(2026, 4, 30), -1, {}},
        {March(5), March(5), -1, {}},
        {March(21), March(31), -1, {}},
        {March(1), March(31), -1, u"стар"_s},
        {March(1), March(31), -1, u"няма такъв"_s},
        {QDate(2025, 1, 1), QDate(2025, 12, 31), -1, {}},
    };
    for (const auto& c : cases) {
        // The loop hides which case failed, so the trace adds its dates, store and search to any
        // failure message.
        SCOPED_TRACE((c.from.toString(Qt::ISODate) + u' ' + c.to.toString(Qt::ISODate) + u' ' +
                      QString::number(c.store) + u' ' + c.search)
                         .toStdString());
        const std::vector<TurnoverByPartnerRow> rows = Load(c.from, c.to, c.store, c.search);
        const std::vector<Turnover> expected = Expected(c.from, c.to, c.store, c.search);
        ASSERT_EQ(rows.size(), expected.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].name, expected[i].name);
            // Amounts are compared as two-decimal strings, so floating sums that differ only past
            // the cents still match.
            EXPECT_EQ(Money(rows[i].net), Money(expected[i].net));
            EXPECT_EQ(Money(rows[i].gross), Money(expected[i].gross));
        }
    }
}

TEST_F(TurnoverByPartnerQueryTest, ADeletedCustomerKeepsHisTurnoverUnderHisLatestStoredName) {
    const std::vector<TurnoverByPartnerRow> rows = Load(March(1), March(31), -1);
    const auto deleted = std::find_if(rows.begin(), rows.end(), [](const TurnoverByPartnerRow& row) {
        return row.partnerId == DeletedPartner;
    });
    ASSERT_NE(deleted, rows.end());
    EXPECT_EQ(deleted->name, u"Делта Стар ЕООД"_s);
    EXPECT_EQ(Money(deleted->net), u"45.25"_s);
    EXPECT_EQ(Money(deleted->gross), u"54.30"_s);
    // Within the first note's days, the name stored with that note.
    const std::vector<TurnoverByPartnerRow> early = Load(March(20), March(20), -1);
    ASSERT_EQ(early.size(), 1u);
    EXPECT_EQ(early[0].name, u"Делта Стар"_s);
}

// Renaming the table makes the statement fail. The pre-filled row checks that Run clears its
// output even on failure. Exactly one message must be recorded, and it must not quote the SQL.
TEST_F(TurnoverByPartnerQueryTest, AFailedStatementIsReportedAndListsNothing) {
    exec("ALTER TABLE stokovi_main RENAME TO stokovi_main_gone;");
    std::vector<TurnoverByPartnerRow> rows{{1, u"стар ред"_s, 1, 1}};
    EXPECT_FALSE(TurnoverByPartnerQuery::Run(
        doc(), TurnoverByPartnerQuery::Statement(March(1), March(31), -1), {}, &rows));
    EXPECT_TRUE(rows.empty());
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_FALSE(recorder().last().text.contains(u"SELECT"_s)) << "the statement is not shown";
}

} // namespace
