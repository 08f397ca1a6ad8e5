/*
 * A sale save killed between any two of its statements must leave the stock unchanged, and the
 * lock file it leaves behind must be taken over by the next save. InterruptedSave forks a child
 * that takes the lock, opens its own connection, runs the first `done` statements inside an open
 * transaction, reports through a pipe and waits to be killed. The test repeats this for every
 * prefix, from none to all statements, and compares stocks, store quantities and soldmat rows with
 * the state before. It then runs the whole save once and checks the resulting numbers.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_store.h"
#include "app/sales/SaleSaveLock.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <QFile>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// This matches the store_id = 3 that stockState reads.
constexpr int SaveStore = 3;

// A save in a child process of the test that takes the lock, runs the first `done` statements of
// the save's transaction on a connection of its own and stops there, until the test kills it.
class InterruptedSave {
public:
    InterruptedSave(const QString& folder, const QString& database, const QStringList& statements, int done) {
        int ready[2];
        // If the pipe cannot be made, m_pid stays -1, so reached() and kill() both return false.
        if (::pipe(ready) != 0)
            return;
        const QByteArray path = QFile::encodeName(database);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            SaleSaveLock lock(folder);
            // The lock is taken before the connection is opened. If either fails, the child exits
            // with code 2 without writing.
            sqlite* db = lock.TryTake() ? sqlite_open(path.constData(), 0, nullptr) : nullptr;
            if (db == nullptr)
                ::_exit(2);
            // The transaction is never committed; the kill ends the child while the transaction is
            // still open.
            TransactionGuard transaction(db, {}, SqlReport::None);
            for (int index = 0; index < done; ++index) {
                if (!transaction.Exec(ToAnsi(statements.at(index))))
                    ::_exit(3);
            }
            // The byte is written only after all `done` statements succeeded.
            const char reached = 'x';
            if (::write(ready[1], &reached, 1) != 1)
                ::_exit(4);
            // The child never leaves on its own; only the parent's SIGKILL ends it.
            for (;;)
                ::pause();
        }
        ::close(ready[1]);
        char reached = 0;
        // The read blocks until the child writes or exits. Because ready[1] was closed above, a
        // child that exits early gives end of file rather than a hang.
        m_reached = m_pid > 0 && ::read(ready[0], &reached, 1) == 1;
        ::close(ready[0]);
    }
    ~InterruptedSave() { kill(); }

    bool reached() const { return m_reached; }
    // m_pid is cleared after the first call, so the destructor's second call returns false without
    // signalling.
    bool kill() {
        if (m_pid <= 0)
            return false;
        int status = -1;
        const bool killed = ::kill(m_pid, SIGKILL) == 0 && ::waitpid(m_pid, &status, 0) == m_pid;
        m_pid = -1;
        // WIFSIGNALED tells a kill apart from the child's own exits with codes 2 to 4.
        return killed && WIFSIGNALED(status);
    }

private:
    pid_t m_pid = -1;
    bool m_reached = false;
};

class SaleSaveKillTest : public DatabaseFixture {
protected:
    void SetUp() override {
        TestStore(SaveStore, u"Склад"_s).Insert(doc());
        st_store store;
        store.id = SaveStore;
        doc().SetActiveStore(store);
        TestItem(u"A1"_s).Quantity(8).CostPrice(10).InStore(SaveStore, 8).Insert(doc());
        TestItem(u"B2"_s).Quantity(5).CostPrice(3).InStore(SaveStore, 5).Insert(doc());
        TestItem(u"M1"_s).Quantity(10).CostPrice(4).InStore(SaveStore, 10).Insert(doc());
        TestItem(u"S1"_s).Service().Recipe().Component(u"M1"_s, 0.5).Insert(doc());
    }

    // A document's stock statements: a sale, a return and a service with its material.
    QStringList saveStatements() {
        SaleStockStatements builder(doc(), 2);
        QStringList statements;
        // This sells 3 of A1 at 12 and takes back 1 of B2 at -6 in total, which is 6 each.
        EXPECT_TRUE(builder.AddStockChange(u"A1"_s, 3, 12, &statements));
        EXPECT_TRUE(builder.AddStockChange(u"B2"_s, -1, -6, &statements));
        // Service S1 is sold 4 times for document 77, using 0.5 of M1 each, which is 2 of M1.
        EXPECT_TRUE(builder.AddRecipeStockChanges(77, QDate(2026, 3, 5), 1, u"S1"_s, 4, &statements));
        return statements;
    }

    QStringList stockState() {
        return rows("SELECT code, quantity, cost_price FROM stocks WHERE code IN ('A1', 'B2', 'M1') ORDER BY "
                    "code;") +
               rows("SELECT code, quantity FROM stores_qtty WHERE store_id = 3 ORDER BY code;") +
               rows("SELECT doc_id, code, quantity FROM soldmat;");
    }
};

TEST_F(SaleSaveKillTest, SaveKilledAnywhereLeavesNothingAndTheNextSaveTakesItsLockOver) {
    const QStringList statements = saveStatements();
    ASSERT_GE(statements.size(), 6);
    const QStringList before = stockState();
    // done runs up to statements.size(), which includes a child that ran every statement but never
    // committed.
    for (int done = 0; done <= statements.size(); ++done) {
        SCOPED_TRACE(done);
        {
            // The scope ends the child before the checks, even if kill() was not reached.
            InterruptedSave other(dataFolder(), databasePath(), statements, done);
            ASSERT_TRUE(other.reached());
            ASSERT_TRUE(other.kill());
        }
        EXPECT_EQ(stockState(), before);
        // The killed child could not remove its lock file.
        ASSERT_TRUE(QFile::exists(dataFolder() + u"modsales.lock"_s));
        SaleSaveLock lock(dataFolder());
        ASSERT_TRUE(lock.TryTake());
        // TookOver reports that the stale file of the killed holder was replaced.
        EXPECT_TRUE(lock.TookOver());
        lock.Release();
    }
    // The next save runs whole, once.
    SaleSaveLock lock(dataFolder());
    ASSERT_EQ(lock.Take(1, 1), SaleSaveLock::Outcome::Taken);
    ASSERT_TRUE(RunSaleTransaction(db(), statements));
    lock.Release();
    // A1 goes 8 - 3 = 5 at cost 10. B2 goes 5 + 1 = 6 at cost (5 × 3 + 1 × 6) / 6 = 3.5. M1 goes
    // 10 - 2 = 8. Document 77 records 2 of M1 as used.
    EXPECT_EQ(stockState(), (QStringList{u"A1|5|10"_s, u"B2|6|3.5"_s, u"M1|8|4"_s, u"A1|5"_s, u"B2|6"_s,
                                         u"M1|8"_s, u"77|M1|2"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace
