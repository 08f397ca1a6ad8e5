#pragma once

#include <optional>

// The arithmetic of a delivery line's prices: with and without VAT, a secondary unit converted to
// the base unit, and a unit price worked out from a total. No widgets, no data.
namespace DeliveryLinePrices {

// The price with VAT of a price without it, rounded to the precision.
double WithVat(double price, double vatRate, int precision);
// The price without VAT of a price that includes it, rounded to the precision.
double WithoutVat(double priceWithVat, double vatRate, int precision);

// A line in the base unit.
struct BaseUnitLine {
    double quantity = 0.0;
    double unitPrice = 0.0;
};

// The base-unit line of a quantity and a price in the secondary unit, one secondary unit being
// `factor` base units: the quantity to 5 decimals, the price to the precision (0 for factor 0).
BaseUnitLine FromSecondaryUnit(double secondaryQuantity, double secondaryPrice, double factor, int precision);

// The unit price without VAT of `total` for `quantity` units (of their magnitude: a return's
// negative quantity gives the same price), rounded to the precision; none for a quantity or total
// of 0.
std::optional<double> UnitPriceFromTotal(double quantity, double total, bool includesVat, double vatRate,
                                         int precision);

} // namespace DeliveryLinePrices
