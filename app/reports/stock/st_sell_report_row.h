#pragma once

#include <QString>
#include <array>

// One row of the detailed sales report, made by the loader: a text for each of its 18 columns, in
// column order.
struct st_sell_report_row {
    static constexpr int CellCount = 18;
    std::array<QString, CellCount> cells;

    // Every text empty: a column the loader does not fill shows an empty cell.
    void Reset() { cells.fill(QString()); }
};
