#pragma once

#include "app/reports/sales/SalesReportConditions.h"
#include "app/reports/stock/CFilterPanelReportView.h"

#include <vector>

#include "app/reports/stock/CFilterSellReportDlg.h"
class QLabel;

// The sales report (view 8): every sold line of the stock notes or of the invoices of a period
// (detailed tab), or one row per item (summary tab), for the conditions of its filter panel,
// loaded on the reports' loader, with the cost, value, discount, taxable amount, VAT and total of
// what is listed under the list.
class CReportSellsByPartnerDlg : public CFilterPanelReportView {
    Q_OBJECT
public:
    static constexpr int ViewId = 8;
    enum Tab { DetailedTab, SummaryTab };
    // The total boxes, left to right.
    enum TotalBox {
        IdcCost = 1084,
        IdcValue = 1081,
        IdcDiscount = 1139,
        IdcTaxable = 1140,
        IdcVat = 1082,
        IdcTotal = 1083
    };

    // The button of the sort options.
    static constexpr int IdSortOptions = 1730;

    CReportSellsByPartnerDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // The conditions, the search and its clearing wait for a running load.
    bool HandleCommand(int commandId) override;

    // The filter panel; null before the first timer tick.
    CFilterSellReportDlg* Panel() const { return static_cast<CFilterSellReportDlg*>(FilterPanel()); }
    QLabel* TotalLabel(TotalBox box) const;
    // The conditions the panel holds now, as the next load would take them.
    SalesReportConditions CurrentConditions() const;
    // Builds the statement from the panel's conditions and starts the loader; nothing when no kind
    // of price is chosen (the rows stay as they are, the totals with them).
    void LoadReportData();

protected:
    QList<ReportColumn> Columns() const override;
    void Load() override { LoadReportData(); }
    void OnFirstTimer() override;
    void OnWorkersStopped() override { EnableControls(); }
    void OnTabChanged(int tab) override;
    bool IsSumColumn(int column) const override;
    std::pair<int, int> SumDecimals(int column) const override;
    bool OnCellDoubleClick(int row, int column) override;
    bool OnRowEnter(int row) override;
    int TieBreakColumn(int column) override;
    // Rows equal in a clicked column keep their tie-break column ascending, whichever way the
    // click sorts.
    bool TieBreakAlwaysAscending() const override { return true; }
    bool PrintsColumn(int printColumn) const override;
    ReportPrintLayout::Setup PrintSetup() const override;
    int ListColumnOf(int printColumn) const override;
    void MeasurePrintColumns(PrintDC& dc, CColumnInfoList* columns) const override;
    void OnRowsEmptied() override;

private:
    void OnApplied();
    // The sort options popup under button 1730: the column, the direction and the column after it.
    void OnSortOptions();
    // The column that orders rows equal in `column`: the one chosen in the sort options, else
    // (detailed tab) the document, or the date for the document column itself.
    int SecondaryColumnOf(int column) const;
    void OnLoadEnd(int result, std::vector<ListRow>* rows, const std::vector<double>& totals);
    void ShowTotals();
    void EnableControls();
    // The invoice column of the detailed tab is hidden for invoices and for notes without one.
    bool InvoiceColumnHidden() const;

    QList<QLabel*> m_totalLabels;
    std::vector<double> m_totals;
    // What the rows shown were loaded for, for the printout and the document preview.
    SalesReportConditions m_loaded;
    // The secondary column chosen in the sort options; -1 until then (and after a new load).
    int m_chosenSecondary = -1;
};
