#pragma once

#include "app/reports/sales/CSellEntry.h"
#include "app/reports/stock/ItemLineColumns.h"
#include "app/reports/stock/ReportRowMaker.h"
#include "app/reports/stock/st_sell_report_job.h"

#include <QHash>
#include <QString>
#include <vector>

// Makes the sales statement's rows into the report's rows on the loader's worker: the detailed
// cells line by line, or, for the summary, one row per item code merged at the end and ordered by
// name (or by code); the report's totals of what is listed.
class SalesRowMaker : public ReportRowMaker, public ItemLineColumns {
public:
    // Each list's own columns after the shared ones.
    enum DetailedColumn {
        DetDiscount = DetFirstOwn,
        DetTaxable,
        DetVat,
        DetTotal,
        DetCustomer,
        DetInvoice,
        DetCost,
        DetProfit,
        DetStore,
        DetailedColumnCount
    };
    enum SummaryColumn {
        SumDiscount = SumFirstOwn,
        SumTaxable,
        SumVat,
        SumTotal,
        SumCost,
        SumProfit,
        SummaryColumnCount
    };
    // The totals, in the order Totals() answers them.
    enum Total {
        CostTotal,
        GrandTotal,
        VatTotal,
        ValueTotal,
        DiscountTotal,
        ProfitTotal,
        QuantityTotal,
        TotalCount
    };

    // sortByCode: the summary is ordered by code, else by name.
    SalesRowMaker(const st_sell_report_job& job, bool sortByCode);

    std::pair<int, int> SearchColumns() const override;
    // A search also looks in the line's description.
    int SearchThirdColumn() const override;
    ListRowPlace MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) override;
    bool FinishRows(const std::function<bool()>& stopping, std::vector<ListRow>* rows) override;
    std::vector<double> Totals() const override { return m_totals; }

    // The summary's column its rows end up ordered by.
    static int SummarySortColumn(bool sortByCode) { return sortByCode ? SumCode : SumName; }

private:
    void MakeDetailedRow(int columnCount, const sqlite_cell* cells, ListRow* row) const;
    void MergeSellEntry(const CSellEntry& entry);
    void AddTotals(int columnCount, const sqlite_cell* cells);

    const bool m_summary;
    const bool m_invoices;
    const bool m_notesWithoutInvoice;
    const int m_salePrecision;
    const int m_costPrecision;
    const bool m_maySeePrices;
    const bool m_sortByCode;
    std::vector<double> m_totals;
    // The summary's entries in the order of each code's first line, and where each code stands.
    std::vector<CSellEntry> m_entries;
    QHash<QString, size_t> m_entryOf;
};
