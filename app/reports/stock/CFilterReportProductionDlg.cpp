/*
 * The production report's filter panel. It builds the period, groups and report-type controls and
 * lists each distinct maker from the production table as an unchecked check item. The checks are
 * read only in AfterApply, so the view sees the makers as of the last apply. An empty selection
 * means no maker filter.
 */
#include "app/reports/stock/CFilterReportProductionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CFilterReportProductionDlg::CFilterReportProductionDlg(CBrinvastelDoc& doc, QWidget* ownerView)
    : CReportFilterPanel(doc, ownerView, IdcPeriodButton) {
    setObjectName(u"CFilterReportProductionDlg"_s);
    setWindowTitle(u"филтър - производство"_s);
    auto* layout = new QVBoxLayout(this);
    auto* period = new QHBoxLayout;
    period->addWidget(PeriodBox(u" за периода:"_s), 1);
    period->addWidget(GroupsButton());
    layout->addLayout(period);
    // The report-type box gets an empty title.
    layout->addWidget(
        ReportTypeBox(QString(), u"подробна справка по операции"_s, u"обобщена по артикули"_s, ReportNumber));
    auto* producers = new QGroupBox(u"само изработените от:"_s, this);
    auto* producersLayout = new QVBoxLayout(producers);
    m_producerList = Named(new QListWidget(producers), IdcProducers);
    producersLayout->addWidget(m_producerList);
    layout->addWidget(producers, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ApplyAndCloseButton());
    buttons->addWidget(ApplyButton());
    layout->addLayout(buttons);
    // The list is filled before UpdateData(false) writes the panel's starting values into the
    // controls.
    FillProducerList();
    UpdateData(false);
}

CFilterReportProductionDlg::~CFilterReportProductionDlg() = default;

void CFilterReportProductionDlg::FillProducerList() {
    m_producerList->clear();
    SqlTable table;
    // A failure is reported; the panel stays usable without a maker filter.
    if (!SqlGateway::Query(m_doc.GetDB(1),
                           "SELECT DISTINCT(produced_by) FROM production ORDER BY produced_by ASC;", &table))
        return;
    for (int row = 1; row <= table.rows(); ++row) {
        auto* entry = new QListWidgetItem(table.text(row, 0), m_producerList);
        // Each maker is user-checkable and starts unchecked.
        entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        entry->setCheckState(Qt::Unchecked);
    }
}

void CFilterReportProductionDlg::AfterApply() {
    // Only an apply the view was told of changes the makers it reads.
    m_selectedProducers.clear();
    // Rebuilt in list order, which follows the query's ascending maker order.
    for (int row = 0; row < m_producerList->count(); ++row)
        if (m_producerList->item(row)->checkState() == Qt::Checked)
            m_selectedProducers.append(m_producerList->item(row)->text());
}
