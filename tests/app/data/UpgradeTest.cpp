/*
 * Tests the chain that upgrades an older database file to the current schema, both on its own and
 * through the document's archive, work-copy and open paths. writeOldDatabase rebuilds the
 * fixture's file as an older version with sample rows of every kind, and an extra statement can
 * plant a table a step creates so that step fails. Each test then runs UpgradeDatabase,
 * UpgradeWithBackup, UpgradeOnWorkCopy or opens the database through the fixture, with answers
 * queued on the recorder or boxes driven by keys. Results are read through TestConnection, a
 * connection of the test's own, and compared with the schema of a fresh database, expected rows,
 * the file's bytes or contents, and the exact texts the recorder caught.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/IWaitIndicator.h"
#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/LegacySchema.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/QueryRows.h"
#include "tests/support/ScopedHook.h"
#include "tests/support/ScopedLocale.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The whole confirmation text is compared, so any change to the wording must change this constant
// too.
const QString kQuestion =
    u"ВНИМАНИЕ!!!\n\nС цел осигуряване на съвместимост с новата версия на Brinvastel, програмата ще "
    u"актуализира структурата на базата данни. В зависимост от големината на файла операцията може да отнеме "
    u"известно време и не трябва да бъде прекъсвана. Променената база данни няма да бъде съвместима със "
    u"старите версии на продукта, затова преди да започне процеса на преструктуриране, програмата "
    u"автоматично ще създаде архив на текущите данни.\r\n\r\nЖелаете ли да продължите?"_s;
// Version 24 named here is the dbversion every successful chain is checked to reach.
const QString kSuccess = u"Базата данни беше обновена успешно към формат 24"_s;
const QString kFailed = u"Програмата не успя да актуализира базата данни."_s;
const QString kSqlError = u"Възникна грешка в SQL заявката към базата данни."_s;
// kArchiving and kRestructuring are what the wait indicator is given, archiving first, when an
// upgrade with its archive is accepted.
const QString kArchiving = u"БАЗАТА ДАННИ СЕ АРХИВИРА. МОЛЯ, ПОЧАКАЙТЕ..."_s;
const QString kRestructuring = u"БАЗАТА ДАННИ СЕ ПРЕСТРУКТУРИРА. МОЛЯ, ПОЧАКАЙТЕ..."_s;

// Rows of every kind the steps move, text in the database's code page.
const char* const kOldRows[] = {
    "INSERT INTO stores VALUES('0', 'основен склад', '', '', '1', '0', '0', '', '0');",
    "INSERT INTO units VALUES('бр.');",
    // A material, a product, a service, a service that is also a recipe, a plain good.
    "INSERT INTO stocks (code, stock_name, cost_price, last_price, is_material, is_recipe, is_service) "
    "VALUES('M1', 'Брашно', 2.5, 3, 1, 0, 0);",
    "INSERT INTO stocks (code, stock_name, cost_price, last_price, is_material, is_recipe, is_service) "
    "VALUES('P1', 'Хляб', 7.12345, 1, 0, 1, 0);",
    "INSERT INTO stocks (code, stock_name, cost_price, last_price, is_material, is_recipe, is_service) "
    "VALUES('S1', 'Доставка', 4.5, 0, 0, 0, 1);",
    "INSERT INTO stocks (code, stock_name, cost_price, last_price, is_material, is_recipe, is_service) "
    "VALUES('S2', 'Монтаж', 6, 2, 0, 1, 1);",
    "INSERT INTO stocks (code, stock_name, cost_price, last_price, is_material, is_recipe, is_service) "
    "VALUES('G1', 'Сол', 1.25, 1.5, 0, 0, 0);",
    "INSERT INTO partners (partner_id, partner_name, partner_city, default_discount, is_hidden) "
    "VALUES(1, 'Клиент ООД', 'Варна', 5, 0);",
    "INSERT INTO partners (partner_id, partner_name, partner_city, default_discount, is_hidden) "
    "VALUES(2, 'Доставчик ЕТ', '', 0, 1);",
    // Transporters named in stock notes, deliveries and transfers; empty and missing ones too.
    "INSERT INTO stokovi_main (doc_id, doc_dt, transported_by) VALUES(1, '2024-01-10', 'Иван Петров');",
    "INSERT INTO stokovi_main (doc_id, doc_dt, transported_by) VALUES(2, '2024-01-11', '');",
    "INSERT INTO stokovi_main (doc_id, doc_dt, transported_by) VALUES(3, '2024-01-12', NULL);",
    "INSERT INTO supplies_main (doc_id, doc_dt, transported_by) VALUES(1, '2024-01-10', 'Спиди');",
    "INSERT INTO supplies_main (doc_id, doc_dt, transported_by) VALUES(2, '2024-01-11', 'Иван Петров');",
    "INSERT INTO transfers_main VALUES(1, '2024-01-12', 0, 1, 'Мария', 'Петър', 'Еконт', '', 0);",
    "INSERT INTO offers VALUES(7, '2024-05-01', 'г-н Петров', 'Оферта', '', '30 дни', 'Мария', 1, 2.5);",
    "INSERT INTO offers_cmp VALUES(7, '2024-05-01', 1, 'P1', 'Хляб', 'бр.', 3, 1.2);",
    "INSERT INTO users VALUES('admin', 'abc', 'Администратор', 1, '1111', '');",
    "INSERT INTO users VALUES('ivan', 'xyz', 'Иван Иванов', 0, '0101', 'II');",
    // VAT grounds of the stored invoices: repeated, empty, on a credit note.
    "INSERT INTO invoices_main (doc_id, doc_type, osnovanie_vat) VALUES(1, 0, 'чл. 113, ал. 9');",
    "INSERT INTO invoices_main (doc_id, doc_type, osnovanie_vat) VALUES(2, 0, 'чл. 113, ал. 9');",
    "INSERT INTO invoices_main (doc_id, doc_type, osnovanie_vat) VALUES(3, 0, '');",
    "INSERT INTO invoices_main (doc_id, doc_type, osnovanie_vat) VALUES(3, 1, 'чл. 86');",
    "INSERT INTO gk_main (doc_id, doc_dt, customer_id, customer_name, received_by, cond_text) "
    "VALUES(5, '2024-02-02', 1, 'Клиент ООД', 'Иван', 'Условия');",
    "INSERT INTO stokovi_items (doc_id, seq_id, item_code, item_name, quantity, price, end_price, "
    "cost_price, store_id) VALUES(1, 1, 'P1', 'Хляб', 2, 1.2, 2.4, 0.8, 0);",
    "INSERT INTO invoices_items (doc_id, seq_id, item_code, item_name, quantity, price, end_price, "
    "cost_price, canceled) VALUES(1, 1, 'G1', 'Сол', 4, 0.5, 2, 0.3, 0);",
    "INSERT INTO proforms_items (doc_id, seq_id, item_code, item_name, quantity, price, end_price) "
    "VALUES(1, 1, 'S1', 'Доставка', 1, 10, 10);",
};

// A connection of the test's own on a database file.
class TestConnection {
public:
    // An error from opening becomes a test failure, not a crash; the error text is handed back to
    // the library once it has been reported.
    explicit TestConnection(const QString& path) {
        char* error = nullptr;
        m_db = sqlite_open(QFile::encodeName(path).constData(), 0, &error);
        if (error != nullptr)
            ADD_FAILURE() << error;
        sqlite_freemem(error);
    }
    // Closing here is what lets a test scope a connection in a block, so it is gone before the
    // file is reread or rewritten by the next case.
    ~TestConnection() { sqlite_close(m_db); }
    // Copies are refused so two objects never close the same handle.
    TestConnection(const TestConnection&) = delete;
    TestConnection& operator=(const TestConnection&) = delete;

    sqlite* db() const { return m_db; }
    // Runs a statement whose text is UTF-8 (converted to the database's code page).
    void exec(const QByteArray& sql) {
        // Statements are written as UTF-8 in the source; ToAnsi turns them into the database's
        // code page, so Cyrillic rows are stored as the program would store them.
        const SqlOutcome outcome = SqlGateway::TryExec(m_db, ToAnsi(QString::fromUtf8(sql)));
        if (!outcome.ok())
            ADD_FAILURE() << sql.constData() << ": " << outcome.error.constData();
    }
    // Every row, its cells joined by "|".
    QStringList rows(const QByteArray& sql) { return Rows(m_db, sql); }
    // For tables whose row order the upgrade does not fix, such as transporters and vat_reasons,
    // rows are sorted before comparison.
    QStringList sortedRows(const QByteArray& sql) {
        QStringList result = rows(sql);
        result.sort();
        return result;
    }
    // The first row, or an empty string when the query returns none, because QStringList::value
    // falls back to a default.
    QString value(const QByteArray& sql) { return rows(sql).value(0); }

    // Whole-database descriptions, compared before and after an upgrade to prove a file changed
    // fully or not at all.
    QStringList schema() { return SchemaDescription(m_db); }
    QStringList contents() { return DatabaseContents(m_db); }

private:
    sqlite* m_db = nullptr;
};

// Records what the upgrade shows in its wait box.
class RecordingWaitIndicator : public IWaitIndicator {
public:
    // Each Show is logged with its text and each Close as "close", so tests can check the order of
    // the wait box's states.
    void Show(const QString& text) override { events.append(u"show "_s + text); }
    void Close() override { events.append(u"close"_s); }
    QStringList events;
};

// A missing or unreadable file yields an empty array, which differs from any real file's bytes.
QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class UpgradeTest : public DatabaseFixture {
protected:
    // The static is filled on the first fixture built, while the file is still the fixture's fresh
    // database, and later fixtures only copy it.
    UpgradeTest() {
        // The fixture's file is a new database of the current schema: the upgrade's goal.
        static const QStringList currentSchema = TestConnection(databasePath()).schema();
        m_currentSchema = currentSchema;
    }

    // Replaces the database with one of the older version: the tables it had, the indexes of the
    // program (and one of its own, in small letters) and rows of every kind the steps move.
    // `extra` runs last (UTF-8).
    void writeOldDatabase(int version, const QList<QByteArray>& extra = {}) {
        // The document's connection is closed first so it is not left on the file that is removed
        // and written anew.
        closeDoc();
        QFile::remove(databasePath());
        TestConnection old(databasePath());
        old.exec("BEGIN;");
        for (const SchemaStatements::Table& table : SchemaStatements::Tables())
            old.exec(FromAnsi(LegacySchema::CreateTableStatement(table, version)).toUtf8());
        for (const char* statement : SchemaStatements::IndexStatements())
            SqlGateway::TryExec(old.db(), statement); // those of tables still missing fail
        old.exec("CREATE INDEX idx_units_legacy ON units (unit);");
        // The version row is read back after an upgrade to see how far the chain got.
        old.exec(SqlGateway::Format("REPLACE INTO settings VALUES('dbversion', '%d');", version));
        for (const char* row : kOldRows)
            old.exec(row);
        // Extra statements run after the sample rows, so obstacles and overrides act on a full
        // database.
        for (const QByteArray& statement : extra)
            old.exec(statement);
        old.exec("COMMIT;");
    }

    QStringList m_currentSchema;
};

// Each version is written fresh, upgraded on a separate connection inside a block, then checked on
// a new connection once that one is closed.
TEST_F(UpgradeTest, ChainCarriesVersion22And23ToTheCurrentSchemaWithTheirData) {
    struct Case {
        int version;
        QList<QByteArray> extra;
        QStringList transporters;
        // Expected partner rows read id|name|city|discount|hidden|transporter; a partner without a
        // transporter ends with an empty cell.
        QStringList partners;
    };
    // From 22 the transporters gathered are Иван Петров (named in a stock note and a delivery,
    // kept once), Спиди and the transfer's Еконт; the empty and NULL ones add nothing.
    const QList<Case> cases = {
        // From 22 both steps run: the transporters come from the documents.
        {22,
         {},
         {u"Еконт"_s, u"Иван Петров"_s, u"Спиди"_s},
         {u"1|Клиент ООД|Варна|5|0|"_s, u"2|Доставчик ЕТ||0|1|"_s}},
        // From 23 only the last step runs: its own transporter list and partners are kept.
        {23,
         {"INSERT INTO transporters VALUES('Собствен транспорт');",
          "UPDATE partners SET transporter = 'Собствен транспорт' WHERE partner_id = 1;"},
         {u"Собствен транспорт"_s},
         {u"1|Клиент ООД|Варна|5|0|Собствен транспорт"_s, u"2|Доставчик ЕТ||0|1|"_s}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.version);
        writeOldDatabase(test.version, test.extra);
        {
            TestConnection upgrading(databasePath());
            EXPECT_EQ(doc().UpgradeDatabase(test.version, upgrading.db()), 1);
            // No temporary table may stay on the connection the steps ran on.
            EXPECT_TRUE(upgrading.rows("SELECT name FROM sqlite_temp_master;").isEmpty());
        }
        // UpgradeDatabase alone shows no message on success; the success box comes from
        // UpgradeWithBackup in the tests below.
        EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();

        TestConnection upgraded(databasePath());
        EXPECT_EQ(upgraded.value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), u"24"_s);
        // The upgraded schema must match the description of a freshly created database, whichever
        // version the chain began from.
        EXPECT_EQ(upgraded.schema(), m_currentSchema);
        EXPECT_EQ(upgraded.sortedRows("SELECT * FROM transporters;"), test.transporters);
        EXPECT_EQ(upgraded.rows("SELECT partner_id, partner_name, partner_city, default_discount, is_hidden, "
                                "transporter FROM partners ORDER BY partner_id;"),
                  test.partners);
        // Products keep their cost price and take it as last price too; services move it there.
        EXPECT_EQ(upgraded.rows("SELECT code, stock_name, printf('%.5f', cost_price), "
                                "printf('%.5f', last_price), description, units FROM stocks ORDER BY code;"),
                  QStringList({u"G1|Сол|1.25000|1.50000||бр."_s, u"M1|Брашно|2.50000|3.00000||бр."_s,
                               u"P1|Хляб|7.12345|7.12345||бр."_s, u"S1|Доставка|0.00000|4.50000||бр."_s,
                               u"S2|Монтаж|0.00000|6.00000||бр."_s}));
        // The offer keeps its old values, while customer_id and customer_name, not in the old
        // table, come out as 0 and empty.
        EXPECT_EQ(upgraded.rows("SELECT doc_id, to_person, validity, discount, customer_id, customer_name "
                                "FROM offers;"),
                  QStringList({u"7|г-н Петров|30 дни|2.5|0|"_s}));
        EXPECT_EQ(upgraded.rows("SELECT rec_id, item_name, quantity, price, discount, item_description "
                                "FROM offers_cmp;"),
                  QStringList({u"1|Хляб|3|1.2|0|"_s}));
        // Each old user gains two trailing columns, both 0.
        EXPECT_EQ(
            upgraded.rows("SELECT * FROM users ORDER BY username;"),
            QStringList({u"admin|abc|Администратор|1|1111||0|0"_s, u"ivan|xyz|Иван Иванов|0|0101|II|0|0"_s}));
        // vat_reasons holds each distinct non-empty ground of the stored invoices, the credit
        // note's among them: the repeated ground appears once and the empty one not at all.
        EXPECT_EQ(upgraded.sortedRows("SELECT * FROM vat_reasons;"),
                  QStringList({u"чл. 113, ал. 9"_s, u"чл. 86"_s}));
        // created_by is added empty on the old document.
        EXPECT_EQ(upgraded.rows("SELECT doc_id, customer_name, cond_text, created_by FROM gk_main;"),
                  QStringList({u"5|Клиент ООД|Условия|"_s}));
        // Item rows keep their prices and gain an empty item_description, as the invoice and
        // proforma items below do.
        EXPECT_EQ(upgraded.rows("SELECT item_name, end_price, cost_price, item_description "
                                "FROM stokovi_items;"),
                  QStringList({u"Хляб|2.4|0.8|"_s}));
        EXPECT_EQ(upgraded.rows("SELECT item_name, end_price, cost_price, canceled, item_description "
                                "FROM invoices_items;"),
                  QStringList({u"Сол|2|0.3|0|"_s}));
        EXPECT_EQ(upgraded.rows("SELECT item_name, end_price, item_description FROM proforms_items;"),
                  QStringList({u"Доставка|10|"_s}));
        // stocks_extended exists after the upgrade but receives no rows.
        EXPECT_EQ(upgraded.rows("SELECT COUNT(*) FROM stocks_extended;"), QStringList({u"0"_s}));
    }
}

// The cases show that the step from 22 creates transporters and the step from 23 creates
// vat_reasons.
TEST_F(UpgradeTest, FailingStepLeavesTheFileAtTheVersionItReached) {
    // A table the step creates exists already: the step fails after many others have run.
    struct Case {
        int version;
        QByteArray obstacle;
        // The dbversion the file must hold after the failed call.
        int versionAfter;
    };
    const Case cases[] = {
        {22, "CREATE TABLE transporters (name);", 22},
        {23, "CREATE TABLE vat_reasons (name);", 23},
        // The first step holds, the second fails: the file stays at 23, the first step's work kept.
        {22, "CREATE TABLE vat_reasons (name);", 23},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.version);
        SCOPED_TRACE(test.obstacle.constData());
        // The recorder is cleared each case so exactly one message can be required of each.
        recorder().clear();
        writeOldDatabase(test.version, {test.obstacle});
        QStringList before = TestConnection(databasePath()).contents();
        {
            TestConnection upgrading(databasePath());
            // UpgradeDatabase answers 0 when any step fails.
            EXPECT_EQ(doc().UpgradeDatabase(test.version, upgrading.db()), 0);
        }
        TestConnection after(databasePath());
        EXPECT_EQ(after.value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"),
                  QString::number(test.versionAfter));
        // Where no step held, the contents must equal those from before, so the failed step
        // changed nothing; otherwise the first step's transporters are kept.
        if (test.version == test.versionAfter)
            EXPECT_EQ(after.contents(), before);
        else
            EXPECT_EQ(after.sortedRows("SELECT * FROM transporters;"),
                      QStringList({u"Еконт"_s, u"Иван Петров"_s, u"Спиди"_s}));
        // The failed statement is reported (and logged) once; the driver's own message is not here.
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, kSqlError);
        // The message has the database error caption, which is checked here along with its text.
        EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
    }
}

// The file is a real version-21 database, yet only the version argument decides: 0, 24 and 25 each
// answer 1 and the file's bytes stay the same.
TEST_F(UpgradeTest, VersionsWithoutStepsRunNothing) {
    // 0, 24 and above need no step.
    const std::pair<int, int> cases[] = {{0, 1}, {24, 1}, {25, 1}};
    writeOldDatabase(21);
    const QByteArray before = ReadFile(databasePath());
    for (const auto& [version, answer] : cases) {
        SCOPED_TRACE(version);
        TestConnection connection(databasePath());
        EXPECT_EQ(doc().UpgradeDatabase(version, connection.db()), answer);
    }
    EXPECT_EQ(ReadFile(databasePath()), before);
    EXPECT_TRUE(recorder().texts().isEmpty());
}

// Files here are built with LegacySchema's full old layout for each version rather than with
// writeOldDatabase.
TEST_F(UpgradeTest, FilesUpToVersion8AnswerTheVersionOfTheirOldTable) {
    const auto writeVersion = [this](int version, const QByteArray& extra) {
        closeDoc();
        QFile::remove(databasePath());
        TestConnection old(databasePath());
        old.exec("BEGIN;");
        LegacySchema::Create(old.db(), version);
        if (!extra.isEmpty())
            old.exec(extra);
        old.exec("COMMIT;");
    };
    // 1 to 5 have settings without keys, 6 to 8 settings without the version row.
    for (const int version : {1, 5, 6, 8}) {
        SCOPED_TRACE(version);
        writeVersion(version, {});
        // For these files the version comes from their old version table.
        EXPECT_EQ(doc().ReadDatabaseVersion(), version);
        EXPECT_EQ(doc().IsDatabaseFileValid(), 1);
        EXPECT_EQ(CBrinvastelDoc::CheckDatabaseFile(databasePath(), 1), 1);
    }
    // An empty version table gets the row '1'.
    writeVersion(8, "DELETE FROM version;");
    // CheckDatabaseFile writes the missing row, so ReadDatabaseVersion then answers 1 and no
    // message is shown.
    EXPECT_EQ(CBrinvastelDoc::CheckDatabaseFile(databasePath(), 0), 1);
    EXPECT_EQ(doc().ReadDatabaseVersion(), 1);
    EXPECT_EQ(TestConnection(databasePath()).rows("SELECT * FROM version;"), QStringList{u"1"_s});
    EXPECT_TRUE(recorder().texts().isEmpty()) << recorder().texts().join(u'\n').toStdString();
    // Without either the file is no database of the program.
    writeVersion(8, "DROP TABLE version;");
    // With the version table dropped, the file counts as invalid in both checks.
    EXPECT_EQ(doc().IsDatabaseFileValid(), 0);
    EXPECT_EQ(CBrinvastelDoc::CheckDatabaseFile(databasePath(), 0), 0);
}

// Real message boxes are shown and closed by keys, and the archive's copy fails under a file size
// limit, as on a full disk.
TEST_F(UpgradeTest, FailedSafetyArchiveIsToldInABoxTheOperatorClosesByKeys) {
    writeOldDatabase(22);
    const QByteArray before = ReadFile(databasePath());
    // The boxes are shown for real, and answered by Enter as the operator does.
    const ScopedHook shownForReal(SetUserMessageHook, UserMessageHook{});
    QStringList shown;
    QStringList ignoredKeys;
    std::unique_ptr<FileSizeLimit> fullDisk;
    // A box that ignores the Return key would block the modal loop, so it is rejected and its text
    // is logged to fail the check below.
    const auto answerByEnter = [&shown, &ignoredKeys](QWidget* dialog) {
        auto* box = qobject_cast<QMessageBox*>(dialog);
        ASSERT_NE(box, nullptr);
        shown.append(box->text());
        QTest::keyClick(box, Qt::Key_Return);
        // The key closes the box before it returns; a box that did not take it would wait forever:
        // it is closed without it.
        if (box->isVisible()) {
            ignoredKeys.append(box->text());
            box->reject();
        }
    };
    // Yes to the question (its default button); the archive's copy then fails as on a full disk.
    OnNextModal([&](QWidget* question) {
        answerByEnter(question);
        // The limit is set only after the question is answered, so it hits the archive's copy and
        // nothing before it.
        fullDisk = std::make_unique<FileSizeLimit>(4096);
        OnNextModal([&](QWidget* failure) {
            // The limit is lifted before the failure box is answered, so no write after the failed
            // copy runs under it.
            fullDisk->lift();
            answerByEnter(failure);
        });
    });

    // The upgrade answers 0 when its safety archive cannot be made.
    EXPECT_EQ(doc().UpgradeWithBackup(22, 0), 0);

    // Resetting also ends the limit if the failure box never appeared.
    fullDisk.reset();
    EXPECT_EQ(shown,
              QStringList({kQuestion, u"Програмата не успя да създаде временно копие на архивираната база "
                                      u"данни. Моля, уверете се, че разполагате необходимите права за "
                                      u"достъп и с достатъчно свободно място на локалния диск.."_s}));
    EXPECT_TRUE(ignoredKeys.isEmpty()) << ignoredKeys.join(u'\n').toStdString();
    // The database file is byte for byte as before, and no BV* file is left in the documents
    // folder.
    EXPECT_EQ(ReadFile(databasePath()), before);
    EXPECT_TRUE(QDir(documentsFolder()).entryList({u"BV*"_s}, QDir::Files).isEmpty());
}

TEST_F(UpgradeTest, RefusedUpgradeChangesNothing) {
    writeOldDatabase(23);
    const QByteArray before = ReadFile(databasePath());
    RecordingWaitIndicator waitBox;
    doc().SetWaitIndicator(&waitBox);
    // No is answered to the question, the only message expected.
    recorder().pushAnswer(mb::IdNo);

    EXPECT_EQ(doc().UpgradeWithBackup(23, 0), 0);

    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, kQuestion);
    // The question is a Yes/No box with the warning icon.
    EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconWarning));
    // Refusing comes before any wait box, so none is shown.
    EXPECT_TRUE(waitBox.events.isEmpty());
    EXPECT_EQ(ReadFile(databasePath()), before);
    EXPECT_TRUE(QDir(documentsFolder()).entryList({u"BV*"_s}, QDir::Files).isEmpty());
}

TEST_F(UpgradeTest, AcceptedUpgradeArchivesFirstThenRestructures) {
    writeOldDatabase(22);
    RecordingWaitIndicator waitBox;
    doc().SetWaitIndicator(&waitBox);
    // Yes is answered to the question; the success box needs no answer.
    recorder().pushAnswer(mb::IdYes);

    EXPECT_EQ(doc().UpgradeWithBackup(22, 0), 1);

    EXPECT_EQ(recorder().texts(), QStringList({kQuestion, kSuccess}));
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation));
    // Archiving is shown before restructuring, and the box is closed once at the end.
    EXPECT_EQ(waitBox.events,
              QStringList({u"show "_s + kArchiving, u"show "_s + kRestructuring, u"close"_s}));
    // The archive holds the database as it was, of version 22.
    EXPECT_EQ(QDir(documentsFolder()).entryList({u"BV*.BZ2"_s}, QDir::Files).size(), 1);
    TestConnection upgraded(databasePath());
    EXPECT_EQ(upgraded.value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), u"24"_s);
    EXPECT_EQ(upgraded.schema(), m_currentSchema);
}

TEST_F(UpgradeTest, OpeningAnOldDatabaseUpgradesItInPlace) {
    writeOldDatabase(23);
    recorder().pushAnswer(mb::IdYes);

    // Opening the database through db() finds version 23, asks, and upgrades the same file the
    // fixture uses.
    ASSERT_NE(db(), nullptr);

    EXPECT_EQ(recorder().texts(), QStringList({kQuestion, kSuccess}));
    EXPECT_EQ(value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), u"24"_s);
    // Reading description shows the column added by the last step exists on the open connection.
    EXPECT_EQ(value("SELECT description FROM stocks WHERE code = 'P1';"), u""_s);
    // An upgrade that holds must not ask the program to exit.
    EXPECT_TRUE(exitRequests().isEmpty());
}

// A version-21 database opened on a Bulgarian desktop (its locale writes decimals with a comma), as
// on any other: the data fix before 21 to 22 keeps every decimal of what it merges and recounts.
class UpgradeInLocale : public UpgradeTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UpgradeInLocale, AVersion21DatabaseKeepsItsDecimals) {
    // The locale must be installed on the machine, otherwise the test fails instead of running in
    // the C locale.
    const ScopedLocale locale(GetParam());
    ASSERT_TRUE(locale.IsSet()) << GetParam()
                                << " is not generated on this machine (scripts/setup.sh does it)";
    // Q1's row in store 0 is expected as 2.5 delivered minus 0.75 sold, which is 1.75; D1's two
    // identical stock rows are expected to merge into one with 3.5, not add up to 7.
    writeOldDatabase(
        21,
        {
            // Q1 has no row in store 0: 2.5 delivered and 0.75 sold there.
            "INSERT INTO stocks (code, stock_name, quantity) VALUES('Q1', 'Cheese', 1.75);",
            "INSERT INTO supplies_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, store_id) "
            "VALUES(9, '2024-01-05', 1, 'Q1', 'Cheese', 2.5, 0);",
            "INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, price, "
            "end_price, cost_price, store_id) VALUES(9, '2024-01-06', 1, 'Q1', 'Cheese', 0.75, 0, 0, 0, 0);",
            // D1 stored twice.
            "INSERT INTO stocks (code, stock_name, quantity, price_1, cost_price) VALUES('D1', 'Feta', 3.5, "
            "1.25, 0.5);",
            "INSERT INTO stocks (code, stock_name, quantity, price_1, cost_price) VALUES('D1', 'Feta', 3.5, "
            "1.25, 0.5);",
            "INSERT INTO stores_qtty VALUES(0, 'D1', 3.5);",
        });
    recorder().pushAnswer(mb::IdYes);

    // Opening the file runs the whole chain from 21, the data fix included, after the Yes queued
    // above.
    ASSERT_NE(db(), nullptr);

    EXPECT_EQ(recorder().texts(), QStringList({kQuestion, kSuccess}));
    EXPECT_EQ(rows("SELECT code, quantity FROM stores_qtty WHERE code IN ('Q1', 'D1') ORDER BY code;"),
              (QStringList{u"D1|3.5"_s, u"Q1|1.75"_s}));
    // One D1 row remains with every decimal intact, whatever decimal sign the locale uses.
    EXPECT_EQ(rows("SELECT code, quantity, price_1, cost_price FROM stocks WHERE code = 'D1';"),
              QStringList{u"D1|3.5|1.25|0.5"_s});
}

INSTANTIATE_TEST_SUITE_P(Locales, UpgradeInLocale, ::testing::ValuesIn(kTestedLocales));

TEST_F(UpgradeTest, AnUpgradedDatabaseIsWrittenThroughTheNetOfItsNumberColumns) {
    // The steps rebuild tables: the net is made on the program's connection once they are done.
    writeOldDatabase(22);
    // Yes is queued for the question db() will ask when it opens the version-22 file.
    recorder().pushAnswer(mb::IdYes);
    ASSERT_NE(db(), nullptr);
    EXPECT_EQ(recorder().texts(), QStringList({kQuestion, kSuccess}));
    // The count is compared exactly, so any change to the triggers the program makes on its
    // connection must update it.
    EXPECT_EQ(intValue("SELECT count(*) FROM sqlite_temp_master WHERE type = 'trigger';"), 129);
    // The triggers live on the connection only and none are written into the file.
    EXPECT_EQ(intValue("SELECT count(*) FROM sqlite_master WHERE type = 'trigger';"), 0);
    // A value with 15 digits before the point exceeds the limit of 10, so the insert is refused
    // with the message below, which arrives in the code page and is read through FromAnsi.
    const SqlOutcome refused = SqlGateway::TryExec(
        db(), "INSERT INTO stocks_cmp VALUES ('P1', 'M1', '123456789012345.00000', '0');");
    EXPECT_EQ(FromAnsi(refused.error),
              u"Числото 123456789012345 е твърде голямо и не може да бъде записано в базата данни: то може "
              u"да има най-много 10 цифри преди десетичната точка."_s);
}

TEST_F(UpgradeTest, OpeningAnOldDatabaseThatStaysOldEndsTheProgram) {
    const QString notUsed =
        u"Базата данни ("_s + databasePath() +
        u") не беше актуализирана до версията, с която работи Brinvastel, и програмата не "
        u"може да я използва. Програмата ще бъде затворена."_s;
    const struct {
        const char* name;
        mb::Answer answer;
        QList<QByteArray> obstacle;
        QStringList texts;
    } cases[] = {
        {"declined", mb::IdNo, {}, {kQuestion, notUsed}},
        {"failed", mb::IdYes, {"CREATE TABLE vat_reasons (name);"}, {kQuestion, kSqlError, kFailed, notUsed}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        closeDoc();
        recorder().clear();
        writeOldDatabase(23, test.obstacle);
        const QStringList before = TestConnection(databasePath()).contents();
        recorder().pushAnswer(test.answer);

        // GetDB(1) answers null when the upgrade is declined or fails, after the closing message.
        EXPECT_EQ(doc().GetDB(1), nullptr);

        EXPECT_EQ(recorder().texts(), test.texts);
        // The last box, telling that the program will close, carries the error icon.
        EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
        ASSERT_FALSE(exitRequests().isEmpty());
        // The program's exit is asked for, with the arguments false and 0.
        EXPECT_EQ(exitRequests().last(), std::make_pair(false, 0));
        // The session lock is not kept on a database the program cannot use.
        EXPECT_FALSE(doc().HoldsSessionLock());
        // Declined or failed, the file's contents are as they were before.
        EXPECT_EQ(TestConnection(databasePath()).contents(), before);
    }
}

TEST_F(UpgradeTest, FailedUpgradeIsToldAndKeepsTheDatabase) {
    writeOldDatabase(23, {"CREATE TABLE vat_reasons (name);"});
    const QStringList before = TestConnection(databasePath()).contents();
    RecordingWaitIndicator waitBox;
    doc().SetWaitIndicator(&waitBox);
    recorder().pushAnswer(mb::IdYes);

    // The obstacle makes the step from 23 fail after Yes, so the upgrade answers 0 and shows the
    // SQL error and then the failure message.
    EXPECT_EQ(doc().UpgradeWithBackup(23, 1), 0);

    EXPECT_EQ(recorder().texts(), QStringList({kQuestion, kSqlError, kFailed}));
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
    // value() gives an empty string when nothing was logged, so the check also fails when the wait
    // box never opened.
    EXPECT_EQ(waitBox.events.value(waitBox.events.size() - 1), u"close"_s);
    // The contents match those from before, so nothing of the failed step is left in the file.
    EXPECT_EQ(TestConnection(databasePath()).contents(), before);
}

TEST_F(UpgradeTest, NoUpgradeWithoutItsSafetyArchive) {
    writeOldDatabase(22);
    const QByteArray before = ReadFile(databasePath());
    // The archive folder is set to one that does not exist, so the archive cannot be made.
    Profile::WriteString(Profile::Settings, u"BackupDir"_s, tempPath() + u"/missing/"_s);
    RecordingWaitIndicator waitBox;
    doc().SetWaitIndicator(&waitBox);
    recorder().pushAnswer(mb::IdYes);
    recorder().pushAnswer(mb::IdNo); // no other archive folder

    EXPECT_EQ(doc().UpgradeWithBackup(22, 0), 0);

    // Two messages are expected: the question, then the error about the archive path.
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_TRUE(recorder().last().text.startsWith(u"Грешка: В настройките на програмата е указан път"_s));
    // Restructuring is never shown; the box closes after archiving fails.
    EXPECT_EQ(waitBox.events, QStringList({u"show "_s + kArchiving, u"close"_s}));
    EXPECT_EQ(ReadFile(databasePath()), before);
}

// Work copies are named by the current second; files for this second and the next nine exist
// already, so whichever second the upgrade names its copy by within that span, the name is taken
// and the file there must survive.
TEST_F(UpgradeTest, WorkCopyReplacesTheDatabaseOnlyWhenUpgraded) {
    // Work copies of these seconds that other upgrades still use are never overwritten.
    QStringList taken;
    const QDateTime now = QDateTime::currentDateTime();
    for (int second = 0; second < 10; ++second) {
        taken.append(u"tormex-temp-upgrade-"_s + now.addSecs(second).toString(u"yyyyMMddHHmmss"_s));
        QFile busy(dataFolder() + taken.last());
        ASSERT_TRUE(busy.open(QIODevice::WriteOnly));
        busy.write("in use");
    }

    struct Case {
        QByteArray obstacle;
        int answer;
        QStringList messages;
    };
    const Case cases[] = {
        {"CREATE TABLE vat_reasons (name);", 0, {kSqlError, kFailed}},
        {"", 1, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.answer);
        recorder().clear();
        writeOldDatabase(22, {test.obstacle});
        const QByteArray before = ReadFile(databasePath());
        // Group write is added so the test can check that the replaced database keeps the
        // original's permissions.
        const QFile::Permissions permissions = QFile::permissions(databasePath()) | QFile::WriteGroup;
        QFile::setPermissions(databasePath(), permissions);

        // From 22 the obstacle makes the second step fail and the call answers 0; with an empty
        // extra statement the whole chain runs and it answers 1.
        EXPECT_EQ(doc().UpgradeOnWorkCopy(22), test.answer);

        EXPECT_EQ(recorder().texts(), test.messages);
        for (const QString& name : taken)
            EXPECT_EQ(ReadFile(dataFolder() + name), "in use");
        const QStringList leftOver =
            QDir(dataFolder())
                .entryList({u"tormex-temp-upgrade-*"_s, u"tormex.db.*"_s, u"*-journal"_s}, QDir::Files,
                           QDir::Name);
        // Listed by name, only the ten occupied files remain, so no work copy, tormex.db.* file or
        // journal is left after either case.
        EXPECT_EQ(leftOver, taken);
        if (test.answer == 0) {
            // On failure the work copy is thrown away and the database keeps its bytes.
            EXPECT_EQ(ReadFile(databasePath()), before);
            continue;
        }
        // After success the new file carries the permissions set above.
        EXPECT_EQ(QFile::permissions(databasePath()), permissions);
        TestConnection upgraded(databasePath());
        EXPECT_EQ(upgraded.value("SELECT key_value FROM settings WHERE key_name = 'dbversion';"), u"24"_s);
        EXPECT_EQ(upgraded.schema(), m_currentSchema);
        // Rows of the chain's last step are present, so the upgraded work copy replaced the
        // database and not just its schema.
        EXPECT_EQ(upgraded.sortedRows("SELECT * FROM vat_reasons;"),
                  QStringList({u"чл. 113, ал. 9"_s, u"чл. 86"_s}));
    }
}

} // namespace
