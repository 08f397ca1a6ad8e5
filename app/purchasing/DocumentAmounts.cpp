/*
 * Computes a purchasing document's figures. Compute picks the sum (gross with line discounts, net
 * without), takes the discount from the document percent or from the gap between gross and net,
 * and passes the discounted sum to OnTaxBase for the tax base, VAT and total. Each figure is
 * rounded to 2 decimals before the next one is built from it.
 */
#include "app/purchasing/DocumentAmounts.h"

#include "helperfunc/Numbers.h"

DocumentAmounts DocumentAmounts::Compute(double grossSum, double netSum, bool lineDiscounts,
                                         double discountPercent, bool vatApplies, double vatRate) {
    DocumentAmounts amounts;
    amounts.sum = RoundNumber(lineDiscounts ? grossSum : netSum, 2);
    if (discountPercent != 0) {
        // A document percent overrides line discounts, even when lineDiscounts is set: a sum of
        // 200.00 at 5% gives a discount of 10.00.
        amounts.discount = RoundNumber(discountPercent / 100.0 * amounts.sum, 2);
        amounts.discountPresent = true;
    } else if (lineDiscounts) {
        // Without a percent, the discount is what the lines took off: gross 120.00 and net 108.50
        // give 11.50.
        amounts.discount = RoundNumber(amounts.sum - netSum, 2);
        amounts.discountPresent = true;
    }
    const DocumentAmounts taxed = OnTaxBase(amounts.sum - amounts.discount, vatApplies, vatRate);
    amounts.taxBase = taxed.taxBase;
    amounts.vat = taxed.vat;
    amounts.total = taxed.total;
    return amounts;
}

DocumentAmounts DocumentAmounts::OnTaxBase(double taxBase, bool vatApplies, double vatRate) {
    DocumentAmounts amounts;
    amounts.taxBase = RoundNumber(taxBase, 2);
    // VAT is worked on the already rounded base, so the VAT and the total agree with the printed
    // base: 83.33 at 20% gives 16.67 (from 16.666) and a total of 100.00.
    amounts.vat = vatApplies ? RoundNumber(amounts.taxBase * vatRate / 100.0, 2) : 0.0;
    amounts.total = RoundNumber(amounts.taxBase + amounts.vat, 2);
    return amounts;
}
