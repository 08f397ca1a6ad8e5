/*
 * Tests single upgrade steps from version 10 onwards, each on a database built directly at the
 * step's starting version. The fixture turns off synchronous writes, builds empty tables, inserts
 * rows written in UTF-8 through ToAnsi, runs one step through FindUpgradeStep and reads back the
 * resulting tables. A parameterised test plants a temporary table under the name a step needs for
 * its last rebuild, so that the step fails. It then checks that the version and data are unchanged
 * and that an error message was recorded.
 */
#include "helperfunc/TextConversion.h"
#include "legacy/UpgradeStatement.h"
#include "legacy/legacy.h"
#include "platform/Profile.h"
#include "tests/legacy/OldDatabase.h"
#include "tests/support/QueryRows.h"

#include <tuple>

using namespace Qt::StringLiterals;

namespace {

class UpgradeSteps10To22 : public OldDatabase {
protected:
    // A database of that version with empty tables.
    void BuildEmpty(int version) {
        // With synchronous OFF, SQLite does not wait for writes to reach the disk, which speeds up
        // the many writes that a build and a step make.
        exec("PRAGMA synchronous = OFF;");
        Build(version, 0);
    }
    // Statements written in UTF-8.
    void execText(const char* sql) { exec(ToAnsi(QString::fromUtf8(sql))); }
    // Returns the step's own result: the tests expect 1 when the step finishes and 0 when it
    // fails.
    int RunStep(int from) { return FindUpgradeStep(from)(db()); }
};

TEST_F(UpgradeSteps10To22, FirmDataInLatinScriptComesFromTheProfileOrCopiesTheFirmsOwn) {
    struct Case {
        QString name;
        QString row;
    };
    const Case cases[] = {
        {{}, u"Фирма ООД|Фирма ООД|Варна|Варна|ул. Първа|ул. Първа|Иванов|Иванов"_s},
        {u"Firma OOD"_s, u"Фирма ООД|Firma OOD|Варна||ул. Първа||Иванов|"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // sqlite_master lists only the main schema's tables, so this drops the permanent tables
        // and lets the next case rebuild at version 12 on the same connection.
        for (const QString& table : rows("SELECT name FROM sqlite_master WHERE type = 'table';"))
            exec("DROP TABLE [" + table.toUtf8() + "];");
        BuildEmpty(12);
        execText("INSERT INTO firmdata (firm_name, city, address, mol, vat_registered) "
                 "VALUES('Фирма ООД', 'Варна', 'ул. Първа', 'Иванов', 1);"
                 "INSERT INTO requests_main (doc_id, notes) VALUES(3, 'спешно');");
        // The case without a name has to run first, because the test never clears the profile
        // entry it writes.
        if (!c.name.isEmpty())
            Profile::WriteString(Profile::SessionData, u"FirmDataName"_s, c.name);

        // With no profile name, step 12 fills the _lat columns with copies of the Cyrillic values.
        // With a name, firm_name_lat takes it and the other Latin columns stay empty, and
        // requests_main gains has_prices and total at 0.
        EXPECT_EQ(RunStep(12), 1);

        EXPECT_EQ(rows("SELECT firm_name, firm_name_lat, city, city_lat, address, address_lat, mol, mol_lat "
                       "FROM firmdata;"),
                  QStringList{c.row});
        EXPECT_EQ(rows("SELECT doc_id, notes, has_prices, total FROM requests_main;"),
                  QStringList{u"3|спешно|0|0"_s});
    }
}

TEST_F(UpgradeSteps10To22, SoldLinesTakeTheCostPriceOfTheirItemWithFiveDecimals) {
    BuildEmpty(13);
    // B stands on two items rows: the later one's price stays. X has no items row; C is on no
    // stock note, so its invoice line gets nothing.
    execText("INSERT INTO stocks (code, stock_name, cost_price) VALUES('A', 'Брашно', 2.123456);"
             "INSERT INTO stocks (code, stock_name, cost_price) VALUES('B', 'Сол', 1.1);"
             "INSERT INTO stocks (code, stock_name, cost_price) VALUES('B', 'Сол', 3.3);"
             "INSERT INTO stocks (code, stock_name, cost_price) VALUES('C', 'Захар', 4);"
             "INSERT INTO stokovi_items (doc_id, seq_id, item_code) VALUES(1, 1, 'A');"
             "INSERT INTO stokovi_items (doc_id, seq_id, item_code) VALUES(1, 2, 'B');"
             "INSERT INTO stokovi_items (doc_id, seq_id, item_code) VALUES(1, 3, 'X');"
             "INSERT INTO invoices_items (doc_id, seq_id, item_code) VALUES(5, 1, 'A');"
             "INSERT INTO invoices_items (doc_id, seq_id, item_code) VALUES(5, 2, 'C');"
             "INSERT INTO requests_main (doc_id) VALUES(1);"
             "INSERT INTO requests_main (doc_id) VALUES(2);");

    // Step 13 copies cost_price from stocks by item_code, rounded to five decimals, so 2.123456
    // gives 2.12346. The duplicated code B takes the later 3.3, while X on the note and C on the
    // invoice end at 0.
    EXPECT_EQ(RunStep(13), 1);

    EXPECT_EQ(rows("SELECT item_code, printf('%.5f', cost_price) FROM stokovi_items ORDER BY seq_id;"),
              (QStringList{u"A|2.12346"_s, u"B|3.30000"_s, u"X|0.00000"_s}));
    EXPECT_EQ(rows("SELECT item_code, printf('%.5f', cost_price) FROM invoices_items ORDER BY seq_id;"),
              (QStringList{u"A|2.12346"_s, u"C|0.00000"_s}));
    // Every request gets the currency BGN, and the step leaves a permanent stock_prices table, no
    // temporary table and no message.
    EXPECT_EQ(rows("SELECT curr FROM requests_main;"), (QStringList{u"BGN"_s, u"BGN"_s}));
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = 'stock_prices';"),
              QStringList{u"stock_prices"_s});
    EXPECT_EQ(rows("SELECT name FROM sqlite_temp_master;"), QStringList{});
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(UpgradeSteps10To22, EveryUserGetsEveryRightAndTheRightsTextsGrowTo170) {
    BuildEmpty(14);
    exec("INSERT INTO users VALUES('admin', 'x', 'A', 1);"
         "INSERT INTO users VALUES('ivan', 'y', 'I', 0);");
    // Step 14 sets every user's permissions to the full text, whatever the fourth column holds.
    EXPECT_EQ(RunStep(14), 1);
    // 170 characters of '1', the full length the rights texts reach.
    const QString all = QString(170, u'1');
    EXPECT_EQ(rows("SELECT username, permissions FROM users ORDER BY username;"),
              (QStringList{u"admin|"_s + all, u"ivan|"_s + all}));

    // At 15 a text of 150 positions gains 20 granted ones, an empty one gets all, others stay.
    exec("INSERT INTO users VALUES('old', 'z', 'O', 0, '" + QByteArray(150, '0') +
         "');"
         "INSERT INTO users VALUES('none', 'z', 'N', 0, '');"
         "INSERT INTO users VALUES('short', 'z', 'S', 0, '0101');");
    // The inserts above use a fifth column, permissions, so the table keeps it after step 14. The
    // four-character 'short' text shows that lengths other than 150 and 0 are left alone.
    EXPECT_EQ(RunStep(15), 1);
    EXPECT_EQ(rows("SELECT username, permissions FROM users ORDER BY username;"),
              (QStringList{u"admin|"_s + all, u"ivan|"_s + all, u"none|"_s + all,
                           u"old|"_s + QString(150, u'0') + QString(20, u'1'), u"short|0101"_s}));
}

TEST_F(UpgradeSteps10To22, MainStoreTakesEveryUserAndTheFirmsCityAndEverythingBelongsToIt) {
    BuildEmpty(15);
    execText("INSERT INTO users VALUES('petar', 'x', 'П', 0, '');"
             "INSERT INTO users VALUES('ana', 'y', 'А', 1, '');"
             "INSERT INTO firmdata (firm_name, firm_name_lat, city, mol) VALUES('Фирма', 'Firma', 'Шумен', "
             "'Петров');"
             "INSERT INTO stocks (code, stock_name, quantity) VALUES('A', 'Брашно', 12.5);"
             "INSERT INTO stocks (code, stock_name, quantity) VALUES('A', 'Брашно', 1);"
             "INSERT INTO stokovi_main (doc_id, given_by, compiled_by, transported_by) "
             "VALUES(1, 'Иван', '', 'Иван');"
             "INSERT INTO stokovi_main (doc_id, given_by, compiled_by, transported_by) "
             "VALUES(2, 'Мария', NULL, 'Георги');"
             "INSERT INTO offers_cmp (doc_id, rec_id, item_name) VALUES(1, 1, 'Хляб');"
             "INSERT INTO banks (id, name) VALUES(1, 'Банка');"
             "INSERT INTO cash_register (rec_id, osnovanie, doc_dt, pay_to_dt, description) "
             "VALUES(1, 'x', '2024-01-01', '2024-01-01', 'y');");

    // Step 15 creates store 0 from the firm's city and mol and lists the users sorted, each
    // followed by ';' (ana;petar; although petar was inserted first). It also assigns the existing
    // rows to store 0.
    EXPECT_EQ(RunStep(15), 1);

    EXPECT_EQ(rows("SELECT * FROM stores;"), QStringList{u"0|основен склад|Шумен|Петров|1|0|0|ana;petar;"_s});
    // stores_qtty gets one row per stocks row, so the two rows of code A stay separate at 1 and
    // 12.5.
    EXPECT_EQ(rows("SELECT store_id, code, quantity FROM stores_qtty ORDER BY quantity;"),
              (QStringList{u"0|A|1"_s, u"0|A|12.5"_s}));
    // A missing name adds no one; an empty one is a name of its own.
    EXPECT_EQ(rows("SELECT full_name FROM personnel ORDER BY full_name;"),
              (QStringList{QString(), u"Георги"_s, u"Иван"_s, u"Мария"_s}));
    // The new item_code column stays NULL, which rows shows as <null>, unlike the empty string in
    // personnel.
    EXPECT_EQ(rows("SELECT doc_id, item_code, item_name FROM offers_cmp;"), QStringList{u"1|<null>|Хляб"_s});
    EXPECT_EQ(rows("SELECT id, hidden FROM banks;"), QStringList{u"1|0"_s});
    EXPECT_EQ(rows("SELECT rec_id, store_id FROM cash_register;"), QStringList{u"1|0"_s});
    // The new stocks columns take their defaults: empty location and barcode, use_secondary_unit
    // 0, unit_conv_coef 1 and both VAT prices 0.
    EXPECT_EQ(rows("SELECT location, barcode, use_secondary_unit, unit_conv_coef, price1_vat, price2_vat "
                   "FROM stocks;"),
              (QStringList{u"||0|1|0|0"_s, u"||0|1|0|0"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(UpgradeSteps10To22, PaymentsForInvoicedStockNotesCarryTheInvoiceNumber) {
    BuildEmpty(17);
    const char* cash =
        "INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, "
        "based_on_doc_id) VALUES(%d, %d, 'x', '2024-01-01', '2024-01-01', 'y', %d);";
    exec("INSERT INTO stokovi_main (doc_id, invoiced, invoice_id) VALUES(7, 1, 12);"
         "INSERT INTO stokovi_main (doc_id, invoiced, invoice_id) VALUES(8, 1, 12);"
         "INSERT INTO stokovi_main (doc_id, invoiced, invoice_id) VALUES(9, 1, 0);"
         "INSERT INTO stokovi_main (doc_id, invoiced, invoice_id) VALUES(10, 0, 5);");
    // Payments (type 0) and a receipt (type 1) based on the notes; note 11 does not exist.
    for (const auto& [rec, type, note] :
         {std::tuple{1, 0, 7}, {2, 0, 8}, {3, 1, 7}, {4, 0, 9}, {5, 0, 10}, {6, 0, 11}})
        exec(FormatUpgradeSql(cash, rec, type, note));

    // Step 17 gives a payment the note's invoice_id only when the note has invoiced = 1 and a
    // non-zero invoice: notes 7 and 8 give 12. The receipt on note 7, note 9 (invoice 0), note 10
    // (not invoiced) and the missing note 11 all give 0.
    EXPECT_EQ(RunStep(17), 1);

    EXPECT_EQ(rows("SELECT rec_id, op_type, invoice_id FROM cash_register ORDER BY rec_id;"),
              (QStringList{u"1|0|12"_s, u"2|0|12"_s, u"3|1|0"_s, u"4|0|0"_s, u"5|0|0"_s, u"6|0|0"_s}));
    EXPECT_EQ(rows("SELECT name FROM sqlite_temp_master;"), QStringList{});
}

TEST_F(UpgradeSteps10To22, ReceiptsTiedToAnInvoiceBecomePaymentsOfTheOppositeAmount) {
    BuildEmpty(19);
    const char* cash =
        "INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, "
        "amount, invoice_id) VALUES(";
    for (const char* values : {"1, 1, 'x', '2024-01-01', '2024-01-01', 'y', 100, 3);",
                               "2, 1, 'x', '2024-01-01', '2024-01-01', 'y', 50, 0);",
                               "3, 0, 'x', '2024-01-01', '2024-01-01', 'y', 10, -5);",
                               "4, 0, 'x', '2024-01-01', '2024-01-01', 'y', 10, 10000000000);",
                               "5, 0, 'x', '2024-01-01', '2024-01-01', 'y', 10, 9999999999);"})
        exec(QByteArray(cash) + values);
    exec("INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES(1, '2024-01-02', 60);"
         "INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES(1, '2024-01-03', 40);"
         "INSERT INTO cash_register_cmp (rec_id, pay_dt, amount) VALUES(2, '2024-01-03', 50);");

    // Step 19 turns a receipt with an invoice into a payment of the opposite amount. Rec 1 goes
    // from op_type 1 with 100 to op_type 0 with -100, and its parts 60 and 40 become -60 and -40,
    // while rec 2 keeps op_type 1.
    EXPECT_EQ(RunStep(19), 1);

    // invoice_id values -5 and 10000000000 are reset to 0, while the ten-digit 9999999999 stays.
    EXPECT_EQ(
        rows("SELECT rec_id, op_type, amount, invoice_id FROM cash_register ORDER BY rec_id;"),
        (QStringList{u"1|0|-100|3"_s, u"2|1|50|0"_s, u"3|0|10|0"_s, u"4|0|10|0"_s, u"5|0|10|9999999999"_s}));
    EXPECT_EQ(rows("SELECT rec_id, amount FROM cash_register_cmp ORDER BY id;"),
              (QStringList{u"1|-60"_s, u"1|-40"_s, u"2|50"_s}));
}

// A step that cannot finish leaves the database as it was: its temporary copy of the last table it
// rebuilds already exists on the connection, so that rebuild fails after the step's other work.
struct FailingStep {
    // The version the step starts from.
    int from;
    // The name of the temporary table created before the step runs.
    const char* obstacle;
};

class UpgradeStepMadeToFail : public UpgradeSteps10To22, public ::testing::WithParamInterface<FailingStep> {};

TEST_P(UpgradeStepMadeToFail, LeavesThePreviousVersionWithItsDataIntact) {
    const FailingStep& c = GetParam();
    exec("PRAGMA synchronous = OFF;");
    Build(c.from, 2);
    exec(QByteArray("CREATE TEMPORARY TABLE [") + c.obstacle + "] (x);");
    // The snapshot is taken just before the step, so any change the failed step kept would show in
    // the comparison.
    const QStringList before = DatabaseContents(db());

    // A result of 0 means the step failed: the version and contents must match the snapshot, and
    // the last message must carry the database error caption.
    EXPECT_EQ(RunStep(c.from), 0);

    EXPECT_EQ(version(), c.from);
    EXPECT_EQ(DatabaseContents(db()), before);
    ASSERT_GE(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
}

// Several steps share an obstacle because it is the last table each of them rebuilds:
// supplies_items_tmp serves 16 and 18, users_tmp 14 and 19, and partners_tmp 17 and 20.
INSTANTIATE_TEST_SUITE_P(
    UpgradeSteps10To22, UpgradeStepMadeToFail,
    ::testing::Values(FailingStep{10, "invoices_main_tmp"}, FailingStep{12, "firmdata_tmp"},
                      FailingStep{13, "invoices_items_tmp"}, FailingStep{14, "users_tmp"},
                      FailingStep{15, "offers_cmp_tmp"}, FailingStep{16, "supplies_items_tmp"},
                      FailingStep{17, "partners_tmp"}, FailingStep{18, "supplies_items_tmp"},
                      FailingStep{19, "users_tmp"}, FailingStep{20, "partners_tmp"}));

} // namespace
