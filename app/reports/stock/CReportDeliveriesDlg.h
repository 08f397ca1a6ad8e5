#pragma once

#include "app/reports/stock/CFilterPanelReportView.h"
#include "app/reports/stock/CFilterReportSupplies.h"
#include "app/reports/stock/DeliveriesConditions.h"
#include "app/reports/stock/DeliveriesRowMaker.h"

#include <array>
#include <vector>

class QLabel;

// The deliveries report (view 9): the lines of the deliveries from suppliers in a period, line by
// line in date order or merged per item code, with their value, discount, taxable amount, VAT, total
// and transport costs and six totals under the list, for the conditions of its filter panel, loaded
// on the reports' loader. A new request while a load runs replaces it; a print asked for meanwhile
// waits for the load's end.
class CReportDeliveriesDlg : public CFilterPanelReportView {
    Q_OBJECT
public:
    static constexpr int ViewId = 9;
    // The total labels, left to right.
    enum ControlId {
        IdcTransportTotal = 1084,
        IdcValueTotal = 1081,
        IdcDiscountTotal = 1139,
        IdcTaxableTotal = 1140,
        IdcVatTotal = 1082,
        IdcGrandTotal = 1083,
    };
    enum Tab { DetailedTab = 0, SummaryTab = 1 };

    CReportDeliveriesDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;

    // The filter panel; null before the first timer tick.
    CFilterReportSupplies* Panel() const { return static_cast<CFilterReportSupplies*>(FilterPanel()); }
    // The conditions the panel and the document hold now, as the next load takes them.
    DeliveriesConditions CurrentConditions() const;
    // Builds the statement from the panel's conditions and starts the loader (replacing a load
    // that still runs); nothing before the panel exists.
    void LoadReportData();
    // Tabs, filter, search and clear search while no load runs, print also with rows; the six
    // totals under the list.
    void UpdateControls();
    // A print command that waits for the running load; 0 none.
    int PendingPrint() const { return m_pendingPrint; }
    ReportPrintLayout::Setup PrintSetup() const override;

protected:
    QList<ReportColumn> Columns() const override;
    void Load() override { LoadReportData(); }
    void OnFirstTimer() override;
    void OnWorkersStopped() override;
    bool IsSumColumn(int column) const override;
    int ListColumnOf(int printColumn) const override;
    void OnRowsEmptied() override;

private:
    void OnLoadEnd(int result, std::vector<ListRow>* rows, const std::vector<double>& totals);
    void EnableControls();

    std::array<QLabel*, DeliveriesRowMaker::TotalCount> m_totalLabels{};
    std::array<double, DeliveriesRowMaker::TotalCount> m_totals{};
    int m_pendingPrint = 0;
    bool m_loadedSummary = false;
    // The period of the last load, for the printout.
    QDate m_loadedFrom;
    QDate m_loadedTo;
};
