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

struct BreakingCase {
    int from;                // the step made to fail
    const char* breakingRow; // a row of version 1 its rebuild cannot carry
};

class StepMadeToFail : public UpgradeChainTo10, public ::testing::WithParamInterface<BreakingCase> {};

TEST_P(StepMadeToFail, LeavesThePreviousVersionWithItsDataIntact) {
    const BreakingCase& c = GetParam();
    Build(1, 3);
    exec(c.breakingRow);
    CarryTo(c.from);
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
    EXPECT_TRUE(recorder().last().text.contains(u"NOT NULL"_s)) << recorder().last().text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    UpgradeChainTo10, StepMadeToFail,
    ::testing::Values(BreakingCase{2, "INSERT INTO partners (partner_id, partner_name) VALUES(99, NULL);"},
                      BreakingCase{
                          9, "INSERT INTO supplies_partners (doc_id, partner_name) VALUES(99, NULL);"}));

} // namespace
