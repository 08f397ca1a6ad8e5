/*
 * Works out the cost of one delivered unit: the discount, then the VAT the firm cannot deduct,
 * then the per-unit transport share, each step rounded to the terms' precision.
 */
#include "app/purchasing/DeliveryCost.h"

#include "helperfunc/Numbers.h"

double DeliveryCost::UnitCost(double price, double discountPercent, double transport, double quantity,
                              const DeliveryCostTerms& terms) {
    const int p = terms.precision;
    if (quantity <= 0.0)
        return price;
    double cost = price;
    // The discount applies unrounded: a rounded factor would turn 12.5 % into 13 % at two decimals.
    if (discountPercent != 0.0)
        cost = RoundNumber(cost * (100.0 - discountPercent) / 100.0, p);
    if (terms.supplierVatRegistered && !terms.firmVatRegistered && terms.vatCharged)
        cost += RoundNumber(terms.vatRate / 100.0 * cost, p);
    if (transport > 0.0)
        cost = RoundNumber(transport / quantity + cost, p);
    return cost;
}
