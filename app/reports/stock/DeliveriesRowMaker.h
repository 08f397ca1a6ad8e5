#pragma once

#include "app/reports/stock/CDeliveryEntry.h"
#include "app/reports/stock/ReportRowMaker.h"
#include "app/reports/stock/st_report_load_job.h"

#include <QHash>
#include <QString>
#include <array>
#include <vector>

// Makes the deliveries statement's rows into the report's rows on the loader's worker: the detailed
// cells line by line, or, for the summary, one row per item code merged at the end in the order of
// each code's first line; and the six totals of the amounts the rows show.
class DeliveriesRowMaker : public ReportRowMaker {
public:
    // The totals, in the order the view shows them.
    enum Total { ValueTotal, DiscountTotal, TaxableTotal, VatTotal, GrandTotal, TransportTotal, TotalCount };

    explicit DeliveriesRowMaker(const st_report_load_job& job);

    std::pair<int, int> SearchColumns() const override;
    ListRowPlace MakeRow(int columnCount, const sqlite_cell* cells, ListRow* row) override;
    bool FinishRows(const std::function<bool()>& stopping, std::vector<ListRow>* rows) override;
    std::vector<double> Totals() const override { return {m_totals.begin(), m_totals.end()}; }

private:
    // The line as a summary entry.
    CDeliveryEntry EntryOf(int columnCount, const sqlite_cell* cells) const;
    // The line's value as both lists show it (the summary adds the values shown line by line).
    double LineValue(int columnCount, const sqlite_cell* cells) const;
    // The line's discount: its own (when it has a percent of its own) and its share of the
    // document's, so that its value less the discount is its taxable amount.
    static double LineDiscount(int columnCount, const sqlite_cell* cells);
    void MakeDetailedRow(int columnCount, const sqlite_cell* cells, ListRow* row);
    void MakeSummaryRow(const CDeliveryEntry& entry, ListRow* row);
    // Adds the line to the entry of its code, or appends an entry for a code not met before.
    void AddOrMergeEntry(const CDeliveryEntry& entry);
    // An amount cell written with `decimals` (at least 2) and added, as shown, to its total (-1:
    // none); "скрито" without the right to see amounts.
    void AddAmount(ListRow* row, double amount, int decimals, int total);

    const bool m_summary;
    const int m_precision;
    const bool m_maySeeAmounts;
    std::array<double, TotalCount> m_totals{};
    // The summary's entries in the order of each code's first line, and where each code stands.
    std::vector<CDeliveryEntry> m_entries;
    QHash<QString, size_t> m_entryOf;
};
