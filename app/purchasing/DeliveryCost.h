#pragma once

// What decides the unit cost of delivered goods besides the line itself.
struct DeliveryCostTerms {
    int precision = 2; // decimals of prices and costs
    bool supplierVatRegistered = false;
    bool firmVatRegistered = true;
    bool vatCharged = false; // the supplier's prices carry VAT
    double vatRate = 20.0;   // percent
};

// The unit cost of a delivery line; pure functions (the average over the stock is MovingAverageCost).
class DeliveryCost {
public:
    // The cost of one delivered unit: the price less the discount percent, plus the VAT a firm that
    // is not registered for VAT cannot deduct, plus the line's transport share. A quantity that is
    // not above 0 (a return) costs its price.
    static double UnitCost(double price, double discountPercent, double transport, double quantity,
                           const DeliveryCostTerms& terms);
};
