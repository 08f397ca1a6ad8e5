#pragma once

#include <QString>

// The figures of one delivery line as the line dialog asks for them: in the base unit, and in the
// secondary unit when the flag is set.
struct st_supply_line_values {
    double quantity = 0.0;
    double unitPrice = 0.0;    // without VAT
    double lineDiscount = 0.0; // percent
    int secondaryUnit = 0;     // 1: delivered in the secondary unit
    QString secondaryUnitName;
    double secondaryQuantity = 0.0;
    double secondaryUnitPrice = 0.0; // without VAT
    double conversionFactor = 0.0;   // one secondary unit = factor base units
};
