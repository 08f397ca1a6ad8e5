/*
 * Works out the sums of a recipe card from its component lines. Each line is costed once by
 * RecipeCostCalculator::LineCost, and that cost feeds both the per-kind sums and the production
 * cost. The sale values are rounded at sale precision s, first per line and then as a total.
 */
#include "app/items/RecipeTotals.h"

#include "app/data/RecipeCostCalculator.h"
#include "helperfunc/Numbers.h"

namespace RecipeTotals {

double LineCost(const st_recipe_component_entry& entry, int c) {
    return RecipeCostCalculator::LineCost(entry.quantity, entry.randeman, entry.cost_price, c);
}

Sums Compute(const QList<st_recipe_component_entry>& entries, double workCosts, int c, int s) {
    Sums sums;
    double mainSum = 0.0;
    double auxiliarySum = 0.0;
    double sum1 = 0.0;
    double sum2 = 0.0;
    double lines = 0.0;
    for (const st_recipe_component_entry& entry : entries) {
        const double value = LineCost(entry, c);
        lines += value;
        // A line whose material_type is neither 1 nor 2 still counts in `lines`, and so in the
        // production cost, but in neither kind sum.
        if (entry.material_type == 1)
            mainSum += value;
        else if (entry.material_type == 2)
            auxiliarySum += value;
        sum1 += RoundNumber(entry.price_1 * entry.sum_qtty, s);
        sum2 += RoundNumber(entry.price_2 * entry.sum_qtty, s);
    }
    sums.mainMaterials = mainSum;
    sums.auxiliaryMaterials = auxiliarySum;
    // Each kind is rounded at c before the two are added. With c = 2, main 1.004 and auxiliary
    // 2.004 give 1.00 + 2.00 = 3.00, although their raw sum of 3.008 would round to 3.01.
    sums.allMaterials = RoundNumber(RoundNumber(auxiliarySum, c) + RoundNumber(mainSum, c), c);
    sums.salePrice1 = RoundNumber(sum1, s);
    sums.salePrice2 = RoundNumber(sum2, s);
    // The production cost uses the unrounded total of all lines, so it need not equal allMaterials
    // plus the work costs.
    sums.productionCost = RecipeCostCalculator::TotalCost(RoundNumber(workCosts, c), lines, c);
    return sums;
}

} // namespace RecipeTotals
