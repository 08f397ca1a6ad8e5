// The firm's own data, its VAT rate, and storing the startup wizard's answers.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_startup_wizard_answers.h"
#include "platform/Profile.h"
#include "tests/app/data/DataOpsFixture.h"

using namespace Qt::StringLiterals;

namespace {

// Runs against DataOpsFixture's database; recorder() counts reported failures, so each test ends
// by checking the number it expects.
class PartnersDataFirmTest : public DataOpsFixture {};

// The options the wizard stores, read back.
struct StoredOptions {
    // options(), kDefaults and kFull all fill these fields by position, so all three must keep
    // this order.
    int payment, sellOp, titleMode, noPrices, printMode, invoicesWithout, notesWithout, offersWithout,
        pricelistsWithout, sellsOnZero;
    // The defaulted == lets one EXPECT_EQ compare all ten options at once.
    bool operator==(const StoredOptions&) const = default;
};

class PartnersDataWizardTest : public DataOpsFixture {
protected:
    // Answers that differ from every default.
    static st_startup_wizard_answers fullAnswers() {
        st_startup_wizard_answers a;
        a.store_firm_data = 1;
        a.firm_name = u"Фирма ЕООД"_s;
        a.city = u"Варна"_s;
        a.address = u"ул. \"Шипка\" 5"_s;
        a.mol = u"Иван Иванов"_s;
        a.tax_id = u"BG123456789"_s;
        a.bulstat = u"123456789"_s;
        a.vat_registered = 0;
        a.payment_method = 3;
        a.bank_account_given = 1;
        a.bank_name = u"Банка"_s;
        a.bank_acc = u"BG80BNBG96611020345678"_s;
        a.bank_code = u"BNBGBGSF"_s;
        a.default_sale_doc = 1;
        a.stock_note_title_mode = 1;
        a.no_stock_note_prices = 1;
        a.invoice_print_mode = 2;
        // The print_codes_in_* answers are stored inverted as the allow-without-codes options: 0
        // here reads back as 1 in kFull, and print_codes_in_offers 1 reads back as 0.
        a.print_codes_in_invoices = 0;
        a.print_codes_in_stock_notes = 0;
        a.print_codes_in_offers = 1;
        a.print_codes_in_pricelists = 0;
        a.sells_on_zero = 1;
        return a;
    }
    // Reads each option back from where the save put it: static document getters, getters on
    // doc(), and the profile, where a missing SellsPrintMode yields -1 as in kDefaults.
    StoredOptions options() {
        return {CBrinvastelDoc::GetDefaultPaymentMethod(),
                CBrinvastelDoc::GetDefaultSellOp(),
                doc().GetSaleDocTitleMode(),
                CBrinvastelDoc::GetNoStockNotePrices(),
                Profile::GetInt(Profile::SessionData, u"SellsPrintMode"_s, -1),
                CBrinvastelDoc::GetAllowInvoicesWithoutCodes(),
                CBrinvastelDoc::GetAllowStockNotesWithoutCodes(),
                CBrinvastelDoc::GetAllowOffersWithoutCodes(),
                CBrinvastelDoc::GetAllowPricelistsWithoutCodes(),
                doc().GetSellsOnZero()};
    }
    // What a new database and profile read before the wizard.
    static constexpr StoredOptions kDefaults{1, 0, 0, 0, -1, 0, 0, 1, 0, 0};
    // What fullAnswers() stores for an administrator.
    static constexpr StoredOptions kFull{3, 1, 1, 1, 2, 1, 1, 0, 1, 1};
};

} // namespace

// The twelve values fill firmdata's columns in order, each local name followed by its Latin form;
// the texts '0' and '9' must come back as the integer flag 0 and the rate 9.0.
TEST_F(PartnersDataFirmTest, LoadFirmDataMapsEveryColumnByName) {
    execText(
        u"INSERT INTO firmdata VALUES('Фирма', 'Firma', 'Варна', 'Varna', 'Адрес', 'Address', 'МОЛ', 'MOL', "
        "'BG1', '123', '0', '9');"_s);
    st_firm_data firm;
    doc().LoadFirmData(&firm);
    EXPECT_EQ(QStringList({firm.firm_name, firm.firm_name_lat, firm.city, firm.city_lat, firm.address,
                           firm.address_lat, firm.mol, firm.mol_lat, firm.tax_id, firm.bulstat}),
              QStringList({u"Фирма"_s, u"Firma"_s, u"Варна"_s, u"Varna"_s, u"Адрес"_s, u"Address"_s, u"МОЛ"_s,
                           u"MOL"_s, u"BG1"_s, u"123"_s}));
    EXPECT_EQ(firm.vat_registered, 0);
    EXPECT_EQ(firm.vat_value, 9.0);
    EXPECT_EQ(doc().IsVATRegistered(), 0);
    EXPECT_EQ(doc().GetVATRate(), 9.0);
    EXPECT_EQ(recorder().count(), 0);
}

// Each case starts from a record with a stale rate of 5.0, to show that every fallback overwrites
// it with registered at 20 percent.
TEST_F(PartnersDataFirmTest, WithoutFirmDataTheFirmIsRegisteredAtTwentyPercent) {
    struct Case {
        const char* what;
        const char* setUp;
        int reports;       // failures reported by each of the three lookups
        int vatRegistered; // IsVATRegistered's answer
    } const cases[] = {
        {"no row", "DELETE FROM firmdata;", 0, 1},
        {"empty rate", "INSERT INTO firmdata VALUES('F', '', '', '', '', '', '', '', '', '', '1', NULL);", 0,
         1},
        {"no table", "DROP TABLE firmdata;", 1, 0},
    };
    // The cases run in order on one database: the empty-rate row is inserted after the delete, and
    // the dropped table is never recreated, so that case must stay last.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec(c.setUp);
        st_firm_data firm;
        firm.firm_name = u"старо"_s;
        firm.vat_value = 5.0;
        doc().LoadFirmData(&firm);
        EXPECT_EQ(firm.vat_registered, 1);
        EXPECT_EQ(firm.vat_value, 20.0);
        EXPECT_EQ(doc().GetVATRate(), 20.0);
        EXPECT_EQ(doc().IsVATRegistered(), c.vatRegistered);
        // With the table gone, LoadFirmData, GetVATRate and IsVATRegistered each report once, so
        // the count is 3; clearing afterwards keeps each case's count on its own.
        EXPECT_EQ(recorder().count(), 3 * c.reports);
        recorder().clear();
    }
}

TEST_F(PartnersDataWizardTest, AllAnswersAreStored) {
    execText(
        u"INSERT INTO firmdata VALUES('Стара', 'Stara', '', 'Sofia', '', 'Street', '', 'Mol', '', '', '1', "
        u"'9');"_s);
    // An existing bank row whose last column is 1; after the save, that flag has moved to the new
    // row 2.
    exec("INSERT INTO banks VALUES (1, 'Old', 'B', 'C', 'A', 0, 1);");
    ASSERT_EQ(options(), kDefaults);

    // The firm's columns the wizard asks for are rewritten; the Latin forms and the VAT rate stay.
    ASSERT_EQ(doc().SaveStartupWizardData(fullAnswers()), 1);
    EXPECT_EQ(
        rows("SELECT * FROM firmdata;").join(u'/').toStdString(),
        u"Фирма ЕООД|Stara|Варна|Sofia|ул. \"Шипка\" 5|Street|Иван Иванов|Mol|BG123456789|123456789|0|9"_s
            .toStdString());
    EXPECT_EQ(doc().GetVATRate(), 9.0);
    // The new row takes the next id and leaves the second column empty, since the answers fill
    // none. It stores the code before the account.
    EXPECT_EQ(rows("SELECT * FROM banks ORDER BY id;"),
              (QStringList{u"1|Old|B|C|A|0|0"_s, u"2|Банка||BNBGBGSF|BG80BNBG96611020345678|0|1"_s}));
    EXPECT_EQ(options(), kFull);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(PartnersDataWizardTest, ANewDatabaseGetsItsFirmRowAtTwentyPercentAndNoTitleKeepsTheStoredOne) {
    exec("DELETE FROM firmdata;");
    st_startup_wizard_answers answers = fullAnswers();
    // -1 asks the save to leave the title mode as stored, so it still reads kDefaults' 0.
    answers.stock_note_title_mode = -1;
    ASSERT_EQ(doc().SaveStartupWizardData(answers), 1);
    // With no firm row, the save inserts one: the Latin columns stay empty and the rate is 20.
    EXPECT_EQ(rows("SELECT * FROM firmdata;").join(u'/').toStdString(),
              u"Фирма ЕООД||Варна||ул. \"Шипка\" 5||Иван Иванов||BG123456789|123456789|0|20"_s.toStdString());
    EXPECT_EQ(doc().GetSaleDocTitleMode(), kDefaults.titleMode);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(PartnersDataWizardTest, BankAccountNewExistingOrIncomplete) {
    struct Case {
        const char* what;
        int existingId;
        QString code;
        QStringList banks;
    } const cases[] = {
        {"existing account rewritten", 2, u"BIC"_s, {u"1|Old|B|C|A|0|0"_s, u"2|Банка|B2|BIC|IBAN|0|1"_s}},
        {"new account",
         -1,
         u"BIC"_s,
         {u"1|Old|B|C|A|0|0"_s, u"2|Other|B2|C2|A2|0|0"_s, u"3|Банка||BIC|IBAN|0|1"_s}},
        {"no bank code: nothing", -1, QString(), {u"1|Old|B|C|A|0|1"_s, u"2|Other|B2|C2|A2|0|0"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both bank rows are reset in each case, so ids and flags left by the previous case do not
        // shift the expected rows.
        exec("DELETE FROM banks;");
        exec("INSERT INTO banks VALUES (1, 'Old', 'B', 'C', 'A', 0, 1);");
        exec("INSERT INTO banks VALUES (2, 'Other', 'B2', 'C2', 'A2', 0, 0);");
        st_startup_wizard_answers answers;
        answers.bank_account_given = 1;
        answers.bank_name = u"Банка"_s;
        answers.bank_acc = u"IBAN"_s;
        // With an empty code in the last case, no account is stored and row 1 keeps its flag.
        answers.bank_code = c.code;
        // -1 asks for a new row 3; 2 rewrites row 2's name, code and account in place, keeps its
        // second column, and moves the flag from row 1 to it.
        answers.existing_bank_id = c.existingId;
        ASSERT_EQ(doc().SaveStartupWizardData(answers), 1);
        EXPECT_EQ(rows("SELECT * FROM banks ORDER BY id;"), c.banks);
        // store_firm_data is left unset in these answers, and firmdata has no row after the save.
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM firmdata;"), 0);
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(PartnersDataWizardTest, AUserWhoIsNotAnAdministratorLeavesTwoSettingsAlone) {
    exec("INSERT INTO users (username, password, is_admin) VALUES ('maria', 'x', 0);");
    // maria is not an administrator, so the save must skip the sale document title mode and
    // sells-on-zero, which stay at kDefaults.
    doc().SetCurrentUser(u"maria"_s);
    ASSERT_EQ(doc().GetCurrentUser().is_admin, 0);
    ASSERT_EQ(doc().SaveStartupWizardData(fullAnswers()), 1);
    StoredOptions expected = kFull;
    expected.titleMode = kDefaults.titleMode;
    expected.sellsOnZero = kDefaults.sellsOnZero;
    EXPECT_EQ(options(), expected);
}

// The two cases show the order of the steps. A broken firmdata stops the save before the payment
// method is stored. A broken banks table stops it after that and before every other option.
TEST_F(PartnersDataWizardTest, AFailureEndsTheStoringWhereItHappened) {
    struct Case {
        const char* what;
        const char* breakIt;
        int paymentStored;
    } const cases[] = {
        {"firm data", "DROP TABLE firmdata;", 0},
        {"bank account", "DROP TABLE banks;", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Recreates firmdata if the previous case dropped it; IF NOT EXISTS keeps the existing
        // table in the first case.
        exec("CREATE TABLE IF NOT EXISTS firmdata (firm_name, firm_name_lat, city, city_lat, address, "
             "address_lat, "
             "mol, mol_lat, tax_id, bulstat, vat_registered, vat_value);");
        exec("INSERT INTO firmdata VALUES('Old', '', '', '', '', '', '', '', '', '', '1', '9');");
        exec(c.breakIt);
        EXPECT_EQ(doc().SaveStartupWizardData(fullAnswers()), 0);
        expectReportedOnce();
        StoredOptions expected = kDefaults;
        if (c.paymentStored == 1)
            expected.payment = kFull.payment;
        EXPECT_EQ(options(), expected);
    }
}
