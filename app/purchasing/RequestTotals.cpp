/*
 * Totals for a request: Compute sums the line amounts and adds VAT only for a VAT-registered
 * supplier. ValueTexts and Captions give the texts for the totals list's three rows, both in net,
 * VAT, total order.
 */
#include "app/purchasing/RequestTotals.h"

#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

RequestTotals RequestTotals::Compute(const QList<st_request_line>& lines, bool hasPrices,
                                     bool supplierVatRegistered, double vatRate) {
    RequestTotals totals;
    // With no prices or no lines, all three totals stay 0.
    if (!hasPrices || lines.isEmpty())
        return totals;
    double sum = 0.0;
    for (const st_request_line& line : lines)
        sum += line.Amount();
    totals.net = RoundNumber(sum, 2);
    // Each total is rounded to 2 decimals before the next uses it: at a rate of 20 and a net of
    // 10.05, VAT is round(2.01) = 2.01 and the total is 12.06.
    totals.vat = supplierVatRegistered ? RoundNumber(vatRate / 100.0 * totals.net, 2) : 0.0;
    totals.total = RoundNumber(totals.net + totals.vat, 2);
    return totals;
}

std::array<QString, RequestTotals::Rows> RequestTotals::ValueTexts(bool hasPrices, bool hasLines,
                                                                   bool showPrices) const {
    if (!hasPrices)
        return {u"N/A"_s, u"N/A"_s, u"N/A"_s};
    // Prices are hidden only when there are lines. With no lines the zero totals fall through and
    // are shown as "0.00 ", even when prices may not be seen.
    if (hasLines && !showPrices)
        return {u"скрито "_s, u"скрито "_s, u"скрито "_s};
    return {RoundNumberAsStr(net, 2, 2) + u' ', RoundNumberAsStr(vat, 2, 2) + u' ',
            RoundNumberAsStr(total, 2, 2) + u' '};
}

std::array<QString, RequestTotals::Rows> RequestTotals::Captions(double vatRate, const QString& currency) {
    // "%.0f" prints the rate with no decimals and "%%" gives a literal percent sign, so a rate of
    // 20 reads "ДДС 20%:".
    return {u"ДАНЪЧНА ОСНОВА:"_s, QString::asprintf("ДДС %.0f%%:", vatRate),
            u"ВСИЧКО ("_s + currency + u"):"_s};
}
