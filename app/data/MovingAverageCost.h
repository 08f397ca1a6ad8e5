#pragma once

#include <QByteArray>

// The moving-average cost price of goods that come into stock (deliveries, products made): the
// value of the stock before they arrive, a negative stock counting as none, plus their value,
// divided by the stock and their quantity.
class MovingAverageCost {
public:
    // The new cost price as the statement computes it in the database; a total of 0 keeps the
    // stored cost.
    static double Average(double stockQuantity, double storedCost, double quantity, double unitCost,
                          int precision);
    // The statement that sets the item's cost price to that average from the row as the database
    // holds it; it must run before the quantity rises. lastPrice < 0 leaves the last price alone.
    static QByteArray Statement(const QByteArray& code, double lastPrice, double quantity, double unitCost,
                                int precision);
};
