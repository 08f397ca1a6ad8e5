/*
 * Tests the upgrade step from database version 9 to 10, which asks the user six yes/no questions
 * and rewrites identifiers, invoices, proformas and stock notes according to the answers. The
 * fixture builds a version 1 database, and a test may insert rows before calling RunStep. RunStep
 * carries the database to version 9, queues the six answers on the message recorder in question
 * order, runs the step and checks for version 10. The assertions read tables back through rows and
 * value, each row given as its columns joined by '|'. VatPrefix reuses the same fixture with one
 * parameter per bulstat case.
 */
#include "helperfunc/TextConversion.h"
#include "legacy/legacy.h"
#include "tests/legacy/OldDatabase.h"

using namespace Qt::StringLiterals;

namespace {

// The six answers of the step 9 to 10, in the order it asks.
struct Answers {
    // The members follow the order the step asks, which is also the order RunStep queues them, so
    // a default-constructed Answers answers No to all six.
    bool firmTaxId = false;
    bool firmVatPrefix = false;
    bool partnerTaxIds = false;
    bool partnerVatPrefix = false;
    // No makes the step delete the old invoices and proformas; Yes keeps them under negated
    // numbers, as the tests below check.
    bool keepOldInvoices = false;
    // Yes negates the doc_id of the stock notes, together with their sold materials and the cash
    // rows of op_type 0 tied to them.
    bool renumberStockNotes = false;
};

class UpgradeStep9To10 : public OldDatabase {
protected:
    // Rows inserted before RunStep go into the version 1 schema and are carried along by
    // CarryTo(9) before step 9 sees them, so test data must fit that older schema.
    UpgradeStep9To10() { Build(1, 0); }

    // Carries the database to 9 and runs the step with the answers.
    void RunStep(const Answers& answers) {
        CarryTo(9);
        // The recorder pairs these answers with the step's questions in the order they were
        // pushed, so this list must keep the order of the questions.
        for (const bool yes : {answers.firmTaxId, answers.firmVatPrefix, answers.partnerTaxIds,
                               answers.partnerVatPrefix, answers.keepOldInvoices, answers.renumberStockNotes})
            recorder().pushAnswer(yes ? mb::IdYes : mb::IdNo);
        // The step returns 1 on success. An ASSERT in this helper only leaves RunStep, so the
        // calling test keeps running after a failure here.
        ASSERT_EQ(FindUpgradeStep(9)(db()), 1);
        ASSERT_EQ(version(), 10);
    }

    // Invoice 15 with its line, firm-data and partner copies; stock note 3 and proforma 20 were
    // invoiced into it; stock note 7 was not invoiced; cash operations and sold materials of note 7.
    void AddDocuments() {
        // Invoice 15, dated 2006-12-01, gets one row in each of the four invoice tables, so
        // renumbering and deletion can be checked in each table.
        for (const char* table :
             {"invoices_main", "invoices_items", "invoices_firmdata", "invoices_partners"})
            exec(QByteArray("INSERT INTO ") + table + " (doc_id, doc_dt) VALUES(15, '2006-12-01');");
        for (const char* table : {"proforms_items", "proforms_firmdata", "proforms_partners"})
            exec(QByteArray("INSERT INTO ") + table + " (doc_id, doc_dt) VALUES(20, '2006-11-01');");
        // Proforma 20 and stock note 3 both point to invoice 15 through invoiced = 1 and
        // invoice_id, while stock note 7 has no invoice. Both cash_register rows end with
        // based_on_doc_id 7 and differ only in op_type, 0 and 1, which the renumbering test tells
        // apart.
        exec("INSERT INTO proforms_main (doc_id, doc_dt, invoiced, invoice_id) VALUES(20, '2006-11-01', 1, "
             "15);"
             "INSERT INTO stokovi_main (doc_id, doc_dt, invoiced, invoice_id) VALUES(3, '2006-10-01', 1, 15);"
             "INSERT INTO stokovi_main (doc_id, doc_dt, invoiced, invoice_id) VALUES(7, '2006-10-02', 0, 0);"
             "INSERT INTO stokovi_items (doc_id, seq_id) VALUES(3, 1);"
             "INSERT INTO stokovi_items (doc_id, seq_id) VALUES(7, 1);"
             "INSERT INTO stokovi_firmdata (doc_id) VALUES(7); INSERT INTO stokovi_partners (doc_id) "
             "VALUES(7);"
             "INSERT INTO soldmat (doc_id, code) VALUES(7, 'M');"
             "INSERT INTO cash_register VALUES(1, 0, 'o', '2006-10-02', '2006-10-02', 'd', 1, 5, 7);"
             "INSERT INTO cash_register VALUES(2, 1, 'o', '2006-10-02', '2006-10-02', 'd', 1, 5, 7);");
    }

    // UNION ALL keeps duplicates and lists the tables in this order. With doc 15 in the four
    // invoice tables and doc 20 in the four proforma tables, the result is four 15s followed by
    // four 20s.
    QStringList InvoiceFamilyNumbers() {
        return rows(
            "SELECT doc_id FROM invoices_main UNION ALL SELECT doc_id FROM invoices_items UNION ALL "
            "SELECT doc_id FROM invoices_firmdata UNION ALL SELECT doc_id FROM invoices_partners UNION ALL "
            "SELECT doc_id FROM proforms_main UNION ALL SELECT doc_id FROM proforms_items UNION ALL "
            "SELECT doc_id FROM proforms_firmdata UNION ALL SELECT doc_id FROM proforms_partners;");
    }
};

// Every answer is No here. Message indices are zero-based, so index 4 is the keepOldInvoices
// question, which carries the deletion warning, and index 1 is the firm VAT prefix question.
TEST_F(UpgradeStep9To10, SixQuestionsAndTheInvoicesQuestionSaysNoDeletesThem) {
    RunStep({});
    ASSERT_EQ(recorder().count(), 6);
    for (const UserMessage& message : recorder().messages())
        EXPECT_EQ(message.flags, unsigned(mb::YesNo | mb::IconQuestion)); // Yes is the default answer
    EXPECT_TRUE(recorder().messages().at(4).text.contains(
        u"Забележка: ако отговорите отрицателно, старите фактури и проформи ще бъдат изтрити от базата данни"_s));
    EXPECT_TRUE(recorder().messages().at(1).text.startsWith(u"В случай, че сте регистрирани по ЗДДС"_s));
}

// With every answer No, the identifiers stay as entered and the invoices and proformas are gone.
// The step also drops the VAT code and account columns, use_eik and the use_new_id setting.
TEST_F(UpgradeStep9To10, AnswersNoKeepIdentifiersDeleteOldInvoicesAndKeepStockNoteNumbers) {
    exec("INSERT INTO firmdata (firm_name, tax_id, bulstat, vat_registered) VALUES('f', '111', '222', 1);"
         "INSERT INTO partners (partner_id, partner_name, partner_tax_id, partner_bulstat, "
         "partner_vat_registered, "
         "partner_vat_code, partner_vat_acc) VALUES(1, 'p', '333', '444', 1, 'VC', 'VA');"
         "INSERT INTO banks (id, name, vat_code, vat_acc) VALUES(2, 'b', 'VB', 'VA');");
    AddDocuments();

    RunStep({});

    EXPECT_EQ(rows("SELECT tax_id, bulstat FROM firmdata;"), QStringList{u"111|222"_s});
    EXPECT_EQ(rows("SELECT partner_tax_id, partner_bulstat FROM partners;"), QStringList{u"333|444"_s});
    EXPECT_EQ(InvoiceFamilyNumbers(), QStringList{});
    // Stock note 3's link is negated to -15 even though invoice 15 was deleted; note 7's 0 stays
    // 0. This holds in the main table and in the items table.
    EXPECT_EQ(rows("SELECT doc_id, invoice_id FROM stokovi_main ORDER BY doc_id;"),
              (QStringList{u"3|-15"_s, u"7|0"_s}));
    EXPECT_EQ(rows("SELECT doc_id, invoice_id FROM stokovi_items ORDER BY doc_id;"),
              (QStringList{u"3|-15"_s, u"7|0"_s}));
    EXPECT_EQ(rows("SELECT rec_id, based_on_doc_id FROM cash_register ORDER BY rec_id;"),
              (QStringList{u"1|7"_s, u"2|7"_s}));
    EXPECT_EQ(rows("SELECT id, name FROM banks;"), QStringList{u"2|b"_s});
    EXPECT_EQ(
        value("SELECT COUNT(*) FROM pragma_table_info('stokovi_firmdata') WHERE name = 'firm_vat_bank_id';"),
        u"0"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM pragma_table_info('partners') WHERE name IN ('partner_vat_code', "
                    "'partner_vat_acc', 'use_eik');"),
              u"0"_s);
    EXPECT_EQ(value("SELECT COUNT(*) FROM settings WHERE key_name = 'use_new_id';"), u"0"_s);
    // The new tax_event_dt column takes each note's doc_dt: 2006-10-01 for note 3 and 2006-10-02
    // for note 7.
    EXPECT_EQ(rows("SELECT doc_id, tax_event_dt FROM stokovi_main ORDER BY doc_id;"),
              (QStringList{u"3|2006-10-01"_s, u"7|2006-10-02"_s}));
}

// Keeping the invoices negates their numbers in all eight tables, so 15 becomes -15 and 20 becomes
// -20. Every link to them follows, in proforms_main and in the stock note tables, and tax_event_dt
// again copies doc_dt.
TEST_F(UpgradeStep9To10, KeptOldInvoicesTakeNegativeNumbersEverywhere) {
    AddDocuments();
    RunStep({.keepOldInvoices = true});
    EXPECT_EQ(InvoiceFamilyNumbers(),
              (QStringList{u"-15"_s, u"-15"_s, u"-15"_s, u"-15"_s, u"-20"_s, u"-20"_s, u"-20"_s, u"-20"_s}));
    EXPECT_EQ(rows("SELECT doc_id, invoice_id FROM stokovi_main ORDER BY doc_id;"),
              (QStringList{u"3|-15"_s, u"7|0"_s}));
    EXPECT_EQ(rows("SELECT doc_id, invoice_id FROM stokovi_items ORDER BY doc_id;"),
              (QStringList{u"3|-15"_s, u"7|0"_s}));
    EXPECT_EQ(rows("SELECT invoice_id, tax_event_dt FROM proforms_main;"), QStringList{u"-15|2006-11-01"_s});
    EXPECT_EQ(rows("SELECT tax_event_dt FROM invoices_main;"), QStringList{u"2006-12-01"_s});
}

// After renumbering, no positive doc_id remains in the four stock note tables, so note 3 is
// renumbered too. Note 7 appears as -7 exactly once in each table.
TEST_F(UpgradeStep9To10, RenumberedStockNotesTakeTheirCashIncomesAndMaterialsAlong) {
    AddDocuments();
    RunStep({.keepOldInvoices = true, .renumberStockNotes = true});
    for (const char* table : {"stokovi_main", "stokovi_items", "stokovi_firmdata", "stokovi_partners"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(value(QByteArray("SELECT COUNT(*) FROM ") + table + " WHERE doc_id = -7;"), u"1"_s);
        EXPECT_EQ(value(QByteArray("SELECT COUNT(*) FROM ") + table + " WHERE doc_id > 0;"), u"0"_s);
    }
    // The expense based on a delivery of the same number keeps its link.
    EXPECT_EQ(rows("SELECT rec_id, op_type, based_on_doc_id FROM cash_register ORDER BY rec_id;"),
              (QStringList{u"1|0|-7"_s, u"2|1|7"_s}));
    EXPECT_EQ(rows("SELECT doc_id FROM soldmat;"), QStringList{u"-7"_s});
}

// Yes on both tax id questions overwrites tax_id with the bulstat: the firm's 111|222 becomes
// 222|222 and the partner's 3|4 becomes 4|4.
TEST_F(UpgradeStep9To10, IdentifiersTakeTheBulstatOnRequest) {
    exec("INSERT INTO firmdata (firm_name, tax_id, bulstat, vat_registered) VALUES('f', '111', '222', 0);"
         "INSERT INTO partners (partner_id, partner_name, partner_tax_id, partner_bulstat) VALUES(1, 'p', "
         "'3', '4');");
    RunStep({.firmTaxId = true, .partnerTaxIds = true, .keepOldInvoices = true});
    EXPECT_EQ(rows("SELECT tax_id, bulstat FROM firmdata;"), QStringList{u"222|222"_s});
    EXPECT_EQ(rows("SELECT partner_tax_id, partner_bulstat FROM partners;"), QStringList{u"4|4"_s});
}

// vatRegistered is the 0 or 1 flag, bulstat the number stored before the step, and expected the
// bulstat after it, for both the firm and the partner.
struct PrefixCase {
    int vatRegistered;
    const char* bulstat;
    const char* expected;
};

class VatPrefix : public UpgradeStep9To10, public ::testing::WithParamInterface<PrefixCase> {};

// Both prefix questions are answered Yes, so the firm and the partner, given the same bulstat and
// flag, must end with the same value.
TEST_P(VatPrefix, OnlyARegisteredNonEmptyNumberWithoutThePrefixGetsIt) {
    const PrefixCase& c = GetParam();
    exec(QByteArray("INSERT INTO firmdata (firm_name, bulstat, vat_registered) VALUES('f', '") + c.bulstat +
         "', " + QByteArray::number(c.vatRegistered) + ");");
    exec(
        QByteArray("INSERT INTO partners (partner_id, partner_name, partner_bulstat, partner_vat_registered) "
                   "VALUES(1, 'p', '") +
        c.bulstat + "', " + QByteArray::number(c.vatRegistered) + ");");
    RunStep({.firmVatPrefix = true, .partnerVatPrefix = true, .keepOldInvoices = true});
    EXPECT_EQ(value("SELECT bulstat FROM firmdata;"), QString::fromLatin1(c.expected));
    EXPECT_EQ(value("SELECT partner_bulstat FROM partners;"), QString::fromLatin1(c.expected));
}

// A registered digits-only number gains BG, while an already prefixed number and an empty one stay
// as they are. An unregistered number ends empty rather than unchanged.
INSTANTIATE_TEST_SUITE_P(UpgradeStep9To10, VatPrefix,
                         ::testing::Values(PrefixCase{1, "123456789", "BG123456789"},
                                           PrefixCase{1, "BG123456789", "BG123456789"}, PrefixCase{1, "", ""},
                                           PrefixCase{0, "123456789", ""}));

} // namespace
