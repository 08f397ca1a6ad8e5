#pragma once

#include "app/items/st_items_register_load.h"
#include "app/items/st_items_register_row.h"
#include "app/shell/widgets/ListRow.h"

struct sqlite_cell;

// Turns one row of the items register's statement (24 columns) into the seventeen texts the list
// shows: quantities and prices rounded, sale prices with or without VAT as the register shows them,
// cost prices hidden without the right to see them, a stale recipe cost marked "*", the kind marks.
class ItemsRegisterRowFormat {
public:
    // Result columns of the statement, by position.
    enum Column : int {
        ColCode = 0,
        ColName = 1,
        ColGroupId = 2,
        ColUnits = 3,
        ColQuantity = 4, // the active store's, else the item's
        ColMinQuantity = 5,
        ColCostPrice = 6,
        ColPrice1 = 7,
        ColPrice2 = 8,
        ColWorkCosts = 9,
        ColLastPrice = 10,
        ColIsMaterial = 11,
        ColIsRecipe = 12,
        ColIsService = 13,
        ColIsHidden = 14,
        ColGroupName = 15,
        ColIsDirty = 16,
        ColLocation = 17,
        ColBarcode = 18,
        ColSecondaryUnit = 19,
        ColPrice1Vat = 20,
        ColPrice2Vat = 21,
        ColDescription = 22,
        ColTotalQuantity = 23, // over all stores
        ColumnCount = 24,
    };

    // What a row tells beyond its texts.
    struct Notes {
        bool damaged = false;   // a non-service item without a quantity (shown "0")
        bool staleCost = false; // the cost cell ends in "*"
    };

    // Writes the seventeen cells of one row of the statement into *row, in cell order, and the
    // row's kind and stale cost into its tag (st_items_register_row::Tag); columns past columnCount
    // read as NULL. *notes (when given) is filled.
    static void Format(const st_items_register_load& block, int columnCount, const sqlite_cell* cells,
                       ListRow* row, Notes* notes = nullptr);
    // A sale price as listed: a VAT-registered firm shows a price stored with VAT (flag 1) without
    // it when prices are shown without VAT, and one stored without VAT (flag 0) with it when they
    // are shown with VAT; a NULL flag or another firm shows the price as stored.
    static double ListedSalePrice(double price, bool flagIsNull, int vatFlag, int vatRegistered,
                                  int pricesWithVat, double vatRate);
};
