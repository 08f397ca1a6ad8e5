/*
 * Checks what the database upgrade steps leave behind, one step range per test. Each test fills
 * tables of a freshly built database, runs CarryTo up to a target version and reads the result
 * back through rows or value. Those return columns joined by '|', with NULL shown as "<null>" and
 * an empty string as nothing. The bank split is a parameterised suite, so one body covers no
 * banks, several banks and a bank with id zero.
 */
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/legacy/OldDatabase.h"

using namespace Qt::StringLiterals;

namespace {

class UpgradeSteps2To9 : public OldDatabase {
protected:
    // Build(1, 0) runs for every test before its body, so the inserts in each test target the
    // database before any upgrade step.
    UpgradeSteps2To9() { Build(1, 0); }
};

// One case of the bank split: the SQL to insert, then the expected banks and document links after
// CarryTo(3), each as a '|'-joined row.
struct BankCase {
    const char* name;
    const char* banks;           // rows of version 1 (UTF-8)
    QStringList banksAt3;        // id|name|branch|code|acc|is_vat
    QStringList vatBanksOfNotes; // doc_id|firm_bank_id|firm_vat_bank_id of the three firm-data tables
};

class BankSplit : public UpgradeSteps2To9, public ::testing::WithParamInterface<BankCase> {};

TEST_P(BankSplit, EveryBankGetsAVatRowAfterTheLargestIdAndTheDocumentsPointToIt) {
    const BankCase& c = GetParam();
    // NoBanks passes a harmless SELECT, so the same exec call works when there is nothing to
    // insert.
    exec(ToAnsi(QString::fromUtf8(c.banks)));
    // One note in each firm-data table points at bank 3 or 7; where that bank gets no VAT row, the
    // note's VAT link stays 0.
    exec("INSERT INTO stokovi_firmdata (doc_id, firm_bank_id, firm_bank_name) VALUES(1, 3, 'x');"
         "INSERT INTO invoices_firmdata (doc_id, firm_bank_id) VALUES(2, 7);"
         "INSERT INTO proforms_firmdata (doc_id, firm_bank_id) VALUES(3, 3);");

    CarryTo(3);

    // Worked example for ThreeAndSeven: the largest id is 7, so the VAT copies of banks 3 and 7
    // get ids 8 and 9 in id order. They take the VB/VA columns as code and account and set is_vat
    // to 1.
    EXPECT_EQ(rows("SELECT * FROM banks ORDER BY id;"), c.banksAt3);
    EXPECT_EQ(rows("SELECT doc_id, firm_bank_id, firm_vat_bank_id FROM stokovi_firmdata UNION ALL "
                   "SELECT doc_id, firm_bank_id, firm_vat_bank_id FROM invoices_firmdata UNION ALL "
                   "SELECT doc_id, firm_bank_id, firm_vat_bank_id FROM proforms_firmdata ORDER BY 1;"),
              c.vatBanksOfNotes);
    // The upgrade must raise no message to the user.
    EXPECT_EQ(recorder().count(), 0);
}

// OnlyIdZero expects no VAT row for a bank with id 0 and leaves every link at 0.
INSTANTIATE_TEST_SUITE_P(
    UpgradeSteps2To9, BankSplit,
    ::testing::Values(BankCase{"NoBanks", "SELECT 1;", {}, {u"1|3|0"_s, u"2|7|0"_s, u"3|3|0"_s}},
                      BankCase{"ThreeAndSeven",
                               "INSERT INTO banks VALUES(3, 'Банка Юг', 'клон 1', 'B3', 'A3', 'VB3', 'VA3');"
                               "INSERT INTO banks VALUES(7, 'Банка Север', NULL, 'B7', 'A7', 'VB7', 'VA7');",
                               {u"3|Банка Юг|клон 1|B3|A3|0"_s, u"7|Банка Север|<null>|B7|A7|0"_s,
                                u"8|Банка Юг|клон 1|VB3|VA3|1"_s, u"9|Банка Север|<null>|VB7|VA7|1"_s},
                               {u"1|3|8"_s, u"2|7|9"_s, u"3|3|8"_s}},
                      BankCase{"OnlyIdZero",
                               "INSERT INTO banks VALUES(0, 'Банка', '', 'B0', 'A0', 'VB0', 'VA0');",
                               {u"0|Банка||B0|A0|0"_s},
                               {u"1|3|0"_s, u"2|7|0"_s, u"3|3|0"_s}}),
    [](const ::testing::TestParamInfo<BankCase>& info) { return std::string(info.param.name); });

TEST_F(UpgradeSteps2To9, CyrillicBankNameReachesItsVatRowByteForByte) {
    // The check compares the names inside SQL, so the VAT row (id 5, one past the only bank) must
    // hold exactly the stored bytes of the original.
    exec(QByteArray("INSERT INTO banks (id, name) VALUES(4, '") + ToAnsi(u"Първа „банка“ ЕАД"_s) + "');");
    CarryTo(3);
    EXPECT_EQ(value("SELECT COUNT(*) FROM banks AS vat, banks AS bank WHERE vat.id = 5 AND bank.id = 4 AND "
                    "vat.name = bank.name AND vat.is_vat = 1;"),
              u"1"_s);
}

TEST_F(UpgradeSteps2To9, LinesOfAnInvoicedStockNoteCarryItsInvoice) {
    // Note 4 is invoiced with invoice 12 and note 5 is not. Each line copies its note's flag and
    // invoice id, and vis_code comes out empty rather than NULL.
    exec("INSERT INTO stokovi_main (doc_id, invoiced, invoice_id) VALUES(4, 1, 12);"
         "INSERT INTO stokovi_main (doc_id, invoiced, invoice_id) VALUES(5, 0, 0);"
         "INSERT INTO stokovi_items (doc_id, seq_id) VALUES(4, 1);"
         "INSERT INTO stokovi_items (doc_id, seq_id) VALUES(4, 2);"
         "INSERT INTO stokovi_items (doc_id, seq_id) VALUES(5, 1);");
    CarryTo(3);
    EXPECT_EQ(rows("SELECT doc_id, seq_id, vis_code, invoiced, invoice_id FROM stokovi_items ORDER BY "
                   "doc_id, seq_id;"),
              (QStringList{u"4|1||1|12"_s, u"4|2||1|12"_s, u"5|1||0|0"_s}));
}

TEST_F(UpgradeSteps2To9, ItemsKeepTheirUnitsAndLaterItemsDefaultToPieces) {
    exec(QByteArray("INSERT INTO stocks (code, stock_name, units) VALUES('A1', 'x', '") + ToAnsi(u"кг"_s) +
         "');");
    CarryTo(3);
    // This insert omits units, so 'бр.' comes from the column's default after step 3, while A1
    // keeps its earlier value.
    exec("INSERT INTO stocks (code) VALUES('B2');");
    EXPECT_EQ(rows("SELECT code, units FROM stocks ORDER BY code;"), (QStringList{u"A1|кг"_s, u"B2|бр."_s}));
}

TEST_F(UpgradeSteps2To9, DuplicateItemCodesLeaveOutOnlyTheUniqueIndex) {
    // Two items share code D, which rules out a unique index on code; the other five indexes on
    // stocks are still made, and both rows are kept.
    exec("INSERT INTO stocks (code, units) VALUES('D', 'x'); INSERT INTO stocks (code, units) VALUES('D', "
         "'y');");
    CarryTo(4);
    EXPECT_EQ(
        rows("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'stocks' ORDER BY name;"),
        (QStringList{u"idx_stocks_group"_s, u"idx_stocks_hidden"_s, u"idx_stocks_name"_s,
                     u"idx_stocks_recipe"_s, u"idx_stocks_service"_s}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM stocks;"), u"2"_s);
}

TEST_F(UpgradeSteps2To9, StepFourToFiveCreatesItsEightIndexes) {
    CarryTo(5);
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
              "('IDX_invoices_main_doc_id', "
              "'IDX_invoices_items_doc_id', 'IDX_invoices_items_doc_dt', 'IDX_invoices_main_doc_dt', "
              "'IDX_stokovi_main_doc_dt', 'IDX_stokovi_partners_doc_id', 'IDX_invoices_partners_doc_id', "
              "'IDX_stokovi_items_sel_price');"),
        u"8"_s);
}

TEST_F(UpgradeSteps2To9, OldSettingsRowBecomesFiveKeys) {
    // The five expected rows draw on both the old two-column settings row and the profile value
    // written here.
    Profile::WriteInt(Profile::Settings, u"InvQttyPriceChanges"_s, 1);
    exec("INSERT INTO settings VALUES(1, 0);");
    CarryTo(6);
    EXPECT_EQ(rows("SELECT * FROM settings ORDER BY key_name;"),
              (QStringList{u"allow_inv_qtty_changes|1"_s, u"sells_on_zero|0"_s, u"use_accounts|1"_s,
                           u"use_new_id|0"_s, u"use_partner_codes|1"_s}));
}

TEST_F(UpgradeSteps2To9, StockCountsKeepNumbersAndDatesWithEmptyNotes) {
    // Counts keep their number and date and get an empty third column.
    exec("INSERT INTO revisions VALUES(3, '2006-01-02'); INSERT INTO revisions VALUES(4, '2006-02-03');");
    CarryTo(7);
    EXPECT_EQ(rows("SELECT * FROM revisions ORDER BY doc_id;"),
              (QStringList{u"3|2006-01-02|"_s, u"4|2006-02-03|"_s}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM sqlite_master WHERE name = 'IDX_revisions_doc_id';"), u"1"_s);
}

TEST_F(UpgradeSteps2To9, WarrantyCardsStartEmptyWithTheirThreeSettings) {
    CarryTo(8);
    EXPECT_EQ(rows("SELECT * FROM gk_settings ORDER BY key_name;"),
              (QStringList{u"cond_placement|0"_s, u"cond_text|"_s, u"gk_term|12"_s}));
    EXPECT_EQ(value("SELECT (SELECT COUNT(*) FROM gk_main) + (SELECT COUNT(*) FROM gk_items);"), u"0"_s);
    // SQLite's LIKE ignores ASCII case, so 'IDX%' also matches lower-case names.
    EXPECT_EQ(value("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND tbl_name LIKE 'gk%' AND "
                    "name LIKE 'IDX%';"),
              u"10"_s);
}

TEST_F(UpgradeSteps2To9, StepEightToNineMovesTheVersionAndMarksOnlyRecipesDirty) {
    // Only the row with is_recipe 1 becomes dirty. The new columns of partners and cash_register
    // read use_eik 0, default_price 1 and bank_payment 0.
    exec("INSERT INTO stocks (code, units, is_recipe) VALUES('R', 'x', 1);"
         "INSERT INTO stocks (code, units, is_recipe) VALUES('G', 'y', 0);"
         "INSERT INTO partners (partner_id, partner_name) VALUES(1, 'p');"
         "INSERT INTO cash_register VALUES(1, 0, 'o', '2006-01-01', '2006-01-01', 'd', 1, 2.5, 3);");
    CarryTo(9);
    // The separate version table is gone; the version now lives in settings as dbversion.
    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = 'version';"), QStringList{});
    EXPECT_EQ(
        rows("SELECT * FROM settings WHERE key_name IN ('dbversion', 'cost_price_precision') ORDER BY 1;"),
        (QStringList{u"cost_price_precision|2"_s, u"dbversion|9"_s}));
    EXPECT_EQ(rows("SELECT code, units, is_dirty FROM stocks ORDER BY code;"),
              (QStringList{u"G|y|0"_s, u"R|x|1"_s}));
    EXPECT_EQ(rows("SELECT partner_id, use_eik, default_price FROM partners;"), QStringList{u"1|0|1"_s});
    EXPECT_EQ(rows("SELECT rec_id, amount, based_on_doc_id, bank_payment FROM cash_register;"),
              QStringList{u"1|2.5|3|0"_s});
}

} // namespace
