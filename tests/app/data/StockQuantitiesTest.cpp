/*
 * Checks the document's stock routines against a small fixture database. They read an item's firm
 * and store quantities, add and subtract quantities either at once or as statements the caller
 * runs later, and write cost prices. They also set an opening quantity through a stock-count line
 * and read a recipe's component quantity. A second fixture checks automatic item codes and their
 * two settings keys. Each test starts from the SetUp rows, changes them through exec or the
 * document, and reads the tables back, while recorder() counts the messages the routines reported.
 */
#include "app/data/StockStatements.h"
#include "app/data/TransactionGuard.h"
#include "tests/app/data/StockDataFixture.h"

#include <vector>

using namespace Qt::StringLiterals;

namespace {} // namespace

class StockQuantitiesTest : public StockDataFixture {
protected:
    // Every quantity below is traced from these rows: three stores, G1 with a firm quantity of 15
    // split as 10 in store 1 and 5 in store 2 with no row in store 3, and SRV, a service with 7 in
    // the firm and in store 1.
    void SetUp() override {
        for (const int store : {1, 2, 3})
            TestStore(store).Insert(db());
        item("G1").Quantity(15).Insert(db());
        setStoreQuantity(1, "G1", 10);
        setStoreQuantity(2, "G1", 5);
        // The minimum is set straight in the table; the read test expects it back as 2.5 for G1
        // wherever G1 has a row, and 0 otherwise.
        exec("UPDATE stocks SET min_quantity = 2.5 WHERE code = 'G1';");
        item("SRV").Quantity(7).Service(1).Insert(db());
        setStoreQuantity(1, "SRV", 7);
    }

    // Only the id is filled in, which is all the opening-quantity tests need to tell the stores
    // apart.
    void makeActiveStore(int id) {
        st_store store;
        store.id = id;
        doc().SetActiveStore(store);
    }
};

TEST_F(StockQuantitiesTest, QuantityQueryAnswersFirmStoreOrZero) {
    struct Case {
        const char* code;
        int storeId;
        double quantity;
        double minimum;
    };
    // kWholeFirm reads the `stocks` row and a store id reads that store's row; a missing store
    // row, a service or an unknown code answers 0 for both quantity and minimum.
    const Case cases[] = {
        {"G1", kWholeFirm, 15, 2.5}, {"G1", 1, 10, 2.5},
        {"G1", 2, 5, 2.5},           {"G1", 3, 0, 0},  // no row of the item in store 3
        {"SRV", kWholeFirm, 0, 0},   {"SRV", 1, 0, 0}, // services have no stock
        {"NONE", kWholeFirm, 0, 0},
    };
    for (const Case& c : cases) {
        // Starting at -1 catches a routine that forgets to write the minimum, since every case
        // expects 0 or more.
        double minimum = -1;
        EXPECT_DOUBLE_EQ(doc().GetItemQuantity(QString::fromLatin1(c.code), &minimum, c.storeId), c.quantity)
            << c.code << " in " << c.storeId;
        EXPECT_DOUBLE_EQ(minimum, c.minimum) << c.code << " in " << c.storeId;
    }
    // Reading quantities never reports a message, not even for an unknown code.
    EXPECT_EQ(recorder().count(), 0);
}

// The executed form rounds the firm's quantity to 5 decimals; the collected form leaves the sum as
// it is, and both move the store with it.
TEST_F(StockQuantitiesTest, AddingRoundsOnlyWhenExecuted) {
    // 1.000004 + 2.5 = 3.500004, which rounds to 3.5 at 5 decimals, so the executed form is told
    // apart from the collected one.
    exec("UPDATE stocks SET quantity = 1.000004 WHERE code = 'G1';");
    const double quantity = 2.5;
    ASSERT_EQ(doc().AddStockQuantity(u"G1"_s, &quantity, 1, 1, 0, nullptr), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 3.5);
    // Store 1 goes from 10 to 12.5 with the same 2.5.
    EXPECT_EQ(storeQuantity(1, "G1"), u"12.5"_s);

    exec("UPDATE stocks SET quantity = 1.000004 WHERE code = 'G1';");
    QStringList statements;
    // With the collect flag set and a list given, the routine appends one statement for the firm
    // and one for the store instead of running them.
    ASSERT_EQ(doc().AddStockQuantity(u"G1"_s, &quantity, 1, 1, 1, &statements), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 1.000004) << "collecting runs nothing";
    ASSERT_EQ(statements.size(), 2);
    ASSERT_TRUE(runCollected(statements));
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 3.500004);
    // The collected store statement adds to the 12.5 left by the first call: 12.5 + 2.5 = 15.
    EXPECT_EQ(storeQuantity(1, "G1"), u"15"_s);
}

// A store that has no row of the item yet still receives the whole moved quantity, in every form.
TEST_F(StockQuantitiesTest, MissingStoreRowReceivesTheMovedQuantity) {
    struct Case {
        const char* name;
        bool add;
        bool collect;
        const char* expected;
    };
    const Case cases[] = {
        {"add executed", true, false, "4"},
        {"add collected", true, true, "4"},
        {"subtract executed", false, false, "-4"},
        {"subtract collected", false, true, "-4"},
    };
    for (const Case& c : cases) {
        // The case before has created store 3's row, so it is removed again for each case to start
        // without one.
        exec("DELETE FROM stores_qtty WHERE store_id = 3;");
        const double quantity = 4;
        QStringList statements;
        const int done =
            c.add ? doc().AddStockQuantity(u"G1"_s, &quantity, 3, 0, c.collect ? 1 : 0, &statements)
                  : doc().SubtractStockQuantity(u"G1"_s, &quantity, 3, -1.0, c.collect ? 1 : 0, &statements);
        ASSERT_EQ(done, 1) << c.name;
        // Only the collected form needs running; the executed form has already changed the tables.
        if (c.collect) {
            ASSERT_TRUE(runCollected(statements)) << c.name;
        }
        EXPECT_EQ(storeQuantity(3, "G1"), QString::fromLatin1(c.expected)) << c.name;
    }
}

TEST_F(StockQuantitiesTest, SubtractingMovesFirmAndStoreAndOptionallyTheCostPrice) {
    // A known cost price shows whether a subtraction touches it.
    exec("UPDATE stocks SET cost_price = 9.5 WHERE code = 'G1';");
    const double quantity = 3;
    // A cost price of -1.0 leaves the stored 9.5; 15 - 3 = 12 in the firm and 10 - 3 = 7 in store
    // 1, while store 2 keeps its 5.
    ASSERT_EQ(doc().SubtractStockQuantity(u"G1"_s, &quantity, 1, -1.0, 0, nullptr), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 12);
    EXPECT_EQ(storeQuantity(1, "G1"), u"7"_s);
    EXPECT_EQ(storeQuantity(2, "G1"), u"5"_s);
    EXPECT_EQ(value("SELECT cost_price FROM stocks WHERE code = 'G1';"), u"9.5"_s);

    // A cost price given with the subtraction replaces the stored one; the firm goes on from 12 to
    // 9.
    ASSERT_EQ(doc().SubtractStockQuantity(u"G1"_s, &quantity, 1, 12.3, 0, nullptr), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 9);
    EXPECT_EQ(value("SELECT cost_price FROM stocks WHERE code = 'G1';"), u"12.3"_s);
}

// Services have no stock: nothing moves, and a collected list gets only the firm's statement.
TEST_F(StockQuantitiesTest, ServicesKeepTheirQuantities) {
    const double quantity = 2;
    EXPECT_EQ(doc().AddStockQuantity(u"SRV"_s, &quantity, 1, 1, 0, nullptr), 1);
    EXPECT_EQ(doc().SubtractStockQuantity(u"SRV"_s, &quantity, 1, 5.0, 0, nullptr), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("SRV"), 7);
    EXPECT_EQ(storeQuantity(1, "SRV"), u"7"_s);
    // The 5.0 passed with the subtraction is not written for a service either.
    EXPECT_EQ(value("SELECT cost_price FROM stocks WHERE code = 'SRV';"), u"0"_s);

    QStringList statements;
    // Each call appends exactly one statement, so two calls give two and neither touches
    // `stores_qtty`.
    EXPECT_EQ(doc().AddStockQuantity(u"SRV"_s, &quantity, 1, 0, 1, &statements), 1);
    EXPECT_EQ(doc().SubtractStockQuantity(u"SRV"_s, &quantity, 1, -1.0, 1, &statements), 1);
    ASSERT_EQ(statements.size(), 2);
    EXPECT_TRUE(statements[0].startsWith(u"UPDATE stocks"_s));
    EXPECT_TRUE(statements[1].startsWith(u"UPDATE stocks"_s));
}

// The whole firm has no store row: moving its quantity changes the `stocks` row only.
TEST_F(StockQuantitiesTest, WholeFirmMovesNoStoreRow) {
    const double quantity = 2;
    // 15 + 2 = 17 in the firm; the count shows no store row was made for the whole firm.
    ASSERT_EQ(doc().AddStockQuantity(u"G1"_s, &quantity, kWholeFirm, 1, 0, nullptr), 1);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 17);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stores_qtty WHERE store_id = -1;"), 0);
}

// A failed store statement undoes the firm's change in the routine's own transaction, and the
// caller's transaction in the caller's.
TEST_F(StockQuantitiesTest, FailedStoreStatementLeavesNothingChanged) {
    // Removing store 1's row makes the routine insert one, and refusing inserts makes that step
    // fail after the firm's update.
    exec("DELETE FROM stores_qtty WHERE store_id = 1;");
    refuseInserts("stores_qtty");
    const double quantity = 2;
    // The failure answers 0, keeps the firm at 15 and reports one message with the database
    // error's caption.
    EXPECT_EQ(doc().AddStockQuantity(u"G1"_s, &quantity, 1, 1, 0, nullptr), 0);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 15);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);

    {
        // The guard's scope ends before the next check, so the firm quantity is read once the
        // caller's transaction is over.
        TransactionGuard callers(db());
        EXPECT_EQ(doc().SubtractStockQuantity(u"G1"_s, &quantity, 1, -1.0, 0, nullptr), 0);
    }
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 15);
    EXPECT_EQ(recorder().count(), 2);
}

// A lookup that fails is reported and stops the movement: nothing runs and nothing is collected.
TEST_F(StockQuantitiesTest, FailedServiceLookupStopsTheMovement) {
    // With `stocks` renamed, the routines cannot find out whether G1 is a service.
    exec("ALTER TABLE stocks RENAME TO stocks_elsewhere;");
    const double quantity = 2;
    QStringList statements;
    EXPECT_EQ(doc().AddStockQuantity(u"G1"_s, &quantity, 1, 0, 1, &statements), 0);
    EXPECT_EQ(doc().SubtractStockQuantity(u"G1"_s, &quantity, 1, -1.0, 1, &statements), 0);
    EXPECT_EQ(doc().AddStockQuantity(u"G1"_s, &quantity, 1, 1, 0, nullptr), 0);
    EXPECT_TRUE(statements.isEmpty());
    EXPECT_EQ(storeQuantity(1, "G1"), u"10"_s);
    // Each of the three calls reports its own failure, and the first two leave the shared list
    // empty.
    EXPECT_EQ(recorder().count(), 3);
}

TEST_F(StockQuantitiesTest, CostPriceWriterMarksTheRecipesAbove) {
    // R1 is a recipe using G1, so a new cost price of G1 must mark R1.
    item("R1").Recipe(1).Insert(db());
    addComponent("R1", "G1", 1, 0);
    // With 0 the price goes to cost_price and last_price stays 0.
    ASSERT_EQ(doc().SetItemCostPrice(u"G1"_s, 0, 4.25), 1);
    EXPECT_EQ(rows("SELECT cost_price, last_price FROM stocks WHERE code = 'G1';"), QStringList{u"4.25|0"_s});
    EXPECT_EQ(isDirty("R1"), 1);

    // For the service, 1 writes last_price as 3.5, while 0 with 8 leaves cost_price at 0.
    ASSERT_EQ(doc().SetItemCostPrice(u"SRV"_s, 1, 3.5), 1);
    ASSERT_EQ(doc().SetItemCostPrice(u"SRV"_s, 0, 8), 1);
    EXPECT_EQ(rows("SELECT cost_price, last_price FROM stocks WHERE code = 'SRV';"), QStringList{u"0|3.5"_s});
}

TEST_F(StockQuantitiesTest, InitialQuantityOnlyWithAnActiveStore) {
    // Without an active store both calls answer 0, and the opening quantity moves nothing and adds
    // no stock-count line.
    EXPECT_EQ(doc().CanSetInitialQuantity(u"G1"_s), 0);
    EXPECT_EQ(doc().SetInitialQuantity(u"G1"_s, 3, 4), 0);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 15);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp;"), 0);
}

TEST_F(StockQuantitiesTest, InitialQuantityIsAStockCountLineAndMovesTheStock) {
    makeActiveStore(1);
    // The item card stores the item in its group, then its opening quantity.
    exec("UPDATE stocks SET stock_group = 3 WHERE code = 'G1';");
    ASSERT_EQ(doc().CanSetInitialQuantity(u"G1"_s), 1);
    ASSERT_EQ(doc().SetInitialQuantity(u"G1"_s, 3, 4.5), 1);
    // The line takes the item's group 3, projects 0 and counts 4.5 in store 1, under document 0
    // dated 2000-01-01.
    EXPECT_EQ(
        rows("SELECT doc_id, doc_dt, item_code, group_id, projected_quantity, actual_quantity, store_id "
             "FROM revisions_cmp;"),
        QStringList{u"0|2000-01-01|G1|3|0|4.5|1"_s});
    // The opening quantity is added to what is there: 10 + 4.5 in store 1 and 15 + 4.5 in the
    // firm.
    EXPECT_EQ(storeQuantity(1, "G1"), u"14.5"_s);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 19.5);
    // Once the item has its line in store 1, a second opening quantity is refused.
    EXPECT_EQ(doc().CanSetInitialQuantity(u"G1"_s), 0);

    // Any stock-count line of the item in the store forbids an opening quantity there.
    exec("INSERT INTO revisions_cmp (doc_id, doc_dt, item_code, projected_quantity, actual_quantity, "
         "store_id) "
         "VALUES (7, '2024-03-01', 'SRV', 1, 1, 1);");
    EXPECT_EQ(doc().CanSetInitialQuantity(u"SRV"_s), 0);
    makeActiveStore(2);
    // The line of SRV belongs to store 1 only, so store 2 still allows an opening quantity.
    EXPECT_EQ(doc().CanSetInitialQuantity(u"SRV"_s), 1);
}

TEST_F(StockQuantitiesTest, FailedInitialQuantityStoresNothing) {
    makeActiveStore(1);
    refuseInserts("stores_qtty");
    // The refused store insert fails the call after the line would be written, yet neither the
    // line nor any quantity stays.
    EXPECT_EQ(doc().SetInitialQuantity(u"G1"_s, 3, 4.5), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp;"), 0);
    EXPECT_EQ(storeQuantity(1, "G1"), u"10"_s);
    EXPECT_DOUBLE_EQ(firmQuantity("G1"), 15);
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(StockQuantitiesTest, ComponentQuantityOfARecipe) {
    // The stored 2.1234567 is read back rounded to 5 decimals; a code that is no component of the
    // recipe, or a swapped pair, answers 0.
    addComponent("R1", "G1", 2.1234567, 0);
    EXPECT_DOUBLE_EQ(doc().GetComponentQuantity(u"G1"_s, u"R1"_s), 2.12346);
    EXPECT_DOUBLE_EQ(doc().GetComponentQuantity(u"SRV"_s, u"R1"_s), 0.0);
    EXPECT_DOUBLE_EQ(doc().GetComponentQuantity(u"R1"_s, u"G1"_s), 0.0);
}

// ---- Automatic item codes ---------------------------------------------------------------------

class StockQuantitiesNumberingTest : public StockDataFixture {
protected:
    void setNumbering(int automatic, int length) {
        // Every case depends on the two settings being written, so a failed write stops the test.
        ASSERT_EQ(doc().SetItemCodeNumbering(&automatic, &length), 1);
    }
    int storedLength() {
        return intValue("SELECT key_value FROM settings WHERE key_name = 'itemcodes_length';");
    }
};

TEST_F(StockQuantitiesNumberingTest, NextCodeFollowsTheLargestNumericCode) {
    struct Case {
        const char* name;
        int automatic;
        int length;
        std::vector<const char*> codes;
        const char* expected;
        int lengthAfter;
    };
    // The next code is the largest numeric code plus 1, padded with zeros to the length. A number
    // that outgrows the length stores the longer length, as "999" + 1 gives "1000" and length 4.
    // From 10 on, 11 digits turn the length to 0, and at 12 no code is given and the length stays.
    const Case cases[] = {
        {"numbering off", 0, 4, {"0041"}, "", 4},
        {"unpadded, no numeric code", 1, 0, {"ABC"}, "1", 0},
        {"padded, no numeric code", 1, 4, {}, "0001", 4},
        {"padded", 1, 4, {"0041", "7"}, "0042", 4},
        // Codes are texts: "9" sorts after "10" and "999" after "1000" as texts, not as numbers.
        {"unpadded, numbers not texts", 1, 0, {"9", "10"}, "11", 0},
        {"a number joins the padding without decimals", 1, 6, {"99"}, "000100", 6},
        {"length grows", 1, 3, {"998", "999"}, "1000", 4},
        {"length 10 becomes unpadded", 1, 10, {"9999999999"}, "10000000000", 0},
        {"length 12 gives up", 1, 12, {"999999999999"}, "", 12},
        {"zero and codes from A on never count", 1, 0, {"0", "A100", "Б7"}, "1", 0},
    };
    for (const Case& c : cases) {
        // Each case counts only its own codes.
        exec("DELETE FROM stocks;");
        for (const char* code : c.codes)
            item(code).Insert(db());
        setNumbering(c.automatic, c.length);
        EXPECT_EQ(doc().GetNextItemCode(), QString::fromUtf8(c.expected)) << c.name;
        EXPECT_EQ(storedLength(), c.lengthAfter) << c.name;
    }
    // Finding the next code reports nothing, even where it gives up.
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(StockQuantitiesNumberingTest, NumberingReadsItsTwoKeys) {
    int automatic = -1;
    int length = -1;
    ASSERT_EQ(doc().GetItemCodeNumbering(&automatic, &length), 1);
    // With neither key stored both read as 0.
    EXPECT_EQ(automatic, 0);
    EXPECT_EQ(length, 0);

    setNumbering(1, 25);
    ASSERT_EQ(doc().GetItemCodeNumbering(&automatic, &length), 1);
    EXPECT_EQ(automatic, 1);
    EXPECT_EQ(length, 0) << "a length beyond 20 reads as 0";

    setNumbering(1, 7);
    // Only the automatic key goes, yet the stored length 7 is no longer read either.
    exec("DELETE FROM settings WHERE key_name = 'itemcodes_auto';");
    ASSERT_EQ(doc().GetItemCodeNumbering(&automatic, &length), 1);
    EXPECT_EQ(automatic, 0);
    EXPECT_EQ(length, 0) << "either key missing reads both as 0";
}
