/*
 * Checks stock card loading against the fixture's document tables: each test loads a card through
 * StockCardLoad::Run with chosen conditions and compares its rows and balance rows with counts and
 * sums queried straight from the tables. The helpers work out what a tab must list: how many
 * lines, how much quantity there is now, and how much the ledger moved. The last test checks the
 * column sets on their own, with no data. Store -1 stands for the whole firm throughout, and a
 * non-negative store adds a store filter.
 */
#include "app/reports/stock/StockCardLoad.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/reports/stock/StockCardColumns.h"
#include "app/reports/stock/StockCardConditions.h"
#include "app/reports/stock/StockCardRows.h"
#include "helperfunc/Numbers.h"
#include "tests/app/reports/stock/StockCardData.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace StockCardColumns;

namespace {

// SetUp builds the documents first and then their card details, because AddCardDetails derives its
// rows from the item lines.
class StockCardLoadTest : public StockCardFixture {
protected:
    void SetUp() override {
        AddDocuments();
        AddCardDetails();
    }

    // Fills the conditions one card load needs. A failed Run is reported through EXPECT_TRUE, but
    // the test goes on with whatever rows it got. maySeeCosts defaults to true, so only the rights
    // test sees hidden columns.
    StockCardRows Load(const char* code, int mode, int store, const QDate& from, const QDate& to,
                       bool maySeeCosts = true) {
        StockCardConditions c;
        c.itemCode = QString::fromLatin1(code);
        c.itemName = u"име"_s;
        c.from = from;
        c.to = to;
        c.mode = mode;
        c.storeId = store;
        c.maySeeCosts = maySeeCosts;
        StockCardRows rows;
        EXPECT_TRUE(StockCardLoad::Run(doc(), c, &rows));
        return rows;
    }

    // The item's quantity now, as the items and store rows hold it.
    double QuantityNow(const char* code, int store) {
        // With no store the quantity comes from the item's stocks row. With a store it is the sum
        // of its stores_qtty rows, and COALESCE gives 0 when the store has no row for the item.
        if (store < 0)
            return value(SqlGateway::Format("SELECT quantity FROM stocks WHERE code = '%s';", code))
                .toDouble();
        return value(
                   SqlGateway::Format("SELECT COALESCE(SUM(quantity), 0) FROM stores_qtty WHERE code = '%s' "
                                      "AND store_id = %d;",
                                      code, store))
            .toDouble();
    }

    // The number of document lines of one table for the item in the period and store.
    int Lines(const char* table, const char* codeColumn, const char* storeCondition, const char* code,
              int store, const QDate& from, const QDate& to) {
        // Counts the lines by date only. The store condition is a format string that is appended
        // only when a store is active.
        QByteArray sql =
            SqlGateway::Format("SELECT COUNT(*) FROM %s WHERE %s = '%s' AND doc_dt >= '%s' AND doc_dt "
                               "<= '%s'",
                               table, codeColumn, code, Sql(from).constData(), Sql(to).constData());
        if (store >= 0)
            sql += SqlGateway::Format(storeCondition, store, store);
        return intValue(sql + ";");
    }

    // The card rows a tab must list, counted from the document tables.
    int ExpectedRows(int mode, const char* code, int store, const QDate& from, const QDate& to) {
        const auto lines = [&](const char* table, const char* codeColumn) {
            return Lines(table, codeColumn, " AND store_id = %d", code, store, from, to);
        };
        const int deliveries = lines("supplies_items", "item_code");
        const int production = lines("production_cmp", "code");
        // Materials used count twice over: entries of production documents and soldmat lines.
        const int used = lines("production_cmp_entries", "code") + lines("soldmat", "code");
        const int sales = lines("stokovi_items", "item_code");
        const int counts = lines("revisions_cmp", "item_code");
        // A transfer belongs to a store when that store is either its source or its target.
        const int transfers = Lines("transfers_items", "item_code", " AND (store_from = %d OR store_to = %d)",
                                    code, store, from, to);
        // The tab's expected row count is the sum of its kinds; for example, with 3 deliveries and
        // 5 sales DeliveriesAndSales expects 8. Revisions and any other unlisted mode fall to
        // counts.
        switch (mode) {
        case Full:
            return deliveries + production + used + sales + counts + transfers;
        case DeliveriesAndSales:
            return deliveries + sales;
        case ProductionAndSales:
            return production + sales;
        case Deliveries:
            return deliveries;
        case Sales:
            return sales;
        case StockCardColumns::Production:
            return production;
        case UsedInProduction:
            return used;
        case Transfers:
            return transfers;
        default:
            return counts;
        }
    }

    static double Number(const QString& text) { return text.toDouble(); }
};

constexpr const char* Codes[] = {"1001", "1002", "2001", "3001", "1005", "1006"};
// -1 loads the card for the whole firm; 0 and 1 load it for one store.
constexpr int Stores[] = {-1, 0, 1};

// Day(40) lies past the fixture's documents, so the closing quantity at row 2, column 9 of the
// balance must equal the quantity held now.
TEST_F(StockCardLoadTest, ClosingBalanceThroughTheLastDocumentIsTheItemsQuantity) {
    for (const char* code : Codes)
        for (const int store : Stores) {
            SCOPED_TRACE(std::string(code) + " store " + std::to_string(store));
            const StockCardRows rows = Load(code, Full, store, From(), Day(40));
            EXPECT_NEAR(Number(rows.BalanceCell(2, 9)), QuantityNow(code, store), 1e-4);
            EXPECT_EQ(rows.BalanceCell(2, 0), u"Крайно салдо:"_s);
        }
}

TEST_F(StockCardLoadTest, OpeningAndClosingBalanceAgreeWithTheDocumentsOfEveryKind) {
    for (const char* code : Codes)
        for (const int store : Stores) {
            SCOPED_TRACE(std::string(code) + " store " + std::to_string(store));
            const StockCardRows rows = Load(code, Full, store, From(), To());
            // The quantity now less the documents after the day (oil has no quantity row in store 1
            // though transfers mention it there: its quantity there is 0 now).
            const double now = QuantityNow(code, store);
            // Opening is now less every movement from the first day on; for example, 12 now with 5
            // moved since then gives 7.
            const double opening = now - LedgerSum(code, store, "day >= '" + Sql(From()) + "'");
            const double closing = now - LedgerSum(code, store, "day > '" + Sql(To()) + "'");
            if (QByteArray(code) != "1006" || store != 1) {
                EXPECT_NEAR(opening, LedgerQuantity(code, store, From().addDays(-1)), 1e-4);
                EXPECT_NEAR(closing, LedgerQuantity(code, store, To()), 1e-4);
            }
            EXPECT_NEAR(Number(rows.BalanceCell(0, 1)), opening, 1e-4);
            EXPECT_NEAR(Number(rows.BalanceCell(2, 9)), closing, 1e-4);
            // The period's in and out, row by row, make up the difference.
            EXPECT_NEAR(Number(rows.BalanceCell(1, 2)), closing - opening, 1e-4);
            EXPECT_NEAR(Number(rows.BalanceCell(1, 3)) - Number(rows.BalanceCell(1, 6)), closing - opening,
                        1e-4);
        }
}

// The dates are swapped, so the period ends before it starts. No rows are listed, and opening and
// closing are both the quantity at the end of the requested last day.
TEST_F(StockCardLoadTest, ALastDayBeforeTheFirstListsNothingAndClosesOnThatDaysQuantity) {
    for (const int store : Stores) {
        SCOPED_TRACE(store);
        const StockCardRows rows = Load("1001", Full, store, To(), From());
        EXPECT_TRUE(rows.card.empty());
        const double closing =
            QuantityNow("1001", store) - LedgerSum("1001", store, "day > '" + Sql(From()) + "'");
        EXPECT_NEAR(Number(rows.BalanceCell(2, 9)), closing, 1e-4);
        EXPECT_NEAR(Number(rows.BalanceCell(0, 1)), closing, 1e-4);
    }
}

TEST_F(StockCardLoadTest, AnItemCodeWithAnApostropheHasItsCard) {
    // The stocks row sets the quantity now to 3, which matches the delivery of 5 less the sale of
    // 2 made below.
    exec("INSERT INTO stocks (code, stock_name, stock_group, quantity) VALUES ('O''1', 'x', 501, 3);");
    exec("INSERT INTO supplies_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, price, "
         "end_price, "
         "store_id) VALUES (900, '" +
         Sql(Day(-30)) + "', 1, 'O''1', 'x', 5, 1, 5, 0);");
    exec("INSERT INTO stokovi_items (doc_id, doc_dt, seq_id, item_code, item_name, quantity, price, "
         "end_price, "
         "store_id) VALUES (901, '" +
         Sql(Day(-25)) + "', 1, 'O''1', 'x', 2, 1, 2, 0);");
    // The code is passed unescaped, so the load must quote it itself. Rows are in date order, so
    // the delivery on Day(-30) comes before the sale on Day(-25).
    const StockCardRows rows = Load("O'1", Full, -1, From(), Day(40));
    ASSERT_EQ(rows.card.size(), 2u);
    EXPECT_EQ(rows.card[0][2], u"доставка"_s);
    EXPECT_EQ(rows.card[1][2], u"продажба"_s);
    EXPECT_EQ(rows.BalanceCell(0, 1), u"0"_s);
    EXPECT_EQ(rows.BalanceCell(2, 9), u"3"_s);
}

// Every tab is checked for every store choice. The card and balance rows must have exactly as many
// cells as the tab's column list for that store choice.
TEST_F(StockCardLoadTest, EveryTabListsTheDocumentLinesOfItsKindsWithItsColumns) {
    for (const char* code : {"1001", "2001"})
        for (const int store : Stores)
            for (int mode = 0; mode < ModeCount; ++mode) {
                SCOPED_TRACE(std::string(code) + " store " + std::to_string(store) + " tab " +
                             std::to_string(mode));
                const StockCardRows rows = Load(code, mode, store, From(), To());
                ASSERT_EQ(int(rows.card.size()), ExpectedRows(mode, code, store, From(), To()));
                const int columns = int(CardColumns(mode, store >= 0).size());
                for (const QStringList& row : rows.card)
                    ASSERT_EQ(row.size(), columns);
                for (const QStringList& row : rows.balance)
                    ASSERT_EQ(row.size(), int(BalanceColumns(mode, store >= 0).size()));
                EXPECT_EQ(rows.balance[0][0], u"Начално салдо:"_s);
                EXPECT_EQ(rows.balance[1][0], u"За периода:"_s);
            }
}

TEST_F(StockCardLoadTest, RowsFollowTheDaysAndShowTheDocumentNumber) {
    const StockCardRows rows = Load("1001", Full, -1, From(), To());
    ASSERT_FALSE(rows.card.empty());
    QDate previous = From();
    for (const QStringList& row : rows.card) {
        // Column 0 holds the date as dd.MM.yyyy and column 1 the document number as 10 characters.
        // Days must not go down, and none may pass To().
        const QDate day = QDate::fromString(row[0], u"dd.MM.yyyy"_s);
        ASSERT_TRUE(day.isValid());
        EXPECT_GE(day, previous);
        EXPECT_LE(day, To());
        previous = day;
        EXPECT_EQ(row[1].size(), 10);
    }
    // A stock count is the last operation of its day.
    EXPECT_EQ(rows.card.back()[2], u"ревизия"_s);
    // The fixture has a document on the first day, so the first row falls on From().
    EXPECT_EQ(rows.card.front()[0], From().toString(u"dd.MM.yyyy"_s));
}

// Sales columns: 2 quantity, 3 price, 6 base, 7 VAT, 8 total, 9 and 10 cost, 12 profit, 13
// partner, 14 invoice. For example, 3 units give base 12.00, VAT 2.40, total 14.40, cost 6.75 and
// profit 5.25.
TEST_F(StockCardLoadTest, SalesShowPricesTaxesCostsAndProfitsOfTheirDocuments) {
    const StockCardRows rows = Load("1002", Sales, 0, From(), To());
    const QByteArray where = "item_code = '1002' AND store_id = 0 AND doc_dt >= '" + Sql(From()) +
                             "' AND doc_dt <= '" + Sql(To()) + "'";
    ASSERT_EQ(int(rows.card.size()), intValue("SELECT COUNT(*) FROM stokovi_items WHERE " + where + ";"));
    const QStringList first = rows.card.front();
    const double quantity = Number(first[2]);
    const double base = RoundNumber(quantity * SalePrice, 2);
    EXPECT_EQ(first[3], u"4.00"_s);
    EXPECT_NEAR(Number(first[6]), base, 1e-9);
    EXPECT_NEAR(Number(first[7]), RoundNumber(base * VatRate / 100, 2), 1e-9);
    EXPECT_NEAR(Number(first[8]), base + RoundNumber(base * VatRate / 100, 2), 1e-9);
    EXPECT_EQ(first[9], u"2.25"_s);
    EXPECT_NEAR(Number(first[10]), RoundNumber(quantity * CostPrice, 2), 1e-9);
    EXPECT_NEAR(Number(first[12]), base - RoundNumber(quantity * CostPrice, 2), 1e-9);
    EXPECT_EQ(first[13], u"Клиент "_s + QString::number(first[1].toLongLong()));
    // The store column is there only while no store is active.
    EXPECT_EQ(first.size(), 15);
    // The period's sums: tax base as the documents hold it.
    EXPECT_NEAR(Number(rows.BalanceCell(1, 6)),
                value("SELECT ROUND(SUM(end_price), 2) FROM stokovi_items WHERE " + where + ";").toDouble(),
                1e-6);
    EXPECT_NEAR(Number(rows.BalanceCell(1, 2)),
                value("SELECT SUM(quantity) FROM stokovi_items WHERE " + where + ";").toDouble(), 1e-4);
    // Invoiced notes show their invoice's number.
    for (const QStringList& row : rows.card) {
        const qint64 note = row[1].toLongLong();
        // The fixture invoices even notes under number + 9000, so odd notes must leave the cell
        // empty.
        EXPECT_EQ(row[14], note % 2 == 0 ? GetDocIDAsString(note + 9000, 0) : QString());
    }
}

// Without the right, a sale keeps its price, but its cost and profit columns 9 to 12 read as
// hidden. Column 15 is the store column shown for the whole firm.
TEST_F(StockCardLoadTest, CostsAndDeliveryPricesAreHiddenWithoutTheRight) {
    const StockCardRows sales = Load("1002", Sales, -1, From(), To(), false);
    ASSERT_FALSE(sales.card.empty());
    EXPECT_EQ(sales.card.front()[3], u"4.00"_s);
    for (const int column : {9, 10, 11, 12})
        EXPECT_EQ(sales.card.front()[column], u"скрито"_s);
    EXPECT_EQ(sales.card.front()[15], u"Склад Център"_s);
    const StockCardRows deliveries = Load("1002", Deliveries, -1, From(), To(), false);
    ASSERT_FALSE(deliveries.card.empty());
    // On deliveries every price and value column from 3 to 11 is hidden, including the period's
    // value, but the quantity stays visible.
    for (int column = 3; column <= 11; ++column)
        EXPECT_EQ(deliveries.card.front()[column], u"скрито"_s);
    EXPECT_EQ(deliveries.BalanceCell(1, 11), u"скрито"_s);
    EXPECT_NE(deliveries.BalanceCell(1, 2), u"скрито"_s);
}

// For example, 4 units give value 10.00, discount 1.00, base 9.00, VAT 1.80 and total with
// transport 10.20; the unit cost is 10.20 / 4 = 2.55.
TEST_F(StockCardLoadTest, DeliveriesShowDiscountVatTransportAndUnitCost) {
    // One delivery with a document discount of 10 %: its line carries the value before it.
    const QByteArray doc =
        value("SELECT doc_id FROM supplies_items WHERE item_code = '1001' AND store_id = 1 "
              "AND doc_dt = '" +
              Sql(Day(-40)) + "';")
            .toLatin1();
    // The discount goes on the document header, so the card has to spread it onto the line itself.
    exec("UPDATE supplies_main SET discount = 10 WHERE doc_id = " + doc + ";");
    const StockCardRows rows = Load("1001", Deliveries, 1, Day(-40), Day(-40));
    ASSERT_EQ(rows.card.size(), 1u);
    const QStringList row = rows.card.front();
    const double quantity =
        value("SELECT quantity FROM supplies_items WHERE doc_id = " + doc + ";").toDouble();
    const double valueBefore = RoundNumber(quantity * DeliveryPrice, 2);
    const double discount = RoundNumber(valueBefore * 0.1, 2);
    const double base = valueBefore - discount;
    EXPECT_EQ(row[1], GetDocIDAsString(doc.toLongLong(), 0));
    EXPECT_NEAR(Number(row[2]), quantity, 1e-4);
    EXPECT_EQ(row[3], u"2.50"_s);
    EXPECT_NEAR(Number(row[4]), valueBefore, 1e-9);
    EXPECT_NEAR(Number(row[5]), discount, 1e-9);
    EXPECT_NEAR(Number(row[6]), base, 1e-9);
    EXPECT_NEAR(Number(row[7]), RoundNumber(base * 0.2, 2), 1e-9);
    EXPECT_NEAR(Number(row[9]), Transport, 1e-9);
    EXPECT_NEAR(Number(row[10]), RoundNumber((base + Transport) / quantity, 2), 1e-9);
    EXPECT_NEAR(Number(row[11]), base + Transport, 1e-9);
    EXPECT_EQ(row[12], u"Мелница О'Нийл"_s);
    EXPECT_EQ(row[13], u"F"_s + QString::fromLatin1(doc));
    EXPECT_EQ(row.size(), 14); // a store is active: no store column
}

TEST_F(StockCardLoadTest, TheDiscountIsTheLinesOwnAndItsShareOfTheDocumentsSoValueLessItIsTheBase) {
    // 10 x 10.00 with a line discount of 10 % (10.00) on a document with a discount of 5 % (4.50).
    const struct {
        int mode;
        const char* lines;
        const char* main;
    } tabs[] = {{Deliveries, "supplies_items", "supplies_main"}, {Sales, "stokovi_items", "stokovi_main"}};
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.lines);
        // The query picks the earliest day and store where the item has exactly one line, so
        // HAVING COUNT(*) = 1 makes MIN(doc_id) that line's id and the card for that day lists one
        // row.
        SqlTable line;
        ASSERT_TRUE(SqlGateway::Query(
            doc().GetDB(1),
            SqlGateway::Format("SELECT MIN(doc_id), doc_dt, store_id FROM %s WHERE item_code = '1001' "
                               "GROUP BY doc_dt, store_id HAVING COUNT(*) = 1 ORDER BY doc_dt LIMIT 1;",
                               tab.lines),
            &line));
        ASSERT_EQ(line.rows(), 1);
        const QByteArray number = line.text(1, 0).toLatin1();
        // Line discount 10.00 plus 5 % of the 90.00 after it (4.50) gives 14.50, and 100.00 less
        // that gives the base of 85.50.
        exec(SqlGateway::Format("UPDATE %s SET quantity = 10, price = 10, discount_sum = 10, end_price = 90 "
                                "WHERE doc_id = %s;",
                                tab.lines, number.constData()));
        exec(SqlGateway::Format("UPDATE %s SET discount = 5 WHERE doc_id = %s;", tab.main,
                                number.constData()));
        // doc_dt is stored as text starting with the ISO date, so its first 10 characters parse as
        // the day.
        const QDate day = QDate::fromString(line.text(1, 1).left(10), u"yyyy-MM-dd"_s);
        const StockCardRows rows = Load("1001", tab.mode, line.toInt(1, 2), day, day);
        ASSERT_EQ(rows.card.size(), 1u);
        // The same three values must appear both on the row and in the period's sums.
        for (const QStringList& row : {rows.card.front(), rows.balance[1]}) {
            EXPECT_EQ(row[4], u"100.00"_s);
            EXPECT_EQ(row[5], u"14.50"_s);
            EXPECT_EQ(row[6], u"85.50"_s);
        }
    }
}

// For one store each transfer row shows the quantity in at column 2 or out at column 5, and the
// other store at column 8; here that is always store 0.
TEST_F(StockCardLoadTest, TransfersOfAStoreComeInAndGoOutWithTheOtherStore) {
    const StockCardRows rows = Load("1002", Transfers, 1, From(), To());
    ASSERT_FALSE(rows.card.empty());
    int in = 0;
    int out = 0;
    for (const QStringList& row : rows.card) {
        ASSERT_EQ(row.size(), 9);
        EXPECT_EQ(row[8], u"Склад Център"_s);
        in += row[2].isEmpty() ? 0 : 1;
        out += row[5].isEmpty() ? 0 : 1;
    }
    const QByteArray period =
        " AND item_code = '1002' AND doc_dt >= '" + Sql(From()) + "' AND doc_dt <= '" + Sql(To()) + "';";
    EXPECT_EQ(in, intValue("SELECT COUNT(*) FROM transfers_items WHERE store_to = 1" + period));
    EXPECT_EQ(out, intValue("SELECT COUNT(*) FROM transfers_items WHERE store_from = 1" + period));
    EXPECT_NEAR(Number(rows.BalanceCell(1, 2)),
                value("SELECT SUM(item_qtty) FROM transfers_items WHERE store_to = 1" + period).toDouble(),
                1e-4);
    EXPECT_NEAR(Number(rows.BalanceCell(1, 5)),
                value("SELECT SUM(item_qtty) FROM transfers_items WHERE store_from = 1" + period).toDouble(),
                1e-4);
    // Over the whole firm a transfer names both stores.
    const StockCardRows firm = Load("1002", Transfers, -1, From(), To());
    ASSERT_FALSE(firm.card.empty());
    EXPECT_EQ(firm.card.front().size(), 7);
    EXPECT_FALSE(firm.card.front()[5].isEmpty());
    EXPECT_FALSE(firm.card.front()[6].isEmpty());
    EXPECT_NE(firm.card.front()[5], firm.card.front()[6]);
}

// A count row holds the expected quantity at 2, the found quantity at 3 and their difference at 4,
// priced at the cost in column 5.
TEST_F(StockCardLoadTest, StockCountsShowExpectedFoundAndTheirDifference) {
    const StockCardRows rows = Load("1001", Revisions, 0, From(), To());
    ASSERT_FALSE(rows.card.empty());
    double difference = 0;
    for (const QStringList& row : rows.card) {
        EXPECT_NEAR(Number(row[4]), Number(row[3]) - Number(row[2]), 1e-4);
        EXPECT_EQ(row[5], u"2.25"_s);
        difference += Number(row[4]);
    }
    EXPECT_NEAR(Number(rows.BalanceCell(1, 2)), difference, 1e-4);
    // The tolerance of just over a cent lets the period's value differ from rounding the summed
    // difference once.
    EXPECT_NEAR(Number(rows.BalanceCell(1, 4)), RoundNumber(difference * CostPrice, 2), 0.011);
}

// A material used is named with the product it went into at column 5. A produced line shows its
// producer there and the fixture's 1.80 cost at column 3.
TEST_F(StockCardLoadTest, MaterialsUsedNameTheProductTheyWentInto) {
    const StockCardRows rows = Load("1001", UsedInProduction, -1, From(), To());
    ASSERT_FALSE(rows.card.empty());
    for (const QStringList& row : rows.card)
        EXPECT_EQ(row[5], u"Хляб Добруджа"_s);
    const StockCardRows produced = Load("2001", StockCardColumns::Production, 0, From(), To());
    ASSERT_FALSE(produced.card.empty());
    EXPECT_EQ(produced.card.front()[5], u"Иван Петров"_s);
    EXPECT_EQ(produced.card.front()[3], u"1.80"_s);
}

// The store column is the last column only when no store is active. The full card hides its column
// 9 with width 0 when a store is active, and the transfers balance drops from 8 columns to 5
// without a store.
TEST(StockCardColumnsTest, TheTabsColumnSetsFollowTheActiveStore) {
    EXPECT_EQ(TabCaptions().size(), ModeCount);
    EXPECT_EQ(CardColumns(Deliveries, false).size(), 15u);
    EXPECT_EQ(CardColumns(Deliveries, true).size(), 14u);
    EXPECT_EQ(CardColumns(Deliveries, false).back().caption, u"обект"_s);
    EXPECT_EQ(CardColumns(Full, true).size(), 11u);
    EXPECT_EQ(CardColumns(Full, true)[9].width, 0);
    EXPECT_EQ(CardColumns(Full, false)[9].width, 200);
    EXPECT_EQ(CardColumns(Sales, false).size(), 16u);
    EXPECT_EQ(CardColumns(Transfers, true)[8].caption, u"от/към обект"_s);
    const std::vector<Column> revisions = BalanceColumns(Revisions, false);
    EXPECT_EQ(revisions[0].width, 365);
    EXPECT_FALSE(revisions[0].scaled);
    EXPECT_EQ(revisions[4].width, 180);
    EXPECT_EQ(BalanceColumns(ProductionAndSales, true)[2].caption, u"произведени"_s);
    EXPECT_EQ(BalanceColumns(Transfers, true).size(), 8u);
    EXPECT_EQ(BalanceColumns(Transfers, false).size(), 5u);
}

} // namespace
