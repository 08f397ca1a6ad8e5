// A record deleted only while nothing names it: the check runs inside the transaction that deletes,
// so a document (or an item) that another copy stores while the deletion waits for the database
// keeps the record. Each routine that deletes or hides by a use check, and the new group whose id
// is read back.
#include "app/data/BankAccountsData.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/StoresData.h"
#include "app/items/GroupTree.h"
#include "app/items/ItemDeletion.h"
#include "app/items/UnitsData.h"
#include "app/partners/PartnerDeletion.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class UseCheckedDeletionTest;

struct DeletionCase {
    const char* name;
    // What another copy stores while the deletion waits: a use of the record.
    QByteArray useMeanwhile;
    // The deletion; true when it answered that the record is kept (used, hidden).
    std::function<bool(UseCheckedDeletionTest&)> remove;
    // The record as it must be afterwards (one row of the query).
    QByteArray record;
    QString kept;
};

void PrintTo(const DeletionCase& c, std::ostream* os) {
    *os << c.name;
}

// An item X1 in group 43, a unit "л" no item uses, a partner 9, a store 5, a bank account 6, an
// empty group 44.
class UseCheckedDeletionTest : public DatabaseFixture, public ::testing::WithParamInterface<DeletionCase> {
public:
    using DatabaseFixture::doc;

protected:
    void SetUp() override {
        exec(ToAnsi(u"INSERT INTO groups VALUES (43, 'Напитки', 0);"_s));
        exec(ToAnsi(u"INSERT INTO groups VALUES (44, 'Празна', 0);"_s));
        exec(ToAnsi(u"INSERT INTO units VALUES ('л');"_s));
        TestItem(u"X1"_s).Group(43).Units(u"бр."_s).InStore(0, 0).Insert(doc());
        TestPartner(9, u"Клиент ООД"_s).Insert(doc());
        TestStore(5, u"Склад Север"_s).Insert(doc());
        exec(ToAnsi(u"INSERT INTO banks VALUES (6, 'Банка', 'София', 'BIC', 'IBAN', '0', '0');"_s));
    }
};

const DeletionCase kDeletionCases[] = {
    {"Item", "INSERT INTO stokovi_items (doc_id, seq_id, item_code) VALUES (1, 1, 'X1');",
     [](UseCheckedDeletionTest& t) {
         return ItemDeletion::Delete(t.doc(), u"X1"_s) == ItemDeletion::Result::Used;
     },
     "SELECT code FROM stocks WHERE code = 'X1';", u"X1"_s},
    {"ItemOfAWarrantyCard",
     "INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units) "
     "VALUES (1, '2026-03-14', 0, 0, 'X1', 'X', '');",
     [](UseCheckedDeletionTest& t) {
         return ItemDeletion::Delete(t.doc(), u"X1"_s) == ItemDeletion::Result::Used;
     },
     "SELECT code FROM stocks WHERE code = 'X1';", u"X1"_s},
    {"Partner", "INSERT INTO stokovi_main (doc_id, partner_id) VALUES (1, 9);",
     [](UseCheckedDeletionTest& t) {
         return PartnerDeletion::Delete(t.doc().GetDB(1), 9) == PartnerDeletion::Result::InUse;
     },
     "SELECT partner_id FROM partners WHERE partner_id = 9;", u"9"_s},
    {"Store", "INSERT INTO stokovi_main (doc_id, store_id) VALUES (1, 5);",
     [](UseCheckedDeletionTest& t) { return StoresData::Remove(t.doc(), 5) == StoresData::Removal::Hidden; },
     "SELECT id || ':' || is_hidden FROM stores WHERE id = 5;", u"5:1"_s},
    {"BankAccount", "INSERT INTO stokovi_firmdata (doc_id, firm_bank_id) VALUES (1, 6);",
     [](UseCheckedDeletionTest& t) {
         return BankAccountsData::Remove(t.doc(), 6) == BankAccountsData::Removal::Hidden;
     },
     "SELECT id || ':' || hidden FROM banks WHERE id = 6;", u"6:1"_s},
    {"Unit", "INSERT INTO stocks (code, stock_name, stock_group, units) VALUES ('Y1', 'Y', 43, '\xeb');",
     [](UseCheckedDeletionTest& t) {
         return UnitsData::Delete(t.doc(), u"л"_s) == UnitsData::Deletion::Used;
     },
     "SELECT unit FROM units WHERE unit = '\xeb';", u"л"_s},
    {"Group", "INSERT INTO stocks (code, stock_name, stock_group) VALUES ('Y2', 'Y', 44);",
     [](UseCheckedDeletionTest& t) { return GroupTree::Delete(t.doc(), 44) == GroupTree::Deletion::Used; },
     "SELECT id FROM groups WHERE id = 44;", u"44"_s},
    {"GroupOfASubgroup", "INSERT INTO groups VALUES (60, 'Sub', 44);",
     [](UseCheckedDeletionTest& t) { return GroupTree::Delete(t.doc(), 44) == GroupTree::Deletion::Used; },
     "SELECT id FROM groups WHERE id = 44;", u"44"_s},
};

} // namespace

TEST_P(UseCheckedDeletionTest, AUseStoredWhileTheDeletionWaitsKeepsTheRecord) {
    const DeletionCase& c = GetParam();
    ASSERT_TRUE(storeMeanwhile(c.useMeanwhile));
    EXPECT_TRUE(c.remove(*this));
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(rows(c.record), QStringList{c.kept});
    EXPECT_EQ(recorder().texts(), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryDeletionByUse, UseCheckedDeletionTest, ::testing::ValuesIn(kDeletionCases),
                         [](const ::testing::TestParamInfo<DeletionCase>& info) { return info.param.name; });

// Without a use each of them deletes (the store with its items' rows of quantity 0).
TEST_F(UseCheckedDeletionTest, AnUnusedRecordIsDeleted) {
    EXPECT_EQ(ItemDeletion::Delete(doc(), u"X1"_s), ItemDeletion::Result::Deleted);
    EXPECT_EQ(PartnerDeletion::Delete(doc().GetDB(1), 9), PartnerDeletion::Result::Deleted);
    exec("INSERT INTO stores_qtty VALUES (5, 'Z', 0);");
    EXPECT_EQ(StoresData::Remove(doc(), 5), StoresData::Removal::Deleted);
    EXPECT_EQ(BankAccountsData::Remove(doc(), 6), BankAccountsData::Removal::Deleted);
    EXPECT_EQ(UnitsData::Delete(doc(), u"л"_s), UnitsData::Deletion::Deleted);
    EXPECT_EQ(GroupTree::Delete(doc(), 44), GroupTree::Deletion::Deleted);
    EXPECT_EQ(
        rows("SELECT code FROM stocks WHERE code = 'X1' UNION ALL SELECT partner_id FROM partners WHERE "
             "partner_id = 9 UNION ALL SELECT id FROM stores WHERE id = 5 UNION ALL SELECT store_id FROM "
             "stores_qtty WHERE store_id = 5 UNION ALL SELECT id FROM banks WHERE id = 6 UNION ALL SELECT "
             "id FROM groups WHERE id = 44;"),
        QStringList());
    EXPECT_EQ(value("SELECT COUNT(*) FROM units WHERE unit = '\xeb';"), u"0"_s);
    // A store that holds a quantity of an item is only hidden.
    TestStore(8, u"Склад Юг"_s).Insert(doc());
    exec("INSERT INTO stores_qtty VALUES (8, 'Z', 2);");
    EXPECT_EQ(StoresData::Remove(doc(), 8), StoresData::Removal::Hidden);
}

// The id a new group answers is its own, read in the transaction that stores it.
TEST_F(UseCheckedDeletionTest, ANewGroupAnswersItsOwnId) {
    ASSERT_TRUE(storeMeanwhile(ToAnsi(u"INSERT INTO groups VALUES (70, 'Друга', 0);"_s)));
    const int id = GroupTree::Create(doc(), u"Нова"_s, 43);
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(rows("SELECT name, parent_id FROM groups WHERE id = " + QByteArray::number(id) + ";"),
              QStringList{u"Нова|43"_s});
}
