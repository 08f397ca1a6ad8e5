#pragma once

#include <QString>

// The arithmetic of sale lines and totals. Amounts keep their own sign: a negative amount rounds
// to the negation of its absolute value's rounding, so a document of negative lines shows exactly
// the negated figures of the same positive document.
namespace SaleLineAmounts {

// RoundNumber on the absolute value, the sign put back.
double SignedRound(double value, int decimals);
// RoundNumberAsStr on the absolute value with a "-" before it when the rounded value is not 0.
QString SignedRoundAsStr(double value, int decimals, int minDecimals);
// A cell's text read as a plain decimal number; text that is not a number is 0.
double CellNumber(const QString& text);
// The discount amount of a line: quantity x (price x percent / 100), rounded to the precision.
double DiscountAmount(double quantity, double price, double discountPercent, int pricePrecision);
// The value cell of a line: price x quantity less the discount amount, as the text the line shows.
// The three numbers are read from the line's own quantity, price and discount texts.
QString LineValueText(const QString& quantity, const QString& price, const QString& discountPercent,
                      int pricePrecision);

} // namespace SaleLineAmounts
