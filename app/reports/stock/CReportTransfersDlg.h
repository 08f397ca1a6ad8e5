#pragma once

#include "app/reports/stock/CQuantityValueReportDlg.h"

class CFilterReportTransfersDlg;

// The transfers report (view 31): the goods moved between the firm's stores in a period, per
// transfer line with its source and target store or summed per item, for the store, direction and
// groups chosen.
class CReportTransfersDlg : public CQuantityValueReportDlg {
    Q_OBJECT
public:
    static constexpr int ViewId = 31;

    CReportTransfersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent = nullptr);

    CFilterReportTransfersDlg* TransfersPanel() const;

protected:
    CReportFilterPanel* CreatePanel() override;
    QByteArray BuildStatement(bool summary) const override;
    const QuantityValueRowMaker::Layout& RowLayout() const override;
};
