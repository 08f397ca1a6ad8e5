/*
 * Rounds sale amounts symmetrically around zero and derives a line's value text from its quantity,
 * price and discount texts. LineValueText gets the discount amount already rounded through text,
 * then rounds price times quantity less that amount.
 */
#include "app/sales/SaleLineAmounts.h"

#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"

namespace SaleLineAmounts {

double SignedRound(double value, int decimals) {
    return value < 0 ? -RoundNumber(-value, decimals) : RoundNumber(value, decimals);
}

QString SignedRoundAsStr(double value, int decimals, int minDecimals) {
    if (!(value < 0))
        return RoundNumberAsStr(value, decimals, minDecimals);
    const double magnitude = -value;
    const QString text = RoundNumberAsStr(magnitude, decimals, minDecimals);
    // A negative value that rounds to 0, such as -0.004 at 2 decimals, gets no minus sign.
    return RoundNumber(magnitude, decimals) == 0.0 ? text : QLatin1Char('-') + text;
}

double CellNumber(const QString& text) {
    return CNumericEdit::ValueOf(text);
}

double DiscountAmount(double quantity, double price, double discountPercent, int pricePrecision) {
    // The amount is rounded through text and read back: quantity 3, price 10 and 15% give 4.5, and
    // LineValueText then gives 30 - 4.5 = 25.5.
    return CellNumber(SignedRoundAsStr(quantity * (price * discountPercent / 100.0), pricePrecision, 2));
}

QString LineValueText(const QString& quantity, const QString& price, const QString& discountPercent,
                      int pricePrecision) {
    const double q = CellNumber(quantity);
    const double p = CellNumber(price);
    const double amount = DiscountAmount(q, p, CellNumber(discountPercent), pricePrecision);
    return SignedRoundAsStr(p * q - amount, pricePrecision, 2);
}

} // namespace SaleLineAmounts
