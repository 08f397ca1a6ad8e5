/*
 * Checks GetItemQttyAtDate, which gives item G's quantity in one store or in the whole firm as of
 * a day: it starts from the stored quantity and undoes, with its sign, every movement dated after
 * that day. The fixture seeds G at 15 in the firm, 10 in store 1 and 5 in store 2, and the helpers
 * insert rows straight into each movement table. The movementOnly argument asks for the net
 * movement after the day, which the firm ignores; skipServiceTest lifts the zero answered for
 * services.
 */
#include "app/data/StockStatements.h"
#include "tests/app/data/StockDataFixture.h"

#include <QDate>
#include <QDateTime>

using namespace Qt::StringLiterals;

namespace {

QDateTime Day(int year, int month, int day) {
    // Each day is taken at one second past midnight. Movements dated on that day are not undone,
    // as MovementOfTheDayItselfCounts shows.
    return QDateTime(QDate(year, month, day), QTime(0, 0, 1));
}

} // namespace

// Item G holds 15 in the firm, 10 of them in store 1; the movements are dated after 10 March 2024
// unless a test says otherwise.
class QuantityAtDateTest : public StockDataFixture {
protected:
    void SetUp() override {
        item("G").Quantity(15).Insert(db());
        setStoreQuantity(1, "G", 10);
        setStoreQuantity(2, "G", 5);
    }

    // %q quotes the date and %.5f writes the quantity. By default the delivery is dated 11 March
    // to store 1, one day after the day most tests ask about.
    void delivery(double quantity, const char* date = "2024-03-11", int store = 1) {
        exec(SqlGateway::Format("INSERT INTO supplies_items (doc_dt, item_code, quantity, store_id) VALUES "
                                "('%q', 'G', %.5f, %d);",
                                date, quantity, store));
    }
    void sale(double quantity, int store = 1) {
        exec(SqlGateway::Format("INSERT INTO stokovi_items (doc_dt, item_code, quantity, store_id) VALUES "
                                "('2024-03-11', 'G', %.5f, %d);",
                                quantity, store));
    }
    // The transfer is dated 12 March; store_from loses the quantity and store_to gains it, so the
    // whole firm's total does not change.
    void transfer(double quantity, int from, int to) {
        exec(SqlGateway::Format(
            "INSERT INTO transfers_items (doc_id, doc_dt, id, item_code, item_name, "
            "item_units, item_qtty, store_from, store_to) VALUES (1, '2024-03-12', 1, 'G', "
            "'G', 'бр.', %.5f, %d, %d);",
            quantity, from, to));
    }
    // A count changes stock by actual minus projected: 5 projected and 6 found is +1, so undoing
    // it subtracts 1.
    void count(double projected, double actual, const char* date = "2024-03-12", int store = 1) {
        exec(SqlGateway::Format("INSERT INTO revisions_cmp (doc_id, doc_dt, item_code, projected_quantity, "
                                "actual_quantity, store_id) VALUES (1, '%q', 'G', %.5f, %.5f, %d);",
                                date, projected, actual, store));
    }

    double at(const QDateTime& day, int store, int movementOnly = 0, int skipServiceTest = 0) {
        // The last argument is always 0 here; whole-firm answers pass kWholeFirm as the store.
        return doc().GetItemQttyAtDate(u"G"_s, day, store, movementOnly, skipServiceTest, 0);
    }
};

// Store 1: 10 - 4 + 3 + 2 - 1 = 10. The whole firm: 15 - 4 + 3 - 1 = 13 (a transfer moves nothing
// in the firm). Store 1's net movement after the day: 4 - 3 - 2 + 1 = 0.
TEST_F(QuantityAtDateTest, WorkedExample) {
    delivery(4);
    sale(3);
    transfer(2, 1, 2);
    count(5, 6);
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 1), 10);
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), kWholeFirm), 13);
    // Store 1's movements after 10 March cancel out, +4 - 3 - 2 + 1 = 0, so the movement alone is
    // 0 while the quantity is 10.
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 1, 1), 0);
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), kWholeFirm, 1), 13) << "the flag means nothing for the firm";
    // Store 2 received the transfer of 2 on 12 March, so on 10 March it held 5 - 2 = 3.
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 2), 5 - 2);
    EXPECT_EQ(recorder().count(), 0);
}

// Each kind of movement of 2 in store 1 after the day, undone on its own; a movement of store 2
// leaves store 1 alone.
TEST_F(QuantityAtDateTest, EveryMovementKindIsUndoneWithItsSign) {
    const struct {
        const char* kind;
        const char* insert;
        double atDay;
    } cases[] = {
        {"delivery",
         "INSERT INTO supplies_items (doc_dt, item_code, quantity, store_id) VALUES "
         "('2024-03-11', 'G', 2, 1);",
         8},
        {"sale",
         "INSERT INTO stokovi_items (doc_dt, item_code, quantity, store_id) VALUES "
         "('2024-03-11', 'G', 2, 1);",
         12},
        {"product made",
         "INSERT INTO production_cmp (doc_id, doc_dt, code, quantity, store_id) VALUES "
         "(1, '2024-03-11', 'G', 2, 1);",
         8},
        {"material consumed",
         "INSERT INTO production_cmp_entries (doc_id, doc_dt, owner_id, code, quantity, "
         "store_id) VALUES (1, '2024-03-11', 1, 'G', 2, 1);",
         12},
        {"recipe material sold",
         "INSERT INTO soldmat (doc_dt, code, quantity, store_id) VALUES "
         "('2024-03-11', 'G', 2, 1);",
         12},
        {"sent away",
         "INSERT INTO transfers_items (doc_id, doc_dt, id, item_code, item_name, item_units, "
         "item_qtty, store_from, store_to) VALUES (1, '2024-03-11', 1, 'G', 'G', 'u', 2, 1, 2);",
         12},
        {"received",
         "INSERT INTO transfers_items (doc_id, doc_dt, id, item_code, item_name, item_units, "
         "item_qtty, store_from, store_to) VALUES (1, '2024-03-11', 1, 'G', 'G', 'u', 2, 2, 1);",
         8},
        {"counted more",
         "INSERT INTO revisions_cmp (doc_dt, item_code, projected_quantity, actual_quantity, "
         "store_id) VALUES ('2024-03-11', 'G', 3, 5, 1);",
         8},
        {"delivery to store 2",
         "INSERT INTO supplies_items (doc_dt, item_code, quantity, store_id) VALUES "
         "('2024-03-11', 'G', 2, 2);",
         10},
    };
    const char* tables[] = {"supplies_items", "stokovi_items",   "production_cmp", "production_cmp_entries",
                            "soldmat",        "transfers_items", "revisions_cmp"};
    // Each case first empties all seven movement tables, so only its single row is undone. A gain
    // of 2 gives 8, a loss of 2 gives 12, and a movement of store 2 leaves store 1 at 10.
    for (const auto& c : cases) {
        for (const char* table : tables)
            exec(QByteArray("DELETE FROM ") + table + ';');
        exec(c.insert);
        EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 1), c.atDay) << c.kind;
        // On 11 March the movement is on the day itself and is not undone, so store 1 shows its
        // stored 10.
        EXPECT_DOUBLE_EQ(at(Day(2024, 3, 11), 1), 10) << c.kind << " on the day itself";
    }
}

TEST_F(QuantityAtDateTest, MovementOfTheDayItselfCounts) {
    delivery(4, "2024-03-10");
    delivery(1, "2024-03-11");
    // On 10 March the delivery of 4 that day stays and only the 1 of 11 March is undone: 10 - 1 =
    // 9. On 9 March both are undone: 10 - 4 - 1 = 5.
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 1), 9);
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 9), 1), 5);
}

TEST_F(QuantityAtDateTest, CountsAndInitialQuantities) {
    count(4, 4);               // found as projected: nothing to undo
    // Counting 0 and finding 5 is +5, dated long before the other movements.
    count(0, 5, "2000-01-01"); // an initial quantity
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 1), 10);
    EXPECT_DOUBLE_EQ(at(Day(2000, 1, 1), 1), 10);
    // On 1 January 2000 the count is on the day itself and stays, giving 10; on the day before, it
    // is undone: 10 - 5 = 5.
    EXPECT_DOUBLE_EQ(at(Day(1999, 12, 31), 1), 5);
}

TEST_F(QuantityAtDateTest, ServicesAnswerZeroUnlessNotAsked) {
    exec("UPDATE stocks SET is_service = 1 WHERE code = 'G';");
    delivery(4);
    // A service answers 0 whatever its movements are. With skipServiceTest set, the delivery of 4
    // is undone as usual: 10 - 4 = 6. An item that does not exist also answers 0.
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 1), 0);
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 1, 0, 1), 6);
    EXPECT_DOUBLE_EQ(doc().GetItemQttyAtDate(u"NONE"_s, Day(2024, 3, 10), 1, 0, 0, 0), 0);
}

TEST_F(QuantityAtDateTest, FailedQueryAnswersZeroAndIsReported) {
    exec("DROP TABLE soldmat;");
    // The failed query over the dropped table answers 0, not a partial sum, and one message is
    // reported.
    EXPECT_DOUBLE_EQ(at(Day(2024, 3, 10), 1), 0);
    EXPECT_EQ(recorder().count(), 1);
}
