#pragma once

#include "app/reports/stock/CReportFilterPanel.h"

// The deliveries report's filter panel "филтър - доставки": the period, the report type (detailed
// or summary by item), the item groups and the suppliers whose deliveries are reported.
class CFilterReportSupplies : public CReportFilterPanel {
    Q_OBJECT
public:
    enum Control {
        IdcPeriodButton = 1497,
        IdcSearch = 1765,
        IdcSuppliers = 1135,
    };
    // The report number its report type is remembered under.
    static constexpr int ReportNumber = 2;

    CFilterReportSupplies(CBrinvastelDoc& doc, QWidget* ownerView);
    ~CFilterReportSupplies() override;

private:
    void BuildControls();
};
