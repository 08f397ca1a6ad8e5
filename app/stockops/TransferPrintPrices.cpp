/*
 * Sets a transfer printout's values for the chosen kind; for a sale price kind it reads each
 * line's item and takes its current sale price 1 or 2 as the unit value.
 */
#include "app/stockops/TransferPrintPrices.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"

bool TransferPrintPrices::Apply(CBrinvastelDoc& doc, int kind, TransferPrintDocument* document) {
    document->withValues = kind != QuantitiesOnly;
    if (kind != SalePrice1 && kind != SalePrice2)
        return true;
    int costPrecision = 2;
    int pricePrecision = 2;
    CBrinvastelDoc::GetAmountPrecisions(&costPrecision, &pricePrecision);
    // The sale prices are then rounded and printed at the price precision, not the cost one.
    document->transfer.precision = pricePrecision;
    for (TransferLine& line : document->transfer.lines) {
        st_stock_item item;
        item.Reset();
        // An item gone from the register since is valued at 0.
        bool gone = false;
        // LoadItem answers 1 when it read the item; a missing item only sets gone, so its line
        // takes the reset item's prices.
        if (doc.LoadItem(line.code, &item, 0, costPrecision, pricePrecision, -1, &gone) != 1 && !gone)
            return false;
        line.unitValue = kind == SalePrice1 ? item.price_1 : item.price_2;
    }
    return true;
}
