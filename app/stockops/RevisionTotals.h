#pragma once

#include <QString>

class RevisionRows;

// The totals of a stock count's shown rows, from their cell texts as the list shows them (a hidden
// amount counts 0): the exact sums the rows keep as each row comes and changes, so that a change of
// one line costs nothing of the others.
struct RevisionTotals {
    double expected = 0.0;
    double counted = 0.0;
    double difference = 0.0;
    double expectedValue = 0.0; // expected quantity at the unit cost
    double countedValue = 0.0;
    double differenceValue = 0.0;
    double price1Value = 0.0;
    double price2Value = 0.0;

    // The expected value's products are rounded at the rows' own cost precision (their format's).
    static RevisionTotals Of(const RevisionRows& rows, int costPrecision, int pricePrecision);
    // A quantity total as shown ("12.5"), an amount total ("12.50").
    static QString QuantityText(double total);
    static QString AmountText(double total);
};
