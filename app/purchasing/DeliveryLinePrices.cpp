/*
 * Pure price arithmetic: VAT added or removed through a single factor (rate / 100 + 1),
 * secondary-unit figures converted to base units, and a unit price derived from a total. Each
 * result is rounded through RoundNumber.
 */
#include "app/purchasing/DeliveryLinePrices.h"

#include "helperfunc/Numbers.h"

#include <cmath>

namespace DeliveryLinePrices {

namespace {

double VatFactor(double vatRate) {
    return vatRate / 100.0 + 1.0;
}

} // namespace

double WithVat(double price, double vatRate, int precision) {
    return RoundNumber(VatFactor(vatRate) * price, precision);
}

double WithoutVat(double priceWithVat, double vatRate, int precision) {
    return RoundNumber(priceWithVat / VatFactor(vatRate), precision);
}

BaseUnitLine FromSecondaryUnit(double secondaryQuantity, double secondaryPrice, double factor,
                               int precision) {
    BaseUnitLine line;
    // The quantity always rounds to 5 decimals whatever the price precision: 2.5 secondary units
    // of factor 12 give 30.
    line.quantity = RoundNumber(secondaryQuantity * factor, 5);
    // A factor of 0 would divide by zero, so the price falls back to 0.
    line.unitPrice = factor != 0.0 ? RoundNumber(secondaryPrice / factor, precision) : 0.0;
    return line;
}

std::optional<double> UnitPriceFromTotal(double quantity, double total, bool includesVat, double vatRate,
                                         int precision) {
    if (quantity == 0.0 || total == 0.0)
        return std::nullopt;
    // Worked number: a total of 120.00 including 20 % VAT gives 100.00; over a quantity of -4 that
    // is 25.00 per unit.
    const double withoutVat = includesVat ? total / VatFactor(vatRate) : total;
    return RoundNumber(withoutVat / std::fabs(quantity), precision);
}

} // namespace DeliveryLinePrices
