/*
 * Implements the two cost reversal formulas, rounding each intermediate amount to `precision`
 * decimals, with a zero quantity answered without dividing.
 */
#include "app/data/CostReversal.h"

#include "helperfunc/Numbers.h"

namespace CostReversal {

double DeliveryUnitCost(double lineTotal, double quantity, double discountPercent, bool addVat,
                        double vatRate, double transportCosts, int precision) {
    if (quantity == 0.0)
        return 0.0;
    double unit = RoundNumber(lineTotal / quantity, precision);
    // The discount is not rounded here, only by the final rounding of the whole unit cost.
    if (discountPercent > 0.0)
        unit = unit * (100.0 - discountPercent) / 100.0;
    if (addVat)
        unit += RoundNumber(unit * vatRate / 100.0, precision);
    if (transportCosts > 0.0)
        unit += RoundNumber(transportCosts / quantity, precision);
    return RoundNumber(unit, precision);
}

double CostBeforeReceipt(double currentCost, double firmQuantity, double unitCost, double quantity,
                         int precision) {
    if (quantity == 0.0 || firmQuantity <= quantity)
        return Unchanged;
    // Example: cost 12 over 10 units, 4 received at 15: (120 - 60) / (10 - 4) = 10, the cost
    // before the receipt.
    const double before =
        (RoundNumber(currentCost, precision) * firmQuantity - RoundNumber(unitCost, precision) * quantity) /
        (firmQuantity - quantity);
    if (before < 0.0 || before == currentCost)
        return Unchanged;
    return before;
}

} // namespace CostReversal
