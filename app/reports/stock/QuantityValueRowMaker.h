#pragma once

#include "app/reports/stock/ItemLineColumns.h"
#include "app/reports/stock/ReportRowMaker.h"
#include "app/reports/stock/st_report_load_job.h"

// Makes the rows of a report of item lines with a quantity, a unit price and a value (production,
// transfers) on the loader's worker: the detailed list (date, document, code, name, group, unit,
// quantity, unit price, value and two texts of the report) or the summary list, whose statement
// already sums quantity and value per code (the unit price is their quotient). Totals: quantity and
// value of the rows listed; hidden amounts show "скрито" and count nothing.
class QuantityValueRowMaker : public ReportRowMaker, public ItemLineColumns {
public:
    // The detailed list's own columns after the shared ones; the summary has none.
    enum DetailedColumn { DetFirstText = DetFirstOwn, DetSecondText, DetailedColumnCount };
    enum SummaryColumn { SummaryColumnCount = SumFirstOwn };
    enum Total { QuantityTotal, ValueTotal };

    // Where the statement gives each list column's value (result column numbers). The detailed
    // statement gives every detailed column but the unit price's, the summary statement every
    // summary column but the unit price.
    struct Layout {
        int detailed[DetailedColumnCount];
        int summary[SummaryColumnCount];
    };

    QuantityValueRowMaker(const st_report_load_job& job, const Layout& layout);

    std::pair<int, int> SearchColumns() const override;
    ListRowPlace MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) override;
    std::vector<double> Totals() const override { return {m_quantityTotal, m_valueTotal}; }

private:
    void AddText(int columnCount, const sqlite_cell* cells, int column, ListRow* row) const;
    void AddAmount(double amount, ListRow* row) const;

    const bool m_summary;
    const int m_precision;
    const bool m_maySeeAmounts;
    const Layout m_layout;
    double m_quantityTotal = 0;
    double m_valueTotal = 0;
};
