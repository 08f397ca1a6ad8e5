/*
 * Computes a free-text line's value by rounding each factor and product separately. For example, 3
 * × 1.99 less 10% gives a gross of 5.97, a discount of 0.60 and a result of 5.37.
 */
#include "app/sales/FreeLineTotal.h"

#include "helperfunc/Numbers.h"

double FreeLineTotal(double quantity, double price, double discountPercent, int pricePrecision) {
    const double q = RoundNumber(quantity, 5);
    const double p = RoundNumber(price, pricePrecision);
    const double gross = RoundNumber(q * p, pricePrecision);
    // A zero percent skips the discount step and returns the rounded gross as it is.
    if (discountPercent == 0.0)
        return gross;
    const double discount = RoundNumber(q * (p * RoundNumber(discountPercent, 2) / 100.0), pricePrecision);
    return RoundNumber(gross - discount, pricePrecision);
}
