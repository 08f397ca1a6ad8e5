/*
 * Builds stock-change SQL with SaleStockStatements, runs the list through RunSaleTransaction, and
 * then reads stocks, stores_qtty and soldmat to check quantities, average cost and recorded
 * material use. Each case makes a builder from the fixture's document with a cost precision of 2.
 * Lines added to the same builder take earlier lines of the same item into account before anything
 * is run. Returns (negative quantities) reprice the item, sales leave its cost alone, and a
 * service consumes the materials of its recipe. A failed read or a missing material makes the
 * builder return false and leaves one recorded message.
 */
#include "app/sales/SaleStockStatements.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/RequiredItem.h"
#include "app/data/records/st_store.h"
#include "app/sales/SaleTransaction.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// SetUp makes this store active, and storeQuantity has the same id 3 written into its query, so
// the two must change together.
constexpr int Store = 3;
// This precision is handed to every builder; the "rounded" case expects 10.444 to come out as
// 10.44.
constexpr int CostPrecision = 2;

class SaleStockStatementsTest : public DatabaseFixture {
protected:
    // Each test starts with store 3 inserted and active, so the store quantities the tests check
    // are those of store 3.
    void SetUp() override {
        TestStore(Store, u"Склад"_s).Insert(doc());
        st_store store;
        store.id = Store;
        doc().SetActiveStore(store);
    }

    QString stock(const QString& code) {
        return value("SELECT ROUND(quantity, 5) || '|' || ROUND(cost_price, 5) FROM stocks WHERE code = '" +
                     code.toUtf8() + "';");
    }
    double storeQuantity(const QString& code) {
        return value("SELECT quantity FROM stores_qtty WHERE store_id = 3 AND code = '" + code.toUtf8() +
                     "';")
            .toDouble();
    }
};

TEST_F(SaleStockStatementsTest, SoldGoodsLeaveTheStoreAtTheirCost) {
    TestItem(u"A1"_s).Quantity(8).CostPrice(10).InStore(Store, 8).Insert(doc());
    SaleStockStatements builder(doc(), CostPrecision);
    QStringList statements;
    // The third argument, 12.5 here, is the line's cost. The sale takes 3 from 8 in both tables
    // and leaves the stored cost of 10 unchanged.
    ASSERT_TRUE(builder.AddStockChange(u"A1"_s, 3, 12.5, &statements));
    ASSERT_TRUE(RunSaleTransaction(db(), statements));
    EXPECT_EQ(value("SELECT quantity FROM stocks WHERE code = 'A1';").toDouble(), 5.0);
    EXPECT_EQ(value("SELECT cost_price FROM stocks WHERE code = 'A1';").toDouble(), 10.0);
    EXPECT_EQ(storeQuantity(u"A1"_s), 5.0);
}

TEST_F(SaleStockStatementsTest, ReturnedGoodsSetTheAverageCost) {
    // Each case returns 2 units at lineCost. While stock and cost are both above zero, the new
    // cost is (stock x cost + 2 x |lineCost|) / (stock + 2), for example (8 x 10 + 2 x 13) / 10 =
    // 10.6. With no stock, negative stock or no stored cost, the new cost is the line's 13, and a
    // zero line cost keeps 10.
    const struct Case {
        const char* name;
        double stock;
        double cost;
        double lineCost;
        double newCost;
    } cases[] = {
        {"stock and cost", 8, 10, -13, 10.6},
        {"no stock", 0, 10, -13, 13},
        {"stock below zero", -4, 10, -13, 13},
        {"no stored cost", 8, 0, -13, 13},
        {"no line cost", 8, 10, 0, 10},
        {"rounded", 3, 10, -11.111, 10.44}, // (30 + 22.22) / 5
        // A line of -2 on a stock note or an invoice keeps its cost positive: the goods come back
        // at that cost all the same.
        {"positive line cost", 8, 10, 13, 10.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both tables are emptied so that each case starts from its own B2 alone.
        exec("DELETE FROM stocks;");
        exec("DELETE FROM stores_qtty;");
        TestItem(u"B2"_s).Quantity(c.stock).CostPrice(c.cost).InStore(Store, c.stock).Insert(doc());
        SaleStockStatements builder(doc(), CostPrecision);
        QStringList statements;
        ASSERT_TRUE(builder.AddStockChange(u"B2"_s, -2, c.lineCost, &statements));
        ASSERT_TRUE(RunSaleTransaction(db(), statements));
        // The quantity rises by 2 in every case, so a stock of -4 ends at -2.
        EXPECT_DOUBLE_EQ(value("SELECT quantity FROM stocks WHERE code = 'B2';").toDouble(), c.stock + 2);
        EXPECT_DOUBLE_EQ(value("SELECT cost_price FROM stocks WHERE code = 'B2';").toDouble(), c.newCost);
        EXPECT_DOUBLE_EQ(storeQuantity(u"B2"_s), c.stock + 2);
    }
}

TEST_F(SaleStockStatementsTest, LaterLinesOfAnItemReckonWithTheEarlierOnes) {
    // Each line: a quantity and its cost (negative for goods coming back).
    using Line = std::pair<double, double>;
    const struct Case {
        const char* name;
        QList<Line> lines;
        double quantity;
        double cost;
    } cases[] = {
        {"two returns", {{-2, -13}, {-2, -16}}, 12, 11.5},     // (8 x 10 + 26) / 10, then (106 + 32) / 12
        {"sale then return", {{6, 12}, {-2, -13}}, 4, 11.5},   // (2 x 10 + 26) / 4
        {"return then sale", {{-2, -13}, {3, 12}}, 7, 10.6},   // a sale keeps the returned cost
        {"sold out then return", {{8, 12}, {-2, -13}}, 2, 13}, // nothing left to average with
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM stocks;");
        exec("DELETE FROM stores_qtty;");
        TestItem(u"B2"_s).Quantity(8).CostPrice(10).InStore(Store, 8).Insert(doc());
        // One builder takes every line of a case. The expected figures show each line working from
        // the quantity and cost that the earlier lines left, even though no statement has run yet.
        SaleStockStatements builder(doc(), CostPrecision);
        QStringList statements;
        for (const Line& line : c.lines)
            ASSERT_TRUE(builder.AddStockChange(u"B2"_s, line.first, line.second, &statements));
        ASSERT_TRUE(RunSaleTransaction(db(), statements));
        EXPECT_DOUBLE_EQ(value("SELECT quantity FROM stocks WHERE code = 'B2';").toDouble(), c.quantity);
        EXPECT_DOUBLE_EQ(value("SELECT cost_price FROM stocks WHERE code = 'B2';").toDouble(), c.cost);
        EXPECT_DOUBLE_EQ(storeQuantity(u"B2"_s), c.quantity);
    }
}

TEST_F(SaleStockStatementsTest, MaterialUsedByAServiceCountsForALaterReturn) {
    TestItem(u"M1"_s).Quantity(10).CostPrice(4).InStore(Store, 10).Insert(doc());
    TestItem(u"S1"_s).Service().Recipe().Component(u"M1"_s, 2).Insert(doc());
    SaleStockStatements builder(doc(), CostPrecision);
    QStringList statements;
    // The recipe of S1 uses 2 of M1 per unit, so selling 4 takes 8 of M1 and leaves 2 at cost 4.
    ASSERT_TRUE(builder.AddRecipeStockChanges(1, QDate(2026, 3, 5), 42, u"S1"_s, 4, &statements));
    // The return goes to the same builder, so it averages with the 2 units left after the service,
    // not with the 10 still in the table.
    ASSERT_TRUE(builder.AddStockChange(u"M1"_s, -2, -7, &statements));
    ASSERT_TRUE(RunSaleTransaction(db(), statements));
    // (2 x 4 + 14) / 4
    EXPECT_DOUBLE_EQ(value("SELECT cost_price FROM stocks WHERE code = 'M1';").toDouble(), 5.5);
    EXPECT_DOUBLE_EQ(value("SELECT quantity FROM stocks WHERE code = 'M1';").toDouble(), 4);
}

TEST_F(SaleStockStatementsTest, ServiceUsesItsMaterialsAndRecordsThem) {
    TestItem(u"M1"_s).Group(7).Quantity(10).CostPrice(4).InStore(Store, 10).Insert(doc());
    // The component takes 0.5 of M1 per unit with 10 as a third value. The figures below match 3 x
    // 0.5 = 1.5 raised by 10 % to 1.65, which leaves 10 - 1.65 = 8.35.
    TestItem(u"S1"_s).Service().Recipe().Component(u"M1"_s, 0.5, 10).Insert(doc());
    SaleStockStatements builder(doc(), CostPrecision);
    QStringList statements;
    ASSERT_TRUE(builder.AddRecipeStockChanges(1234, QDate(2026, 3, 5), 42, u"S1"_s, 3, &statements));
    ASSERT_TRUE(RunSaleTransaction(db(), statements));
    EXPECT_DOUBLE_EQ(value("SELECT quantity FROM stocks WHERE code = 'M1';").toDouble(), 8.35);
    EXPECT_DOUBLE_EQ(storeQuantity(u"M1"_s), 8.35);
    // One soldmat row records the use: document 1234, the date and customer 42 as passed, M1's
    // group 7, the service code, 1.65 at cost 4 for a total of 6.6, and store 3.
    EXPECT_EQ(
        rows("SELECT doc_id, doc_dt, customer_id, group_id, part_of_code, code, quantity, price, total, "
             "store_id FROM soldmat;"),
        QStringList{u"1234|2026-03-05|42|7|S1|M1|1.65|4|6.6|3"_s});
}

TEST_F(SaleStockStatementsTest, ServiceWithoutMaterialsAddsNothing) {
    TestItem(u"S2"_s).Service().Insert(doc());
    SaleStockStatements builder(doc(), CostPrecision);
    QStringList statements;
    ASSERT_TRUE(builder.AddRecipeStockChanges(1, QDate(2026, 3, 5), 42, u"S2"_s, 3, &statements));
    // A service with no recipe still succeeds and adds no statement.
    EXPECT_TRUE(statements.isEmpty());
}

TEST_F(SaleStockStatementsTest, FailedReadingStopsTheBuilding) {
    TestItem(u"M1"_s).Quantity(10).CostPrice(4).Insert(doc());
    TestItem(u"S1"_s).Service().Recipe().Component(u"M1"_s, 0.5).Insert(doc());
    // Dropping the recipe table makes the read fail: the builder returns false, adds no statement
    // and records one message.
    exec("DROP TABLE stocks_cmp;");
    SaleStockStatements builder(doc(), CostPrecision);
    QStringList statements;
    EXPECT_FALSE(builder.AddRecipeStockChanges(1, QDate(2026, 3, 5), 42, u"S1"_s, 3, &statements));
    EXPECT_TRUE(statements.isEmpty());
    EXPECT_EQ(recorder().count(), 1);
}

// A service's material deleted from the register meanwhile stops the sale's save with a message
// naming the material, never without a word.
TEST_F(SaleStockStatementsTest, AServicesMaterialDeletedMeanwhileStopsTheBuildingNamingIt) {
    TestItem(u"M1"_s).Quantity(10).CostPrice(4).InStore(Store, 10).Insert(doc());
    TestItem(u"S1"_s).Service().Recipe().Component(u"M1"_s, 0.5).Insert(doc());
    // The recipe still names M1 after M1's stock row is gone, and the only message expected is
    // RequiredItem's missing text for M1.
    exec("DELETE FROM stocks WHERE code = 'M1';");
    SaleStockStatements builder(doc(), CostPrecision);
    QStringList statements;
    EXPECT_FALSE(builder.AddRecipeStockChanges(1, QDate(2026, 3, 5), 42, u"S1"_s, 3, &statements));
    EXPECT_EQ(recorder().texts(), QStringList{RequiredItem::MissingText(u"M1"_s)});
}

} // namespace
