// Loading one item by code or by barcode: every stored column, store quantities, rounding,
// services, damaged rows and the cost of recipes.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/records/st_stock_item.h"
#include "tests/app/data/DataOpsFixture.h"
#include "tests/support/TestRecords.h"

using namespace Qt::StringLiterals;

namespace {

// Every field of the record, named, so that a difference shows which field it is.
QStringList Fields(const st_stock_item& i) {
    // Twelve significant digits keep the text exact enough to show a rounding difference: 1.25
    // gives "1.25", and the flags print as plain integers such as "1".
    const auto n = [](double value) { return QString::number(value, 'g', 12); };
    // Each entry carries its field name, so when two lists differ the failure message points at
    // the field rather than at a position.
    return {u"code="_s + i.code,
            u"stock_name="_s + i.stock_name,
            u"stock_group="_s + n(i.stock_group),
            u"units="_s + i.units,
            u"quantity="_s + n(i.quantity),
            u"total_quantity="_s + n(i.total_quantity),
            u"min_quantity="_s + n(i.min_quantity),
            u"cost_price="_s + n(i.cost_price),
            u"price_1="_s + n(i.price_1),
            u"price_2="_s + n(i.price_2),
            u"work_costs="_s + n(i.work_costs),
            u"last_price="_s + n(i.last_price),
            u"is_material="_s + n(i.is_material),
            u"is_recipe="_s + n(i.is_recipe),
            u"is_service="_s + n(i.is_service),
            u"is_hidden="_s + n(i.is_hidden),
            u"is_dirty="_s + n(i.is_dirty),
            u"barcode="_s + i.barcode,
            u"use_secondary_unit="_s + n(i.use_secondary_unit),
            u"secondary_unit="_s + i.secondary_unit,
            u"unit_conv_coef="_s + n(i.unit_conv_coef),
            u"location="_s + i.location,
            u"price1_vat="_s + n(i.price1_vat),
            u"price2_vat="_s + n(i.price2_vat),
            u"description="_s + i.description};
}

// The helpers below fail the test, without stopping it, when the call does not answer 1, and still
// hand back the record for further checks.
class ItemsDataLoadTest : public DataOpsFixture {
protected:
    st_stock_item load(const QString& code, int storeId = -1, int computeDirtyCost = 0,
                       int costPrecision = -1, int sellPrecision = -1) {
        st_stock_item item;
        // LoadItem takes the store last; the helper takes it second, with the cost flag and the
        // two precisions after it.
        EXPECT_EQ(doc().LoadItem(code, &item, computeDirtyCost, costPrecision, sellPrecision, storeId), 1);
        return item;
    }
    st_stock_item findByBarcode(const QString& barcode, int expectedCount, int includeServices = 1,
                                int computeDirtyCost = 0) {
        st_stock_item item;
        // Starting at -1, a value no case expects, so a call that never writes the count fails the
        // check below.
        int count = -1;
        // A barcode that matches nothing still answers 1 here, with a count of 0, as the
        // FindByBarcode cases show; a failed query answers 0, as the last test shows.
        EXPECT_EQ(doc().FindItemByBarcode(barcode, &item, &count, -1, -1, computeDirtyCost, includeServices),
                  1);
        EXPECT_EQ(count, expectedCount);
        return item;
    }
};

} // namespace

// Writes a filled record with AddItem and reads it back both by code and by barcode; both reads
// must agree field by field with what was written.
TEST_F(ItemsDataLoadTest, AnItemStoredAndLoadedAgainKeepsEveryField) {
    st_stock_item item;
    item.Reset();
    item.code = u"A-1"_s;
    item.stock_name = u"Захар кристална"_s;
    item.stock_group = 2;
    item.units = u"кг"_s;
    // Both quantities are 12 because a load for the whole firm, store -1, reports the firm's
    // quantity in both fields.
    item.quantity = item.total_quantity = 12.0;
    item.min_quantity = 1.5;
    item.cost_price = 1.25;
    item.price_1 = 2.4;
    item.price_2 = 2.1;
    item.last_price = 1.3;
    item.is_material = 1;
    item.is_hidden = 1;
    item.is_dirty = 0;
    item.barcode = u"3800001"_s;
    item.use_secondary_unit = 1;
    item.secondary_unit = u"чувал"_s;
    item.unit_conv_coef = 25.0;
    item.location = u"Рафт 3"_s;
    item.price1_vat = 1;
    item.price2_vat = 1;
    // The single quotes check that text with quote characters survives the write and the read
    // unchanged.
    item.description = u"бяла, 'фина'"_s;
    ASSERT_EQ(doc().AddItem(item), 1);

    EXPECT_EQ(Fields(load(u"A-1"_s)), Fields(item));
    EXPECT_EQ(Fields(findByBarcode(u"3800001"_s, 1)), Fields(item));
    EXPECT_EQ(recorder().count(), 0);
}

// One item with a firm quantity of 10 and a row in store 0 alone; each case loads it for one store
// and compares what comes back.
TEST_F(ItemsDataLoadTest, QuantityOfTheFirmOrOfOneStore) {
    TestItem(u"A"_s)
        .Name(u"a"_s)
        .Units(u"kg"_s)
        .Quantity(10)
        .MinQuantity(2)
        .InStore(0, 4.123456)
        .Insert(db());
    // A code that is no item answers 0 with the reset record; an item without a row of the store
    // is found, with the reset record.
    struct Case {
        QString code;
        int storeId;
        int found;
        QString name;
        double quantity, total, minimum;
    } const cases[] = {
        {u"A"_s, -1, 1, u"a"_s, 10.0, 10.0, 2.0},
        {u"A"_s, -2, 1, u"a"_s, 10.0, 10.0, 2.0},
        {u"A"_s, 0, 1, u"a"_s, 4.12346, 10.0, 2.0},
        {u"A"_s, 3, 1, u"-"_s, 0.0, 0.0, 0.0}, // no row of store 3
        {u"няма"_s, -1, 0, u"-"_s, 0.0, 0.0, 0.0},
        {u"няма"_s, -2, 0, u"-"_s, 0.0, 0.0, 0.0},
        {u"няма"_s, 0, 0, u"-"_s, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.code + u" "_s + QString::number(c.storeId)).toStdString());
        st_stock_item item;
        // A value away from the reset 0, so a miss is seen to reset the whole record rather than
        // only the code and name.
        item.stock_group = 9;
        // Set to the opposite of the expected answer, so the check below passes only if LoadItem
        // writes the flag in each case.
        bool noSuchItem = c.found == 1;
        EXPECT_EQ(doc().LoadItem(c.code, &item, 0, -1, -1, c.storeId, &noSuchItem), c.found);
        EXPECT_EQ(noSuchItem, c.found == 0);
        EXPECT_EQ(item.code, c.code);
        if (c.found == 0) {
            EXPECT_EQ(item.stock_group, 0);
        }
        EXPECT_EQ(item.stock_name, c.name);
        // Store 0 gives 4.12346 from the stored 4.123456, so a store quantity is rounded on
        // loading; stores -1 and -2 both give the firm's 10.
        EXPECT_DOUBLE_EQ(item.quantity, c.quantity);
        EXPECT_DOUBLE_EQ(item.total_quantity, c.total);
        EXPECT_DOUBLE_EQ(item.min_quantity, c.minimum);
    }
    EXPECT_EQ(recorder().count(), 0);
}

// The last price follows the cost precision, 0.98766 giving 0.988 at 3 and 0.9877 at 4, while
// price 1 follows the sell one, 2.456 giving 2.5 at 1.
TEST_F(ItemsDataLoadTest, PricesAreRoundedToThePrecisions) {
    TestItem(u"P"_s).CostPrice(1.23456).Price1(2.456).Price2(3.3349).LastPrice(0.98766).Insert(db());
    struct Case {
        int costPrecision, sellPrecision;
        double cost, price1, price2, last;
    } const cases[] = {
        {-1, -1, 1.23, 2.46, 3.33, 0.99}, // the settings: two decimals each
        {3, 1, 1.235, 2.5, 3.3, 0.988},
        {4, 4, 1.2346, 2.456, 3.3349, 0.9877},
    };
    for (const Case& c : cases) {
        // Both precisions as one number: 3 and 1 trace as 31, -1 and -1 as -11.
        SCOPED_TRACE(c.costPrecision * 10 + c.sellPrecision);
        const st_stock_item item = load(u"P"_s, -1, 0, c.costPrecision, c.sellPrecision);
        EXPECT_DOUBLE_EQ(item.cost_price, c.cost);
        EXPECT_DOUBLE_EQ(item.price_1, c.price1);
        EXPECT_DOUBLE_EQ(item.price_2, c.price2);
        EXPECT_DOUBLE_EQ(item.last_price, c.last);
    }
}

TEST_F(ItemsDataLoadTest, AServiceHasNoStock) {
    TestItem(u"S"_s).Quantity(7).MinQuantity(3).Service().Barcode(u"55"_s).Insert(db());
    const st_stock_item byCode = load(u"S"_s);
    EXPECT_EQ(byCode.quantity, 0.0);
    EXPECT_EQ(byCode.total_quantity, 0.0);
    EXPECT_EQ(byCode.min_quantity, 0.0);
    // Found by barcode it keeps its stored quantity as the firm's.
    const st_stock_item byBarcode = findByBarcode(u"55"_s, 1);
    EXPECT_EQ(byBarcode.quantity, 0.0);
    EXPECT_EQ(byBarcode.min_quantity, 0.0);
    EXPECT_EQ(byBarcode.total_quantity, 7.0);
}

TEST_F(ItemsDataLoadTest, AnEmptyStoreQuantityIsReportedAsADamagedItem) {
    // Only a damaged table can hold an empty quantity.
    exec("DROP TABLE stores_qtty;");
    // The same three columns without NOT NULL, so the helper below can store a NULL quantity for
    // store 0.
    exec("CREATE TABLE stores_qtty (store_id INTEGER, code VARCHAR(50), quantity NUMERIC);");
    TestItem(u"D"_s).Name(u"d"_s).Quantity(5).InStoreNull(0).Insert(db());
    // Loading for store 0 still answers 1 and fills the record, with 0 for the store's quantity
    // while the firm's 5 is kept.
    const st_stock_item item = load(u"D"_s, 0);
    EXPECT_EQ(item.stock_name, u"d"_s);
    EXPECT_EQ(item.quantity, 0.0);
    EXPECT_EQ(item.total_quantity, 5.0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_TRUE(recorder().last().text.startsWith(u"Грешка: Артикулът с номенклатурен код D е повреден."_s));
    // The same text and buttons that ReportDamagedItem shows in its mode 0.
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconError));
}

TEST_F(ItemsDataLoadTest, CostOfARecipe) {
    // A recipe of two units of C (cost 2.50) with work costs of 1.00 costs 6.00; 4.00 is stored.
    TestItem(u"C"_s).CostPrice(2.5).Dirty(0).Insert(db());
    TestComponent(u"R"_s, u"C"_s, 2).Insert(db());
    struct Case {
        const char* what;
        int isService, isDirty;
        double quantity;
        int computeDirtyCost;
        double cost, last;
        int dirtyAfter;
    } const cases[] = {
        {"stale, not asked to compute, no stock", 0, 1, 0.0, 0, 4.0, 4.0, 1},
        {"stale, asked to compute", 0, 1, 0.0, 1, 6.0, 6.0, 0},
        {"stale, in stock: the stock keeps its cost", 0, 1, 3.0, 1, 3.0, 6.0, 0},
        {"current, in stock", 0, 0, 3.0, 1, 3.0, 4.0, 0},
        {"stale service: always computed", 1, 1, 3.0, 0, 6.0, 6.0, 0},
    };
    // Traced: asked to compute, the cost is 2 × 2.50 + 1.00 = 6.00, becomes the last price too and
    // is_dirty is cleared; with no stock and no computation the cost reads as the stored last
    // price 4.00, not the stored 3.00; with stock the stored 3.00 stays.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The recipe row is dropped and inserted again with this case's flags, while the component
        // row inserted once stays.
        exec("DELETE FROM stocks WHERE code = 'R';");
        TestItem(u"R"_s)
            .CostPrice(3)
            .WorkCosts(1)
            .LastPrice(4)
            .Quantity(c.quantity)
            .Recipe()
            .Service(c.isService)
            .Dirty(c.isDirty)
            .Insert(db());
        const st_stock_item item = load(u"R"_s, -1, c.computeDirtyCost);
        EXPECT_DOUBLE_EQ(item.cost_price, c.cost);
        EXPECT_DOUBLE_EQ(item.last_price, c.last);
        EXPECT_DOUBLE_EQ(item.work_costs, 1.0);
        // Read from the table, not the record, to see whether the computed cost was written back
        // with the dirty flag cleared.
        EXPECT_EQ(intValue("SELECT is_dirty FROM stocks WHERE code = 'R';"), c.dirtyAfter);
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(ItemsDataLoadTest, FindByBarcode) {
    TestItem(u"A"_s).Name(u"a"_s).Barcode(u"100"_s).Service(0).Insert(db());
    TestItem(u"B"_s).Name(u"b"_s).Barcode(u"100"_s).Service(0).Insert(db());
    TestItem(u"S"_s).Name(u"s"_s).Barcode(u"200"_s).Service(1).Insert(db());
    struct Case {
        QString barcode;
        int includeServices, count;
        QString code; // of the item left in the record
    } const cases[] = {
        {u"100"_s, 1, 2, u"B"_s}, {u"100"_s, 0, 2, u"B"_s}, // goods are found with the services left out
        {u"200"_s, 1, 1, u"S"_s}, {u"200"_s, 0, 0, QString()}, {u"300"_s, 1, 0, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.barcode + u" "_s + QString::number(c.includeServices)).toStdString());
        // With services left out, barcode 200 counts 0 and leaves an empty code, while barcode 100
        // still counts 2 with B in the record.
        const st_stock_item item = findByBarcode(c.barcode, c.count, c.includeServices);
        EXPECT_EQ(item.code, c.code);
        EXPECT_EQ(item.barcode, c.barcode);
        if (c.count == 0) {
            EXPECT_EQ(item.stock_name, u"-"_s);
        }
    }
    EXPECT_EQ(recorder().count(), 0);
}

// With the stocks table gone both lookups fail: each answers 0, shows one message and leaves a
// reset record.
TEST_F(ItemsDataLoadTest, AFailedLoadIsReportedAndLeavesTheResetRecord) {
    exec("DROP TABLE stocks;");
    st_stock_item item;
    item.stock_name = u"старо"_s;
    // Starts true, so the false read afterwards shows that a failed query is not reported as a
    // missing item.
    bool noSuchItem = true;
    EXPECT_EQ(doc().LoadItem(u"A"_s, &item, 0, -1, -1, -1, &noSuchItem), 0);
    EXPECT_FALSE(noSuchItem);
    expectReportedOnce();
    EXPECT_EQ(item.code, u"A"_s);
    EXPECT_EQ(item.stock_name, u"-"_s);

    int count = 5;
    EXPECT_EQ(doc().FindItemByBarcode(u"1"_s, &item, &count, -1, -1, 0, 1), 0);
    expectReportedOnce();
    EXPECT_EQ(item.barcode, u"1"_s);
    EXPECT_EQ(item.code, QString());
}
