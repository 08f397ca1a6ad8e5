#pragma once

#include "app/reports/stock/StockCardMovement.h"
#include "app/reports/stock/StockCardRows.h"

#include <vector>

class CBrinvastelDoc;
struct StockCardConditions;

// The stock card's load: the item's movements from the period's first day on, read on the
// document's connection (the windows keep painting), and the rows of the asked tab. The opening
// balance is the quantity now less every movement from the first day on (also those after the last
// day); the closing balance is the quantity now less every movement after the last day.
namespace StockCardLoad {

// The item's quantities and movements, read once for the conditions.
struct Ledger {
    double quantityNow = 0;
    double opening = 0;
    double closing = 0;
    std::vector<StockCardMovement> period; // the movements of the period, in their order
};

// Reads the ledger; false after a reported failure.
bool ReadLedger(CBrinvastelDoc& doc, const StockCardConditions& conditions, Ledger* ledger);
// Loads the card of the conditions into *rows (emptied first); false after a reported failure,
// which leaves the tab's empty card with its three balance labels.
bool Run(CBrinvastelDoc& doc, const StockCardConditions& conditions, StockCardRows* rows);

} // namespace StockCardLoad
