/*
 * Tests the frame every upgrade step runs in. This covers busy retries in RunUpgradeStatement,
 * UpgradeStep's transaction and its three failure modes, and where versions are recorded. It also
 * covers RebuildTable's copy-and-recreate and rollback, the index sweep and creation, cell number
 * parsing, ShowDatabaseError's texts and AskUpgradeQuestion. Each fixture starts from a version
 * table at 1 and an items table with two rows, the second with a NULL name.
 */
#include "helperfunc/TextConversion.h"
#include "legacy/TableRebuild.h"
#include "legacy/UpgradeCells.h"
#include "legacy/UpgradeIndexes.h"
#include "legacy/UpgradeMessages.h"
#include "legacy/UpgradeStep.h"
#include "tests/legacy/LegacyTestDatabase.h"

using namespace Qt::StringLiterals;

namespace {

class UpgradeFrame : public LegacyTestDatabase {
protected:
    // Row 2's NULL name is what the check-constraint rebuild test relies on.
    UpgradeFrame() {
        exec("CREATE TABLE version (version VARCHAR(10)); INSERT INTO version VALUES('1');"
             "CREATE TABLE [items] ([code] VARCHAR (50), [name] VARCHAR (255));"
             "INSERT INTO items VALUES('1', 'first'); INSERT INTO items VALUES('2', NULL);");
    }

    // A second connection to the same file, to hold the database while the step runs.
    sqlite* OpenSecondConnection() {
        // Opens a separate connection so its locks conflict with db() the way another program's
        // would.
        sqlite* other = sqlite_open(databasePath().toUtf8().constData(), 0, nullptr);
        EXPECT_NE(other, nullptr);
        return other;
    }

    // The fields are the table, the copy's name, the copy's definition, copy-in, the new
    // definition and copy-back. Copy-back names only code and name, so the new hidden column takes
    // its default of 0.
    static TableRebuild ItemsRebuild(const QByteArray& copyIn) {
        return {"items",
                "items_tmp",
                "CREATE TEMPORARY TABLE [items_tmp] ([code] VARCHAR (50), [name] VARCHAR (255));",
                copyIn,
                "CREATE TABLE [items] ([code] VARCHAR (50), [name] VARCHAR (255), [hidden] BOOLEAN NOT NULL "
                "DEFAULT 0);",
                "INSERT INTO [items] ([code], [name]) SELECT [code], [name] FROM [items_tmp];"};
    }
};

// The other connection's open transaction keeps the insert busy; the hook commits on the third
// pause, so the fourth try succeeds.
TEST_F(UpgradeFrame, BusyStatementIsTriedAgainUntilTheOtherConnectionLetsGo) {
    sqlite* other = OpenSecondConnection();
    ASSERT_EQ(sqlite_exec(other, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    // The other connection commits while the step waits for the third time.
    int pauses = 0;
    SetUpgradeBusyWait([&](int milliseconds) {
        // Every pause asks for 50 ms.
        EXPECT_EQ(milliseconds, 50);
        if (++pauses == 3) {
            EXPECT_EQ(sqlite_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        }
    });
    const UpgradeStatementResult result =
        RunUpgradeStatement(db(), "INSERT INTO items VALUES('3', 'third');");
    EXPECT_TRUE(result.ok()) << result.message.constData();
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM items;"), u"3"_s);
    sqlite_close(other);
}

// Nothing ever commits, so the runner gives up with SQLITE_BUSY. That is 2500 tries with a pause
// between each pair, or 2499 × 50 ms ≈ 125 s if the waits were real.
TEST_F(UpgradeFrame, StatementStillBusyAfter2500TriesIsGivenUp) {
    sqlite* other = OpenSecondConnection();
    ASSERT_EQ(sqlite_exec(other, "BEGIN", nullptr, nullptr, nullptr), SQLITE_OK);
    const UpgradeStatementResult result =
        RunUpgradeStatement(db(), "INSERT INTO items VALUES('3', 'third');");
    EXPECT_EQ(result.code, SQLITE_BUSY);
    EXPECT_EQ(busyPauses(), 2499); // 2500 tries in all
    UpgradeRows rows;
    // Only writing is blocked; a read on db() still succeeds.
    EXPECT_EQ(RunUpgradeQuery(db(), "SELECT * FROM items;", &rows).code, SQLITE_OK); // readers still read
    sqlite_close(other);
}

// The insert succeeds, but the other connection's open read keeps the commit busy. A RolledBack
// step then answers 0, shows the unavailability text, and leaves only the original two rows.
TEST_F(UpgradeFrame, BusyStepIsShownAndRolledBackInTheRolledBackMode) {
    sqlite* other = OpenSecondConnection();
    UpgradeStep step(db(), UpgradeFailureMode::RolledBack);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(step.Exec("INSERT INTO items VALUES('3', 'third');"));
    // The other connection holds a read transaction, so the commit stays busy.
    ASSERT_EQ(sqlite_exec(other, "BEGIN DEFERRED; SELECT * FROM items;", nullptr, nullptr, nullptr),
              SQLITE_OK);
    EXPECT_EQ(step.Finish(), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_TRUE(recorder().last().text.startsWith(u"Базата данни беше недостъпна"_s));
    sqlite_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite_close(other);
    EXPECT_EQ(value("SELECT COUNT(*) FROM items;"), u"2"_s);
}

struct ModeCase {
    UpgradeFailureMode mode;
    // The number of messages the recorder should catch.
    int shown;      // messages shown
    bool laterRuns; // the statement after the failed one runs
    int answer;     // what the step answers
    const char* itemsAfter;
};

class FailureModes : public UpgradeFrame, public ::testing::WithParamInterface<ModeCase> {};

// Silent shows nothing and keeps going, so both inserts land (4 rows, answer 1). Reported shows
// the error but still commits. RolledBack shows it, refuses every later statement and rolls back
// to 2 rows with answer 0.
TEST_P(FailureModes, FailedStatementIsTreatedByTheStepsMode) {
    const ModeCase& c = GetParam();
    UpgradeStep step(db(), c.mode);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(step.Exec("INSERT INTO items VALUES('3', 'third');"));
    EXPECT_FALSE(step.Exec("INSERT INTO no_such_table VALUES(1);"));
    EXPECT_EQ(step.Exec("INSERT INTO items VALUES('4', 'fourth');"), c.laterRuns);
    EXPECT_EQ(step.Finish(), c.answer);
    EXPECT_EQ(recorder().count(), c.shown);
    if (c.shown > 0) {
        // The box text is SQLite's error text as is.
        EXPECT_EQ(recorder().last().text, u"no such table: no_such_table"_s);
        EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    }
    EXPECT_EQ(value("SELECT COUNT(*) FROM items;"), QString::fromLatin1(c.itemsAfter));
}

INSTANTIATE_TEST_SUITE_P(UpgradeFrame, FailureModes,
                         ::testing::Values(ModeCase{UpgradeFailureMode::Silent, 0, true, 1, "4"},
                                           ModeCase{UpgradeFailureMode::Reported, 1, true, 1, "4"},
                                           ModeCase{UpgradeFailureMode::RolledBack, 1, false, 0, "2"}));

// Require ends the step in every mode: even Silent shows the error, answers 0, and rolls back both
// the version record and the insert.
TEST_F(UpgradeFrame, CheckedStatementEndsEvenASilentStep) {
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(step.RecordVersion(2));
    EXPECT_TRUE(step.Exec("INSERT INTO items VALUES('3', 'third');"));
    // Three values for a two-column table, so this statement always fails.
    EXPECT_FALSE(step.Require("INSERT INTO items VALUES(1, 2, 3);"));
    EXPECT_TRUE(step.failed());
    EXPECT_EQ(step.Finish(), 0);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(value("SELECT version FROM version;"), u"1"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM items;"), u"2"_s);
}

// The connection is already inside a transaction, so Begin fails. Exec then refuses to run, and
// Finish answers 0 after one error box.
TEST_F(UpgradeFrame, StepWhoseBeginFailsEndsWithoutTouchingTheOpenTransaction) {
    exec("BEGIN; INSERT INTO items VALUES('3', 'third');");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    EXPECT_FALSE(step.Begin());
    EXPECT_FALSE(step.Exec("INSERT INTO items VALUES('4', 'fourth');"));
    EXPECT_EQ(step.Finish(), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
    // The outer transaction is still open and usable, so its row 3 survives the commit.
    exec("COMMIT;");
    EXPECT_EQ(value("SELECT COUNT(*) FROM items;"), u"3"_s);
}

// Versions up to 8 are written to the version table and later ones to settings, so both writes
// land in different tables.
TEST_F(UpgradeFrame, VersionGoesIntoItsTableUpToEightAndIntoTheSettingsLater) {
    exec("CREATE TABLE settings ([key_name] VARCHAR(255) UNIQUE PRIMARY KEY, [key_value] INTEGER NOT NULL "
         "DEFAULT 0);");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(step.RecordVersion(8));
    EXPECT_TRUE(step.RecordVersion(10));
    EXPECT_EQ(step.Finish(), 1);
    EXPECT_EQ(value("SELECT version FROM version;"), u"8"_s);
    EXPECT_EQ(rows("SELECT * FROM settings;"), QStringList{u"dbversion|10"_s});
}

// The rebuild drops IDX_items_code along with the old table, fills hidden with its default 0 for
// both rows, and leaves no temporary copy behind.
TEST_F(UpgradeFrame, RebuildKeepsEveryRowAndGivesTheNewColumnItsDefault) {
    exec("CREATE INDEX IDX_items_code ON items (code);");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(RebuildTable(step, ItemsRebuild("INSERT INTO [items_tmp] SELECT * FROM [items];")));
    EXPECT_EQ(step.Finish(), 1);
    EXPECT_EQ(rows("SELECT * FROM items ORDER BY code;"), (QStringList{u"1|first|0"_s, u"2|<null>|0"_s}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'items_tmp';"), u"0"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index';"), u"0"_s);
}

// Adds a second version row so the check covers every row. The copy-in names a column items lacks,
// so it fails; rolling back must restore both version rows to 1 and keep the table.
TEST_F(UpgradeFrame, RebuildWhoseCopyFailedNeverDropsTheTable) {
    exec("INSERT INTO version VALUES('1');");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(step.RecordVersion(2));
    EXPECT_FALSE(
        RebuildTable(step, ItemsRebuild("INSERT INTO [items_tmp] SELECT [code], [missing] FROM [items];")));
    EXPECT_EQ(step.Finish(), 0);
    EXPECT_EQ(rows("SELECT * FROM items ORDER BY code;"), (QStringList{u"1|first"_s, u"2|<null>"_s}));
    EXPECT_EQ(rows("SELECT version FROM version;"), (QStringList{u"1"_s, u"1"_s}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM sqlite_temp_master WHERE name = 'items_tmp';"), u"0"_s);
}

// Copy-back fails on row 2, so the step rolls back to the two original rows and the two-column
// definition.
TEST_F(UpgradeFrame, RebuildWhoseCopyBackFailedRollsTheStepBack) {
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    TableRebuild rebuild = ItemsRebuild("INSERT INTO [items_tmp] SELECT * FROM [items];");
    // Row 2's NULL name is refused by the new definition's check.
    rebuild.definition =
        "CREATE TABLE [items] ([code] VARCHAR (50), [name] VARCHAR (255) CHECK (IFNULL([name], '') != ''));";
    EXPECT_FALSE(RebuildTable(step, rebuild));
    EXPECT_EQ(step.Finish(), 0);
    EXPECT_EQ(rows("SELECT * FROM items ORDER BY code;"), (QStringList{u"1|first"_s, u"2|<null>"_s}));
}

// A copy that takes named columns as they stand lets the table itself serve as the copy; one
// that selects every column goes through a temporary copy. Both end alike.
class RebuildCopies : public UpgradeFrame, public ::testing::WithParamInterface<const char*> {};

// Runs with each copy-in form. Afterwards sqlite_master holds only the new table, and its sql text
// is the definition without its semicolon.
TEST_P(RebuildCopies, KeepEveryRowAndStoreTheNewDefinitionAsWritten) {
    exec("CREATE INDEX IDX_items_code ON items (code);");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(RebuildTable(step, ItemsRebuild(GetParam())));
    EXPECT_EQ(step.Finish(), 1);
    EXPECT_EQ(rows("SELECT * FROM items ORDER BY code;"), (QStringList{u"1|first|0"_s, u"2|<null>|0"_s}));
    EXPECT_EQ(
        rows("SELECT type, name, sql FROM sqlite_master WHERE tbl_name LIKE 'items%';"),
        QStringList{u"table|items|CREATE TABLE [items] ([code] VARCHAR (50), [name] VARCHAR (255), [hidden] "
                    u"BOOLEAN NOT NULL DEFAULT 0)"_s});
    EXPECT_EQ(value("SELECT COUNT(*) FROM sqlite_temp_master;"), u"0"_s);
}

// Putting NULL into the NOT NULL hidden column makes copy-back fail, and both the rows and the
// stored definition stay as before.
TEST_P(RebuildCopies, WhoseCopyBackFailedLeaveTheTableAsItWas) {
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    TableRebuild rebuild = ItemsRebuild(GetParam());
    rebuild.copyBack = "INSERT INTO [items] ([code], [hidden]) SELECT [code], NULL FROM [items_tmp];";
    EXPECT_FALSE(RebuildTable(step, rebuild));
    EXPECT_EQ(step.Finish(), 0);
    EXPECT_EQ(rows("SELECT * FROM items ORDER BY code;"), (QStringList{u"1|first"_s, u"2|<null>"_s}));
    EXPECT_EQ(rows("SELECT name, sql FROM sqlite_master WHERE tbl_name LIKE 'items%';"),
              QStringList{u"items|CREATE TABLE [items] ([code] VARCHAR (50), [name] VARCHAR (255))"_s});
}

INSTANTIATE_TEST_SUITE_P(
    UpgradeFrame, RebuildCopies,
    ::testing::Values("INSERT INTO [items_tmp] ([code], [name]) SELECT [code], [name] FROM "
                      "[items];",
                      "INSERT INTO [items_tmp] SELECT * FROM [items];"));

// A table of the copy's name the file already holds is left alone: the rows go through a
// temporary copy, which the rebuild's statements name first.
TEST_F(UpgradeFrame, RebuildBesideATableOfTheCopysNameLeavesThatTableAlone) {
    // Creates a permanent table named like the rebuild's copy.
    exec("CREATE TABLE [items_tmp] ([kept] VARCHAR (10)); INSERT INTO items_tmp VALUES('x');");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(RebuildTable(
        step, ItemsRebuild("INSERT INTO [items_tmp] ([code], [name]) SELECT [code], [name] FROM [items];")));
    EXPECT_EQ(step.Finish(), 1);
    EXPECT_EQ(rows("SELECT * FROM items ORDER BY code;"), (QStringList{u"1|first|0"_s, u"2|<null>|0"_s}));
    // The permanent items_tmp still holds its single row.
    EXPECT_EQ(rows("SELECT * FROM main.items_tmp;"), QStringList{u"x"_s});
}

// With items absent, the rebuild still succeeds and creates the table from the new definition.
TEST_F(UpgradeFrame, RebuildOfAMissingTableCreatesIt) {
    exec("DROP TABLE items;");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(RebuildTable(step, ItemsRebuild("INSERT INTO [items_tmp] SELECT * FROM [items];")));
    EXPECT_EQ(step.Finish(), 1);
    EXPECT_EQ(
        value("SELECT sql FROM sqlite_master WHERE name = 'items';"),
        u"CREATE TABLE [items] ([code] VARCHAR (50), [name] VARCHAR (255), [hidden] BOOLEAN NOT NULL DEFAULT 0)"_s);
}

// Any index whose name starts with idx in any letter case goes, including the temporary
// Idx_scratch. items_by_code and the automatic index behind other's UNIQUE column stay.
TEST_F(UpgradeFrame, IndexSweepDropsTheIdxIndexesOfAnyCaseOnly) {
    exec("CREATE TABLE other ([id] INTEGER PRIMARY KEY, [code] VARCHAR (50) UNIQUE);"
         "CREATE INDEX IDX_items_code ON items (code); CREATE INDEX idx_items_name ON items (name);"
         "CREATE INDEX items_by_code ON items (code);"
         "CREATE TEMPORARY TABLE scratch (a); CREATE INDEX Idx_scratch ON scratch (a);");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    EXPECT_TRUE(SweepIndexes(step));
    EXPECT_EQ(step.Finish(), 1);
    EXPECT_EQ(
        rows("SELECT name FROM (SELECT * FROM sqlite_master UNION ALL SELECT * FROM sqlite_temp_master) "
             "WHERE type = 'index' ORDER BY name;"),
        (QStringList{u"items_by_code"_s, u"sqlite_autoindex_other_1"_s}));
}

// The duplicate code '1' makes the unique index impossible. In a Silent step it is left out
// without a message, the name index is still created, and the step answers 1.
TEST_F(UpgradeFrame, IndexesASilentStepCannotCreateAreLeftOut) {
    exec("INSERT INTO items VALUES('1', 'again');");
    UpgradeStep step(db(), UpgradeFailureMode::Silent);
    ASSERT_TRUE(step.Begin());
    CreateIndexes(step, {{"IDX_items_code", "items", "code", true}, {"IDX_items_name", "items", "name"}});
    EXPECT_EQ(step.Finish(), 1);
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'index';"), QStringList{u"IDX_items_name"_s});
    EXPECT_EQ(recorder().count(), 0);
}

// Only leading digits and a leading minus count: "12abc" gives 12, while text, empty and null give
// 0.
TEST(UpgradeCells, NumbersAreReadFromTheLeadingDigits) {
    EXPECT_EQ(UpgradeCellInteger("17"), 17);
    EXPECT_EQ(UpgradeCellInteger("-15"), -15);
    EXPECT_EQ(UpgradeCellInteger("12abc"), 12);
    EXPECT_EQ(UpgradeCellInteger("abc"), 0);
    EXPECT_EQ(UpgradeCellInteger(""), 0);
    EXPECT_EQ(UpgradeCellInteger(QByteArray()), 0);
    EXPECT_DOUBLE_EQ(UpgradeCellDecimal("12.125"), 12.125);
    EXPECT_DOUBLE_EQ(UpgradeCellDecimal("x"), 0.0);
}

struct ErrorCase {
    int result;
    const char* message;
    const char* shown; // null: nothing is shown
    unsigned flags;
    // Used when the expected box uses the program's name as its caption rather than one of its
    // own.
    const char* caption; // the program's name when the box gives none
};

class DatabaseErrors : public UpgradeFrame, public ::testing::WithParamInterface<ErrorCase> {};

// Whatever result comes in, it is reset to 0 after the call.
TEST_P(DatabaseErrors, ShowsTheTextOfTheResult) {
    const ErrorCase& c = GetParam();
    int result = c.result;
    // The message goes in converted by ToAnsi, as the library's database messages are.
    ShowDatabaseError(result, ToAnsi(QString::fromUtf8(c.message)).constData());
    EXPECT_EQ(result, 0);
    if (c.shown == nullptr) {
        EXPECT_EQ(recorder().count(), 0);
        return;
    }
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, QString::fromUtf8(c.shown));
    EXPECT_EQ(recorder().last().flags, c.flags);
    EXPECT_EQ(recorder().last().caption, QString::fromUtf8(c.caption));
}

// These are SQLite result codes. 0 shows nothing. Busy (5), corrupt (11) and can't-open (14) get
// fixed texts with a plain Ok box, while any other code, here 1, shows the message itself with the
// error icon.
INSTANTIATE_TEST_SUITE_P(
    UpgradeFrame, DatabaseErrors,
    ::testing::Values(
        ErrorCase{0, "нищо", nullptr, 0, ""},
        ErrorCase{
            5, "database is locked",
            "Базата данни беше недостъпна в продължение на прекалено голям период от време.\nОперацията не "
            "беше извършена успешно! Моля, опитайте отново по-късно.\n\nВероятната причина за този проблеме "
            "е, че БД е заета от друг процес или потребител,\nкойто извършва продължителна операция върху "
            "нея в този момент.",
            mb::Ok, "Brinvastel"},
        ErrorCase{
            11, "database disk image is malformed",
            "Фатална грешка: Базата данни е повредена! Моля, възстановете данните от архивно копие на БД.",
            mb::Ok, "Brinvastel"},
        ErrorCase{14, "unable to open", "Базата данни не може да бъде заредена!", mb::Ok, "Brinvastel"},
        ErrorCase{1, "няма такава таблица: стоки", "няма такава таблица: стоки", mb::Ok | mb::IconError,
                  "Грешка в БД"}));

// Answers are consumed in the order pushed: Yes gives true, No gives false.
TEST_F(UpgradeFrame, QuestionIsAskedWithYesAndNoAndTheQuestionIcon) {
    recorder().pushAnswer(mb::IdYes);
    recorder().pushAnswer(mb::IdNo);
    EXPECT_TRUE(AskUpgradeQuestion(u"Да?"_s));
    EXPECT_FALSE(AskUpgradeQuestion(u"Не?"_s));
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().messages().at(0).flags, unsigned(mb::YesNo | mb::IconQuestion));
    EXPECT_EQ(recorder().messages().at(1).text, u"Не?"_s);
}

} // namespace
