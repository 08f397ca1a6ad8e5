// The background-load template on a database file of its own: rows handed over in the statement's
// order (a first page not repeated, rows put first at the top), a stop in the middle of a load, and
// the same rows with and without a thread.
#include "app/data/ListLoad.h"
#include "app/data/SqlGateway.h"
#include "sqlite2/sqlite.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/Waiting.h"

#include <QFile>
#include <QSet>
#include <QTest>
#include <atomic>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A row as a list would keep it: here only the key and the number the formatter wrote.
struct KeyRow {
    QByteArray key;
    double value = 0;
    void Clear() {
        key.clear();
        value = 0;
    }
    KeyRow Packed() const { return *this; }
};

using Worker = BackgroundWorker<KeyRow>;

class ListLoadTest : public TestEnvironment {
protected:
    void SetUp() override {
        m_path = tempPath() + u"/list.db"_s;
        sqlite* db = sqlite_open(QFile::encodeName(m_path).constData(), 0, nullptr);
        ASSERT_NE(db, nullptr);
        // Keys k00001.. with values that sort them backwards; five rows share the value 0.
        ASSERT_TRUE(SqlGateway::Exec(db, "CREATE TABLE t (k TEXT, v REAL);"
                                         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                         "WHERE i < 10000) INSERT INTO t SELECT printf('k%05d', i), "
                                         "CASE WHEN i > 9995 THEN 0 ELSE 10000.5 - i END FROM n;"));
        sqlite_close(db);
    }

    ListLoadInput input(bool firstPage) const {
        ListLoadInput in;
        in.databasePath = m_path;
        in.statement = "SELECT k, v FROM t ORDER BY v;";
        if (firstPage)
            in.firstStatement = "SELECT k, v FROM t ORDER BY v LIMIT 200;";
        return in;
    }
    // Every row kept; `first` (when set) goes to the top.
    static Worker::Body body(const ListLoadInput& in, QByteArray first = {}) {
        return [in, first](Worker::Job& job) {
            return ListLoad<KeyRow>::Run(job, in, [&first](int, const sqlite_cell* cells, KeyRow* row) {
                row->key = QByteArray(cells[0].text, cells[0].length);
                row->value = ListCell::Number(cells[1]);
                return row->key == first ? ListRowPlace::First : ListRowPlace::Append;
            });
        };
    }
    // The rows of a threaded run, taken whenever the worker tells, until its end.
    static std::vector<KeyRow> runThreaded(const Worker::Body& work, int* result) {
        std::atomic<int> told{0};
        Worker worker([&told] { ++told; });
        worker.Start(work);
        std::vector<KeyRow> rows;
        EXPECT_TRUE(WaitUntil([&] {
            worker.Take(&rows);
            return worker.Result() != Worker::Running;
        }));
        EXPECT_GE(told.load(), 1);
        *result = worker.Result();
        EXPECT_TRUE(worker.Stop());
        return rows;
    }
    static QList<QByteArray> keys(const std::vector<KeyRow>& rows) {
        QList<QByteArray> out;
        for (const KeyRow& row : rows)
            out << row.key;
        return out;
    }

    QString m_path;
};

TEST_F(ListLoadTest, RowsArriveInTheStatementsOrderAndTheFirstPageIsNotRepeated) {
    std::vector<KeyRow> direct;
    ASSERT_EQ(Worker::RunHere(body(input(false)), &direct), Worker::Done);
    ASSERT_EQ(direct.size(), 10000u);
    EXPECT_EQ(direct[0].value, 0.0);
    EXPECT_EQ(direct.back().key, "k00001");

    int result = Worker::Running;
    const std::vector<KeyRow> threaded = runThreaded(body(input(true)), &result);
    EXPECT_EQ(result, Worker::Done);
    QList<QByteArray> listed = keys(threaded);
    ASSERT_EQ(listed.size(), 10000);
    // The rows of equal value may come in another order in the two statements; none is lost or
    // shown twice, and past the first page the order is the statement's.
    EXPECT_EQ(listed.mid(5), keys(direct).mid(5));
    EXPECT_EQ(QSet<QByteArray>(listed.begin(), listed.end()).size(), 10000);
    EXPECT_EQ(Worker::RunningThreads(), 0);
}

TEST_F(ListLoadTest, RowsPutFirstGoToTheTopAndTheRestKeepTheirOrder) {
    ListLoadInput in = input(true);
    in.rowsMayGoFirst = true; // no first page then
    int result = Worker::Running;
    const std::vector<KeyRow> rows = runThreaded(body(in, "k00500"), &result);
    EXPECT_EQ(result, Worker::Done);
    ASSERT_EQ(rows.size(), 10000u);
    EXPECT_EQ(rows[0].key, "k00500");
    EXPECT_EQ(rows[0].value, 9500.5);
    std::vector<KeyRow> direct;
    ASSERT_EQ(Worker::RunHere(body(input(false)), &direct), Worker::Done);
    QList<QByteArray> rest = keys(direct);
    rest.removeOne("k00500");
    EXPECT_EQ(keys(rows).mid(1), rest);
}

TEST_F(ListLoadTest, AStopInTheMiddleOfALoadEndsItWithoutAThreadLeft) {
    // A statement that never ends and gives no row: only the stop can end it.
    ListLoadInput in = input(false);
    in.statement = "WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c) SELECT 'k', i FROM c "
                   "WHERE i < 0;";
    std::atomic<bool> started{false};
    Worker worker([] {});
    worker.Start([in, &started](Worker::Job& job) {
        started = true;
        return ListLoad<KeyRow>::Run(job, in,
                                     [](int, const sqlite_cell*, KeyRow*) { return ListRowPlace::Append; });
    });
    ASSERT_TRUE(WaitUntil([&] { return started.load(); }));
    EXPECT_EQ(worker.Result(), Worker::Running);
    // Only the stop (flag and interrupt of the statement) can end it now.
    EXPECT_TRUE(worker.Stop(Waiting::HangGuardMs));
    EXPECT_EQ(worker.Result(), Worker::Stopped);
    std::vector<KeyRow> rows;
    worker.Take(&rows);
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(Worker::RunningThreads(), 0);
}

} // namespace
