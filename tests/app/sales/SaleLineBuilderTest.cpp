/*
 * Checks how SaleLineBuilder turns a stock item and entered values into the text cells of a sale
 * line, how it picks an item's unit cost, and how AddQuantity, ChangeItemLine and ChangeFreeLine
 * rewrite a row already held in a SaleLineStore. Item() and Values() supply fixed inputs, so each
 * test states only the numbers that differ. The name and description in Values() differ from the
 * item's, so a test can tell which source a cell came from.
 */
#include "app/sales/SaleLineBuilder.h"
#include "app/data/records/st_stock_item.h"
#include "app/sales/SaleLineStore.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using Cell = st_sell_line_cells;

namespace {

// cost_price and last_price differ so UnitCost results show which one was taken, and cost_price
// has three decimals so the cost cell's rounding shows (3.456 becomes 3.46).
st_stock_item Item() {
    st_stock_item item;
    item.code = u"1001"_s;
    item.stock_name = u"Винт М6"_s;
    item.units = u"кг"_s;
    item.stock_group = 4;
    item.cost_price = 3.456;
    item.last_price = 2.5;
    return item;
}

// priceKind 2 and a name unlike stock_name let the ItemLine tests see that the line takes its kind
// and name from these values, not from the item.
SaleItemLineValues Values(double quantity, double price, double discount) {
    SaleItemLineValues values;
    values.quantity = quantity;
    values.price = price;
    values.discount = discount;
    values.priceKind = 2;
    values.name = u"Винт М6 поцинкован"_s;
    values.description = u"по поръчка"_s;
    return values;
}

TEST(SaleLineBuilderTest, ItemLineCellsCarryTheSignOfTheirAmounts) {
    struct Case {
        double quantity, price, discount;
        int pricePrecision;
        double documentDiscount;
        QString quantityText, priceText, discountText, valueText;
    };
    // Value is quantity times price less the percent discount, printed with the price precision:
    // 2.5 x 10 = 25 less 10% is 22.50; 1.123456 x 1.2346 is about 1.38702, shown as 1.387 at
    // precision 3 while the quantity keeps five decimals; 0.5 x 0.25 = 0.125 rounds to 0.13 and
    // -0.125 to -0.13; with a document discount of 5 the discount cell reads 0 and the value stays
    // the undiscounted 2 x 10 = 20.00.
    const Case cases[] = {
        {2.5, 10, 10, 2, 0, u"2.5"_s, u"10.00"_s, u"10"_s, u"22.50"_s},
        {3, 3.33, 10, 2, 0, u"3"_s, u"3.33"_s, u"10"_s, u"8.99"_s}, // discount 0.999 rounds to 1.00
        {1.123456, 1.2346, 0, 3, 0, u"1.12346"_s, u"1.235"_s, u"0"_s, u"1.387"_s},
        {-2, 12.34, 0, 2, 0, u"-2"_s, u"12.34"_s, u"0"_s, u"-24.68"_s},
        {-3, 3.33, 10, 2, 0, u"-3"_s, u"3.33"_s, u"10"_s, u"-8.99"_s},
        {0.5, 0.25, 0, 2, 0, u"0.5"_s, u"0.25"_s, u"0"_s, u"0.13"_s},
        {-0.5, 0.25, 0, 2, 0, u"-0.5"_s, u"0.25"_s, u"0"_s, u"-0.13"_s}, // the mirror of the line above
        {1, -5, 0, 2, 0, u"1"_s, u"-5.00"_s, u"0"_s, u"-5.00"_s},
        {2, 10, 15, 2, 5, u"2"_s, u"10.00"_s, u"0"_s, u"20.00"_s}, // a document discount: no line discount
    };
    for (const Case& c : cases) {
        // The second constructor argument is 2 in every case; only the price precision and the
        // document discount vary.
        const SaleLineBuilder builder(c.pricePrecision, 2, c.documentDiscount);
        const st_sell_line_cells line =
            builder.ItemLine(Item(), Values(c.quantity, c.price, c.discount), 7, u"K-1"_s);
        // The cases carry no name, so a failure is labelled by its quantity and price cells.
        const QString where = line[Cell::Quantity] + u" x "_s + line[Cell::Price];
        EXPECT_EQ(line[Cell::Quantity], c.quantityText) << where.toStdString();
        EXPECT_EQ(line[Cell::Price], c.priceText) << where.toStdString();
        EXPECT_EQ(line[Cell::Discount], c.discountText) << where.toStdString();
        EXPECT_EQ(line[Cell::Value], c.valueText) << where.toStdString();
    }
}

TEST(SaleLineBuilderTest, ItemLineTakesTheItemsCodeUnitGroupAndCost) {
    const SaleLineBuilder builder(2, 2, 0);
    const st_sell_line_cells line = builder.ItemLine(Item(), Values(1, 5, 0), 7, u"K-1"_s);
    // Cells in index order: code, the entered name rather than stock_name, unit, quantity, price,
    // discount, value, the client code passed last, description, the line number passed as 7,
    // price kind, the item's group, and its cost rounded to two places.
    const QStringList expected = {
        u"1001"_s, u"Винт М6 поцинкован"_s, u"кг"_s, u"1"_s, u"5.00"_s, u"0"_s,   u"5.00"_s,
        u"K-1"_s,  u"по поръчка"_s,         u"7"_s,  u"2"_s, u"4"_s,    u"3.46"_s};
    for (int cell = 0; cell < Cell::Count; ++cell)
        EXPECT_EQ(line[cell], expected[cell]) << cell;
}

TEST(SaleLineBuilderTest, UnitCostByKindOfItem) {
    struct Case {
        int service, recipe;
        double totalQuantity;
        double cost;
    };
    // An ordinary item takes cost_price. The service case, which is also a recipe with stock 5,
    // takes last_price. A recipe alone keeps cost_price while total_quantity is 5 and falls back
    // to last_price at 0 and at -1.
    const Case cases[] = {
        {0, 0, 0, 3.456}, {1, 1, 5, 2.5}, {0, 1, 5, 3.456}, {0, 1, 0, 2.5}, {0, 1, -1, 2.5}};
    for (const Case& c : cases) {
        st_stock_item item = Item();
        item.is_service = c.service;
        item.is_recipe = c.recipe;
        item.total_quantity = c.totalQuantity;
        EXPECT_DOUBLE_EQ(SaleLineBuilder::UnitCost(item), c.cost) << c.service << c.recipe << c.totalQuantity;
    }
}

TEST(SaleLineBuilderTest, ScannedQuantityJoinsTheLineAndKeepsItsPriceAndDiscount) {
    SaleLineStore lines;
    const SaleLineBuilder builder(2, 2, 0);
    // The line starts at quantity 1, price 5 and a 10% discount.
    lines.InsertRow(builder.ItemLine(Item(), Values(1, 5, 10), 1, QString()));
    // 1 + 2 = 3, and the value is 3 x 5 = 15 less 10%, so 13.50; price and discount stay as they
    // were.
    ASSERT_TRUE(builder.AddQuantity(lines, 0, 2));
    EXPECT_EQ(lines.GetCell(0, Cell::Quantity), u"3"_s);
    EXPECT_EQ(lines.GetCell(0, Cell::Price), u"5.00"_s);
    EXPECT_EQ(lines.GetCell(0, Cell::Discount), u"10"_s);
    EXPECT_EQ(lines.GetCell(0, Cell::Value), u"13.50"_s);
    // A negative addition can take the quantity below zero: 3 - 4 = -1, so the value is -5 + 0.50
    // = -4.50.
    ASSERT_TRUE(builder.AddQuantity(lines, 0, -4));
    EXPECT_EQ(lines.GetCell(0, Cell::Quantity), u"-1"_s);
    EXPECT_EQ(lines.GetCell(0, Cell::Value), u"-4.50"_s);
    // The store holds one row, so row 1 does not exist and AddQuantity reports false.
    EXPECT_FALSE(builder.AddQuantity(lines, 1, 1));
}

TEST(SaleLineBuilderTest, ChangedItemLineKeepsCodeUnitNumberGroupAndCost) {
    SaleLineStore lines;
    const SaleLineBuilder builder(2, 2, 0);
    lines.InsertRow(builder.ItemLine(Item(), Values(1, 5, 0), 4, u"K-1"_s));
    SaleItemLineValues changed = Values(2, 7.5, 20);
    changed.name = u"Винт"_s;
    changed.description.clear();
    changed.priceKind = 3;
    // Passing an empty client code clears K-1; the value is 2 x 7.5 = 15 less 20%, so 12.00.
    ASSERT_TRUE(builder.ChangeItemLine(lines, 0, changed, QString()));
    const QStringList expected = {u"1001"_s, u"Винт"_s, u"кг"_s, u"2"_s, u"7.50"_s, u"20"_s,  u"12.00"_s,
                                  u""_s,     u""_s,     u"4"_s,  u"3"_s, u"4"_s,    u"3.46"_s};
    for (int cell = 0; cell < Cell::Count; ++cell)
        EXPECT_EQ(lines.GetCell(0, cell), expected[cell]) << cell;
}

TEST(SaleLineBuilderTest, FreeLineIsManualPricedWithoutGroupOrCost) {
    SaleLineStore lines;
    const SaleLineBuilder builder(2, 2, 0);
    // The braces give code, name, unit, quantity, price and discount, and 3 is the line number;
    // the value is 2 x 40 = 80 less 5%, so 76.00.
    lines.InsertRow(builder.FreeLine({u"1001"_s, u"Монтаж"_s, u"бр."_s, 2, 40, 5}, 3));
    // A free line gets price kind 3, group 0 and cost 0, and leaves client code and description
    // empty.
    const QStringList expected = {u"1001"_s, u"Монтаж"_s, u"бр."_s, u"2"_s, u"40.00"_s, u"5"_s, u"76.00"_s,
                                  u""_s,     u""_s,       u"3"_s,   u"3"_s, u"0"_s,     u"0"_s};
    for (int cell = 0; cell < Cell::Count; ++cell)
        EXPECT_EQ(lines.GetCell(0, cell), expected[cell]) << cell;

    // K-9 is set by hand here, so the check below can show that ChangeFreeLine clears it.
    lines.SetCell(0, Cell::ClientCode, u"K-9"_s);
    ASSERT_TRUE(builder.ChangeFreeLine(lines, 0, {u"М-2"_s, u"Монтаж на врата"_s, u"час"_s, -1, 40, 0}));
    EXPECT_EQ(lines.GetCell(0, Cell::Code), u"М-2"_s);
    EXPECT_EQ(lines.GetCell(0, Cell::Unit), u"час"_s);
    EXPECT_EQ(lines.GetCell(0, Cell::Value), u"-40.00"_s);
    EXPECT_EQ(lines.GetCell(0, Cell::ClientCode), QString());
    EXPECT_EQ(lines.GetCell(0, Cell::Group), u"0"_s);
}

} // namespace
