/*
 * Tests the cost rules of a production line, where every product of quantity and price is rounded
 * to the line's precision before it is used.
 */
#include "app/stockops/CProductionItem.h"

#include <gtest/gtest.h>

namespace {

// Builds a line with the given quantity and own price and a precision of 2 decimals, which its
// materials also take.
CProductionItem Line(double quantity, double ownPrice) {
    return CProductionItem(1, QStringLiteral("P1"), QStringLiteral("Изделие"), 0, QStringLiteral("бр."),
                           quantity, ownPrice, 0.0, 2);
}

} // namespace

TEST(ProductionCost, LineWithoutMaterialsCostsItsOwnPriceRounded) {
    const CProductionItem line = Line(3.000004, 1.125);
    // 1.125 is rounded to 1.13. The total is 3.000004 × 1.13, about 3.39000452, which rounds to
    // 3.39.
    EXPECT_DOUBLE_EQ(line.GetUnitCost(), 1.13);
    EXPECT_DOUBLE_EQ(line.GetTotalValue(), 3.39);
}

TEST(ProductionCost, EachMaterialTermIsRoundedBeforeTheSum) {
    CProductionItem line = Line(1.0, 0.0);
    line.AddMaterial(CProductionMaterial(QStringLiteral("M1"), QStringLiteral("Лепило"), 0,
                                         QStringLiteral("кг"), 0.333, 1.00, 5));
    line.AddMaterial(CProductionMaterial(QStringLiteral("M2"), QStringLiteral("Боя"), 0, QStringLiteral("кг"),
                                         0.333, 1.00, 5));
    // Each material costs 0.333 × 1.00, which rounds to 0.33, so the sum is 0.66. Rounding the sum
    // 0.666 would have given 0.67.
    EXPECT_DOUBLE_EQ(line.GetUnitCost(), 0.66);
    line.ownPrice = 1.67;
    EXPECT_DOUBLE_EQ(line.GetUnitCost(), 2.33);
    EXPECT_EQ(line.materials[0].precision, 2); // a material takes its line's precision
}
