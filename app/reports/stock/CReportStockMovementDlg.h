#pragma once

#include "app/reports/stock/CFilterPanelReportView.h"
#include "app/reports/stock/CFilterSummaryReportDlg.h"
#include "app/reports/stock/StockMovementConditions.h"

#include <vector>

class CSortedListCtrl;

// The stock movement report (view 17): per item the opening balance, the period's deliveries,
// production, consumption, transfers, sales and stock-count corrections, and the closing balance,
// for the conditions of its filter panel, loaded on the reports' loader and totalled in a one-row
// list under the report.
class CReportStockMovementDlg : public CFilterPanelReportView {
    Q_OBJECT
public:
    static constexpr int ViewId = 17;
    enum ControlId { IdcTotals = 1006 };

    CReportStockMovementDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // The conditions, the search and its clearing wait for a running load.
    bool HandleCommand(int commandId) override;

    // The filter panel; null before the first timer tick.
    CFilterSummaryReportDlg* Panel() const { return static_cast<CFilterSummaryReportDlg*>(FilterPanel()); }
    CSortedListCtrl* TotalsList() const { return m_totalsList; }
    // The conditions the panel holds now, as the next load would take them.
    StockMovementConditions CurrentConditions() const;
    // Builds the statement from the panel's conditions and starts the loader.
    void LoadReportData();
    // Shows the nine totals of the last load ("-" in every cell without rows).
    void UpdateTotals();
    // Filter, search and clear-search buttons while no load runs; print also with rows.
    void EnableControls();

protected:
    QList<ReportColumn> Columns() const override;
    void Load() override { LoadReportData(); }
    void OnFirstTimer() override;
    void OnWorkersStopped() override { EnableControls(); }
    bool IsSumColumn(int column) const override;
    ReportPrintLayout::Setup PrintSetup() const override;
    void OnRowsEmptied() override;

private:
    void OnLoadEnd(int result, std::vector<ListRow>* rows, const std::vector<double>& totals);
    // The totals' columns share the strip's width; see the definition.
    void FitTotalsStrip();
    bool eventFilter(QObject* watched, QEvent* event) override;

    CSortedListCtrl* m_totalsList = nullptr;
    std::vector<double> m_totals;
    // The period of the last load, for the printout.
    QDate m_loadedFrom;
    QDate m_loadedTo;
};
