#pragma once

#include "app/reports/sales/CReportOborotByMonthsAndItemsDlg.h"

class QCloseEvent;

// The yearly profit by months and items (view 27): each item's stock-note lines of the year, after
// the notes' discounts and less their cost, month by month; otherwise the turnover by items.
class CReportProfitsByMonthsAndItemsDlg : public CReportOborotByMonthsAndItemsDlg {
    Q_OBJECT
public:
    static constexpr int ViewId = 27;

    CReportProfitsByMonthsAndItemsDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

protected:
    QByteArray Statement(int year) const override;
    // A close request returns to the home view.
    void closeEvent(QCloseEvent* event) override;
};
