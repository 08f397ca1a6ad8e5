/*
 * Reads an offer line's cells as numbers and computes its value cell from quantity, price and
 * discount.
 */
#include "app/purchasing/st_offer_line.h"

#include "helperfunc/Numbers.h"

double st_offer_line::Number(int cell) const {
    return (*this)[cell].trimmed().toDouble();
}

double st_offer_line::ComputeValue(int precision) const {
    const double quantity = Number(Quantity);
    const double price = Number(Price);
    const double discount = Number(Discount);
    // With q 3, p 9.99, d 10 and n 2, the discount is round(2.997) = 3.00 and the value is 29.97 −
    // 3.00 = 26.97.
    const double lineDiscount = RoundNumber(quantity * (price * discount / 100.0), precision);
    return RoundNumber(quantity * price - lineDiscount, precision);
}

void st_offer_line::UpdateValue(int precision) {
    (*this)[Value] = RoundNumberAsStr(ComputeValue(precision), precision, 2);
}
