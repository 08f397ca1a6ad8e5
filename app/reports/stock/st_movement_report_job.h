#pragma once

#include "app/reports/stock/st_report_load_job.h"

// What one load of the stock movement report works from, fixed when the operator applies the
// conditions: the arithmetic follows the start the statement was built for, never the panel as it
// is later.
struct st_movement_report_job : st_report_load_job {
    int revisionStart = 0; // 1: the statement opens from a stock count
    int movementOnly = 1;  // 1: only items that moved in the period
    int lastOfDay = 0;     // the chosen count is the last operation of its day

    // Empty texts, current-quantity start, items with movement only.
    void Reset() { *this = st_movement_report_job{}; }
};
