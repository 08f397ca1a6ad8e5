#pragma once

#include "app/reports/stock/CConsumativeEntry.h"
#include "app/reports/stock/ItemLineColumns.h"
#include "app/reports/stock/ReportRowMaker.h"
#include "app/reports/stock/st_report_load_job.h"

#include <QHash>
#include <QString>
#include <vector>

// Makes the consumption statement's rows into the report's rows on the loader's worker: the
// detailed cells row by row, or, for the summary, one row per material code merged at the end and
// ordered by name (or by code); the quantity and value totals of what is listed.
class ConsumptionRowMaker : public ReportRowMaker, public ItemLineColumns {
public:
    // The detailed list's own columns after the shared ones; the summary has none.
    enum DetailedColumn { DetRecipeCode = DetFirstOwn, DetStore, DetailedColumnCount };
    enum SummaryColumn { SummaryColumnCount = SumFirstOwn };
    enum Total { QuantityTotal, ValueTotal };

    // sortByCode: the summary is ordered by code, else by name.
    ConsumptionRowMaker(const st_report_load_job& job, bool sortByCode);

    std::pair<int, int> SearchColumns() const override;
    ListRowPlace MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) override;
    bool FinishRows(const std::function<bool()>& stopping, std::vector<ListRow>* rows) override;
    std::vector<double> Totals() const override { return {m_quantityTotal, m_valueTotal}; }

    // The summary's column its rows end up ordered by.
    static int SummarySortColumn(bool sortByCode) { return sortByCode ? SumCode : SumName; }

private:
    void MakeDetailedRow(int columnCount, const sqlite_cell* cells, ListRow* row);
    // Adds the row to the entry of its code, or appends an entry for a code not met before.
    void AddOrMergeEntry(const CConsumativeEntry& entry);
    void AddAmount(ListRow* row, double amount) const;

    const bool m_summary;
    const int m_precision;
    const bool m_maySeeAmounts;
    const bool m_sortByCode;
    double m_quantityTotal = 0;
    double m_valueTotal = 0;
    // The summary's entries in the order of each code's first row, and where each code stands.
    std::vector<CConsumativeEntry> m_entries;
    QHash<QString, size_t> m_entryOf;
};
