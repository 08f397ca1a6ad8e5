#pragma once

#include "app/reports/sales/CReportOborotByMonthsAndCustomersDlg.h"

class QCloseEvent;

// The yearly profit by months and customers (view 26): for each customer with a profit in some
// month of the year, the value of his stock-note lines after the notes' discounts less their cost,
// month by month; otherwise the turnover by customers.
class CReportProfitsByCustomersDlg : public CReportOborotByMonthsAndCustomersDlg {
    Q_OBJECT
public:
    static constexpr int ViewId = 26;

    CReportProfitsByCustomersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

protected:
    QByteArray Statement(int year) const override;
    std::optional<QStringList> MakeRow(const SqlTable& table, int row, const QString& search) const override;
    // A close request returns to the home view.
    void closeEvent(QCloseEvent* event) override;
};
