#pragma once

#include "app/data/ListLoad.h"
#include "app/reports/stock/st_movement_report_row.h"

#include <QString>
#include <array>

class ListRow;

// What the worker of one stock movement load works from, fixed when the operator applies the
// conditions: the statement's start decides the arithmetic, never the panel as it is later.
struct StockMovementRowRules {
    bool revisionStart = false;
    bool movementOnly = true; // only items that moved in the period
    QString searchText;       // empty: every item
};

// Turns the rows of the movement statement into the report's rows: the search, the arithmetic of
// the start, the choice of items with movement, and the nine column totals of the kept rows.
class StockMovementRowMaker {
public:
    using Totals = std::array<double, st_movement_report_row::AmountCount>;

    explicit StockMovementRowMaker(StockMovementRowRules rules);

    // One statement row into the record; false when the row is left out (search, no movement).
    bool MakeRow(int columnCount, const sqlite_cell* cells, st_movement_report_row* row);
    // The same written as list cells; a ListLoad formatter.
    ListRowPlace operator()(int columnCount, const sqlite_cell* cells, ListRow* row);

    // The totals of the kept rows, as their texts show them.
    const Totals& KeptTotals() const { return m_totals; }
    int KeptRows() const { return m_keptRows; }

private:
    StockMovementRowRules m_rules;
    st_movement_report_row m_row;
    Totals m_totals{};
    int m_keptRows = 0;
};
