#pragma once

#include "app/purchasing/st_request_line.h"

#include <QList>
#include <QString>
#include <array>

// The totals of a request with prices: the net (the sum of the line amounts), the VAT at the
// firm's rate when the supplier is VAT-registered, and their sum. A request without prices has
// no totals (all 0).
struct RequestTotals {
    static constexpr int Rows = 3; // net, VAT, total

    double net = 0.0;
    double vat = 0.0;
    double total = 0.0;

    static RequestTotals Compute(const QList<st_request_line>& lines, bool hasPrices,
                                 bool supplierVatRegistered, double vatRate);
    // The value texts of the totals list's three rows: "N/A" without prices, "0.00 " without
    // lines, "скрито " when the user may not see prices, else the amounts with two decimals, each
    // followed by a space.
    std::array<QString, Rows> ValueTexts(bool hasPrices, bool hasLines, bool showPrices) const;
    // The captions of the three rows.
    static std::array<QString, Rows> Captions(double vatRate, const QString& currency);
};
