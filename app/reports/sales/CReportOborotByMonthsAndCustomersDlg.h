#pragma once

#include "app/reports/sales/PivotReportView.h"

// The yearly turnover by months and customers (view 24): the taxable sums of each customer's stock
// notes of the year, month by month, for the active store when one is set.
class CReportOborotByMonthsAndCustomersDlg : public PivotReportView {
    Q_OBJECT
public:
    static constexpr int ViewId = 24;
    static const QString Title;

    CReportOborotByMonthsAndCustomersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

protected:
    // A report by customer with another statement and titles.
    CReportOborotByMonthsAndCustomersDlg(CBrinvastelDoc& doc, IViewHost& host, int viewId, Traits traits,
                                         PivotTraits pivot, QWidget* parent);

    QList<ReportColumn> LeadingColumns() const override;
    QList<ListPrintTable::Definition> LeadingPrintColumns() const override;
    QByteArray Statement(int year) const override;
    std::optional<QStringList> MakeRow(const SqlTable& table, int row, const QString& search) const override;
};
