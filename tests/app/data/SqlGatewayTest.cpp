#include "app/data/SqlGateway.h"
#include "app/data/TransactionGuard.h"
#include "sqlite2/sqlite.h"
#include "tests/support/TestEnvironment.h"

#include <QElapsedTimer>
#include <QFile>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Two connections on one database file with a table `t` (one column `v`).
class SqlGatewayTest : public TestEnvironment {
protected:
    void SetUp() override {
        const QByteArray path = QFile::encodeName(tempPath() + u"/gateway.db"_s);
        m_main = sqlite_open(path.constData(), 0, nullptr);
        m_other = sqlite_open(path.constData(), 0, nullptr);
        ASSERT_NE(m_main, nullptr);
        ASSERT_NE(m_other, nullptr);
        ASSERT_TRUE(SqlGateway::Exec(m_main, "CREATE TABLE t (v INTEGER);"));
    }
    void TearDown() override {
        sqlite_close(m_other);
        sqlite_close(m_main);
    }

    QStringList values() {
        SqlTable table;
        EXPECT_TRUE(SqlGateway::Query(m_main, "SELECT v FROM t ORDER BY v;", &table));
        QStringList result;
        for (int row = 1; row <= table.rows(); ++row)
            result.append(table.text(row, 0));
        return result;
    }

    sqlite* m_main = nullptr;
    sqlite* m_other = nullptr;
};

const QString kLockedCaption = u"БД е заключена"_s;

} // namespace

TEST_F(SqlGatewayTest, StatementWaitsOutALockHeldByAnotherConnection) {
    ASSERT_EQ(sqlite_exec(m_other, "BEGIN; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    std::thread holder([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        sqlite_exec(m_other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    QElapsedTimer clock;
    clock.start();
    const bool stored = SqlGateway::Exec(m_main, "INSERT INTO t VALUES (2);");
    const qint64 waited = clock.elapsed();
    holder.join();

    EXPECT_TRUE(stored);
    EXPECT_GE(waited, 1000);
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_EQ(values(), (QStringList{u"1"_s, u"2"_s}));
}

TEST_F(SqlGatewayTest, StatementStillBusyAfterItsLastRunFailsWithTheLockedMessage) {
    ASSERT_EQ(sqlite_exec(m_other, "BEGIN; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    const SqlOutcome outcome = SqlGateway::TryExec(m_main, "INSERT INTO t VALUES (2);", BusyPolicy{3, 10});
    EXPECT_EQ(outcome.rc, SQLITE_BUSY);
    EXPECT_FALSE(outcome.ok());
    SqlGateway::Report(outcome);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, kLockedCaption);
    sqlite_exec(m_other, "ROLLBACK;", nullptr, nullptr, nullptr);
}

TEST_F(SqlGatewayTest, FailedStatementIsReportedAndAnswersFalse) {
    SqlTable table;
    EXPECT_FALSE(SqlGateway::Query(m_main, "SELECT nothing FROM nowhere;", &table));
    EXPECT_EQ(table.rows(), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Възникна грешка в SQL заявката към базата данни."_s);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
}

TEST_F(SqlGatewayTest, FormatQuotesTextValues) {
    EXPECT_EQ(SqlGateway::Format("VALUES('%q', %d, %.5f, %I64d)", "O'Neil", 7, 1.5, 1234567890123LL),
              QByteArray("VALUES('O''Neil', 7, 1.50000, 1234567890123)"));
}

TEST_F(SqlGatewayTest, TransactionCommitsAllOrNothing) {
    {
        TransactionGuard transaction(m_main);
        ASSERT_TRUE(transaction.IsOpen());
        EXPECT_TRUE(transaction.Exec("INSERT INTO t VALUES (1);"));
        EXPECT_TRUE(transaction.Exec("INSERT INTO t VALUES (2);"));
        EXPECT_TRUE(transaction.Commit());
    }
    EXPECT_FALSE(RunInTransaction(m_main, {"INSERT INTO t VALUES (3);", "INSERT INTO nowhere VALUES (4);",
                                           "INSERT INTO t VALUES (5);"}));
    EXPECT_EQ(recorder().count(), 1) << "the failing statement is reported once";
    {
        TransactionGuard abandoned(m_main);
        abandoned.Exec("INSERT INTO t VALUES (6);");
    }
    EXPECT_EQ(values(), (QStringList{u"1"_s, u"2"_s}));
}

TEST_F(SqlGatewayTest, NestedGuardIsASavepointOfTheOuterTransaction) {
    TransactionGuard outer(m_main);
    outer.Exec("INSERT INTO t VALUES (1);");
    {
        TransactionGuard inner(m_main);
        EXPECT_TRUE(inner.IsNested());
        inner.Exec("INSERT INTO t VALUES (2);");
        EXPECT_FALSE(inner.Exec("INSERT INTO nowhere VALUES (3);"));
        EXPECT_FALSE(inner.IsOpen());
    }
    {
        TransactionGuard inner(m_main);
        inner.Exec("INSERT INTO t VALUES (4);");
        EXPECT_TRUE(inner.Commit());
    }
    EXPECT_TRUE(outer.IsOpen());
    EXPECT_TRUE(outer.Commit());
    EXPECT_EQ(values(), (QStringList{u"1"_s, u"4"_s}));

    {
        TransactionGuard second(m_main);
        EXPECT_FALSE(second.IsNested()) << "a closed outer guard leaves no nesting behind";
        TransactionGuard inner(m_main);
        inner.Exec("INSERT INTO t VALUES (5);");
        inner.Commit();
    }
    EXPECT_EQ(values(), (QStringList{u"1"_s, u"4"_s})) << "the outer rollback undoes a committed savepoint";
}

TEST_F(SqlGatewayTest, CommitThatStaysBusyRollsBackAndIsReported) {
    // A reader in the middle of its transaction keeps the writer from committing.
    ASSERT_EQ(sqlite_exec(m_other, "BEGIN DEFERRED; SELECT * FROM t;", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        TransactionGuard transaction(m_main, BusyPolicy{3, 10});
        EXPECT_TRUE(transaction.Exec("INSERT INTO t VALUES (1);"));
        EXPECT_FALSE(transaction.Commit());
        EXPECT_FALSE(transaction.IsOpen());
    }
    sqlite_exec(m_other, "COMMIT;", nullptr, nullptr, nullptr);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, kLockedCaption);
    EXPECT_TRUE(values().isEmpty());
}
