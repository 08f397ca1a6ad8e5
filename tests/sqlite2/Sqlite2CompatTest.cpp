// Connection behaviour of the version-2 interface on real database files: opening, locking,
// statement runs, table results, changes, interrupt and progress handler.
#include "Sqlite2Fixture.h"
#include "tests/support/Waiting.h"

#include <QFile>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;

// An ASSERT failure inside this void helper returns only from the helper; the test itself goes on.
void WriteFile(const std::string& path, const QByteArray& bytes) {
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// rc starts at -1, so a result that was never filled in does not look like SQLITE_OK, which is 0.
struct ExecResult {
    int rc = -1;
    std::string error;
};

ExecResult ExecText(sqlite* db, const std::string& sql) {
    ExecResult result;
    char* error = nullptr;
    result.rc = sqlite_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The message is copied before it is released below; a run that leaves error null gives empty
    // text.
    result.error = error != nullptr ? error : "";
    sqlite_freemem(error);
    return result;
}

// Runs the statement on `db` in a thread of its own while `holder` keeps its lock, and runs
// `release` on the holder once the statement has answered (or after 2 s). A connection that waited
// for the lock instead of answering at once would then get it: its statement would succeed. How
// fast the machine is decides nothing for a connection that answers at once.
ExecResult ExecAgainstHeldLock(sqlite* db, const std::string& sql, sqlite* holder,
                               const std::string& release) {
    // sql is captured by reference, which holds because attempt.get() below waits for the thread
    // before the function returns.
    auto attempt = std::async(std::launch::async, [db, &sql] { return ExecText(db, sql); });
    // Waits at most 2 s and ignores the outcome, so a statement still waiting by then is let
    // through by the release that follows.
    attempt.wait_for(2s);
    // Once the holder releases its lock, a connection that had been waiting would go on and
    // succeed, which a caller expecting BUSY would catch.
    EXPECT_EQ(ExecText(holder, release).rc, SQLITE_OK) << release;
    return attempt.get();
}

// What an exec callback saw.
struct CallbackLog {
    // One vector of cells for each row, in the order the callback was called.
    std::vector<std::vector<Cell>> rows;
    // Column names from the most recent row only, since each call clears them first.
    std::vector<std::string> names;
    // LogRow returns this value; a non-zero value asks the run to stop.
    int answer = 0;
};

int LogRow(void* arg, int columnCount, char** values, char** names) {
    auto* log = static_cast<CallbackLog*>(arg);
    std::vector<Cell> row;
    log->names.clear();
    for (int i = 0; i < columnCount; ++i) {
        // A null value pointer becomes an empty Cell (nullopt), which tells NULL apart from empty
        // text.
        row.push_back(values[i] != nullptr ? Cell(values[i]) : std::nullopt);
        log->names.emplace_back(names[i]);
    }
    log->rows.push_back(row);
    return log->answer;
}

// The message expected with every SQLITE_MISUSE answer.
const char* const kMisuseText = "library routine called out of sequence";

// A query of many engine steps: counts a long recursive sequence.
const char* const kLongQuery = "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %d) "
                               "SELECT count(*) FROM c";

// Fills in %d through sqlite_mprintf and copies the text into an owned string before freeing it;
// for example, LongQuery(5000) gives a query whose one row is "5000".
std::string LongQuery(int length) {
    char* sql = sqlite_mprintf(kLongQuery, length);
    std::string text = sql;
    sqlite_freemem(sql);
    return text;
}

using Sqlite2Connection = Sqlite2Fixture;

TEST_F(Sqlite2Connection, OpenCreatesTheFileAndKeepsWhatIsWritten) {
    sqlite* db = Open("new.db");
    ASSERT_NE(db, nullptr);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("new.db"))));
    Exec(db, "CREATE TABLE t (x TEXT); INSERT INTO t VALUES ('kept')");
    Close(db);
    sqlite_close(nullptr); // allowed

    // Opening the file a second time shows the committed row, so the write reached the file and
    // not only the connection.
    sqlite* again = Open("new.db");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(Value(again, "SELECT x FROM t"), Cell("kept"));
}

TEST_F(Sqlite2Connection, OpenRefusesWhatIsNotADatabase) {
    WriteFile(Path("text.db"),
              QByteArray("This is a plain text file and no database at all.\n").repeated(20));
    WriteFile(Path("short.db"), QByteArray("short"));
    // Plain text and a file shorter than a header both answer "not a database"; a path inside a
    // missing folder cannot be opened at all.
    const struct {
        std::string path;
        std::string error;
    } cases[] = {
        {Path("text.db"), "file is not a database"},
        {Path("short.db"), "file is not a database"},
        {Path("missing-folder/tormex.db"), "unable to open database file"},
    };
    for (const auto& c : cases) {
        char* error = nullptr;
        sqlite* db = sqlite_open(c.path.c_str(), 0, &error);
        EXPECT_EQ(db, nullptr) << c.path;
        ASSERT_NE(error, nullptr) << c.path;
        EXPECT_EQ(std::string(error), c.error);
        sqlite_freemem(error);
        // The null handle of a failed open is closed as well, to show that this call accepts it.
        sqlite_close(db);
    }
    EXPECT_EQ(sqlite_open(Path("text.db").c_str(), 0, nullptr), nullptr); // errmsg is optional
}

TEST_F(Sqlite2Connection, FileDamagedAfterOpeningAnswersCorrupt) {
    sqlite* db = Open("damaged.db");
    ASSERT_NE(db, nullptr);
    // The file is overwritten under the open connection, so the damage is found only at the next
    // statement.
    WriteFile(Path("damaged.db"), QByteArray("garbage, not a database header ").repeated(40));
    const ExecResult result = ExecText(db, "SELECT count(*) FROM sqlite_master");
    EXPECT_EQ(result.rc, SQLITE_CORRUPT); // SQLite 3's "not a database" is the old engine's 11
    EXPECT_EQ(result.error, "file is not a database");
}

TEST_F(Sqlite2Connection, LockedDatabaseAnswersBusyAtOnce) {
    const auto [writer, other] = OpenTwo("shared.db", "CREATE TABLE t (x INTEGER)");
    ASSERT_NE(writer, nullptr);

    // A pending write: others may still read but not write.
    Exec(writer, "BEGIN IMMEDIATE; INSERT INTO t VALUES (1)");
    // The other connection's read is not blocked and does not see the uncommitted insert, so it
    // counts 0 rows.
    EXPECT_EQ(Value(other, "SELECT count(*) FROM t"), Cell("0"));
    // No busy timeout may wait: the answer comes before the writer commits.
    const ExecResult write = ExecAgainstHeldLock(other, "INSERT INTO t VALUES (2)", writer, "COMMIT");
    EXPECT_EQ(write.rc, SQLITE_BUSY);
    EXPECT_EQ(write.error, "database is locked");
    // One row: the committed 1 only, since the refused 2 was never written.
    EXPECT_EQ(Value(other, "SELECT count(*) FROM t"), Cell("1"));
    // With the lock gone, the same insert succeeds, bringing the table to 2 rows.
    EXPECT_EQ(ExecText(other, "INSERT INTO t VALUES (2)").rc, SQLITE_OK);

    // An exclusive lock keeps readers out too, and a connection opened meanwhile meets it at its
    // first statement, not at opening.
    Exec(writer, "BEGIN EXCLUSIVE; INSERT INTO t VALUES (3)");
    // Under EXCLUSIVE even a read is refused.
    EXPECT_EQ(ExecText(other, "SELECT count(*) FROM t").rc, SQLITE_BUSY);
    sqlite* late = Open("shared.db");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(ExecText(late, "SELECT count(*) FROM t").rc, SQLITE_BUSY);
    Exec(writer, "ROLLBACK");
    // ROLLBACK removed 3, leaving 1 and 2.
    EXPECT_EQ(Value(late, "SELECT count(*) FROM t"), Cell("2"));
}

TEST_F(Sqlite2Connection, PlainBeginTakesTheWriteLockAtOnce) {
    const auto [holder, other] = OpenTwo("shared.db", "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1)");
    ASSERT_NE(holder, nullptr);
    // Every BEGIN form without DEFERRED must take the write lock at once, including ones with
    // comments, mixed letter case, a transaction name, or other statements around them; the
    // DEFERRED forms take none.
    const struct {
        const char* begin;
        bool locks;
    } cases[] = {
        {"BEGIN;", true},
        {"begin", true},
        {"  /* copy */ Begin -- lock now\n ;  ", true},
        {"BEGIN TRANSACTION", true},
        {"begin transaction backup;", true},
        {"BEGIN TRANSACTION \"backup\" -- named", true},
        {"SELECT 1; BEGIN; SELECT 2", true},
        {"BEGIN DEFERRED", false},
        {"BEGIN DEFERRED TRANSACTION", false},
    };
    for (const auto& c : cases) {
        // ExecAgainstHeldLock rolls the transaction back afterwards, so each case starts with no
        // lock held.
        Exec(holder, c.begin);
        EXPECT_EQ(Value(other, "SELECT x FROM t WHERE x = 1"), Cell("1"))
            << "readers still read: " << c.begin;
        // Answered before the holder rolls back: the lock was taken at BEGIN and nobody waited.
        EXPECT_EQ(ExecAgainstHeldLock(other, "INSERT INTO t VALUES (2)", holder, "ROLLBACK").rc,
                  c.locks ? SQLITE_BUSY : SQLITE_OK)
            << c.begin;
    }
}

// Two transactions that both read and then write: with deferred BEGINs each held what the other
// needed, and both sides' busy retries went on for ever.
TEST_F(Sqlite2Connection, TwoWritingTransactionsTakeTurns) {
    const auto [first, second] = OpenTwo("shared.db", "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1)");
    ASSERT_NE(first, nullptr);

    // The plain BEGIN takes the write lock, so the UPDATE runs under it.
    Exec(first, "BEGIN; UPDATE t SET x = x + 1");
    // Each of the three BEGINs on second is refused at once instead of blocking.
    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(ExecText(second, "BEGIN").rc, SQLITE_BUSY) << "until the first commits";
    const ExecResult commit = ExecText(first, "COMMIT");
    EXPECT_EQ(commit.rc, SQLITE_OK) << commit.error;

    EXPECT_EQ(ExecText(second, "BEGIN").rc, SQLITE_OK) << "the failed BEGINs left no transaction open";
    // The BEGIN of second now sees the committed value 2.
    EXPECT_EQ(Value(second, "SELECT x FROM t"), Cell("2"));
    EXPECT_EQ(ExecText(second, "UPDATE t SET x = x + 1").rc, SQLITE_OK);
    EXPECT_EQ(ExecText(second, "COMMIT").rc, SQLITE_OK);
    // Each transaction added 1 to the starting 1, so 3 means neither update was lost.
    EXPECT_EQ(Value(first, "SELECT x FROM t"), Cell("3"));
}

TEST_F(Sqlite2Connection, ExecHandsEveryCellAsTextWithColumnNames) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (id INTEGER, name TEXT, price REAL);"
             "INSERT INTO t VALUES (1, 'one', 2.5); INSERT INTO t VALUES (2, NULL, NULL)");
    CallbackLog log;
    char* error = nullptr;
    // The comment after the last semicolon must not count as a statement.
    EXPECT_EQ(sqlite_exec(db, "SELECT id, name, price AS p FROM t ORDER BY id; -- a comment ends the text\n",
                          LogRow, &log, &error),
              SQLITE_OK);
    EXPECT_EQ(error, nullptr);
    // price appears under its alias p.
    EXPECT_EQ(log.names, (std::vector<std::string>{"id", "name", "p"}));
    ASSERT_EQ(log.rows.size(), 2u);
    EXPECT_EQ(log.rows[0], (std::vector<Cell>{"1", "one", "2.5"}));
    // NULL cells arrive as null pointers, not as empty text.
    EXPECT_EQ(log.rows[1], (std::vector<Cell>{"2", std::nullopt, std::nullopt}));
}

TEST_F(Sqlite2Connection, CallbackAnswerStopsTheRunWithAbort) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (x INTEGER); INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)");
    CallbackLog log;
    // The callback answers non-zero from the first row on.
    log.answer = 1;
    char* error = nullptr;
    EXPECT_EQ(sqlite_exec(db, "SELECT x FROM t ORDER BY x; INSERT INTO t VALUES (3)", LogRow, &log, &error),
              SQLITE_ABORT);
    // SQLITE_ABORT comes with a message, which the caller frees.
    EXPECT_NE(error, nullptr);
    sqlite_freemem(error);
    EXPECT_EQ(log.rows.size(), 1u) << "no row after the stop";
    // The count staying at 2 shows that the INSERT after the query never ran.
    EXPECT_EQ(Value(db, "SELECT count(*) FROM t"), Cell("2")) << "no statement after the stop";
}

TEST_F(Sqlite2Connection, FailingStatementStopsTheRunWithItsCodeAndText) {
    // countAfter is the row count after the text runs on a table that holds 1. In the second case
    // the insert of 5, which comes before the failure, stays, giving 2; the insert of 6 after it
    // never runs.
    const struct {
        const char* sql;
        int rc;
        const char* error;
        const char* countAfter;
    } cases[] = {
        {"SELEC 1", SQLITE_ERROR, "near \"SELEC\": syntax error", "1"},
        {"INSERT INTO t VALUES (5); INSERT INTO missing VALUES (1); INSERT INTO t VALUES (6)", SQLITE_ERROR,
         "no such table: missing", "2"},
        {"INSERT INTO t VALUES (1)", SQLITE_CONSTRAINT, "UNIQUE constraint failed: t.x", "1"},
        {"INSERT INTO t VALUES (NULL)", SQLITE_CONSTRAINT, "NOT NULL constraint failed: t.x", "1"},
    };
    for (const auto& c : cases) {
        sqlite* db = Open(std::string("fail-") + std::to_string(&c - cases) + ".db");
        // x is NOT NULL UNIQUE, so a second 1 and a NULL both fail with constraint messages.
        Exec(db, "CREATE TABLE t (x INTEGER NOT NULL UNIQUE); INSERT INTO t VALUES (1)");
        const ExecResult result = ExecText(db, c.sql);
        EXPECT_EQ(result.rc, c.rc) << c.sql;
        EXPECT_EQ(result.error, c.error) << c.sql;
        EXPECT_EQ(Value(db, "SELECT count(*) FROM t"), Cell(c.countAfter)) << c.sql;
    }
}

// The resumable run tells where it stopped, so that a caller waiting out a lock takes the text up
// again at the refused statement and never runs one that already took effect a second time.
TEST_F(Sqlite2Connection, ResumableRunTellsWhereTheFailedStatementBegins) {
    // stoppedAt must equal the first position of failing in sql, with a leading space or comment
    // counted as part of the failed statement. For example, "INSERT INTO t VALUES (2);" is 25
    // characters, so the second case stops at 25, the space. When nothing fails, stoppedAt equals
    // the text's length.
    const struct {
        const char* sql;
        const char* failing; // the statement the run stops at; null when all run
        int rc;
    } cases[] = {
        {"INSERT INTO t VALUES (2); INSERT INTO t VALUES (3)", nullptr, SQLITE_OK},
        {"INSERT INTO t VALUES (2); INSERT INTO missing VALUES (1); INSERT INTO t VALUES (3)",
         " INSERT INTO missing", SQLITE_ERROR},
        {"SELEC 1", "SELEC", SQLITE_ERROR},
        {"INSERT INTO t VALUES (2); -- a note\n INSERT INTO t VALUES (1);", " -- a note", SQLITE_CONSTRAINT},
    };
    for (const auto& c : cases) {
        sqlite* db = Open(std::string("resume-") + std::to_string(&c - cases) + ".db");
        Exec(db, "CREATE TABLE t (x INTEGER UNIQUE); INSERT INTO t VALUES (1)");
        const std::string sql = c.sql;
        // Starts at -1, so a call that never writes it fails the check.
        int stoppedAt = -1;
        char* error = nullptr;
        EXPECT_EQ(sqlite_exec_resumable(db, sql.c_str(), &stoppedAt, &error), c.rc) << sql;
        sqlite_freemem(error);
        const size_t expected = c.failing == nullptr ? sql.size() : sql.find(c.failing);
        EXPECT_EQ(stoppedAt, static_cast<int>(expected)) << sql;
    }

    // A text whose first statement commits on one file while the second meets a lock on another.
    const auto [db, holder] = OpenTwo("first.db", "CREATE TABLE t (x INTEGER)");
    ASSERT_NE(db, nullptr);
    sqlite* second = Open("second.db");
    Exec(second, "CREATE TABLE u (x INTEGER)");
    Exec(db, "ATTACH DATABASE '" + Path("second.db") + "' AS second");
    // second takes the write lock on second.db, so the text's second insert meets BUSY after its
    // first has committed on first.db.
    Exec(second, "BEGIN IMMEDIATE");
    const std::string sql = "INSERT INTO t VALUES (1); INSERT INTO second.u VALUES (2)";
    int stoppedAt = -1;
    EXPECT_EQ(sqlite_exec_resumable(db, sql.c_str(), &stoppedAt, nullptr), SQLITE_BUSY);
    // "INSERT INTO t VALUES (1);" is 25 characters, so the refused statement begins at 25, its
    // leading space.
    EXPECT_EQ(stoppedAt, static_cast<int>(sql.find(" INSERT INTO second.u")));
    Exec(second, "COMMIT");
    // Resuming from stoppedAt runs only the refused insert, which is why each table ends with
    // exactly 1 row rather than t holding 2.
    EXPECT_EQ(sqlite_exec_resumable(db, sql.c_str() + stoppedAt, nullptr, nullptr), SQLITE_OK);
    // The count is read through holder, a different connection, which shows the first insert was
    // committed rather than held in a transaction of db.
    EXPECT_EQ(Value(holder, "SELECT count(*) FROM t"), Cell("1"));
    EXPECT_EQ(Value(db, "SELECT count(*) FROM second.u"), Cell("1"));

    int refusedAt = -1;
    // A null connection is misuse, and the reported offset is 0 because nothing ran.
    EXPECT_EQ(sqlite_exec_resumable(nullptr, "SELECT 1", &refusedAt, nullptr), SQLITE_MISUSE);
    EXPECT_EQ(refusedAt, 0);
}

TEST_F(Sqlite2Connection, GetTableHoldsNamesRowThenTextCells) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (code TEXT, qty NUMERIC, note TEXT)");
    char** table = nullptr;
    int rows = -1;
    int columns = -1;
    char* error = nullptr;
    // Several statements: the table holds the rows of the query among them.
    ASSERT_EQ(sqlite_get_table(db,
                               "INSERT INTO t VALUES ('A1', 3, NULL); INSERT INTO t VALUES ('B2', 1.5, 'x');"
                               "SELECT code, qty, note FROM t ORDER BY code",
                               &table, &rows, &columns, &error),
              SQLITE_OK);
    EXPECT_EQ(error, nullptr);
    ASSERT_EQ(rows, 2);
    ASSERT_EQ(columns, 3);
    // The flat layout puts the names row first, then rows times columns cells row by row: 3 + 2 ×
    // 3 = 9 entries, with the NULL note as a null pointer.
    const char* const expected[] = {"code", "qty", "note", "A1", "3", nullptr, "B2", "1.5", "x"};
    for (int i = 0; i < 9; ++i) {
        if (expected[i] == nullptr)
            EXPECT_EQ(table[i], nullptr) << i;
        else
            EXPECT_STREQ(table[i], expected[i]) << i;
    }
    // The whole table is released by this one call.
    sqlite_free_table(table);
}

TEST_F(Sqlite2Connection, GetTableWithoutRowsOrOnFailure) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (code TEXT)");
    char** table = nullptr;
    int rows = -1;
    int columns = -1;
    char* error = nullptr;
    EXPECT_EQ(sqlite_get_table(db, "SELECT code FROM t", &table, &rows, &columns, &error), SQLITE_OK);
    // Even with no rows the table is not null, so it still has to be freed.
    EXPECT_NE(table, nullptr);
    EXPECT_EQ(rows, 0);
    EXPECT_EQ(columns, 0); // no row, no names: as the old engine
    sqlite_free_table(table);

    const struct {
        const char* sql;
        const char* error;
    } failures[] = {
        {"SELECT missing FROM t", "no such column: missing"},
        {"SELECT 1; SELECT 1, 2", "sqlite_get_table() called with two or more incompatible queries"},
    };
    for (const auto& f : failures) {
        table = reinterpret_cast<char**>(&rows); // anything but null
        EXPECT_EQ(sqlite_get_table(db, f.sql, &table, &rows, &columns, &error), SQLITE_ERROR);
        // On failure the table goes back to null and rows to 0, whatever values the caller passed
        // in.
        EXPECT_EQ(table, nullptr);
        EXPECT_EQ(rows, 0);
        ASSERT_NE(error, nullptr);
        EXPECT_STREQ(error, f.error);
        sqlite_freemem(error);
        sqlite_free_table(table); // null is allowed
    }
}

TEST_F(Sqlite2Connection, CallsWithoutConnectionOrResultAreMisuse) {
    sqlite* db = Open();
    char** table = nullptr;
    int rows = -1;
    int columns = -1;
    sqlite* none = nullptr;
    // Each case calls with a null connection, or with db but no result pointer. Every one must
    // answer MISUSE with kMisuseText in a fresh message, and reset whichever outputs were given.
    const struct {
        bool counts; // nrow and ncolumn given: both answer 0
        bool result; // result given: answers null
        std::function<int(char**)> call;
    } cases[] = {
        {false, false, [&](char** e) { return sqlite_exec(none, "SELECT 1", nullptr, nullptr, e); }},
        {false, false,
         [&](char** e) { return sqlite_exec_printf(none, "SELECT %d", nullptr, nullptr, e, 1); }},
        {true, true,
         [&](char** e) { return sqlite_get_table(none, "SELECT 1", &table, &rows, &columns, e); }},
        {true, true,
         [&](char** e) { return sqlite_get_table_printf(none, "SELECT %d", &table, &rows, &columns, e, 1); }},
        {true, false,
         [&](char** e) { return sqlite_get_table(db, "SELECT 1", nullptr, &rows, &columns, e); }},
    };
    for (const auto& c : cases) {
        const auto index = &c - cases;
        // A stack buffer stands in for a message left by an earlier call; the ASSERT below stops
        // the case before sqlite_freemem could be handed this buffer.
        char stale[] = "left from an earlier call";
        char* error = stale;
        // A non-null table and counts of -1 show whether the call resets them.
        table = reinterpret_cast<char**>(&rows); // anything but null
        rows = -1;
        columns = -1;
        EXPECT_EQ(c.call(&error), SQLITE_MISUSE) << index;
        ASSERT_NE(error, stale) << index;
        ASSERT_NE(error, nullptr) << index;
        EXPECT_STREQ(error, kMisuseText) << index;
        sqlite_freemem(error);
        if (c.counts) {
            EXPECT_EQ(rows, 0) << index;
            EXPECT_EQ(columns, 0) << index;
        }
        if (c.result) {
            EXPECT_EQ(table, nullptr) << index;
        }
        // A second call with no errmsg pointer must still answer MISUSE.
        EXPECT_EQ(c.call(nullptr), SQLITE_MISUSE) << "errmsg is optional: " << index;
    }
}

TEST_F(Sqlite2Connection, ProgressHandlerCannotRunSqlOnItsConnection) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (x INTEGER)");
    // State shared with the handler through its void pointer.
    struct Nested {
        sqlite* db = nullptr;
        int calls = 0;
        ExecResult exec;
        int tableRc = -1;
        char** table = nullptr;
    } nested;
    nested.db = db;
    auto handler = [](void* arg) {
        auto* n = static_cast<Nested*>(arg);
        // Only the first progress call runs nested SQL; later calls only count.
        if (n->calls++ == 0) {
            n->exec = ExecText(n->db, "INSERT INTO t VALUES (1)");
            // Null is passed for the counts and the errmsg here.
            n->tableRc = sqlite_get_table(n->db, "SELECT 1", &n->table, nullptr, nullptr, nullptr);
        }
        return 0;
    };
    // The handler runs every 100 engine steps.
    sqlite_progress_handler(db, 100, handler, &nested);
    // The handler answers 0 each time, so it never stops the long query.
    EXPECT_EQ(Value(db, LongQuery(5000)), Cell("5000")) << "the running statement goes on";
    sqlite_progress_handler(db, 0, nullptr, nullptr);
    // More than one call shows the handler kept being called after its nested calls were refused.
    EXPECT_GT(nested.calls, 1);
    EXPECT_EQ(nested.exec.rc, SQLITE_MISUSE);
    EXPECT_EQ(nested.exec.error, kMisuseText);
    EXPECT_EQ(nested.tableRc, SQLITE_MISUSE);
    EXPECT_EQ(nested.table, nullptr);
    EXPECT_EQ(Value(db, "SELECT count(*) FROM t"), Cell("0")) << "the refused statement did not run";
}

TEST_F(Sqlite2Connection, RowCallbackMayRunSqlOnItsConnection) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (x INTEGER); CREATE TABLE copy (x INTEGER);"
             "INSERT INTO t VALUES (1); INSERT INTO t VALUES (2)");
    // Runs on each row of the outer SELECT and inserts ten times that row's value through the same
    // connection; returning rc lets a failed insert stop the outer run.
    auto copyRow = [](void* arg, int, char** values, char**) {
        char* error = nullptr;
        const int rc = sqlite_exec_printf(static_cast<sqlite*>(arg), "INSERT INTO copy VALUES (%d * 10)",
                                          nullptr, nullptr, &error, std::stoi(values[0]));
        EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
        sqlite_freemem(error);
        return rc;
    };
    EXPECT_EQ(sqlite_exec(db, "SELECT x FROM t ORDER BY x", copyRow, db, nullptr), SQLITE_OK);
    // Rows 1 and 2 become 10 and 20.
    EXPECT_EQ(Query(db, "SELECT x FROM copy ORDER BY x"), (Rows{{"10"}, {"20"}}));
}

TEST_F(Sqlite2Connection, ChangesCountTheLastCallAndRowidFollowsInserts) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (id INTEGER PRIMARY KEY, x INTEGER)");
    Exec(db, "INSERT INTO t (x) VALUES (1); INSERT INTO t (x) VALUES (2); INSERT INTO t (x) VALUES (2)");
    // Changes add up over the statements of one call: three inserts give 3.
    EXPECT_EQ(sqlite_changes(db), 3);
    // The third insert got rowid 3, the value of its integer primary key.
    EXPECT_EQ(sqlite_last_insert_rowid(db), 3);
    Exec(db, "UPDATE t SET x = 5 WHERE x = 2");
    // Two rows had x = 2.
    EXPECT_EQ(sqlite_changes(db), 2);
    Exec(db, "SELECT * FROM t");
    // A call that holds only a query sets the count back to 0.
    EXPECT_EQ(sqlite_changes(db), 0);
}

TEST_F(Sqlite2Connection, ChangesLeaveOutTriggerAndForeignKeyRows) {
    sqlite* db = Open();
    Exec(db, "PRAGMA foreign_keys = ON;"
             "CREATE TABLE parent (id INTEGER PRIMARY KEY, qty REAL);"
             "CREATE TABLE child (id INTEGER PRIMARY KEY, parent INTEGER REFERENCES parent (id) ON DELETE "
             "CASCADE);"
             "CREATE TABLE log (what TEXT);"
             "CREATE TRIGGER logged AFTER UPDATE ON parent BEGIN INSERT INTO log VALUES ('a');"
             "  INSERT INTO log VALUES ('b'); END;"
             "INSERT INTO parent VALUES (1, 0); INSERT INTO parent VALUES (2, 0);"
             "INSERT INTO child (parent) VALUES (1); INSERT INTO child (parent) VALUES (1)");
    // Only rows the statements change themselves are counted; the trigger's two log rows and the
    // cascaded child deletes stay out. Within one call the counts of all statements add up: the
    // REPLACE changes 1 row and the UPDATE 1 row, the only parent left, giving 2. A trailing
    // SELECT in a call that changed rows leaves the total as it is.
    const struct {
        const char* sql;
        int changes;
    } cases[] = {
        {"UPDATE parent SET qty = 5 WHERE id = 1", 1},
        {"DELETE FROM parent WHERE id = 1", 1},
        {"INSERT INTO log VALUES ('x'); CREATE TABLE extra (x); SELECT count(*) FROM log", 1},
        {"WITH n(v) AS (SELECT 'y' UNION ALL SELECT 'z') INSERT INTO log SELECT v FROM n", 2},
        {"REPLACE INTO parent VALUES (2, 1); UPDATE parent SET qty = 2", 2},
        {"SELECT count(*) FROM child", 0},
    };
    for (const auto& c : cases) {
        Exec(db, c.sql);
        EXPECT_EQ(sqlite_changes(db), c.changes) << c.sql;
    }
    EXPECT_EQ(Value(db, "SELECT count(*) FROM child"), Cell("0")) << "the cascade ran";
    EXPECT_EQ(Value(db, "SELECT count(*) FROM log"), Cell("7")) << "the trigger ran";
}

// SQLite 3 forgets an interrupt that comes when a statement has done its last check for one: the
// next statement starts afresh. The call must stop there all the same.
TEST_F(Sqlite2Connection, InterruptStopsTheStatementsThatFollow) {
    sqlite* db = Open();
    Exec(db, "CREATE TABLE t (x INTEGER)");

    // During a row of the first statement.
    auto interruptOnRow = [](void* arg, int, char**, char**) {
        // Interrupts from inside the row callback of SELECT 1 and answers 0, so only the interrupt
        // can stop the run.
        sqlite_interrupt(static_cast<sqlite*>(arg));
        return 0;
    };
    char* error = nullptr;
    EXPECT_EQ(sqlite_exec(db, "SELECT 1; INSERT INTO t VALUES (1)", interruptOnRow, db, &error),
              SQLITE_INTERRUPT);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, "interrupted");
    sqlite_freemem(error);
    EXPECT_EQ(Value(db, "SELECT count(*) FROM t"), Cell("0")) << "the INSERT did not run";

    // At the first progress call of a one-row INSERT: its remaining steps never look again, so it
    // completes, and only the call's own check stops the second.
    struct Progress {
        sqlite* db = nullptr;
        int calls = 0;
    } progress;
    progress.db = db;
    // Interrupts at the first progress call only; later calls just count.
    auto interruptOnce = [](void* arg) {
        auto* p = static_cast<Progress*>(arg);
        if (p->calls++ == 0)
            sqlite_interrupt(p->db);
        return 0;
    };
    // With a period of 1, the handler runs at every engine step.
    sqlite_progress_handler(db, 1, interruptOnce, &progress);
    const ExecResult stopped = ExecText(db, "INSERT INTO t VALUES (2); INSERT INTO t VALUES (3)");
    sqlite_progress_handler(db, 0, nullptr, nullptr);
    EXPECT_EQ(stopped.rc, SQLITE_INTERRUPT);
    EXPECT_EQ(stopped.error, "interrupted");
    EXPECT_EQ(Value(db, "SELECT count(*) FROM t WHERE x = 2"), Cell("1"))
        << "the first INSERT ran to its end";
    EXPECT_EQ(Value(db, "SELECT count(*) FROM t WHERE x = 3"), Cell("0")) << "the second INSERT did not run";

    sqlite_interrupt(db); // while no call runs: forgotten by the next call
    EXPECT_EQ(ExecText(db, "INSERT INTO t VALUES (4); INSERT INTO t VALUES (5)").rc, SQLITE_OK);
    // Both 4 and 5 were inserted: values above 3 count 2.
    EXPECT_EQ(Value(db, "SELECT count(*) FROM t WHERE x > 3"), Cell("2"));
}

TEST_F(Sqlite2Connection, InterruptFromAnotherThreadStopsTheStatement) {
    sqlite* db = Open();
    // About a minute of work if the interrupt did not arrive.
    const std::string sql = LongQuery(1000000000);
    // sql is captured by reference; worker.get() below, or the future's destructor, waits for the
    // thread before sql goes out of scope.
    auto worker = std::async(std::launch::async, [db, &sql] { return ExecText(db, sql); });
    // An interrupt before the statement has started is lost, so repeat it until the worker ends.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(Waiting::HangGuardMs);
    // Polls every 10 ms and interrupts again each time, until the worker is done or the hang guard
    // runs out.
    while (worker.wait_for(10ms) != std::future_status::ready && std::chrono::steady_clock::now() < deadline)
        sqlite_interrupt(db);
    // wait_for(0s) only checks the state and does not block.
    ASSERT_EQ(worker.wait_for(0s), std::future_status::ready) << "the statement was not interrupted";
    const ExecResult result = worker.get();
    EXPECT_EQ(result.rc, SQLITE_INTERRUPT);
    EXPECT_EQ(result.error, "interrupted");
    EXPECT_EQ(Value(db, "SELECT 1"), Cell("1")) << "the connection stays usable";
}

TEST_F(Sqlite2Connection, ProgressHandlerRunsDuringStatementsUntilRemoved) {
    sqlite* db = Open();
    struct Progress {
        int calls = 0;
        int answer = 0;
    } progress;
    // Counts each call and returns answer; a non-zero answer stops the statement.
    auto handler = [](void* arg) {
        auto* p = static_cast<Progress*>(arg);
        ++p->calls;
        return p->answer;
    };
    const std::string sql = LongQuery(20000);

    // At one call every 200 steps, counting to 20000 gives more than 10 calls.
    sqlite_progress_handler(db, 200, handler, &progress);
    EXPECT_EQ(ExecText(db, sql).rc, SQLITE_OK);
    EXPECT_GT(progress.calls, 10);

    progress.answer = 1;
    progress.calls = 0;
    const ExecResult stopped = ExecText(db, sql);
    EXPECT_EQ(stopped.rc, SQLITE_INTERRUPT);
    // A non-zero answer stops the statement at the very first call, with SQLITE_INTERRUPT.
    EXPECT_EQ(progress.calls, 1);

    // A period of 0 with a null handler removes it, so no further calls come.
    sqlite_progress_handler(db, 0, nullptr, nullptr);
    progress.calls = 0;
    EXPECT_EQ(ExecText(db, sql).rc, SQLITE_OK);
    EXPECT_EQ(progress.calls, 0);
}

} // namespace

namespace {

// Typed cells hand over what the text rows would read, without making texts of numbers.
TEST_F(Sqlite2Connection, TypedCellsCarryKindsAndTheNumbersTextsReadAs) {
    sqlite* db = Open();
    // A TEXT, an INTEGER, a NUMERIC with a size (which the engine declares REAL) and a BLOB
    // column, to cover each cell type.
    Exec(db, "CREATE TABLE t (a TEXT, b INTEGER, c NUMERIC(13,3), d BLOB);");
    Exec(db, "INSERT INTO t VALUES ('Ab\xe7', 7, 12.5, NULL);");
    Exec(db, "INSERT INTO t VALUES ('', -3, 0.1 + 0.2, 'x');");
    Exec(db, "INSERT INTO t VALUES (NULL, 4, 2.0 / 3.0, NULL);");
    struct Seen {
        int type;
        long long integer;
        double real;
        std::string text;
    };
    std::vector<std::vector<Seen>> rows;
    // The callback receives typed cells; each text is copied using its length rather than up to a
    // zero byte, and a null text pointer is recorded as "<null>".
    const int rc = sqlite_exec_cells(
        db, "SELECT a, b, c, d FROM t ORDER BY rowid;",
        [](void* argument, int columnCount, const sqlite_cell* cells) {
            auto& out = *static_cast<std::vector<std::vector<Seen>>*>(argument);
            out.emplace_back();
            for (int column = 0; column < columnCount; ++column)
                out.back().push_back({cells[column].type, cells[column].integer, cells[column].real,
                                      cells[column].text != nullptr
                                          ? std::string(cells[column].text, size_t(cells[column].length))
                                          : std::string("<null>")});
            return 0;
        },
        &rows, nullptr);
    ASSERT_EQ(rc, SQLITE_OK);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0][0].type, SQLITE_CELL_TEXT);
    EXPECT_EQ(rows[0][0].text, "Ab\xe7");
    EXPECT_EQ(rows[0][1].type, SQLITE_CELL_INTEGER);
    EXPECT_EQ(rows[0][1].integer, 7);
    EXPECT_EQ(rows[0][2].type, SQLITE_CELL_REAL);
    EXPECT_EQ(rows[0][2].real, 12.5);
    EXPECT_EQ(rows[0][3].type, SQLITE_CELL_NULL);
    // A NULL cell has no text pointer.
    EXPECT_EQ(rows[0][3].text, "<null>");
    EXPECT_EQ(rows[1][0].type, SQLITE_CELL_TEXT);
    EXPECT_EQ(rows[1][0].text, "");
    EXPECT_EQ(rows[1][1].integer, -3);
    // 0.1 + 0.2 reads "0.3" as text, so its cell is the number 0.3.
    EXPECT_EQ(rows[1][2].real, 0.3);
    EXPECT_EQ(rows[1][3].text, "x");
    EXPECT_EQ(rows[2][0].type, SQLITE_CELL_NULL);
    // The cell text read back with a point, whatever the process locale.
    EXPECT_EQ(rows[2][2].real,
              QByteArray::fromStdString(*Value(db, "SELECT c FROM t WHERE b = 4;")).toDouble());
    // A callback that answers non-zero stops the run, as sqlite_exec's does.
    int calls = 0;
    // The callback answers 1 on the first row, which stops the run, so calls stays 1 even though
    // the table holds 3 rows.
    EXPECT_EQ(sqlite_exec_cells(
                  db, "SELECT b FROM t;",
                  [](void* argument, int, const sqlite_cell*) { return ++*static_cast<int*>(argument); },
                  &calls, nullptr),
              SQLITE_ABORT);
    EXPECT_EQ(calls, 1);
}

} // namespace

namespace {

// A function of the version-2 form: it records its arguments as texts and refuses the statement
// when its first argument is "refuse", with the text given at registration.
std::vector<Cell> g_functionArguments;

// Arguments arrive as text pointers, with null standing for SQL NULL.
void RecordOrRefuse(sqlite_func* context, int argumentCount, const char** arguments) {
    // Cleared on each call, so the global holds only the latest call's arguments.
    g_functionArguments.clear();
    for (int i = 0; i < argumentCount; ++i)
        g_functionArguments.push_back(arguments[i] == nullptr ? Cell() : Cell(arguments[i]));
    if (argumentCount > 0 && arguments[0] != nullptr && std::string(arguments[0]) == "refuse")
        sqlite_set_result_error(context, static_cast<const char*>(sqlite_user_data(context)), -1);
}

} // namespace

// A registered function gets its arguments as the old engine wrote them; its error fails the
// statement that called it (a trigger's statement too) with its text, and undoes that statement.
TEST_F(Sqlite2Connection, ARegisteredFunctionSeesOldEngineTextsAndItsErrorFailsTheStatement) {
    sqlite* db = Open();
    static const char refusal[] = "\xd0\xe0\xe7\xeb\xe8\xea\xe0 120000000,00"; // code page 1251 bytes
    // An argument count of -1 registers the function for any number of arguments; the const_cast
    // only satisfies the pointer type, since RecordOrRefuse only reads the text.
    ASSERT_EQ(sqlite_create_function(db, "record_or_refuse", -1, RecordOrRefuse, const_cast<char*>(refusal)),
              SQLITE_OK);
    // The function sets no result, so the SELECT yields NULL.
    EXPECT_EQ(Value(db, "SELECT record_or_refuse(20.0, 0.1 + 0.2, NULL, 'x', 7);"), Cell());
    // 20.0 arrives as "20" and 0.1 + 0.2 as "0.3", the old engine's texts, while NULL arrives as a
    // null pointer.
    EXPECT_EQ(g_functionArguments, (std::vector<Cell>{"20", "0.3", Cell(), "x", "7"}));

    Exec(db, "CREATE TABLE t (v REAL); INSERT INTO t VALUES (1);");
    // Before each update, the trigger calls the function with the new value.
    Exec(db, "CREATE TEMP TRIGGER guard BEFORE UPDATE ON t BEGIN SELECT record_or_refuse(NEW.v); END;");
    char* error = nullptr;
    // The UPDATE fails inside the open transaction with the registered text as its message.
    EXPECT_EQ(sqlite_exec(db, "BEGIN; UPDATE t SET v = 'refuse';", nullptr, nullptr, &error), SQLITE_ERROR);
    ASSERT_NE(error, nullptr);
    EXPECT_STREQ(error, refusal);
    sqlite_freemem(error);
    // The transaction is still open after the failed UPDATE, so this UPDATE and COMMIT complete
    // it; v ends at 2 because the refused value was undone.
    Exec(db, "UPDATE t SET v = 2; COMMIT;");
    EXPECT_EQ(Value(db, "SELECT v FROM t;"), Cell("2"));
}
