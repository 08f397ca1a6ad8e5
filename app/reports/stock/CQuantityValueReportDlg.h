#pragma once

#include "app/reports/stock/CFilterPanelReportView.h"
#include "app/reports/stock/QuantityValueRowMaker.h"

#include <QDate>
#include <span>
#include <vector>

class CReportFilterPanel;
class QLabel;

// The frame of the reports over item lines with a quantity, a unit price and a value (production,
// transfers): two tabs (detailed, summary) that follow the panel's report type, the list of either
// layout loaded on the reports' loader, the quantity and value totals under it, and the printout
// of either layout. A report gives its panel, its statement, its column widths and its printout.
class CQuantityValueReportDlg : public CFilterPanelReportView {
    Q_OBJECT
public:
    enum ControlId { IdcQuantityTotal = 1094, IdcValueTotal = 1081 };

    // What differs between the reports.
    struct Layout {
        Traits traits;
        QString windowTitle;
        bool loadsAtFirstTick = true;
        // Widths of the detailed list's date, document, code and name columns; the summary's code
        // and name take the same widths.
        int dateWidth = 100;
        int documentWidth = 100;
        int codeWidth = 100;
        int nameWidth = 300;
        // The two texts of the detailed list after the value: caption and width.
        QString firstTextCaption;
        int firstTextWidth = 150;
        QString secondTextCaption;
        int secondTextWidth = 200;
        // The printout.
        QString printTitle;
        QString layoutKey;
        QString fontSizeKey;
        std::span<const ListPrintTable::Definition> detailedPrintColumns;
        std::span<const ListPrintTable::Definition> summaryPrintColumns;
    };

    CQuantityValueReportDlg(CBrinvastelDoc& doc, IViewHost& host, int viewId, Layout layout,
                            QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // F9 and the print button preview only a list with rows.
    bool HandleCommand(int commandId) override;

    // The filter panel; null before the first timer tick.
    CReportFilterPanel* Panel() const { return FilterPanel(); }
    QLabel* QuantityTotalLabel() const { return m_quantityTotal; }
    QLabel* ValueTotalLabel() const { return m_valueTotal; }
    // 1 when the list shows the summary.
    bool IsSummary() const { return CurrentTab() == 1; }
    // Starts loading the rows for the panel's conditions, tab and search (nothing before the panel).
    void LoadReportData();

protected:
    // The report's panel, made at the first timer tick.
    virtual CReportFilterPanel* CreatePanel() = 0;
    // The statement for the panel's applied conditions (empty: nothing to load).
    virtual QByteArray BuildStatement(bool summary) const = 0;
    virtual const QuantityValueRowMaker::Layout& RowLayout() const = 0;

    QList<ReportColumn> Columns() const override;
    void Load() override { LoadReportData(); }
    void OnFirstTimer() override;
    void OnWorkersStopped() override { EnableControls(); }
    ReportPrintLayout::Setup PrintSetup() const override;
    QString PrintCellText(int row, int printColumn) const override;
    int ListColumnOf(int printColumn) const override;

private:
    void OnApplied();
    void OnLoadEnd(int result, std::vector<ListRow>* rows, const std::vector<double>& totals);
    void ShowTotals(double quantity, double value);
    void ShowStartTotals();
    void EnableControls();

    const Layout m_layout;
    QLabel* m_quantityTotal = nullptr;
    QLabel* m_valueTotal = nullptr;
    QString m_quantityText;
    QString m_valueText;
    // The period of the last load, for the printout.
    QDate m_loadedFrom;
    QDate m_loadedTo;
};
