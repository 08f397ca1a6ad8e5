#pragma once

// The totals of a purchasing document from its lines: the sum, the discount (the document's percent
// or, without one, what the line discounts took off), the tax base, the VAT and the total. Every
// figure is rounded half up to 2 decimals and the total is the rounded tax base plus the rounded
// VAT, so the shown figures always add up.
struct DocumentAmounts {
    double sum = 0.0;
    double discount = 0.0;
    double taxBase = 0.0;
    double vat = 0.0;
    double total = 0.0;
    // Some discount applies: the document's or a line's.
    bool discountPresent = false;

    // grossSum: the lines' amounts before their discounts (quantity x price, each rounded to the
    // price precision); netSum: the lines' values after them. With line discounts the sum is the
    // gross one and the discount the difference; without them the sum is the net one.
    static DocumentAmounts Compute(double grossSum, double netSum, bool lineDiscounts, double discountPercent,
                                   bool vatApplies, double vatRate);
    // The VAT and the total of a tax base already worked out (sum and discount left 0).
    static DocumentAmounts OnTaxBase(double taxBase, bool vatApplies, double vatRate);
};
