/*
 * Tests RunSaleTransaction against the fixture's units table, which SetUp reseeds with 'pcs' and
 * 'kg' before each test. Each test runs a list of statements, then checks the rows left and the
 * count of messages the fixture's recorder caught. A full success keeps every change and records
 * no message. A failure keeps none of the list's changes and records one message. The last test
 * opens an outer TransactionGuard first, to show that a failing run undoes only its own statements
 * and leaves the caller's transaction open.
 */
#include "app/sales/SaleTransaction.h"
#include "app/data/TransactionGuard.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class SaleTransactionTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("DELETE FROM units;");
        exec("INSERT INTO units (unit) VALUES ('pcs');");
        exec("INSERT INTO units (unit) VALUES ('kg');");
    }
    // Counts the rows in units. The seed gives 2, and a committed run in the row-count test adds
    // 'm' for 3.
    int units() { return intValue("SELECT COUNT(*) FROM units;"); }
};

TEST_F(SaleTransactionTest, EveryStatementIsCommittedTogether) {
    EXPECT_TRUE(RunSaleTransaction(db(), QStringList{u"INSERT INTO units (unit) VALUES ('m');"_s,
                                                     u"DELETE FROM units WHERE unit = 'kg';"_s}));
    EXPECT_EQ(rows("SELECT unit FROM units ORDER BY unit;"), (QStringList{u"m"_s, u"pcs"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SaleTransactionTest, FailedStatementLeavesNoTraceAndRunsNothingAfterIt) {
    EXPECT_FALSE(RunSaleTransaction(db(), QStringList{u"INSERT INTO units (unit) VALUES ('m');"_s,
                                                      u"INSERT INTO no_such_table VALUES (1);"_s,
                                                      u"DELETE FROM units;"_s}));
    // The insert of 'm' ran before the failing statement but is gone, and the final DELETE never
    // ran, so only the seed rows remain.
    EXPECT_EQ(rows("SELECT unit FROM units ORDER BY unit;"), (QStringList{u"kg"_s, u"pcs"_s}));
    // The failure was reported to the operator.
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(SaleTransactionTest, StatementMustChangeTheRowsItExpects) {
    const QString linkText = u"Стоковата разписка вече е фактурирана."_s;
    const struct Case {
        const char* name;
        QString sql;
        int expected;
        bool committed;
    } cases[] = {
        {"one row as expected", u"UPDATE units SET unit = 'l' WHERE unit = 'kg';"_s, 1, true},
        {"no row", u"UPDATE units SET unit = 'l' WHERE unit = 't';"_s, 1, false},
        {"two rows", u"UPDATE units SET unit = unit || '.';"_s, 1, false},
        {"any count", u"UPDATE units SET unit = unit || '!';"_s, -1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM units;");
        exec("INSERT INTO units (unit) VALUES ('pcs');");
        exec("INSERT INTO units (unit) VALUES ('kg');");
        const qsizetype messagesBefore = recorder().count();
        // The first statement accepts any row count (-1). The second must change exactly the
        // case's count, or the run is undone and linkText becomes the one recorded message. In the
        // "two rows" case the update touches every row, three after the insert, so an expected
        // count of 1 fails.
        const QList<SaleStatement> statements{{u"INSERT INTO units (unit) VALUES ('m');"_s, -1, {}},
                                              {c.sql, c.expected, linkText}};
        EXPECT_EQ(RunSaleTransaction(db(), statements), c.committed);
        EXPECT_EQ(units(), c.committed ? 3 : 2);
        if (c.committed) {
            EXPECT_EQ(recorder().count(), messagesBefore);
        } else {
            ASSERT_EQ(recorder().count(), messagesBefore + 1);
            EXPECT_EQ(recorder().last().text, linkText);
        }
    }
}

TEST_F(SaleTransactionTest, InsideACallersTransactionOnlyItsOwnStatementsAreUndone) {
    TransactionGuard outer(db());
    ASSERT_TRUE(outer.Exec("INSERT INTO units (unit) VALUES ('m');"));
    EXPECT_FALSE(RunSaleTransaction(db(), QStringList{u"INSERT INTO units (unit) VALUES ('l');"_s,
                                                      u"INSERT INTO no_such_table VALUES (1);"_s}));
    ASSERT_TRUE(outer.IsOpen());
    ASSERT_TRUE(outer.Commit());
    // 'm' from the outer transaction survives and 'l' from the failed run does not.
    EXPECT_EQ(rows("SELECT unit FROM units ORDER BY unit;"), (QStringList{u"kg"_s, u"m"_s, u"pcs"_s}));
}

} // namespace
