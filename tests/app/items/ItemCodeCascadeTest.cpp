/*
 * Checks the statements ItemCodeCascade builds to move an item code: every table reference must
 * move from the old code to the new one inside one transaction, and quotes in codes and names must
 * be doubled. Each Reference seeds one row that holds 'OLD' and gives two counting queries, one
 * for the old code and one for the new. The first test seeds all the rows, runs the statements
 * through a TransactionGuard and commits, then expects no row left on 'OLD' and exactly one moved
 * row per table.
 */
#include "app/items/ItemCodeCascade.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Adds nothing to DatabaseFixture, which supplies doc(), exec and intValue.
class ItemCodeCascadeTest : public DatabaseFixture {};

// Tables that keep an item code; the expected rows are read back in code page 1251.
struct Reference {
    const char* insert;
    const char* count; // rows that still hold the old code
    const char* moved; // rows that hold the new code (and the new group / name where kept)
};

// stocks_cmp appears twice because both its columns must move: code, where the item is a part, and
// owner_code, where it is the composite. Group 7 and the name 'Ново име' match the arguments the
// first test passes to Statements. The gk_items row keeps its name 'x', so the name is not
// expected to change there.
const Reference kReferences[] = {
    {"INSERT INTO stocks_cmp (owner_code, code, quantity, randeman) VALUES ('P1', 'OLD', 1, 0);",
     "SELECT COUNT(*) FROM stocks_cmp WHERE code = 'OLD';",
     "SELECT COUNT(*) FROM stocks_cmp WHERE code = 'NEW';"},
    {"INSERT INTO stocks_cmp (owner_code, code, quantity, randeman) VALUES ('OLD', 'M1', 1, 0);",
     "SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = 'OLD';",
     "SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = 'NEW';"},
    {"INSERT INTO stokovi_items (doc_id, item_code, item_group) VALUES (1, 'OLD', 1);",
     "SELECT COUNT(*) FROM stokovi_items WHERE item_code = 'OLD';",
     "SELECT COUNT(*) FROM stokovi_items WHERE item_code = 'NEW' AND item_group = 7;"},
    {"INSERT INTO supplies_items (doc_id, item_code, item_name, item_group) VALUES (1, 'OLD', 'x', 1);",
     "SELECT COUNT(*) FROM supplies_items WHERE item_code = 'OLD';",
     "SELECT COUNT(*) FROM supplies_items WHERE item_code = 'NEW' AND item_name = 'Ново име' AND item_group "
     "= 7;"},
    {"INSERT INTO stock_prices (stock_code, partner_id, partner_price) VALUES ('OLD', 1, 2);",
     "SELECT COUNT(*) FROM stock_prices WHERE stock_code = 'OLD';",
     "SELECT COUNT(*) FROM stock_prices WHERE stock_code = 'NEW';"},
    {"INSERT INTO stock_discounts (stock_code, partner_id, discount) VALUES ('OLD', 1, 2);",
     "SELECT COUNT(*) FROM stock_discounts WHERE stock_code = 'OLD';",
     "SELECT COUNT(*) FROM stock_discounts WHERE stock_code = 'NEW';"},
    {"INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units) VALUES "
     "(1, "
     "'2024-03-01', 1, 1, 'OLD', 'x', 'u');",
     "SELECT COUNT(*) FROM gk_items WHERE item_code = 'OLD';",
     "SELECT COUNT(*) FROM gk_items WHERE item_code = 'NEW' AND item_name = 'x';"},
};

} // namespace

TEST_F(ItemCodeCascadeTest, MovesEveryReferenceInOneTransaction) {
    for (const Reference& reference : kReferences)
        exec(reference.insert);

    // A failing statement stops the test at its ASSERT before Commit, so the guard never commits a
    // half-moved code.
    TransactionGuard transaction(doc().GetDB());
    ASSERT_TRUE(transaction.IsOpen());
    // Statements takes the new code first and the old code second, then the name and the group.
    for (const QByteArray& statement : ItemCodeCascade::Statements(u"NEW"_s, u"OLD"_s, u"Ново име"_s, 7))
        ASSERT_TRUE(transaction.Exec(statement)) << statement.constData();
    ASSERT_TRUE(transaction.Commit());

    for (const Reference& reference : kReferences) {
        EXPECT_EQ(intValue(reference.count), 0) << reference.insert;
        // The count queries are plain ASCII and are passed as they are. The moved queries may hold
        // Cyrillic, so they are converted from UTF-8 to code page 1251 first.
        EXPECT_EQ(intValue(ToAnsi(QString::fromUtf8(reference.moved))), 1) << reference.insert;
    }
}

TEST_F(ItemCodeCascadeTest, QuotesCodesAndNames) {
    const QList<QByteArray> statements =
        ItemCodeCascade::Statements(u"A'1"_s, u"B'2"_s, u"Име 'с' кавички"_s, 3);
    // For these arguments Statements returns 22 statements. The first updates stores_qtty, and
    // each single quote in a code comes out doubled: A'1 becomes 'A''1'.
    ASSERT_EQ(statements.size(), 22);
    EXPECT_EQ(statements.first(), QByteArray("UPDATE stores_qtty SET code = 'A''1' WHERE code = 'B''2';"));
    // A stray quote in the name stays inside its literal: every statement still runs.
    TransactionGuard transaction(doc().GetDB());
    // No rows are seeded, so a successful Exec only shows that each statement still parses. An
    // undoubled quote in the name would end its literal early and make the statement fail.
    for (const QByteArray& statement : statements)
        EXPECT_TRUE(transaction.Exec(statement)) << statement.constData();
    EXPECT_TRUE(transaction.Commit());
}
