#pragma once

#include "app/reports/stock/CReportViewFrame.h"
#include "app/reports/stock/ReportLoader.h"

#include <QPointer>
#include <functional>
#include <memory>

class CReportFilterPanel;

// A report view whose conditions come from a filter panel, made at the first timer tick, and whose
// rows come from the reports' loader. It owns both: busy while a load runs, a stop restores the
// view's controls, F2 shows the panel, another tab becomes the panel's report type and loads again,
// and the load stops when the view goes.
class CFilterPanelReportView : public CReportViewFrame {
    Q_OBJECT
public:
    using CReportViewFrame::CReportViewFrame;
    ~CFilterPanelReportView() override;

    bool IsBusy() const override;
    bool AreWorkersRunning() const override { return IsBusy(); }
    // Stops a running load without its end and lets the view restore its controls.
    void StopWorkers() override;

protected:
    // Makes the view's loader; called once, from the view's constructor.
    void CreateLoader(ReportLoader::Options options, ReportLoader::EndFunction onEnd);
    ReportLoader& Loader() const { return *m_loader; }
    // Shows the panel `makePanel` makes and calls `onApplied` whenever the operator applies its
    // conditions; false, making nothing, once the view has its panel.
    bool OpenFilterPanel(const std::function<CReportFilterPanel*()>& makePanel,
                         std::function<void()> onApplied);
    // The panel; null before the first timer tick.
    CReportFilterPanel* FilterPanel() const { return m_panel; }
    // After StopWorkers: the view's buttons as they are without a load.
    virtual void OnWorkersStopped() = 0;

    // F2 shows the panel once it exists (a view that refuses it during a load says so first).
    void ShowConditions() override;
    void OnTabChanged(int tab) override;

private:
    QPointer<CReportFilterPanel> m_panel;
    std::unique_ptr<ReportLoader> m_loader;
};
