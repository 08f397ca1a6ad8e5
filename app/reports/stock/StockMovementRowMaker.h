#pragma once

#include "app/reports/stock/ReportRowMaker.h"
#include "app/reports/stock/st_movement_report_job.h"
#include "app/reports/stock/st_movement_report_row.h"

#include <array>

// Makes the rows of the movement statement into the report's rows on the loader's worker: the
// arithmetic of the job's start, the choice of items with movement, and the nine column totals of
// the kept rows as their texts show them.
class StockMovementRowMaker : public ReportRowMaker {
public:
    explicit StockMovementRowMaker(const st_movement_report_job& job);

    // One statement row into the record; false when the item is left out (no movement).
    bool MakeRecord(int columnCount, const sqlite_cell* cells, st_movement_report_row* row);
    ListRowPlace MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) override;
    std::vector<double> Totals() const override { return {m_totals.begin(), m_totals.end()}; }

private:
    const bool m_revisionStart;
    const bool m_movementOnly;
    st_movement_report_row m_row;
    std::array<double, st_movement_report_row::AmountCount> m_totals{};
};
