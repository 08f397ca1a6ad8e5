#pragma once

#include "app/stockops/TransferPrintLayout.h"

class CBrinvastelDoc;

// The values a transfer is printed with: its stored cost values, one of the items' two sale
// prices, or none (quantities only).
class TransferPrintPrices {
public:
    enum Kind { QuantitiesOnly = -1, Cost = 0, SalePrice1 = 1, SalePrice2 = 2 };

    // Sets the printout's values for the kind: a sale price kind values every line at its item's
    // sale price 1 or 2 as the items register holds it now (0 for an item no longer there). False
    // after a reported failure to read an item.
    static bool Apply(CBrinvastelDoc& doc, int kind, TransferPrintDocument* document);
};
