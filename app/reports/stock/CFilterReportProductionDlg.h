#pragma once

#include "app/reports/stock/CReportFilterPanel.h"

#include <QStringList>

class QListWidget;

// The production report's filter panel: the period, the report type (detailed by operations or
// summed per item), the item groups and the makers of the products. The makers are listed once per
// panel from the stored operations; none checked lists every maker.
class CFilterReportProductionDlg : public CReportFilterPanel {
    Q_OBJECT
public:
    enum ControlId { IdcPeriodButton = 1498, IdcProducers = 1160 };
    // The production report's remembered tab.
    static constexpr int ReportNumber = 3;

    CFilterReportProductionDlg(CBrinvastelDoc& doc, QWidget* ownerView);
    ~CFilterReportProductionDlg() override;

    int CountSelectedProducers() const { return int(m_selectedProducers.size()); }
    // The checked makers as stored, in list order, as of the last apply.
    QStringList GetSelectedProducers() const { return m_selectedProducers; }
    QListWidget* ProducerList() const { return m_producerList; }

protected:
    void AfterApply() override;

private:
    void FillProducerList();

    QListWidget* m_producerList = nullptr;
    QStringList m_selectedProducers;
};
