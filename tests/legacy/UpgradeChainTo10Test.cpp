#include "legacy/legacy.h"
#include "tests/legacy/OldDatabase.h"

using namespace Qt::StringLiterals;

namespace {

class UpgradeChainTo10 : public OldDatabase {
protected:
    // The step 9 to 10's answers: identifiers left alone, old invoices kept under negative
    // numbers, stock notes keep their numbers.
    void AnswerKeepingOldInvoices() {
        for (const int answer : {mb::IdNo, mb::IdNo, mb::IdNo, mb::IdNo, mb::IdYes, mb::IdNo})
            recorder().pushAnswer(answer);
    }
};

// The invoices' and proformas' numbers, and the invoice numbers of the notes they were made
// from, which the kept old invoices change by design; checked apart.
RowPreservation::Exclusions RenumberedColumns() {
    RowPreservation::Exclusions exclusions;
    for (const QString& family : {u"invoices"_s, u"proforms"_s}) {
        for (const QString& part : {u"main"_s, u"items"_s, u"firmdata"_s, u"partners"_s})
            exclusions.columns.append(family + u'_' + part + u".doc_id"_s);
    }
    exclusions.columns.append(u"stokovi_main.invoice_id"_s);
    exclusions.columns.append(u"proforms_main.invoice_id"_s);
    return exclusions;
}

TEST_F(UpgradeChainTo10, Version1IsCarriedTo10WithEveryRowKept) {
    Build(1, 5);
    const QList<RowPreservation::TableRows> before = Snapshot();
    AnswerKeepingOldInvoices();

    CarryTo(10);

    EXPECT_EQ(RowPreservation::Differences(before, db(), RenumberedColumns()), QStringList{});
    for (const char* table : {"invoices_main", "invoices_items", "invoices_firmdata", "invoices_partners",
                              "proforms_main", "proforms_items", "proforms_firmdata", "proforms_partners"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rows(QByteArray("SELECT doc_id FROM ") + table + " ORDER BY doc_id;"),
                  (QStringList{u"-5"_s, u"-4"_s, u"-3"_s, u"-2"_s, u"-1"_s}));
    }
    // Invoiced notes and proformas (the odd numbers) name the invoice by its new number.
    for (const char* table : {"stokovi_main", "proforms_main"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rows(QByteArray("SELECT invoiced, invoice_id FROM ") + table +
                       " ORDER BY invoice_id * invoice_id;"),
                  (QStringList{u"1|-1"_s, u"0|2"_s, u"1|-3"_s, u"0|4"_s, u"1|-5"_s}));
    }
    EXPECT_EQ(rows("SELECT doc_id, invoiced, invoice_id FROM stokovi_items ORDER BY doc_id;"),
              (QStringList{u"1|1|-1"_s, u"2|0|0"_s, u"3|1|-3"_s, u"4|0|0"_s, u"5|1|-5"_s}));

    EXPECT_EQ(rows("SELECT name FROM sqlite_master WHERE name = 'version';"), QStringList{});
    EXPECT_EQ(rows("SELECT key_name, key_value FROM settings ORDER BY key_name;"),
              (QStringList{u"allow_inv_qtty_changes|0"_s, u"cost_price_precision|2"_s, u"dbversion|10"_s,
                           u"sells_on_zero|1"_s, u"use_accounts|1"_s, u"use_partner_codes|1"_s}));
    EXPECT_EQ(value("SELECT COUNT(*) FROM banks;"), u"5"_s);
    for (const char* table : {"stokovi_main", "invoices_main", "proforms_main"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(value(QByteArray("SELECT COUNT(*) FROM ") + table +
                        " WHERE tax_event_dt = doc_dt AND osnovanie_vat = '' AND new_vehicle = '';"),
                  u"5"_s);
    }
    EXPECT_EQ(rows("SELECT name FROM sqlite_temp_master;"), QStringList{});
    // Only the questions of the step 9 to 10 were shown: no step reported a failure.
    EXPECT_EQ(recorder().count(), 6);
}

TEST_F(UpgradeChainTo10, APartnerWithoutANameComesToVersion3WithAnEmptyOne) {
    Build(1, 3);
    exec("INSERT INTO partners (partner_id, partner_name, partner_city) VALUES(99, NULL, 'Ruse');");
    const QStringList partners = rows("SELECT partner_id, partner_city FROM partners ORDER BY partner_id;");

    CarryTo(3);

    EXPECT_EQ(version(), 3);
    EXPECT_EQ(rows("SELECT partner_id, partner_city FROM partners ORDER BY partner_id;"), partners);
    EXPECT_EQ(rows("SELECT partner_name IS NULL, partner_name FROM partners WHERE partner_id = 99;"),
              QStringList{u"0|"_s});
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'\n').toStdString();
}

TEST_F(UpgradeChainTo10, ASupplierCopyWithoutANameComesToVersion10WithAnEmptyOne) {
    Build(1, 3);
    CarryTo(9);
    exec("INSERT INTO supplies_partners (doc_id, partner_name, partner_city) VALUES(99, NULL, 'Ruse');");
    recorder().clear();
    AnswerKeepingOldInvoices();

    CarryTo(10);

    EXPECT_EQ(version(), 10);
    EXPECT_EQ(rows("SELECT partner_name IS NULL, partner_name, partner_city FROM supplies_partners WHERE "
                   "doc_id = 99;"),
              QStringList{u"0||Ruse"_s});
    for (const UserMessage& message : recorder().messages())
        EXPECT_NE(message.caption, u"Грешка в БД"_s) << message.text.toStdString();
}

struct BreakingCase {
    int from;               // the step made to fail
    const char* breaking;   // what the database then refuses of the step
    const char16_t* reason; // a part of the refusal shown
};

class StepMadeToFail : public UpgradeChainTo10, public ::testing::WithParamInterface<BreakingCase> {};

TEST_P(StepMadeToFail, LeavesThePreviousVersionWithItsDataIntact) {
    const BreakingCase& c = GetParam();
    Build(1, 3);
    CarryTo(c.from);
    exec(c.breaking);
    const QList<RowPreservation::TableRows> before = RowPreservation::Snapshot(db());
    recorder().clear();
    AnswerKeepingOldInvoices();

    EXPECT_EQ(FindUpgradeStep(c.from)(db()), 0);

    EXPECT_EQ(version(), c.from);
    EXPECT_EQ(RowPreservation::Differences(before, db()), QStringList{});
    EXPECT_EQ(RowPreservation::Snapshot(db()).size(), before.size());
    EXPECT_EQ(rows("SELECT name FROM sqlite_temp_master;"), QStringList{});
    ASSERT_GE(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
    EXPECT_TRUE(recorder().last().text.contains(QString::fromUtf16(c.reason)))
        << recorder().last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    UpgradeChainTo10, StepMadeToFail,
    ::testing::Values(
        // Every row of version 2 comes through the step 2 to 3 (a partner without a name with an empty
        // one): the database refuses the step's version record instead, after its first rebuild.
        BreakingCase{2,
                     "CREATE TRIGGER refuse_version BEFORE UPDATE ON version BEGIN SELECT RAISE(ABORT, "
                     "'version refused'); END;",
                     u"version refused"},
        // Rows of version 9 its rebuild cannot carry: two supplier copies of one delivery.
        BreakingCase{9, "INSERT INTO supplies_partners (doc_id, partner_name) VALUES(99, 'a'), (99, 'b');",
                     u"UNIQUE"}));

} // namespace
