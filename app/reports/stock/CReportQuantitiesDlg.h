#pragma once

#include "app/reports/stock/AvailabilityReportLoad.h"
#include "app/reports/stock/CReportViewFrame.h"

#include <QDateTime>

class CGroupFilterDlg;
class QCheckBox;
class QComboBox;
class QDateEdit;

// The availability report (view 7): the current stock of every item that is not a service, with
// its quantity, last delivery price, cost price and the values at cost and at the two sale prices,
// and the totals of quantity and value. Five tabs choose which items are listed; the group filter
// limits them to chosen groups; the search to codes or names holding a text. The rows are read on
// the interface thread in one query.
class CReportQuantitiesDlg : public CReportViewFrame {
    Q_OBJECT
public:
    static constexpr int ViewId = 7;
    // Controls and commands of the view beyond the frame's.
    enum ControlId {
        IdcDate = 1546,
        IdcRevisions = 1468,
        IdRecalculate = 1116,
        IdcHideNegative = 1605,
        IdcLastOfDay = 1835,
        IdcValueTotal = 1081,
        IdcQuantityTotal = 1094,
        IdPromptForGroups = 33958,
    };

    CReportQuantitiesDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent);
    ~CReportQuantitiesDlg() override;

    void OnInitialUpdate() override;
    bool HandleCommand(int commandId) override;

    // The group filter (null until it is first needed).
    CGroupFilterDlg* GroupFilter() const { return m_groupFilter; }
    QCheckBox* HideNegativeBox() const { return m_hideNegative; }

    // Reads the rows for the tab, the hide-negative choice, the chosen groups and the search.
    void LoadReportData();

protected:
    QList<ReportColumn> Columns() const override;
    void Load() override { LoadReportData(); }
    void OnFirstTimer() override;
    void ShowConditions() override;
    bool IsSumColumn(int column) const override;
    void OnTabChanged(int tab) override;
    std::span<const CommandMenu::Entry> SettingsMenuEntries() const override;
    int SettingsMenuCheck(int commandId) const override;
    ReportPrintLayout::Setup PrintSetup() const override;

private:
    void BuildOwnControls();
    void SetToolTips();
    // Creates the group filter's window once.
    CGroupFilterDlg& EnsureGroupFilter();
    // The hide-negative flag of the tab shown.
    bool HideNegative() const;
    void OnHideNegativeClicked(bool checked);
    void OnPromptForGroups();
    // The state of the controls and the totals labels after a load.
    void UpdateControls();
    void ShowTotals();
    void FillRevisionBox();

    // A child of the view: it goes with it.
    CGroupFilterDlg* m_groupFilter = nullptr;
    QDateEdit* m_date = nullptr;
    QComboBox* m_revisions = nullptr;
    QCheckBox* m_hideNegative = nullptr;
    QCheckBox* m_lastOfDay = nullptr;
    QLabel* m_quantityTotal = nullptr;
    QLabel* m_valueTotal = nullptr;
    QDateTime m_reportDate = QDateTime::currentDateTime();
    // On tab 1 the check box's choice lives only as long as the view.
    bool m_hideNegativeOnTab1 = true;
    int m_itemCodesMode = 0;
    bool m_showWeight = false;
    AvailabilityTotals m_totals;
};
