/*
 * Tests the SQL gateway's statement runs, busy waits, failure reports and transaction guards on
 * one database file that two connections share. The fixture opens both connections on gateway.db
 * in the test's temp folder, creates table t through the main one and closes both at the end. A
 * test makes the main connection wait by opening a transaction on the other connection and leaving
 * it open. The stop callback of BusyPolicy drives each wait, and counting its calls shows how far
 * the wait got. Reports go to the environment's recorder and to the day's error log, which the
 * tests read back.
 */
#include "app/data/SqlGateway.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/TransactionGuard.h"
#include "sqlite2/sqlite.h"
#include "tests/support/QueryRows.h"
#include "tests/support/TestEnvironment.h"

#include <QDate>
#include <QFile>
#include <condition_variable>
#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

// Two connections on one database file with a table `t` (one column `v`).
class SqlGatewayTest : public TestEnvironment {
protected:
    void SetUp() override {
        const QByteArray path = QFile::encodeName(tempPath() + u"/gateway.db"_s);
        m_main = sqlite_open(path.constData(), 0, nullptr);
        // The second connection on the same file; a transaction a test leaves open here holds the
        // lock that the main connection's statements must wait out.
        m_other = sqlite_open(path.constData(), 0, nullptr);
        ASSERT_NE(m_main, nullptr);
        ASSERT_NE(m_other, nullptr);
        ASSERT_TRUE(SqlGateway::Exec(m_main, "CREATE TABLE t (v INTEGER);"));
    }
    void TearDown() override {
        sqlite_close(m_other);
        sqlite_close(m_main);
    }

    // Values come back as text in ascending order, so the tests compare them with lists such as
    // {"1", "2"}.
    QStringList values() { return Rows(m_main, "SELECT v FROM t ORDER BY v;"); }

    sqlite* m_main = nullptr;
    sqlite* m_other = nullptr;
};

// The caption a report carries when a statement is still locked after its last run.
const QString kLockedCaption = u"БД е заключена"_s;

} // namespace

TEST_F(SqlGatewayTest, StatementWaitsOutALockHeldByAnotherConnection) {
    // The other connection's uncommitted insert of 1 holds the write lock until its COMMIT or
    // ROLLBACK.
    ASSERT_EQ(sqlite_exec(m_other, "BEGIN; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other connection lets go once the statement has been refused and waits: the stop request,
    // which never stops it here, is asked before every run and during the pauses, so its third look
    // falls in the first pause.
    std::mutex mutex;
    std::condition_variable refused;
    int looks = 0;
    BusyPolicy busy;
    // Counts looks under the mutex the holder waits on, wakes the holder at the third, and answers
    // false so the gateway never stops.
    busy.stop = [&] {
        std::lock_guard lock(mutex);
        if (++looks == 3)
            refused.notify_one();
        return false;
    };
    // The holder commits only after the third look, so the main insert must be refused at least
    // once before the lock frees.
    std::thread holder([&] {
        std::unique_lock lock(mutex);
        // The predicate covers a notification sent before the holder starts waiting, and any
        // spurious wake-up.
        refused.wait(lock, [&] { return looks >= 3; });
        sqlite_exec(m_other, "COMMIT;", nullptr, nullptr, nullptr);
    });
    const bool stored = SqlGateway::Exec(m_main, "INSERT INTO t VALUES (2);", busy);
    holder.join();

    EXPECT_TRUE(stored);
    EXPECT_GE(looks, 3) << "the statement waited for the lock";
    EXPECT_EQ(recorder().count(), 0);
    // Both rows are kept: the other connection's committed 1 and the main connection's 2, stored
    // after the wait.
    EXPECT_EQ(values(), (QStringList{u"1"_s, u"2"_s}));
}

TEST_F(SqlGatewayTest, StatementStillBusyAfterItsLastRunFailsWithTheLockedMessage) {
    ASSERT_EQ(sqlite_exec(m_other, "BEGIN; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other connection never lets go before the rollback at the end, so every run this policy
    // allows meets the lock.
    const SqlOutcome outcome = SqlGateway::TryExec(m_main, "INSERT INTO t VALUES (2);", BusyPolicy{3, 10});
    EXPECT_EQ(outcome.rc, SQLITE_BUSY);
    EXPECT_FALSE(outcome.ok());
    // TryExec does not report; Report turns the busy outcome into one message with the locked
    // caption.
    SqlGateway::Report(outcome);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, kLockedCaption);
    // The rollback ends the other connection's transaction before TearDown closes it.
    sqlite_exec(m_other, "ROLLBACK;", nullptr, nullptr, nullptr);
}

TEST_F(SqlGatewayTest, FailedStatementIsReportedAndAnswersFalse) {
    SqlTable table;
    EXPECT_FALSE(SqlGateway::Query(m_main, "SELECT nothing FROM nowhere;", &table));
    // A failed query leaves the table with no rows.
    EXPECT_EQ(table.rows(), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Възникна грешка в SQL заявката към базата данни."_s);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
}

TEST_F(SqlGatewayTest, FormatQuotesTextValues) {
    // %q doubles the single quote (O'Neil becomes O''Neil), %.5f writes five decimals, and %I64d
    // takes a 64-bit value.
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
    // The second statement fails and the whole list is undone, so neither 3 nor 5 stays in t.
    EXPECT_FALSE(RunInTransaction(m_main, {"INSERT INTO t VALUES (3);", "INSERT INTO nowhere VALUES (4);",
                                           "INSERT INTO t VALUES (5);"}));
    EXPECT_EQ(recorder().count(), 1) << "the failing statement is reported once";
    {
        // The guard is destroyed without Commit, so the insert of 6 is rolled back.
        TransactionGuard abandoned(m_main);
        abandoned.Exec("INSERT INTO t VALUES (6);");
    }
    EXPECT_EQ(values(), (QStringList{u"1"_s, u"2"_s}));
}

TEST_F(SqlGatewayTest, NestedGuardIsASavepointOfTheOuterTransaction) {
    TransactionGuard outer(m_main);
    outer.Exec("INSERT INTO t VALUES (1);");
    {
        // While the outer guard is open, this guard is a savepoint; its failed Exec closes it and
        // undoes 2, but the outer transaction stays open.
        TransactionGuard inner(m_main);
        EXPECT_TRUE(inner.IsNested());
        inner.Exec("INSERT INTO t VALUES (2);");
        EXPECT_FALSE(inner.Exec("INSERT INTO nowhere VALUES (3);"));
        EXPECT_FALSE(inner.IsOpen());
    }
    {
        // A second savepoint that commits keeps 4 inside the outer transaction.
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
        // The inner savepoint commits, but second is destroyed without Commit, so the insert of 5
        // is rolled back.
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
        // The insert succeeds inside the guard; only the commit waits for the other connection's
        // read, runs out the policy, and rolls back, which leaves t empty.
        EXPECT_TRUE(transaction.Exec("INSERT INTO t VALUES (1);"));
        EXPECT_FALSE(transaction.Commit());
        EXPECT_FALSE(transaction.IsOpen());
    }
    // This ends the other connection's reading transaction, after the guard has already given up.
    sqlite_exec(m_other, "COMMIT;", nullptr, nullptr, nullptr);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, kLockedCaption);
    EXPECT_TRUE(values().isEmpty());
}

// ---- Reporting modes, the stop request and a refused statement taken up again ----------------

namespace {

// The day's error log, where every reported failure leaves a line.
QString ErrorLogText() {
    // The log's name is the folder of database 0, then today's date as yyyyMMdd, then -sqlerr.txt.
    QFile log(CBrinvastelDoc::GetDBFolder(0) + QDate::currentDate().toString(u"yyyyMMdd"_s) +
              u"-sqlerr.txt"_s);
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
}

} // namespace

TEST_F(SqlGatewayTest, EachReportingModeTellsWhomItShould) {
    const struct {
        SqlReport report;
        int messages;
        bool logged;
    } cases[] = {
        {SqlReport::ShowAndLog, 1, true},
        {SqlReport::LogOnly, 0, true},
        {SqlReport::None, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.report));
        recorder().clear();
        // Removing today's log makes each case see only the lines that it wrote.
        QFile::remove(CBrinvastelDoc::GetDBFolder(0) + QDate::currentDate().toString(u"yyyyMMdd"_s) +
                      u"-sqlerr.txt"_s);
        SqlTable table;
        EXPECT_FALSE(SqlGateway::Query(m_main, "SELECT nothing FROM nowhere;", &table, {}, c.report));
        EXPECT_FALSE(SqlGateway::Exec(m_main, "INSERT INTO nowhere VALUES (1);", {}, c.report));
        {
            // The guard reports in the same mode and also keeps the failure's error text, which
            // Failure() returns.
            TransactionGuard transaction(m_main, {}, c.report);
            EXPECT_FALSE(transaction.Exec("INSERT INTO nowhere VALUES (2);"));
            EXPECT_EQ(transaction.Failure().error, QByteArray("no such table: nowhere"));
        }
        // Three failing calls each give one message in ShowAndLog mode, and none in the other
        // modes.
        EXPECT_EQ(recorder().count(), 3 * c.messages);
        EXPECT_EQ(ErrorLogText().contains(u"no such table: nowhere"_s), c.logged);
    }
}

TEST_F(SqlGatewayTest, StopRequestEndsTheBusyWaitWithoutAReport) {
    ASSERT_EQ(sqlite_exec(m_other, "BEGIN; INSERT INTO t VALUES (1);", nullptr, nullptr, nullptr), SQLITE_OK);
    // The owner asks to stop while the statement waits for the lock (the third look at the request).
    int looks = 0;
    BusyPolicy busy;
    // The first two looks let the wait go on; the third looks stops it.
    busy.stop = [&looks] { return ++looks >= 3; };
    const SqlOutcome outcome = SqlGateway::TryExec(m_main, "INSERT INTO t VALUES (2);", busy);
    EXPECT_TRUE(outcome.stopped);
    EXPECT_FALSE(outcome.ok());
    EXPECT_EQ(looks, 3) << "the wait ends at the first look that sees the stop";
    SqlGateway::Report(outcome);
    EXPECT_EQ(recorder().count(), 0) << "a stop is not a failure";

    // A guard that is stopped while it waits to begin, and one stopped while it waits to commit.
    looks = 0;
    {
        // looks starts again from zero and the other connection still holds its lock, so the
        // guard's BEGIN waits and is stopped at the third look.
        TransactionGuard stoppedAtBegin(m_main, busy);
        EXPECT_FALSE(stoppedAtBegin.IsOpen());
        EXPECT_TRUE(stoppedAtBegin.WasStopped());
    }
    // The rollback frees the lock, so the next guard can begin at once.
    sqlite_exec(m_other, "ROLLBACK;", nullptr, nullptr, nullptr);
    bool stopNow = false;
    BusyPolicy stoppable;
    stoppable.stop = [&stopNow] { return stopNow; };
    {
        TransactionGuard transaction(m_main, stoppable);
        ASSERT_TRUE(transaction.IsOpen());
        EXPECT_TRUE(transaction.Exec("INSERT INTO t VALUES (3);"));
        // The request is checked before a run as well as during a wait, so the commit is stopped
        // even though no lock is held, and the guard rolls back.
        stopNow = true;
        EXPECT_FALSE(transaction.Commit());
        EXPECT_TRUE(transaction.WasStopped());
        EXPECT_FALSE(transaction.IsOpen());
    }
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_TRUE(values().isEmpty()) << "the stopped guard rolled back";
}

// A text whose first statement commits at once while the second meets a lock another connection
// holds: once the lock is gone, the wait takes the text up again at the second statement.
TEST_F(SqlGatewayTest, BusyRetryResumesAtTheRefusedStatement) {
    // A second database file, attached to the main connection, so that one text writes to t and to
    // second.u while the holder locks only second.db.
    const QString second = tempPath() + u"/second.db"_s;
    sqlite* holder = sqlite_open(QFile::encodeName(second).constData(), 0, nullptr);
    ASSERT_NE(holder, nullptr);
    ASSERT_TRUE(SqlGateway::Exec(holder, "CREATE TABLE u (v INTEGER);"));
    ASSERT_TRUE(SqlGateway::Exec(m_main, SqlGateway::Format("ATTACH DATABASE '%q' AS second;",
                                                            QFile::encodeName(second).constData())));
    ASSERT_EQ(sqlite_exec(holder, "BEGIN; INSERT INTO u VALUES (0);", nullptr, nullptr, nullptr), SQLITE_OK);

    // The holder lets go at the first pause, which comes only after a refused run.
    int looks = 0;
    BusyPolicy busy{10, 1};
    busy.stop = [&] {
        // The first look comes before the first run; the second falls in the pause after second.u
        // was refused, and the holder commits there.
        if (++looks == 2)
            sqlite_exec(holder, "COMMIT;", nullptr, nullptr, nullptr);
        return false;
    };
    const SqlOutcome outcome =
        SqlGateway::TryExec(m_main, "INSERT INTO t VALUES (1); INSERT INTO second.u VALUES (2);", busy);
    EXPECT_TRUE(outcome.ok()) << outcome.error.constData();
    EXPECT_GE(looks, 2) << "the second statement was refused once";
    // t holds a single 1: the retry starts again at the refused statement and does not run the
    // first one again.
    EXPECT_EQ(values(), QStringList{u"1"_s}) << "the committed first statement ran once";
    SqlTable table;
    ASSERT_TRUE(SqlGateway::Query(holder, "SELECT v FROM u ORDER BY v;", &table));
    // u holds the holder's 0 and the main connection's 2.
    ASSERT_EQ(table.rows(), 2);
    EXPECT_EQ(table.text(2, 0), u"2"_s);
    // The main connection detaches the second database before the holder's connection is closed.
    sqlite_exec(m_main, "DETACH DATABASE second;", nullptr, nullptr, nullptr);
    sqlite_close(holder);
}
