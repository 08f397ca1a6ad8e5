/*
 * Tests the production operation model and the material needs computed from it. Each line holds
 * its materials per produced unit. ProductionRequirements multiplies them by the line's quantity,
 * sums them by material code for the summary, and keeps one row per line and material for the
 * detailed list. Further cases check how AddItem rounds a line, which fields UpdateItem takes from
 * its source, that an unknown line id leaves the operation as it was, and the comparison that
 * marks a material short.
 */
#include "app/stockops/CProductionOperation.h"
#include "app/stockops/ProductionRequirements.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// A product line with the given id, code and quantity and no materials yet; its name is built from
// the code.
CProductionItem Line(int id, const QString& code, double quantity) {
    return CProductionItem(id, code, u"Изделие "_s + code, 3, u"бр."_s, quantity, 0.0, 0.0, 2);
}

// A material with the given quantity per produced unit and price.
CProductionMaterial Material(const QString& code, double quantity, double price) {
    return CProductionMaterial(code, u"Материал "_s + code, 5, u"кг"_s, quantity, price, 2);
}

// M is needed 3 × 2 = 6 by P1 and 1 × 0.5 by P2, so the summary holds 6.5 at P1's price 1.5, not
// P2's 9, and N holds 3 × 1. The detailed list keeps M once per line: 6 for P1 first and 0.5 for
// P2 last, with P1's N between them.
TEST(ProductionModel, SharedMaterialIsSummedOnceAndListedPerLineInDetail) {
    CProductionOperation operation;
    CProductionItem first = Line(1, u"P1"_s, 3);
    first.AddMaterial(Material(u"M"_s, 2, 1.5));
    first.AddMaterial(Material(u"N"_s, 1, 4));
    CProductionItem second = Line(2, u"P2"_s, 1);
    second.AddMaterial(Material(u"M"_s, 0.5, 9));
    operation.AddItem(first);
    operation.AddItem(second);

    const QList<st_material_summary> summary = ProductionRequirements::Summary(operation);
    ASSERT_EQ(summary.size(), 2);
    EXPECT_EQ(summary[0].code, u"M"_s);
    EXPECT_DOUBLE_EQ(summary[0].quantity, 6.5);
    EXPECT_DOUBLE_EQ(summary[0].unitPrice, 1.5); // the first use's price
    EXPECT_EQ(summary[1].code, u"N"_s);
    EXPECT_DOUBLE_EQ(summary[1].quantity, 3);

    const QList<st_material_detailed> detailed = ProductionRequirements::Detailed(operation);
    ASSERT_EQ(detailed.size(), 3);
    EXPECT_DOUBLE_EQ(detailed[0].quantity, 6);
    EXPECT_EQ(detailed[0].productCode, u"P1"_s);
    EXPECT_DOUBLE_EQ(detailed[2].quantity, 0.5);
    EXPECT_EQ(detailed[2].productCode, u"P2"_s);
    // 1.5 × 6.5 = 9.75, which is already exact at 2 decimals.
    EXPECT_DOUBLE_EQ(ProductionRequirements::RowValue(1.5, 6.5, 2), 9.75);
}

// AddItem returns the line's own id 4. It rounds the quantity to 5 decimals (2.1234567 to 2.12346)
// and the price to 2 (1.125 to 1.13).
TEST(ProductionModel, AddedLineIsRoundedAndUpdateChangesOnlyQuantityPriceAndMaterials) {
    CProductionOperation operation;
    CProductionItem line = Line(4, u"P1"_s, 2.1234567);
    line.ownPrice = 1.125;
    line.storedUnitCost = 7.0;
    EXPECT_EQ(operation.AddItem(line), 4);
    ASSERT_NE(operation.FindItem(4), nullptr);
    EXPECT_DOUBLE_EQ(operation.FindItem(4)->quantity, 2.12346);
    EXPECT_DOUBLE_EQ(operation.FindItem(4)->ownPrice, 1.13);

    CProductionItem source = Line(99, u"X"_s, 5);
    source.name = u"Друго"_s;
    source.ownPrice = 0.5;
    source.AddMaterial(Material(u"M"_s, 1, 1));
    operation.UpdateItem(4, source);
    const CProductionItem* updated = operation.FindItem(4);
    ASSERT_NE(updated, nullptr);
    EXPECT_EQ(updated->code, u"P1"_s);
    EXPECT_EQ(updated->name, u"Изделие P1"_s);
    EXPECT_DOUBLE_EQ(updated->storedUnitCost, 7.0);
    EXPECT_DOUBLE_EQ(updated->quantity, 5);
    EXPECT_DOUBLE_EQ(updated->ownPrice, 0.5);
    EXPECT_EQ(updated->materials.size(), 1);
}

TEST(ProductionModel, UnknownLineIdChangesNothing) {
    CProductionOperation operation;
    operation.AddItem(Line(1, u"P1"_s, 1));
    EXPECT_EQ(operation.FindItem(2), nullptr);
    operation.RemoveItem(2);
    operation.UpdateItem(2, Line(2, u"P2"_s, 9));
    ASSERT_EQ(operation.items.size(), 1);
    EXPECT_DOUBLE_EQ(operation.items[0].quantity, 1);
    operation.RemoveItem(1);
    EXPECT_TRUE(operation.items.isEmpty());
}

TEST(ProductionModel, ShortageRule) {
    // A material is short only when the need is above the stock. Equal amounts are not short, and
    // a need of zero is not short even against negative stock.
    const struct Case {
        double needed;
        double inStock;
        bool isShort;
    } cases[] = {{0.00001, 0, true}, {5, 5, false}, {5, 4.99999, true}, {0, -3, false}, {2, 7, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ProductionRequirements::IsShort(c.needed, c.inStock), c.isShort)
            << c.needed << " " << c.inStock;
}

} // namespace
