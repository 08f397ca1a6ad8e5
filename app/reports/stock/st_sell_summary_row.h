#pragma once

#include <QString>
#include <array>

// One row of the summary sales report, made by the loader: a text for each of its 13 columns, in
// column order.
struct st_sell_summary_row {
    static constexpr int CellCount = 13;
    std::array<QString, CellCount> cells;

    // Every text empty: a column the loader does not fill shows an empty cell.
    void Reset() { cells.fill(QString()); }
};
