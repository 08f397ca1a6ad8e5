/*
 * Tests how CBrinvastelDoc creates and uses the database schema. SchemaCreationTest starts from
 * folders with no database; it covers creating the file, the failures that end the program or only
 * report, and the create statement kept for each table. Requests to end the program are recorded
 * by an exit hook, and messages by the recorder. SchemaDatabaseTest and SchemaGroupsUnitsTest run
 * on DatabaseFixture's ready database, which already holds groups 1 to 3 and one unit. They
 * compare the tables and indexes with the lists below and check column defaults, unique keys,
 * decimal arithmetic, and the group, unit, count and VAT lookups.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SchemaStatements.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_group.h"
#include "platform/Folders.h"
#include "platform/ProgramExit.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/QueryRows.h"
#include "tests/support/ScopedHook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// The tables of the current schema, in creation order.
const char* const kExpectedTables[] = {
    "similar_items",
    "stock_discounts",
    "transfers_main",
    "transfers_items",
    "personnel",
    "stores",
    "stores_qtty",
    "units",
    "banks",
    "groups",
    "stocks",
    "stocks_cmp",
    "requests_main",
    "requests_items",
    "users",
    "production",
    "production_cmp_entries",
    "production_cmp",
    "cash_register_cmp",
    "firmdata",
    "partners",
    "stokovi_firmdata",
    "stokovi_items",
    "invoices_main",
    "invoices_firmdata",
    "invoices_items",
    "proforms_main",
    "proforms_firmdata",
    "proforms_items",
    "supplies_main",
    "supplies_firmdata",
    "supplies_partners",
    "supplies_items",
    "stokovi_main",
    "stokovi_partners",
    "proforms_partners",
    "invoices_partners",
    "settings",
    "vat_reasons",
    "transporters",
    "cash_register",
    "soldmat",
    "revisions_cmp",
    "revisions",
    "offers",
    "offers_cmp",
    "stock_codes",
    "gk_settings",
    "gk_main",
    "gk_items",
    "stock_prices",
    "stocks_extended",
};

struct ExpectedIndex {
    const char* name;
    const char* table;
    const char* columns; // in index order, joined by ", "
    bool unique;
};

// The indexes of the current schema, in creation order.
const ExpectedIndex kExpectedIndexes[] = {
    {"IDX_stocks_extended_code_type", "stocks_extended", "item_code, param_type", true},
    {"IDX_gk_main_doc_dt", "gk_main", "doc_dt", false},
    {"IDX_gk_items_doc_id", "gk_items", "doc_id", false},
    {"IDX_gk_items_item_serial", "gk_items", "item_serial", false},
    {"IDX_similar_items", "similar_items", "item_code, similar_code", false},
    {"IDX_stock_discounts", "stock_discounts", "stock_code, partner_id", false},
    {"IDX_transfers_main_doc_id", "transfers_main", "doc_id", true},
    {"IDX_transfers_main_doc_dt", "transfers_main", "doc_dt", false},
    {"IDX_transfers_main_object_from", "transfers_main", "object_from", false},
    {"IDX_transfers_main_object_to", "transfers_main", "object_to", false},
    {"IDX_transfers_items_doc_id", "transfers_items", "doc_id", false},
    {"IDX_transfers_items_doc_dt", "transfers_items", "doc_dt", false},
    {"IDX_transfers_items_item_code", "transfers_items", "item_code", false},
    {"IDX_transfers_items_store_from", "transfers_items", "store_from", false},
    {"IDX_transfers_items_store_to", "transfers_items", "store_to", false},
    {"IDX_groups_parent_id", "groups", "parent_id", false},
    {"IDX_stores_qtty_primary", "stores_qtty", "store_id, code", true},
    {"IDX_stocks_store_barcode", "stocks", "barcode", false},
    {"IDX_stocks_cmp", "stocks_cmp", "owner_code, code", false},
    {"IDX_stock_codes", "stock_codes", "stock_code, partner_id", false},
    {"IDX_partners", "partners", "partner_id, partner_is_customer, partner_is_supplier", true},
    {"IDX_partners_is_hidden", "partners", "is_hidden", false},
    {"IDX_cash_register_doc_dt", "cash_register", "doc_dt", false},
    {"IDX_cash_register_cmp_rec_id", "cash_register_cmp", "rec_id", false},
    {"IDX_revisions_doc_id", "revisions", "doc_id", true},
    {"IDX_revisions_cmp", "revisions_cmp", "doc_id, item_code", false},
    {"IDX_revisions_cmp_code", "revisions_cmp", "item_code", false},
    {"IDX_stokovi_main_doc_id", "stokovi_main", "doc_id", true},
    {"IDX_stokovi_main_partner_id", "stokovi_main", "partner_id", false},
    {"IDX_stokovi_main_doc_dt", "stokovi_main", "doc_dt", false},
    {"IDX_requests_main_store_id", "requests_main", "store_id", false},
    {"IDX_requests_items_store_id", "requests_items", "store_id", false},
    {"IDX_requests_items_doc_id", "requests_items", "doc_id", false},
    {"IDX_stokovi_partners_doc_id", "stokovi_partners", "doc_id", false},
    {"IDX_stokovi_firmdata_doc_id", "stokovi_firmdata", "doc_id", false},
    {"IDX_stokovi_items", "stokovi_items", "doc_id, item_code", false},
    {"IDX_invoices_main", "invoices_main", "doc_id, doc_type", true},
    {"IDX_invoices_partners_doc_id", "invoices_partners", "doc_id", false},
    {"IDX_invoices_firmdata_doc_id", "invoices_firmdata", "doc_id", false},
    {"IDX_invoices_items", "invoices_items", "doc_id, item_code", false},
    {"IDX_proforms_main_doc_id", "proforms_main", "doc_id", true},
    {"IDX_supplies_items_doc_id", "supplies_items", "doc_id", false},
    {"IDX_supplies_items_store_id", "supplies_items", "store_id", false},
    {"IDX_stock_prices", "stock_prices", "stock_code, partner_id", false},
    {"IDX_supplies_main_doc_id", "supplies_main", "doc_id", false},
    {"IDX_supplies_main_store_id", "supplies_main", "store_id", false},
    {"IDX_supplies_partners_doc_id", "supplies_partners", "doc_id", false},
    {"IDX_cash_register_store_id", "cash_register", "store_id", false},
    {"IDX_cash_register_partner_id", "cash_register", "partner_id", false},
    {"IDX_invoices_items_store_id", "invoices_items", "store_id", false},
    {"IDX_invoices_main_store_id", "invoices_main", "store_id", false},
    {"IDX_stokovi_main_store_id", "stokovi_main", "store_id", false},
    {"IDX_stokovi_items_store_id", "stokovi_items", "store_id", false},
    {"IDX_revisions_store_id", "revisions", "store_id", false},
    {"IDX_revisions_cmp_store_id", "revisions_cmp", "store_id", false},
    {"IDX_production_doc_id", "production", "doc_id", false},
    {"IDX_production_store_id", "production", "store_id", false},
    {"IDX_production_cmp_store_id", "production_cmp", "store_id", false},
    {"IDX_production_cmp_doc_id", "production_cmp", "doc_id", false},
    {"IDX_production_cmp_entries_store_id", "production_cmp_entries", "store_id", false},
    {"IDX_production_cmp_entries_doc_id", "production_cmp_entries", "doc_id", false},
    {"IDX_production_cmp_entries_code", "production_cmp_entries", "code", false},
    {"IDX_production_cmp_entries_doc_dt", "production_cmp_entries", "doc_dt", false},
    {"IDX_soldmat_store_id", "soldmat", "store_id", false},
    {"IDX_soldmat_code", "soldmat", "code", false},
    {"IDX_soldmat_doc_id", "soldmat", "doc_id", false},
    {"IDX_soldmat_doc_dt", "soldmat", "doc_dt", false},
    {"IDX_cash_register_invoice_id", "cash_register", "invoice_id", false},
    {"IDX_cash_register_based_on_doc_id", "cash_register", "based_on_doc_id", false},
    {"IDX_invoices_main_doc_dt", "invoices_main", "doc_dt", false},
    {"IDX_stokovi_items_doc_dt", "stokovi_items", "doc_dt", false},
    {"IDX_stokovi_items_invoiced", "stokovi_items", "invoiced", false},
    {"IDX_stokovi_main_invoice_id", "stokovi_main", "invoice_id", false},
    {"IDX_supplies_main_doc_dt", "supplies_main", "doc_dt", false},
    {"IDX_supplies_firmdata_doc_id", "supplies_firmdata", "doc_id", false},
    {"IDX_stocks_group_id", "stocks", "stock_group", false},
    {"IDX_stocks_cmp_code", "stocks_cmp", "code", false},
    {"IDX_stocks_code", "stocks", "code", false},
    {"IDX_stocks_is_recipe", "stocks", "is_recipe", false},
    {"IDX_stocks_is_dirty", "stocks", "is_dirty", false},
    {"IDX_stocks_is_material", "stocks", "is_material", false},
    {"IDX_stocks_is_service", "stocks", "is_service", false},
    {"IDX_offers_doc_dt", "offers", "doc_dt", false},
    {"IDX_supplies_items_doc_dt", "supplies_items", "doc_dt", false},
    {"IDX_production_cmp_doc_dt", "production_cmp", "doc_dt", false},
    {"IDX_revisions_cmp_doc_dt", "revisions_cmp", "doc_dt", false},
    {"IDX_revisions_cmp_doc_id", "revisions_cmp", "doc_id", false},
    {"IDX_revisions_cmp_item_code", "revisions_cmp", "item_code", false},
};

// Takes the list by value so the caller's creation-order list stays as it is. The result can be
// compared with a query sorted by name.
QStringList Sorted(QStringList list) {
    list.sort();
    return list;
}

QStringList ExpectedTableNames() {
    QStringList names;
    for (const char* name : kExpectedTables)
        names.append(QString::fromLatin1(name));
    return names;
}

// The files of the folder whose names start like the database file's.
QStringList DatabaseFilesIn(const QString& folder) {
    // AllEntries and Hidden catch folders and hidden files too. Any leftover whose name starts
    // like the database file, or a folder holding that name, shows up here.
    return QDir(folder).entryList({u"tormex.db*"_s}, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// Folders as the program sees them, without any database; requests to end are recorded.
class SchemaCreationTest : public TestEnvironment {
protected:
    // The folder where the new database is expected; GetDBFilePath must point into it.
    QString dataFolder() const { return appDataFolder() + u"Brinvastel/"_s; }

    // One entry per exit request: whether its kind was EndNow, and the code passed.
    QList<std::pair<bool, int>> m_exits;
    // Exit requests reach this lambda, so a test that triggers one goes on running and can check
    // what was asked.
    ScopedHook m_exitHook{SetProgramExitHook, [this](ProgramExitKind kind, int code) {
                              m_exits.append({kind == ProgramExitKind::EndNow, code});
                          }};
};

TEST_F(SchemaCreationTest, NewDatabaseStartsWithItsRowsAndTheStartUpAddsGroupsAndUnit) {
    const QDate before = QDate::currentDate();
    CBrinvastelDoc doc;
    // Returns 1 on success; the rest of the test needs the file, so it stops here otherwise.
    ASSERT_EQ(doc.CreateNewDatabase(), 1);
    // Dates taken on both sides of creation allow for midnight passing in between.
    const QDate after = QDate::currentDate();

    // The data folder was made on demand; only the finished file is left in it.
    EXPECT_EQ(DatabaseFilesIn(dataFolder()), QStringList{u"tormex.db"_s});
    EXPECT_EQ(CBrinvastelDoc::GetDBFilePath(), dataFolder() + u"tormex.db"_s);
    // A successful creation neither shows a message nor asks to end.
    EXPECT_EQ(recorder().count(), 0);
    EXPECT_TRUE(m_exits.isEmpty());

    sqlite* db = doc.GetDB(1);
    ASSERT_NE(db, nullptr);
    // Rows joins columns with '|'. Empty fields show as nothing between the pipes, so the single
    // store has id 0 and a few set flags.
    EXPECT_EQ(Rows(db, "SELECT * FROM stores;"), QStringList{u"0|основен склад|||1|0|0||0"_s});
    // Comparing the stored bytes pins the text encoding, which a comparison of decoded text would
    // not.
    EXPECT_EQ(Rows(db, "SELECT hex(description) FROM stores;"), QStringList{u"EEF1EDEEE2E5ED20F1EAEBE0E4"_s});
    EXPECT_EQ(Rows(db, "SELECT key_value FROM settings WHERE key_name = 'dbversion';"), QStringList{u"24"_s});
    const QStringList archived =
        Rows(db, "SELECT key_value FROM settings WHERE key_name = 'archive_last_time';");
    ASSERT_EQ(archived.size(), 1);
    // The archive date is written as yyyyMMdd on creation day, so either reading of the date is
    // accepted.
    EXPECT_TRUE(archived[0] == before.toString(u"yyyyMMdd"_s) || archived[0] == after.toString(u"yyyyMMdd"_s))
        << archived[0].toStdString();
    // A new file has only these two settings rows and no groups or units until the start-up step
    // below.
    EXPECT_EQ(Rows(db, "SELECT COUNT(*) FROM settings;"), QStringList{u"2"_s});
    EXPECT_EQ(Rows(db, "SELECT COUNT(*) FROM groups;"), QStringList{u"0"_s});
    EXPECT_EQ(Rows(db, "SELECT COUNT(*) FROM units;"), QStringList{u"0"_s});

    // Returns 1 and adds three top-level groups with ids 1 to 3 and parent 0, plus one unit.
    EXPECT_EQ(doc.CreateDefaultGroupsAndUnits(), 1);
    EXPECT_EQ(Rows(db, "SELECT id, name, parent_id FROM groups ORDER BY id;"),
              (QStringList{u"1|Група 1|0"_s, u"2|Група 2|0"_s, u"3|Група 3|0"_s}));
    // Stored in code page 1251, as every text.
    EXPECT_EQ(Rows(db, "SELECT unit, hex(unit) FROM units;"), QStringList{u"бр.|E1F02E"_s});
    EXPECT_EQ(recorder().count(), 0);
}

// Where the file cannot be made at all the program cannot go on: reported, ended, nothing left.
TEST_F(SchemaCreationTest, FolderThatTakesNoFileEndsTheProgram) {
    // Permission bits do not stop root, so creation would succeed and the test would fail for the
    // wrong reason.
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into read-only folders all the same";
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    // Read and enter, but no write: the folder can be listed, yet no file can be made in it.
    const QFile::Permissions readOnly = QFile::ReadOwner | QFile::ExeOwner;
    ASSERT_TRUE(QFile::setPermissions(dataFolder(), readOnly));
    CBrinvastelDoc doc;
    EXPECT_EQ(doc.CreateNewDatabase(), 0);
    // Write is given back so the temporary folders can be cleaned up afterwards.
    QFile::setPermissions(dataFolder(), readOnly | QFile::WriteOwner);

    // Exactly one request, of the EndNow kind, with code 0.
    EXPECT_EQ(m_exits, (QList<std::pair<bool, int>>{{true, 0}}));
    EXPECT_EQ(recorder().texts(), QStringList{u"Грешка: Базата данни не може да бъде заредена."_s});
    // A failed creation leaves no partial file behind.
    EXPECT_TRUE(DatabaseFilesIn(dataFolder()).isEmpty());
}

// The same for folders that cannot exist (a name longer than any file system allows), which holds
// for the superuser too.
TEST_F(SchemaCreationTest, FolderThatCannotExistEndsTheProgram) {
    // Both overrides use the over-long segment, so neither the program folder nor the common
    // application data folder can be made.
    const QString tooLong = QString(300, u'x');
    Folders::OverrideProgramFolder(tempPath() + u"/program/"_s + tooLong + u'/');
    Folders::OverrideCommonAppData(tempPath() + u"/appdata/"_s + tooLong + u'/');
    CBrinvastelDoc doc;
    EXPECT_EQ(doc.CreateNewDatabase(), 0);

    EXPECT_EQ(m_exits, (QList<std::pair<bool, int>>{{true, 0}}));
    EXPECT_EQ(recorder().texts(), QStringList{u"Грешка: Базата данни не може да бъде заредена."_s});
    // The long folders never came to exist, so only their parents can be checked for leftovers.
    EXPECT_TRUE(DatabaseFilesIn(tempPath() + u"/program"_s).isEmpty());
    EXPECT_TRUE(DatabaseFilesIn(tempPath() + u"/appdata"_s).isEmpty());
}

// A database file that appears while the new one is built is never replaced; the new one is
// thrown away and the failure reported, without ending the program.
TEST_F(SchemaCreationTest, NameTakenMeanwhileKeepsWhatHoldsIt) {
    struct Case {
        const char* what;
        bool directory;
    };
    // The name is taken once by a regular file with content and once by a folder.
    for (const Case& taken : {Case{"a file", false}, Case{"a folder", true}}) {
        SCOPED_TRACE(taken.what);
        // The fixture is shared by both cases, so messages and exit requests from the previous
        // case are cleared.
        recorder().clear();
        m_exits.clear();
        const QString target = dataFolder() + u"tormex.db"_s;
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        if (taken.directory) {
            ASSERT_TRUE(QDir().mkpath(target));
        } else {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("someone else's");
        }
        {
            // The document lives in its own block so its destructor has run before the folder is
            // inspected.
            CBrinvastelDoc doc;
            EXPECT_EQ(doc.CreateNewDatabase(), 0);
        }

        // Unlike an unusable folder, a taken name does not end the program.
        EXPECT_TRUE(m_exits.isEmpty());
        EXPECT_EQ(recorder().texts(), QStringList{u"Грешка: Базата данни не може да бъде заредена."_s});
        // Only the earlier occupant remains; the copy that was being built is gone.
        EXPECT_EQ(DatabaseFilesIn(dataFolder()), QStringList{u"tormex.db"_s});
        // The failed statement leaves an SQL error log in the data folder, named by the current
        // day as yyyyMMdd-sqlerr.txt.
        const QString log = dataFolder() + QDate::currentDate().toString(u"yyyyMMdd'-sqlerr.txt'"_s);
        EXPECT_TRUE(QFile::exists(log));
        if (taken.directory) {
            EXPECT_TRUE(QFileInfo(target).isDir());
            // Each occupant is checked to be unchanged and then removed, so the next case starts
            // from an empty folder.
            EXPECT_TRUE(QDir(target).removeRecursively());
        } else {
            QFile file(target);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), QByteArray("someone else's"));
            file.close();
            EXPECT_TRUE(file.remove());
        }
    }
}

// Each table's statement, taken by the table's name, makes that table on its own, as the upgrade
// steps take them.
TEST_F(SchemaCreationTest, TableStatementByNameMakesThatTable) {
    for (const char* name : kExpectedTables) {
        SCOPED_TRACE(name);
        const QString path = tempPath() + u"/single.db"_s;
        // A fresh file for every table, so the listing below can only show the table this
        // statement made.
        QFile::remove(path);
        // The second argument is the open mode and the last the error-message output, which is not
        // used here.
        sqlite* db = sqlite_open(QFile::encodeName(path).constData(), 0, nullptr);
        ASSERT_NE(db, nullptr);
        EXPECT_TRUE(SqlGateway::TryExec(db, SchemaStatements::CreateTableStatement(name)).ok());
        // Exactly one table and no other, so each statement can be run alone without depending on
        // the others.
        EXPECT_EQ(Rows(db, "SELECT name FROM sqlite_master WHERE type = 'table';"),
                  QStringList{QString::fromLatin1(name)});
        sqlite_close(db);
    }
    // Lookup is by exact name: "stock" matches none even though "stocks" and several "stock_"
    // tables exist, and an empty name gives an empty statement too.
    EXPECT_TRUE(SchemaStatements::CreateTableStatement("stock").isEmpty());
    EXPECT_TRUE(SchemaStatements::CreateTableStatement("").isEmpty());
}

using SchemaDatabaseTest = DatabaseFixture;

TEST_F(SchemaDatabaseTest, HasExactlyTheTablesOfTheCurrentVersion) {
    // The expected list is in creation order, so it is sorted to match ORDER BY name.
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name;"),
              Sorted(ExpectedTableNames()));
    // Pins the expected list at 52 entries, so losing a line from it shows here as well.
    EXPECT_EQ(std::size(kExpectedTables), 52u);
}

TEST_F(SchemaDatabaseTest, HasExactlyTheIndexesOfTheCurrentVersion) {
    // The engine's own indexes for UNIQUE and PRIMARY KEY columns have no statement.
    QSet<QString> expectedNames;
    for (const ExpectedIndex& index : kExpectedIndexes)
        expectedNames.insert(QString::fromLatin1(index.name));
    // Only indexes with a statement are counted, which leaves out the engine's automatic ones.
    const QStringList made = rows("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL;");
    // Set equality ignores order and would merge duplicate expected names, so the count of 88 is
    // checked on its own.
    EXPECT_EQ(made.size(), 88);
    EXPECT_EQ(QSet<QString>(made.begin(), made.end()), expectedNames);

    for (const ExpectedIndex& index : kExpectedIndexes) {
        SCOPED_TRACE(index.name);
        EXPECT_EQ(value("SELECT tbl_name FROM sqlite_master WHERE name = '" + QByteArray(index.name) + "';"),
                  QString::fromLatin1(index.table));
        QStringList columns;
        // Each index_info row is seqno|cid|name in key order, so field 2 gives the column names in
        // order.
        for (const QString& row : rows("PRAGMA index_info(" + QByteArray(index.name) + ");"))
            columns.append(row.section(u'|', 2, 2));
        EXPECT_EQ(columns.join(u", "_s), QString::fromLatin1(index.columns));
        QString unique;
        // Each index_list row is seq|name|unique; the row for this index supplies its unique flag.
        for (const QString& row : rows("PRAGMA index_list(" + QByteArray(index.table) + ");")) {
            if (row.section(u'|', 1, 1) == QString::fromLatin1(index.name))
                unique = row.section(u'|', 2, 2);
        }
        // If the index is missing from the table's list, unique stays empty and the check fails.
        EXPECT_EQ(unique, index.unique ? u"1"_s : u"0"_s);
    }
}

TEST_F(SchemaDatabaseTest, CreateIndexesKeepsExistingOnesAndMakesMissingOnes) {
    exec("DROP INDEX IDX_stocks_code;");
    exec("DROP INDEX IDX_invoices_main;");
    // Returns 1 when the two dropped indexes are made again and the 86 present ones raise no
    // error.
    EXPECT_EQ(CBrinvastelDoc::CreateIndexes(db()), 1);
    // Back at 88 means nothing was created twice and nothing is missing.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL;"), 88);
    // The stored statement shows the exact form CreateIndexes writes: UNIQUE, the table name in
    // brackets, the columns in key order.
    EXPECT_EQ(value("SELECT sql FROM sqlite_master WHERE name = 'IDX_invoices_main';"),
              u"CREATE UNIQUE INDEX IDX_invoices_main ON [invoices_main] (doc_id, doc_type)"_s);
    EXPECT_EQ(recorder().count(), 0);
}

// Each case inserts only the columns the table requires and reads back the defaults of the rest.
// The units default is compared as text and as stored bytes, and an empty field means no value.
TEST_F(SchemaDatabaseTest, ColumnsLeftOutTakeTheirDefaults) {
    struct Case {
        const char* insert;
        const char* select;
        const char* expected;
    };
    const Case cases[] = {
        {"INSERT INTO stocks (code) VALUES ('A1');",
         "SELECT units, hex(units), is_dirty, unit_conv_coef, "
         "quantity, is_hidden FROM stocks;",
         "бр.|E1F02E|1|1|0|0"},
        {"INSERT INTO production_cmp_entries (doc_id, doc_dt, owner_id, code) VALUES (1, '2024-01-31', 1, "
         "'A1');",
         "SELECT units, hex(units), store_id FROM production_cmp_entries;", "бр.|E1F02E|0"},
        {"INSERT INTO partners (partner_id, partner_name) VALUES (1, 'P');",
         "SELECT default_price, partner_is_customer, partner_is_supplier, transporter FROM partners;",
         "1|1|1|"},
        {"INSERT INTO firmdata (firm_name, firm_name_lat) VALUES ('F', 'F');",
         "SELECT vat_value, vat_registered FROM firmdata;", "20|0"},
        {"INSERT INTO stores_qtty (code) VALUES ('A1');", "SELECT store_id, quantity FROM stores_qtty;",
         "0|0"},
    };
    // Every case uses its own table, so inserts from earlier cases cannot change later selects.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.insert);
        exec(c.insert);
        EXPECT_EQ(rows(c.select), QStringList{QString::fromUtf8(c.expected)});
    }
}

TEST_F(SchemaDatabaseTest, UniqueIndexesAllowOneRowPerKey) {
    struct Case {
        const char* first;
        // For stores_qtty the key is store and code; for invoices_main it is number and type.
        const char* otherKey; // shares part of the key only: accepted
        const char* sameKey;  // refused
    };
    const Case cases[] = {
        {"INSERT INTO stores_qtty VALUES (0, 'A1', 5);", "INSERT INTO stores_qtty VALUES (1, 'A1', 0);",
         "INSERT INTO stores_qtty VALUES (0, 'A1', 7);"},
        // An invoice and a credit note may carry the same number.
        {"INSERT INTO invoices_main (doc_id, doc_type) VALUES (7, 0);",
         "INSERT INTO invoices_main (doc_id, doc_type) VALUES (7, 1);",
         "INSERT INTO invoices_main (doc_id, doc_type) VALUES (7, 0);"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first);
        exec(c.first);
        exec(c.otherKey);
        // TryExec hands back the outcome, so the refusal can be checked as SQLITE_CONSTRAINT.
        const SqlOutcome refused = SqlGateway::TryExec(db(), c.sameKey);
        EXPECT_EQ(refused.rc, SQLITE_CONSTRAINT);
    }
    // The refused row did not replace the first: store 0 keeps quantity 5, not 7.
    EXPECT_EQ(rows("SELECT store_id, code, quantity FROM stores_qtty ORDER BY store_id;"),
              (QStringList{u"0|A1|5"_s, u"1|A1|0"_s}));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM invoices_main;"), 2);
}

// The expected values are fractions: 20 / 100 = 0.2, '7' / 2 = 3.5 (inserted as text), 3 / 4 =
// 0.75, 1 / 3. Whole-number division would give 0, 3, 0 and 0.
TEST_F(SchemaDatabaseTest, DecimalColumnsComputeAsFractions) {
    struct Case {
        const char* insert;
        const char* select;
        double expected;
    };
    const Case cases[] = {
        {"INSERT INTO firmdata (firm_name, firm_name_lat, vat_value) VALUES ('F', 'F', 20);",
         "SELECT vat_value / 100 FROM firmdata;", 0.2},
        {"INSERT INTO stocks (code, quantity) VALUES ('A1', '7');", "SELECT quantity / 2 FROM stocks;", 3.5},
        {"INSERT INTO stocks_extended (rec_id, item_code, param_type, param_value_n) VALUES (1, 'A1', 1, 3);",
         "SELECT param_value_n / 4 FROM stocks_extended;", 0.75},
        {"INSERT INTO stokovi_items (doc_id, quantity, price) VALUES (1, 3, 1);",
         "SELECT price / quantity FROM stokovi_items;", 1.0 / 3.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.select);
        exec(c.insert);
        // The tolerance allows for the rounding of 1 / 3.
        EXPECT_NEAR(value(c.select).toDouble(), c.expected, 1e-12);
    }
}

using SchemaGroupsUnitsTest = DatabaseFixture;

TEST_F(SchemaGroupsUnitsTest, InsertGroupRefusesIncompleteGroupsWithoutAStatement) {
    // Fields are id, name, parent id. Refused are an id of 0, a negative id, an empty name and a
    // negative parent.
    const st_group refused[] = {
        {0, u"Група"_s, 0}, {-2, u"Група"_s, 0}, {4, QString(), 0}, {4, u"Група"_s, -1}};
    // Taken by value because InsertGroup needs a pointer it may write through.
    for (st_group group : refused) {
        SCOPED_TRACE(group.id);
        EXPECT_EQ(doc().InsertGroup(&group), 0);
    }
    // A null group fails the same way.
    EXPECT_EQ(doc().InsertGroup(nullptr), 0);
    // Still only the fixture's three groups, and no message: these are refused before any
    // statement is run.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM groups;"), 3);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SchemaGroupsUnitsTest, InsertGroupStoresTheGroupOrReportsAFailure) {
    // The apostrophe in the name must survive the insert unchanged.
    st_group group{4, u"Стоки 'А'"_s, 2};
    EXPECT_EQ(doc().InsertGroup(&group), 1);
    EXPECT_EQ(rows("SELECT id, name, parent_id FROM groups WHERE id = 4;"), QStringList{u"4|Стоки 'А'|2"_s});
    // The new highest id is found straight away.
    EXPECT_EQ(doc().GetMaxGroupID(), 4);

    st_group taken{2, u"Друга"_s, 0};
    // Id 2 already exists, so the insert fails with an SQL error message and the existing row
    // keeps its name.
    EXPECT_EQ(doc().InsertGroup(&taken), 0);
    EXPECT_EQ(recorder().texts(), QStringList{u"Възникна грешка в SQL заявката към базата данни."_s});
    EXPECT_EQ(value("SELECT name FROM groups WHERE id = 2;"), u"Група 2"_s);
}

TEST_F(SchemaGroupsUnitsTest, MaxGroupIdOfNoGroupsIsZero) {
    EXPECT_EQ(doc().GetMaxGroupID(), 3);
    exec("DELETE FROM groups;");
    // An empty table gives 0 and no message, unlike the failed lookups further down.
    EXPECT_EQ(doc().GetMaxGroupID(), 0);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SchemaGroupsUnitsTest, AddUnitStoresEachUnitOnceAndDropsFailuresSilently) {
    // An empty unit is ignored, and the second "кг" adds no second row.
    doc().AddUnit(QString());
    doc().AddUnit(u"кг"_s);
    doc().AddUnit(u"кг"_s);
    EXPECT_EQ(rows("SELECT unit FROM units ORDER BY unit;"), (QStringList{u"бр."_s, u"кг"_s}));

    exec("DROP TABLE units;");
    // With the table gone the insert fails, yet nothing is reported.
    doc().AddUnit(u"м"_s);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SchemaGroupsUnitsTest, CountItemsCountsTheActiveStoreOrTheWholeFirm) {
    // Store 1 is added next to the fixture's store 0. A1 is held in both stores, A2 only in store
    // 1, and A3 in none.
    exec("INSERT INTO stores VALUES (1, 'Втори', '', '', 1, 0, 0, '', 0);");
    exec("INSERT INTO stocks (code) VALUES ('A1');");
    exec("INSERT INTO stocks (code) VALUES ('A2');");
    exec("INSERT INTO stocks (code) VALUES ('A3');");
    exec("INSERT INTO stores_qtty VALUES (0, 'A1', 0);");
    exec("INSERT INTO stores_qtty VALUES (1, 'A1', 0);");
    exec("INSERT INTO stores_qtty VALUES (1, 'A2', 0);");

    // Before any store is made active, all three stocks rows count.
    EXPECT_EQ(doc().CountItems(), 3);
    st_store second;
    second.id = 1;
    doc().SetActiveStore(second);
    // Store 1 holds A1 and A2, so 2; store 0 holds only A1, so 1. A3 never counts for a store.
    EXPECT_EQ(doc().CountItems(), 2);
    st_store first;
    first.id = 0;
    doc().SetActiveStore(first);
    EXPECT_EQ(doc().CountItems(), 1);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SchemaGroupsUnitsTest, CountPartnersCountsEveryPartner) {
    EXPECT_EQ(doc().CountPartners(), 0);
    exec("INSERT INTO partners (partner_id, partner_name) VALUES (1, 'P1');");
    // The hidden partner counts too, so the total is 2.
    exec("INSERT INTO partners (partner_id, partner_name, is_hidden) VALUES (5, 'P5', 1);");
    EXPECT_EQ(doc().CountPartners(), 2);
}

TEST_F(SchemaGroupsUnitsTest, IsVatRegisteredAssumesRegisteredWithoutFirmData) {
    struct Case {
        const char* firmRow; // null: no row
        int expected;
    };
    // No row and an empty flag both count as registered; only an explicit 0 gives 0.
    const Case cases[] = {
        {nullptr, 1},
        {"INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered) VALUES ('F', 'F', '');", 1},
        {"INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered) VALUES ('F', 'F', 0);", 0},
        {"INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered) VALUES ('F', 'F', 1);", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.firmRow == nullptr ? "no row" : c.firmRow);
        // Each case starts with no firm row, so only its own row is seen.
        exec("DELETE FROM firmdata;");
        if (c.firmRow != nullptr)
            exec(c.firmRow);
        EXPECT_EQ(doc().IsVATRegistered(), c.expected);
    }
    EXPECT_EQ(recorder().count(), 0);
}

// A lookup that cannot be made is reported and answered with the operation's failure value, never
// taken for "nothing there".
TEST_F(SchemaGroupsUnitsTest, FailedLookupsAreReported) {
    exec("DROP TABLE firmdata;");
    exec("DROP TABLE stocks;");
    exec("DROP TABLE partners;");
    exec("DROP TABLE groups;");
    // Each lookup returns 0, where a missing firm row would have given 1.
    EXPECT_EQ(doc().IsVATRegistered(), 0);
    EXPECT_EQ(doc().CountItems(), 0);
    EXPECT_EQ(doc().CountPartners(), 0);
    EXPECT_EQ(doc().GetMaxGroupID(), 0);
    // One message per failed lookup, four in all.
    EXPECT_EQ(recorder().count(), 4);
}

} // namespace
