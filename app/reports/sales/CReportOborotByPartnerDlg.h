#pragma once

#include "app/reports/stock/CReportViewFrame.h"

#include <QDateTime>

class CDatePeriodsBtn;
class QDateEdit;
class QLabel;

// The turnover by partner (view 21): for a period, one row per customer with the taxable amount
// and the amount with VAT of his stock notes, the two grand totals under the list, a search by a
// part of the customer's name, sorting by any column and a printout. The one statement runs on
// the interface thread under the wait box.
class CReportOborotByPartnerDlg : public CReportViewFrame {
    Q_OBJECT
public:
    static constexpr int ViewId = 21;
    enum ControlId {
        IdcFrom = 1453,
        IdcTo = 1447,
        IdcPeriods = 1498,
        IdcNetTotal = 1081,
        IdcGrossTotal = 1083,
    };
    enum Column { NameColumn, NetColumn, GrossColumn };

    CReportOborotByPartnerDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

    void OnInitialUpdate() override;
    // F9 previews only a list with rows.
    bool HandleCommand(int commandId) override;
    // True while the statement runs.
    bool IsBusy() const override { return m_loading; }

    QDateEdit* FromEdit() const { return m_fromEdit; }
    QDateEdit* ToEdit() const { return m_toEdit; }
    CDatePeriodsBtn* PeriodButton() const { return m_periods; }
    double NetTotal() const { return m_netTotal; }
    double GrossTotal() const { return m_grossTotal; }
    // Reads the period from the date boxes and lists the customers' turnover in it.
    void LoadReportData();

protected:
    QList<ReportColumn> Columns() const override;
    void Load() override { LoadReportData(); }
    ReportPrintLayout::Setup PrintSetup() const override;
    int PrintLandscape() const override { return 0; }
    // The totals and the print button follow the rows: 0 and off while none is listed.
    void OnRowsEmptied() override;

private:
    // true: the date boxes into the period; false: the period into the boxes.
    void UpdateData(bool fromControls);
    void ShowTotals();
    QString PeriodText(const QString& format) const;

    QDateEdit* m_fromEdit;
    QDateEdit* m_toEdit;
    CDatePeriodsBtn* m_periods;
    QLabel* m_netLabel;
    QLabel* m_grossLabel;
    QDateTime m_from;
    QDateTime m_to;
    double m_netTotal = 0.0;
    double m_grossTotal = 0.0;
    bool m_loading = false;
    // A reload asked for while the statement ran (a period chosen meanwhile): it follows the load.
    bool m_reloadWanted = false;
};
