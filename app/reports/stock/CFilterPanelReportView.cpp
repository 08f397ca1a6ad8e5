/*
 * Holds a report view's filter panel and loader. The loader is made once by CreateLoader and the
 * panel once by OpenFilterPanel. Stops, F2 and tab changes are routed to them, and the destructor
 * stops a running load.
 */
#include "app/reports/stock/CFilterPanelReportView.h"

#include "app/reports/stock/CReportFilterPanel.h"

#include <utility>

// The panel is held only through a QPointer, so it is deleted here; the pointer is null if the
// panel is already gone.
CFilterPanelReportView::~CFilterPanelReportView() {
    if (m_loader != nullptr)
        m_loader->Stop();
    delete m_panel;
}

bool CFilterPanelReportView::IsBusy() const {
    return m_loader != nullptr && m_loader->IsRunning();
}

// m_loader is used without a check, so CreateLoader must have run first.
void CFilterPanelReportView::StopWorkers() {
    m_loader->Stop();
    OnWorkersStopped();
}

void CFilterPanelReportView::CreateLoader(ReportLoader::Options options, ReportLoader::EndFunction onEnd) {
    m_loader = std::make_unique<ReportLoader>(m_host, std::move(options), std::move(onEnd));
}

bool CFilterPanelReportView::OpenFilterPanel(const std::function<CReportFilterPanel*()>& makePanel,
                                             std::function<void()> onApplied) {
    // A second call makes nothing and returns false.
    if (m_panel != nullptr)
        return false;
    m_panel = makePanel();
    connect(m_panel, &CReportFilterPanel::applied, this, std::move(onApplied));
    m_panel->show();
    return true;
}

void CFilterPanelReportView::ShowConditions() {
    if (m_panel != nullptr)
        m_panel->ShowPanel();
}

// The panel's report type is set before the columns are rebuilt and the rows are loaded again.
void CFilterPanelReportView::OnTabChanged(int tab) {
    if (m_panel != nullptr)
        m_panel->SetReportType(tab);
    RebuildColumns();
    Reload();
}
