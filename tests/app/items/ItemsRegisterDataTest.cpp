// The items register's statement, row cells, loader, cost worker and row store on small databases.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlTable.h"
#include "app/data/WorkerConnection.h"
#include "app/items/ItemsRegisterCostWorker.h"
#include "app/items/ItemsRegisterLoader.h"
#include "app/items/ItemsRegisterQuery.h"
#include "app/items/ItemsRegisterRowFormat.h"
#include "app/items/ItemsRegisterRowStore.h"
#include "tests/app/items/ItemPickerTestFixture.h"
#include "tests/support/Waiting.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTest>
#include <QThread>
#include <atomic>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>

using namespace Qt::StringLiterals;

namespace {

using Row = st_items_register_row;

class ItemsRegisterDataTest : public ItemPickerFixture {
protected:
    st_items_register_load block(const ItemsRegisterQueryInput& input, const QString& search = {}) {
        st_items_register_load load;
        load.databasePath = databasePath();
        load.statement = ItemsRegisterQuery::Build(input);
        load.searchText = search;
        return load;
    }
    std::vector<Row> load(const st_items_register_load& load,
                          int expectedResult = ItemsRegisterLoader::Done) {
        std::vector<Row> rows;
        EXPECT_EQ(ItemsRegisterLoader::LoadAll(load, &rows), expectedResult);
        return rows;
    }
    std::vector<Row> load(const ItemsRegisterQueryInput& input, const QString& search = {}) {
        return load(block(input, search));
    }
    static QStringList codesOf(const std::vector<Row>& rows) {
        QStringList out;
        for (const Row& row : rows)
            out << row[Row::Code];
        return out;
    }
    static QStringList codesOf(const std::vector<ListRow>& rows) {
        QStringList out;
        for (const ListRow& row : rows)
            out << row.Cell(Row::Code).toString();
        return out;
    }
    static QStringList cellsOf(const Row& row) { return row.ToList(); }
    // The row of a code, failing the test when it is not listed.
    static Row rowOf(const std::vector<Row>& rows, const QString& code) {
        for (const Row& row : rows)
            if (row[Row::Code] == code)
                return row;
        ADD_FAILURE() << "not listed: " << code.toStdString();
        return {};
    }

    // Goods, two materials, a product, a service and a hidden item, in three groups; store 1 holds
    // other quantities than the firm.
    void addKinds() {
        exec("INSERT INTO groups (id, name, parent_id) VALUES (91, 'Drinks', 0), (92, 'Food', 0);");
        item(u"G"_s).Name(u"a goods"_s).Quantity(2).Group(91).InStore(1, 0).InStore(2, 9).Insert(db());
        item(u"M"_s).Name(u"b material"_s).Quantity(0).Material(1).Group(91).InStore(1, 5).Insert(db());
        item(u"X"_s).Name(u"c aux"_s).Quantity(1).Material(2).Group(92).InStore(1, 0).Insert(db());
        item(u"P"_s).Name(u"d product"_s).Quantity(0).Recipe(1).Group(92).InStore(1, 1).Insert(db());
        item(u"S"_s).Name(u"e service"_s).Recipe(1).Service(1).Group(92).InStore(1, 0).Insert(db());
        item(u"H"_s).Name(u"f hidden"_s).Quantity(1).Hidden(1).Group(91).InStore(1, 1).Insert(db());
    }
};

// ---- The statement ----

TEST_F(ItemsRegisterDataTest, StatementTextKeepsTheClauseFormsAndJoinsGroupsFromTheLeft) {
    const QByteArray head =
        "SELECT s.code, s.stock_name, s.stock_group, s.units, s.quantity, s.min_quantity, s.cost_price, "
        "s.price_1, "
        "s.price_2, s.work_costs, s.last_price, s.is_material, s.is_recipe, s.is_service, s.is_hidden, "
        "IFNULL(g.name, ''), s.is_dirty, s.location, s.barcode, s.secondary_unit, s.price1_vat, "
        "s.price2_vat, "
        "s.description, s.quantity FROM stocks AS s LEFT JOIN (SELECT id, name FROM groups) AS g ON "
        "s.stock_group "
        "= g.id ";
    struct Case {
        ItemsRegisterQueryInput input;
        QByteArray expected;
    };
    const Case cases[] = {
        {{}, head + " WHERE is_hidden = 0 ORDER BY s.stock_name ASC, s.code ASC;"},
        {{.showHidden = 1, .tab = 4}, head + " WHERE is_service = 1  ORDER BY s.stock_name ASC, s.code ASC;"},
        {{.autoHideZero = 1, .showWithoutStock = 0, .groupIds = u"3, 4"_s, .tab = 1, .sortMode = 1},
         head +
             " WHERE is_hidden = 0 AND (s.quantity <> 0 OR s.is_service = '1')  AND (s.stock_group IN(3,4))  "
             "AND is_recipe = 0  ORDER BY s.code ASC;"},
        {{.showHidden = 1, .tab = 2, .sortMode = 1, .numericCodes = 1},
         head + " WHERE (is_material = 1 OR is_material = 2)  ORDER BY s.code COLLATE NUMERIC ASC;"},
        {{.showHidden = 1, .tab = 3},
         head + " WHERE is_recipe = '1' AND is_service = '0'  ORDER BY s.stock_name "
                "ASC, s.code ASC;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ItemsRegisterQuery::Build(c.input), c.expected);

    // With a store: its quantity in the fifth column, the firm's in the last, and the zero-stock
    // filter on the store's.
    const QByteArray store =
        ItemsRegisterQuery::Build({.storeId = 7, .autoHideZero = 1, .showWithoutStock = 0});
    EXPECT_TRUE(store.startsWith("SELECT s.code, s.stock_name, s.stock_group, s.units, sq.quantity, "));
    EXPECT_TRUE(
        store.contains("s.description, s.quantity FROM stocks AS s LEFT JOIN (SELECT id, name FROM groups) "
                       "AS g ON s.stock_group = g.id INNER JOIN (SELECT code, quantity FROM stores_qtty "
                       "WHERE store_id = '7') AS sq ON s.code = sq.code  WHERE is_hidden = 0 AND "
                       "(sq.quantity <> 0 OR s.is_service = '1') "));
    EXPECT_EQ(ItemsRegisterQuery::BuildFirstRows({}, 200),
              head + " WHERE is_hidden = 0 ORDER BY s.stock_name ASC, s.code ASC LIMIT 200;");
}

TEST_F(ItemsRegisterDataTest, TabsHiddenItemsAndTheZeroStockFilterWithAndWithoutAStore) {
    addKinds();
    struct Case {
        ItemsRegisterQueryInput input;
        QStringList expected;
    };
    const Case cases[] = {
        {{}, {u"G"_s, u"M"_s, u"X"_s, u"P"_s, u"S"_s}},
        {{.showHidden = 1}, {u"G"_s, u"M"_s, u"X"_s, u"P"_s, u"S"_s, u"H"_s}},
        // Goods and materials: everything that is not a recipe, materials included.
        {{.tab = 1}, {u"G"_s, u"M"_s, u"X"_s}},
        {{.tab = 2}, {u"M"_s, u"X"_s}},
        {{.tab = 3}, {u"P"_s}},
        {{.tab = 4}, {u"S"_s}},
        // Without stock: hidden only while the box is unticked; a service never.
        {{.autoHideZero = 1, .showWithoutStock = 0}, {u"G"_s, u"X"_s, u"S"_s}},
        {{.autoHideZero = 1, .showWithoutStock = 1}, {u"G"_s, u"M"_s, u"X"_s, u"P"_s, u"S"_s}},
        {{.autoHideZero = 0, .showWithoutStock = 0}, {u"G"_s, u"M"_s, u"X"_s, u"P"_s, u"S"_s}},
        // With a store the store's quantity decides.
        {{.storeId = 1, .autoHideZero = 1, .showWithoutStock = 0}, {u"M"_s, u"P"_s, u"S"_s}},
        {{.storeId = 1, .autoHideZero = 1, .showWithoutStock = 0, .tab = 2}, {u"M"_s}},
        {{.storeId = 2}, {u"G"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codesOf(load(c.input)), c.expected) << ItemsRegisterQuery::Build(c.input).constData();
}

TEST_F(ItemsRegisterDataTest, QuantityCellIsTheStoresWithAStoreAndTheFirmsWithout) {
    addKinds();
    struct Case {
        int storeId;
        QString code;
        QString quantity;
    };
    const Case cases[] = {
        {-1, u"G"_s, u"2"_s},
        {1, u"G"_s, u"0"_s},
        {2, u"G"_s, u"9"_s},
        {-1, u"M"_s, u"0"_s},
        {1, u"M"_s, u"5"_s},
        // A service shows no quantity either way.
        {-1, u"S"_s, u""_s},
        {1, u"S"_s, u""_s},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowOf(load({.storeId = c.storeId}), c.code)[Row::Quantity], c.quantity)
            << c.storeId << " " << c.code.toStdString();
}

TEST_F(ItemsRegisterDataTest, GroupFilterAndItemsOfAMissingGroup) {
    addKinds();
    exec("UPDATE stocks SET stock_group = 77 WHERE code = 'X';");
    struct Case {
        QString groupIds;
        QStringList expected;
    };
    const Case cases[] = {
        {{}, {u"G"_s, u"M"_s, u"X"_s, u"P"_s, u"S"_s}},
        {u"91"_s, {u"G"_s, u"M"_s}},
        {u"91,92"_s, {u"G"_s, u"M"_s, u"P"_s, u"S"_s}},
        {u"77"_s, {u"X"_s}},
        // Only whole numbers reach the statement; the rest of the text is dropped.
        {u"91) OR (1=1"_s, {}},
        {u"92, x"_s, {u"P"_s, u"S"_s}},
        {u"x"_s, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codesOf(load({.groupIds = c.groupIds})), c.expected) << c.groupIds.toStdString();
    const std::vector<Row> rows = load(ItemsRegisterQueryInput{});
    EXPECT_EQ(rowOf(rows, u"X"_s)[Row::Group], u""_s);
    EXPECT_EQ(rowOf(rows, u"G"_s)[Row::Group], u"Drinks"_s);
}

TEST_F(ItemsRegisterDataTest, OrdersByNameOrByCodeAsNumbersOrText) {
    item(u"10"_s).Name(u"a"_s).Insert(db());
    item(u"2"_s).Name(u"c"_s).Insert(db());
    item(u"1"_s).Name(u"b"_s).Insert(db());
    item(u"3"_s).Name(u"b"_s).Insert(db());
    struct Case {
        ItemsRegisterQueryInput input;
        QStringList expected;
    };
    const Case cases[] = {
        // By name, equal names by code.
        {{.sortMode = 0}, {u"10"_s, u"1"_s, u"3"_s, u"2"_s}},
        {{.sortMode = 1, .numericCodes = 1}, {u"1"_s, u"2"_s, u"3"_s, u"10"_s}},
        {{.sortMode = 1, .numericCodes = 0}, {u"1"_s, u"10"_s, u"2"_s, u"3"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codesOf(load(c.input)), c.expected) << c.input.sortMode << c.input.numericCodes;
}

// ---- The cells ----

TEST_F(ItemsRegisterDataTest, CellsOfEachKindWithAndWithoutTheRightToSeeCosts) {
    addKinds();
    exec("UPDATE stocks SET units = 'kg', min_quantity = 1.5, cost_price = 1.23456, last_price = 1.1, "
         "price_1 = 12, "
         "price_2 = 2.346, location = 'A1', barcode = '380', secondary_unit = 'box', description = 'd' WHERE "
         "code = "
         "'G';");
    // Product in stock: valued at its cost price; the service: its last computed cost.
    exec("UPDATE stocks SET units = '' WHERE code <> 'G';");
    exec("UPDATE stocks SET quantity = 3, cost_price = 4.5, last_price = 9, is_dirty = 1 WHERE code = 'P';");
    exec("UPDATE stocks SET last_price = 7.5, is_dirty = 0, min_quantity = 3 WHERE code = 'S';");
    struct Case {
        int costRights;
        QString code;
        QStringList cells;
    };
    const Case cases[] = {
        {1,
         u"G"_s,
         {u"G"_s, u"a goods"_s, u"Drinks"_s, u"kg"_s, u"2"_s, u"1.5"_s, u"12.00"_s, u"2.35"_s, u"1.23"_s,
          u"1.10"_s, u""_s, u""_s, u""_s, u"380"_s, u"box"_s, u"A1"_s, u"d"_s}},
        {0,
         u"G"_s,
         {u"G"_s, u"a goods"_s, u"Drinks"_s, u"kg"_s, u"2"_s, u"1.5"_s, u"12.00"_s, u"2.35"_s, u"скрито"_s,
          u"скрито"_s, u""_s, u""_s, u""_s, u"380"_s, u"box"_s, u"A1"_s, u"d"_s}},
        {1,
         u"M"_s,
         {u"M"_s, u"b material"_s, u"Drinks"_s, u""_s, u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
          u"0.00"_s, u"О"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {1,
         u"X"_s,
         {u"X"_s, u"c aux"_s, u"Food"_s, u""_s, u"1"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s,
          u"СМ"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {1,
         u"P"_s,
         {u"P"_s, u"d product"_s, u"Food"_s, u""_s, u"3"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"4.50"_s, u""_s,
          u""_s, u"✔"_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        {0,
         u"P"_s,
         {u"P"_s, u"d product"_s, u"Food"_s, u""_s, u"3"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"скрито"_s,
          u"скрито"_s, u""_s, u"✔"_s, u""_s, u""_s, u""_s, u""_s, u""_s}},
        // A service: no quantity, minimum or last delivery price, with the right or without it.
        {1,
         u"S"_s,
         {u"S"_s, u"e service"_s, u"Food"_s, u""_s, u""_s, u""_s, u"0.00"_s, u"0.00"_s, u"7.50"_s, u""_s,
          u""_s, u""_s, u"✔"_s, u""_s, u""_s, u""_s, u""_s}},
        {0,
         u"S"_s,
         {u"S"_s, u"e service"_s, u"Food"_s, u""_s, u""_s, u""_s, u"0.00"_s, u"0.00"_s, u"скрито"_s, u""_s,
          u""_s, u""_s, u"✔"_s, u""_s, u""_s, u""_s, u""_s}},
    };
    for (const Case& c : cases) {
        st_items_register_load b = block({});
        b.costRights = c.costRights;
        EXPECT_EQ(cellsOf(rowOf(load(b), c.code)), c.cells)
            << c.code.toStdString() << " rights " << c.costRights;
    }
}

TEST_F(ItemsRegisterDataTest, RecipeCostRuleMarksAStaleCostWithAStar) {
    struct Case {
        int service;
        double quantity; // the item's, which is also the store-less fifth column
        int dirty;
        double costPrice;
        double lastPrice;
        QString cost;
        int recalculate;
    };
    const Case cases[] = {
        {0, 2, 1, 3.456, 9, u"3.46"_s, 0},    // product in stock: its cost price
        {0, 0, 0, 3.456, 9, u"9.00"_s, 0},    // product without stock: its last cost
        {0, -1, 1, 3.456, 9, u"9.00*"_s, 1},  // stale, stock below zero
        {1, 0, 1, 3.456, 2.5, u"2.50*"_s, 1}, // a stale service
        {1, 5, 0, 3.456, 2.5, u"2.50"_s, 0},  // a service never by its cost price
    };
    for (const Case& c : cases) {
        exec("DELETE FROM stocks;");
        item(u"R"_s).Name(u"r"_s).Quantity(c.quantity).Recipe(1).Service(c.service).Insert(db());
        exec("UPDATE stocks SET is_dirty = " + QByteArray::number(c.dirty) + ", cost_price = " +
             QByteArray::number(c.costPrice) + ", last_price = " + QByteArray::number(c.lastPrice) + ";");
        std::vector<Row> rows;
        int recalculate = -1;
        ASSERT_EQ(ItemsRegisterLoader::LoadAll(block({}), &rows, &recalculate), ItemsRegisterLoader::Done);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0][Row::CostPrice], c.cost) << c.service << " " << c.quantity << " " << c.dirty;
        EXPECT_EQ(recalculate, c.recalculate) << c.service << " " << c.quantity << " " << c.dirty;
    }
}

TEST_F(ItemsRegisterDataTest, SalePricesFollowTheVatRule) {
    struct Case {
        double price;
        bool flagNull;
        int flag;
        int vatRegistered;
        int withVat;
        double expected;
    };
    const Case cases[] = {
        {120, false, 1, 1, 0, 100}, // stored with VAT, shown without
        {100, false, 0, 1, 1, 120}, // stored without VAT, shown with
        {120, false, 1, 1, 1, 120}, {100, false, 0, 1, 0, 100},
        {120, false, 1, 0, 0, 120},                            // a firm outside VAT shows what is stored
        {100, false, 0, 0, 1, 100}, {120, true, 0, 1, 0, 120}, // no flag: as stored
        {100, true, 0, 1, 1, 100},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ItemsRegisterRowFormat::ListedSalePrice(c.price, c.flagNull, c.flag, c.vatRegistered,
                                                                 c.withVat, 20.0),
                         c.expected)
            << c.price << c.flagNull << c.flag << c.vatRegistered << c.withVat;

    // Through the loader, rounded to the sale decimals with at least two.
    item(u"V"_s).Name(u"v"_s).Price1(12).Price2(10).Price1Vat(1).Price2Vat(0).Insert(db());
    st_items_register_load b = block({});
    b.vatRegistered = 1;
    b.vatRate = 20.0;
    b.sellPrecision = 3;
    std::vector<Row> rows = load(b);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][Row::Price1], u"10.00"_s);
    EXPECT_EQ(rows[0][Row::Price2], u"10.00"_s);
    b.pricesWithVat = 1;
    rows = load(b);
    EXPECT_EQ(rows[0][Row::Price1], u"12.00"_s);
    EXPECT_EQ(rows[0][Row::Price2], u"12.00"_s);
}

TEST_F(ItemsRegisterDataTest, NullsReadAsZeroAndAMissingQuantityIsADamagedItem) {
    // The stored table refuses NULLs, so the statement supplies them, as a damaged file would.
    st_items_register_load b;
    b.databasePath = databasePath();
    b.statement =
        "SELECT 'D', 'name', 0, 'pc', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 0, 0, 0, NULL, NULL, "
        "NULL, NULL, NULL, NULL, NULL, NULL, NULL UNION ALL "
        "SELECT 'SV', 'service', 0, 'pc', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 1, 1, 0, NULL, 1, "
        "NULL, NULL, NULL, NULL, NULL, NULL, NULL UNION ALL "
        "SELECT 'R', 'recipe', 0, 'pc', 1, 0, 5, 0, 0, 0, NULL, 0, 1, 0, 0, 'g', 1, "
        "'', '', '', 0, 0, '', 0;";
    std::vector<Row> rows;
    int recalculate = -1;
    QStringList damaged;
    ASSERT_EQ(ItemsRegisterLoader::LoadAll(b, &rows, &recalculate, &damaged), ItemsRegisterLoader::Done);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(cellsOf(rows[0]),
              (QStringList{u"D"_s, u"name"_s, u""_s, u"pc"_s, u"0"_s, u"0"_s, u"0.00"_s, u"0.00"_s, u"0"_s,
                           u"0.00"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(rows[1][Row::Quantity], u""_s);
    // A stale recipe without a last cost shows "0", unmarked.
    EXPECT_EQ(rows[2][Row::CostPrice], u"0"_s);
    EXPECT_EQ(recalculate, 0);
    // Only the non-service is damaged, and nobody was shown a message by the load.
    EXPECT_EQ(damaged, QStringList{u"D"_s});
    EXPECT_EQ(recorder().count(), 0);
}

// ---- The search ----

TEST_F(ItemsRegisterDataTest, SearchKeepsMatchingRowsAndPutsTheExactCodeFirst) {
    item(u"A1"_s).Name(u"Кабел 12 м"_s).Insert(db());
    item(u"12"_s).Name(u"Лампа"_s).Insert(db());
    item(u"B7"_s).Name(u"Контакт"_s).Barcode(u"5012"_s).Insert(db());
    item(u"C3"_s).Name(u"Ключ"_s).Description(u"серия 12"_s).Insert(db());
    item(u"ab"_s).Name(u"Щепсел"_s).Insert(db());
    item(u"D4"_s).Name(u"ЩЕПСЕЛ ГОЛЯМ"_s).Insert(db());
    item(u"E5"_s).Name(u"Тройник ab"_s).Insert(db());
    item(u"F6"_s).Name(u"Кутия"_s).Barcode(u"999"_s).Insert(db());
    struct Case {
        QString search;
        QStringList expected;
    };
    // By name (the engine's byte order): A1, C3, B7, F6, 12, E5, D4, ab.
    const Case cases[] = {
        // Code 12 first, then the other matches (name, description, barcode) in the statement's order.
        {u"12"_s, {u"12"_s, u"A1"_s, u"C3"_s, u"B7"_s}},
        // Lower case finds any case.
        {u"щепсел"_s, {u"D4"_s, u"ab"_s}},
        // A code that differs only in case is found but not moved up; the exact one is.
        {u"AB"_s, {u"E5"_s, u"ab"_s}},
        {u"ab"_s, {u"ab"_s, u"E5"_s}},
        // The end of the name and the start of the barcode do not make a match.
        {u"Кутия999"_s, {}},
        {u"ия9"_s, {}},
        {u"999"_s, {u"F6"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codesOf(load({}, c.search)), c.expected) << c.search.toStdString();
}

TEST_F(ItemsRegisterDataTest, FirstPageAndTheRestListEveryRowOnce) {
    addManyItems(700);
    // Equal names and a repeated code inside the first page and across its edge.
    for (int i = 0; i < 6; ++i)
        item(u"Z%1"_s.arg(i)).Name(u"Стока 1"_s).Insert(db());
    item(u"Z1"_s).Name(u"Стока 1"_s).Insert(db());
    for (const ItemsRegisterQueryInput& input :
         {ItemsRegisterQueryInput{}, ItemsRegisterQueryInput{.sortMode = 1}}) {
        const QStringList whole = codesOf(load(block(input)));
        ASSERT_EQ(whole.size(), 707);
        for (const int firstRows : {1, 5, 200, 706, 707, 1000}) {
            st_items_register_load b = block(input);
            b.firstStatement = ItemsRegisterQuery::BuildFirstRows(input, firstRows);
            EXPECT_EQ(codesOf(load(b)), whole) << firstRows;
        }
        // A search skips the first page: its rows are filtered and reordered.
        st_items_register_load b = block(input, u"B000007"_s);
        b.firstStatement = "SELECT nonsense;";
        EXPECT_EQ(codesOf(load(b)), (QStringList{u"B000007"_s}));
    }
}

// ---- The loader thread ----

// Collects what a loader hands over, as the view does on its thread.
struct Collector {
    std::mutex mutex;
    std::condition_variable told;
    bool notified = false;
    std::function<void()> notify() {
        return [this] {
            std::lock_guard lock(mutex);
            notified = true;
            told.notify_all();
        };
    }
    // Takes rows until the loader ends or the hang guard runs out; the loader's result.
    int run(ItemsRegisterLoader& loader, std::vector<ListRow>* rows) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < Waiting::HangGuardMs) {
            {
                std::unique_lock lock(mutex);
                told.wait_for(lock, std::chrono::milliseconds(50), [&] { return notified; });
                notified = false;
            }
            loader.TakeRows(rows);
            const int result = loader.Result();
            if (result != ItemsRegisterLoader::Running)
                return result;
        }
        return ItemsRegisterLoader::Running;
    }
};

TEST_F(ItemsRegisterDataTest, LoaderThreadHandsOverTheSameRowsAsTheWholeLoad) {
    addManyItems(3000);
    item(u"NOQ"_s).Name(u"Стока 5"_s).Insert(db());
    const ItemsRegisterQueryInput input{};
    st_items_register_load b = block(input);
    b.firstStatement = ItemsRegisterQuery::BuildFirstRows(input, 200);
    const QStringList expected = codesOf(load(block(input)));
    Collector collector;
    ItemsRegisterLoader loader(b, collector.notify());
    loader.Start();
    std::vector<ListRow> rows;
    EXPECT_EQ(collector.run(loader, &rows), ItemsRegisterLoader::Done);
    EXPECT_EQ(codesOf(rows), expected);
    EXPECT_TRUE(loader.Stop(Waiting::HangGuardMs));
    EXPECT_EQ(ItemsRegisterLoader::RunningThreads(), 0);
}

TEST_F(ItemsRegisterDataTest, LoaderStopsWhileTheDatabaseIsHeldAndRetriesWhileBusy) {
    addManyItems(100);
    // Another connection holds the file: the loader waits busy, and a stop ends it at once.
    exec("BEGIN EXCLUSIVE;");
    {
        Collector collector;
        ItemsRegisterLoader loader(block({}), collector.notify());
        loader.Start();
        EXPECT_EQ(loader.Result(), ItemsRegisterLoader::Running);
        // The wait for the lock has no end of its own here: only the stop ends the loader.
        EXPECT_TRUE(loader.Stop(Waiting::HangGuardMs));
        EXPECT_EQ(loader.Result(), ItemsRegisterLoader::Stopped);
        std::vector<ListRow> rows;
        loader.TakeRows(&rows);
        EXPECT_TRUE(rows.empty());
    }
    // Released while the loader waits: the load goes on and lists everything.
    Collector collector;
    ItemsRegisterLoader loader(block({}), collector.notify());
    loader.Start();
    // A moment for the loader to meet the lock; the load lists everything whether it did or not.
    PauseFor(300);
    exec("COMMIT;");
    std::vector<ListRow> rows;
    EXPECT_EQ(collector.run(loader, &rows), ItemsRegisterLoader::Done);
    EXPECT_EQ(rows.size(), 100u);
    EXPECT_EQ(ItemsRegisterLoader::RunningThreads(), 0);
}

TEST_F(ItemsRegisterDataTest, LoaderStoppedMidLoadEndsWithinItsBound) {
    addManyItems(60000);
    // Stopped at once, after the loader's first word to its owner and after its second (unless it
    // has ended by then).
    for (int told = 0; told < 3; ++told) {
        SCOPED_TRACE(told);
        Collector collector;
        ItemsRegisterLoader loader(block({}, u"стока"_s), collector.notify());
        loader.Start();
        std::vector<ListRow> rows;
        for (int heard = 0; heard < told && loader.Result() == ItemsRegisterLoader::Running; ++heard) {
            std::unique_lock lock(collector.mutex);
            ASSERT_TRUE(collector.told.wait_for(lock, std::chrono::milliseconds(Waiting::HangGuardMs),
                                                [&] { return collector.notified; }));
            collector.notified = false;
            lock.unlock();
            loader.TakeRows(&rows);
        }
        EXPECT_TRUE(loader.Stop(Waiting::HangGuardMs));
        loader.TakeRows(&rows);
        const int result = loader.Result();
        EXPECT_TRUE(result == ItemsRegisterLoader::Stopped || result == ItemsRegisterLoader::Done) << result;
    }
    EXPECT_EQ(ItemsRegisterLoader::RunningThreads(), 0);
}

TEST_F(ItemsRegisterDataTest, FailedStatementAndMissingFileAreReportedAsFailures) {
    st_items_register_load b = block({});
    b.statement = "SELECT * FROM no_such_table;";
    std::vector<Row> rows;
    EXPECT_EQ(ItemsRegisterLoader::LoadAll(b, &rows), ItemsRegisterLoader::QueryFailed);
    EXPECT_EQ(recorder().count(), 0);

    // A missing file is not opened (which would create it empty).
    const QString missing = tempPath() + u"/missing.db"_s;
    std::atomic<bool> stop{false};
    WorkerConnection connection(stop);
    EXPECT_FALSE(connection.Open(missing, 2));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_TRUE(connection.Open(databasePath(), 2));
    SqlTable table;
    EXPECT_TRUE(connection.Query("SELECT 1;", &table));
    stop = true;
    EXPECT_FALSE(connection.Query("SELECT 1;", &table));
}

// ---- The cost worker ----

TEST_F(ItemsRegisterDataTest, CostWorkerComputesStaleCostsAndHandsThemOverByCode) {
    ASSERT_EQ(CBrinvastelDoc::GetDBFilePath(), databasePath());
    TestItem(u"G1"_s).Name(u"g1"_s).CostPrice(2.5).Dirty(0).Insert(db());
    TestItem(u"G2"_s).Name(u"g2"_s).CostPrice(1).Dirty(0).Insert(db());
    // Two stale products without stock and a stale service.
    TestItem(u"P1"_s).Name(u"p1"_s).Recipe().LastPrice(1).Dirty(1).Component(u"G1"_s, 2).Insert(db());
    TestItem(u"P2"_s)
        .Name(u"p2"_s)
        .Recipe()
        .LastPrice(1)
        .Dirty(1)
        .WorkCosts(0.5)
        .Component(u"G1"_s, 1)
        .Component(u"G2"_s, 3)
        .Insert(db());
    TestItem(u"S1"_s)
        .Name(u"s1"_s)
        .Recipe()
        .Service()
        .LastPrice(3)
        .Dirty(1)
        .Component(u"G2"_s, 4)
        .Insert(db());
    std::vector<Row> listed;
    int recalculate = 0;
    ASSERT_EQ(ItemsRegisterLoader::LoadAll(block({}), &listed, &recalculate), ItemsRegisterLoader::Done);
    EXPECT_EQ(recalculate, 1);
    QStringList stale;
    for (const Row& row : listed)
        if (row[Row::CostPrice].endsWith(u'*'))
            stale << row[Row::Code];
    EXPECT_EQ(stale, (QStringList{u"P1"_s, u"P2"_s, u"S1"_s}));

    std::mutex mutex;
    std::condition_variable cv;
    bool notified = false;
    ItemsRegisterCostWorker worker(stale, 2, [&] {
        std::lock_guard lock(mutex);
        notified = true;
        cv.notify_all();
    });
    worker.Start();
    std::vector<ItemsRegisterCostWorker::Cost> costs;
    int handled = 0;
    QElapsedTimer clock;
    clock.start();
    while (!worker.IsFinished() && clock.elapsed() < Waiting::HangGuardMs) {
        std::unique_lock lock(mutex);
        cv.wait_for(lock, std::chrono::milliseconds(50), [&] { return notified; });
        notified = false;
        lock.unlock();
        worker.TakeCosts(&costs, &handled);
    }
    worker.TakeCosts(&costs, &handled);
    ASSERT_TRUE(worker.IsFinished());
    QStringList got;
    for (const ItemsRegisterCostWorker::Cost& cost : costs)
        got << cost.code + u'=' + cost.text;
    EXPECT_EQ(got, (QStringList{u"P1=5.00"_s, u"P2=6.00"_s, u"S1=4.00"_s}));
    EXPECT_EQ(handled, 3);
    // Stored as the recipes' last cost, no longer stale.
    EXPECT_EQ(
        rows("SELECT code, printf('%.2f', last_price), is_dirty FROM stocks WHERE is_recipe = 1 ORDER BY "
             "code;"),
        (QStringList{u"P1|5.00|0"_s, u"P2|6.00|0"_s, u"S1|4.00|0"_s}));
    EXPECT_TRUE(worker.Stop(Waiting::HangGuardMs));
}

TEST_F(ItemsRegisterDataTest, CostWorkerStoppedHandsOverNoWrongCost) {
    TestItem(u"G1"_s).Name(u"g1"_s).CostPrice(2.5).Dirty(0).Insert(db());
    QStringList codes;
    for (int i = 0; i < 200; ++i) {
        const QString code = u"P"_s + QString::number(i);
        TestItem(code).Name(u"p"_s).Recipe().LastPrice(1).Dirty(1).Component(u"G1"_s, 2).Insert(db());
        codes << code;
    }
    // Stopped as soon as the first costs are handed over.
    std::atomic<bool> handedOver{false};
    ItemsRegisterCostWorker worker(codes, 2, [&handedOver] { handedOver = true; });
    worker.Start();
    ASSERT_TRUE(WaitUntil([&handedOver] { return handedOver.load(); }));
    EXPECT_TRUE(worker.Stop(Waiting::HangGuardMs));
    std::vector<ItemsRegisterCostWorker::Cost> costs;
    int handled = -1;
    worker.TakeCosts(&costs, &handled);
    EXPECT_LT(costs.size(), size_t(codes.size()));
    for (const ItemsRegisterCostWorker::Cost& cost : costs)
        EXPECT_EQ(cost.text, u"5.00"_s) << cost.code.toStdString();
    EXPECT_EQ(handled, int(costs.size()));
}

// ---- The row store ----

Row makeRow(const QString& code, const QString& name = {}, const QString& quantity = u"0"_s) {
    Row row;
    row[Row::Code] = code;
    row[Row::Name] = name;
    row[Row::Quantity] = quantity;
    row[Row::Description] = code + u"-end"_s;
    return row;
}

QStringList storeCodes(const ItemsRegisterRowStore& store) {
    QStringList out;
    for (int row = 0; row < store.RowCount(); ++row) {
        out << store.GetRowCode(row);
        // Every cell of a row stays with its row.
        EXPECT_EQ(store.Cell(row, Row::Description), store.GetRowCode(row) + u"-end"_s);
    }
    return out;
}

TEST(ItemsRegisterRowStoreTest, InsertsAndRemovesRowsAtEveryPlace) {
    struct Step {
        bool insert;
        QString code;
        int position; // insert: the asked place; remove: the row
        int answer;   // the place answered, or 1/0 for a removal
        QStringList after;
    };
    const Step steps[] = {
        {true, u"a"_s, -1, 0, {u"a"_s}},
        {true, u"b"_s, 0, 0, {u"b"_s, u"a"_s}},
        {true, u"c"_s, 1, 1, {u"b"_s, u"c"_s, u"a"_s}},
        {true, u"d"_s, 3, 3, {u"b"_s, u"c"_s, u"a"_s, u"d"_s}}, // the count: appended
        {true, u"e"_s, 99, 4, {u"b"_s, u"c"_s, u"a"_s, u"d"_s, u"e"_s}},
        {false, {}, 1, 1, {u"b"_s, u"a"_s, u"d"_s, u"e"_s}},
        {false, {}, 0, 1, {u"a"_s, u"d"_s, u"e"_s}},
        {false, {}, 2, 1, {u"a"_s, u"d"_s}},
        {false, {}, 2, 0, {u"a"_s, u"d"_s}},
        {false, {}, -1, 0, {u"a"_s, u"d"_s}},
        {true, u"f"_s, 1, 1, {u"a"_s, u"f"_s, u"d"_s}},
    };
    ItemsRegisterRowStore store;
    for (const Step& step : steps) {
        const int answer = step.insert ? store.AddRow(makeRow(step.code), step.position)
                                       : (store.RemoveRow(step.position) ? 1 : 0);
        EXPECT_EQ(answer, step.answer) << step.code.toStdString() << " " << step.position;
        EXPECT_EQ(storeCodes(store), step.after) << step.code.toStdString() << " " << step.position;
    }
    EXPECT_EQ(store.GetRowCode(7), QString());
    EXPECT_FALSE(store.SetCellText(0, 17, u"x"_s));
    EXPECT_TRUE(store.SetCellText(2, Row::Name, u"named"_s));
    EXPECT_EQ(store.Row(2)[Row::Name], u"named"_s);
    EXPECT_EQ(store.FindCode(u"d"_s), 2);
    EXPECT_EQ(store.FindCode(u"D"_s), -1);
}

TEST(ItemsRegisterRowStoreTest, ManyRemovalsKeepEveryOtherRowWhole) {
    ItemsRegisterRowStore store;
    QStringList expected;
    for (int i = 0; i < 5000; ++i) {
        store.AddRow(makeRow(QString::number(i)), -1);
        if (i % 5 == 0)
            expected << QString::number(i);
    }
    // Remove four of every five rows from the top down, as a mass hide walks its selection.
    for (int row = 0; row < store.RowCount();) {
        if (store.GetRowCode(row).toInt() % 5 != 0)
            store.RemoveRow(row);
        else
            ++row;
    }
    store.AddRow(makeRow(u"new"_s), 1);
    expected.insert(1, u"new"_s);
    EXPECT_EQ(storeCodes(store), expected);
}

TEST(ItemsRegisterRowStoreTest, SortsByTextAndByNumberStablyInBothDirections) {
    ItemsRegisterRowStore store;
    store.AddRow(makeRow(u"1"_s, u"beta"_s, u"10"_s), -1);
    store.AddRow(makeRow(u"2"_s, u"Alpha"_s, u"2"_s), -1);
    store.AddRow(makeRow(u"3"_s, u"alpha"_s, u"-1.5"_s), -1);
    store.AddRow(makeRow(u"4"_s, u"Gamma"_s, u"2"_s), -1);
    store.AddRow(makeRow(u"5"_s, u"BETA"_s, u""_s), -1);
    struct Case {
        int cell;
        int type;
        bool ascending;
        QStringList expected;
    };
    const Case cases[] = {
        // Text without regard to case; equal keys keep their order.
        {Row::Name, 2, true, {u"2"_s, u"3"_s, u"1"_s, u"5"_s, u"4"_s}},
        {Row::Name, 2, false, {u"4"_s, u"1"_s, u"5"_s, u"2"_s, u"3"_s}},
        // Numbers: 2 before 10, an empty cell as 0.
        {Row::Quantity, 4, true, {u"3"_s, u"5"_s, u"2"_s, u"4"_s, u"1"_s}},
        {Row::Quantity, 4, false, {u"1"_s, u"2"_s, u"4"_s, u"5"_s, u"3"_s}},
    };
    for (const Case& c : cases) {
        // From the same start each time, so stability is visible.
        ItemsRegisterRowStore sorted = store;
        sorted.SortRows(c.cell, c.type, c.ascending);
        EXPECT_EQ(storeCodes(sorted), c.expected) << c.cell << " " << c.ascending;
        // Insertion and removal still work on the sorted order.
        sorted.AddRow(makeRow(u"9"_s), 1);
        sorted.RemoveRow(0);
        QStringList after = c.expected.mid(1);
        after.insert(0, u"9"_s);
        EXPECT_EQ(storeCodes(sorted), after);
    }
}

} // namespace
