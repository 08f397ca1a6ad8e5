#pragma once

#include "app/reports/stock/st_movement_report_row.h"

#include <array>

// Opening, movements and closing of one item from the figures the report's statement read for it.
namespace StockMovementArithmetic {

// The eight kinds of movement, in the statement's order (StockMovementStatements::Kind).
using KindFigures = std::array<double, 8>;

// What the current-quantity start read for an item.
struct CurrentQuantityFigures {
    bool service = false;
    double today = 0;     // the quantity now
    KindFigures all{};    // from the first day on, whatever the date
    KindFigures period{}; // within the period
};

// What the revision start read for an item.
struct RevisionFigures {
    bool service = false;
    double counted = 0; // the chosen count's quantity; 0 when the item was not counted
    KindFigures period{};
};

// The amounts of a row and whether the item moved in the period (the opening does not count).
struct RowAmounts {
    std::array<double, st_movement_report_row::AmountCount> shown{}; // rounded to 5 decimals
    bool moved = false;
};

// A service keeps only its sales; goods and products open with the quantity now less every
// movement since the first day, and close with the opening plus the period's movements.
RowAmounts FromCurrentQuantity(const CurrentQuantityFigures& figures);
// The counted quantity opens the period; a service shows what was read but balances to "-" and
// moves only by transfers and sales.
RowAmounts FromRevision(const RevisionFigures& figures);

} // namespace StockMovementArithmetic
