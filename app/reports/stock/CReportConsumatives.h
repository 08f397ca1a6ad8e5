#pragma once

#include "app/reports/stock/CFilterPanelReportView.h"
#include "app/reports/stock/CFilterReportConsumativesDlg.h"
#include "app/reports/stock/ConsumptionConditions.h"

#include <vector>

// The consumption report (view 10): the materials consumed in a period through sold products and
// services made from a recipe and through production, line by line or merged per material, with
// the quantity and value totals, for the conditions of its filter panel, loaded on the reports'
// loader.
class CReportConsumatives : public CFilterPanelReportView {
    Q_OBJECT
public:
    static constexpr int ViewId = 10;
    enum ControlId { IdcQuantityTotal = 1094, IdcValueTotal = 1083 };
    enum Tab { DetailedTab = 0, SummaryTab = 1 };

    CReportConsumatives(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;

    // The filter panel; null before the first timer tick.
    CFilterReportConsumativesDlg* Panel() const {
        return static_cast<CFilterReportConsumativesDlg*>(FilterPanel());
    }
    // The conditions the panel holds now, as the next load takes them.
    ConsumptionConditions CurrentConditions() const;
    // Builds the statement from the panel's conditions and starts the loader.
    void LoadReportData();
    // The two totals under the list.
    void UpdateTotals();
    // Tabs, filter, search and clear-search while no load runs; print also with rows.
    void EnableControls();
    // The printout of the tab shown: its columns, period and totals.
    ReportPrintLayout::Setup PrintSetup() const override;

protected:
    QList<ReportColumn> Columns() const override;
    void Load() override { LoadReportData(); }
    void OnFirstTimer() override;
    void OnWorkersStopped() override { EnableControls(); }
    int TieBreakColumn(int column) override;
    int ListColumnOf(int printColumn) const override;
    void OnRowsEmptied() override;
    int PrintLandscape() const override { return CurrentTab() == SummaryTab ? 0 : 1; }

private:
    void OnLoadEnd(int result, std::vector<ListRow>* rows, const std::vector<double>& totals);

    QLabel* m_quantityTotal = nullptr;
    QLabel* m_valueTotal = nullptr;
    double m_quantitySum = 0;
    double m_valueSum = 0;
    // The second key of a header sort: on, and its column.
    bool m_secondKeyOn = true;
    int m_secondColumn = 1;
    // The period of the last load, for the printout.
    QDate m_loadedFrom;
    QDate m_loadedTo;
};
