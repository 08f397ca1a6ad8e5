#pragma once

#include "app/reports/stock/CQuantityValueReportDlg.h"

class CFilterReportProductionDlg;

// The production report (view 18): the products of the production operations of a period, per
// product line or summed per item, for the makers, groups and active store chosen.
class CReportProductionDlg : public CQuantityValueReportDlg {
    Q_OBJECT
public:
    static constexpr int ViewId = 18;

    CReportProductionDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

    CFilterReportProductionDlg* ProductionPanel() const;

protected:
    CReportFilterPanel* CreatePanel() override;
    QByteArray BuildStatement(bool summary) const override;
    const QuantityValueRowMaker::Layout& RowLayout() const override;
};
