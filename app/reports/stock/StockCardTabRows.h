#pragma once

#include "app/reports/stock/StockCardMovement.h"
#include "app/reports/stock/StockCardRows.h"

#include <QString>
#include <map>
#include <vector>

struct StockCardConditions;

// Turns the period's movements of the item into the rows of the asked tab: the movements the tab
// lists, each as the texts of the tab's card columns, and the three balance rows.
namespace StockCardTabRows {

struct Input {
    const StockCardConditions* conditions = nullptr;
    const std::vector<StockCardMovement>* movements = nullptr; // the period's, in their order
    double opening = 0;                                        // quantity before the first day
    double closing = 0;                                        // quantity at the end of the last day
    const std::map<int, QString>* storeNames = nullptr;
};

StockCardRows Make(const Input& input);

// Whether a tab lists a kind of movement.
bool Lists(int mode, StockCardMovement::Kind kind);

} // namespace StockCardTabRows
