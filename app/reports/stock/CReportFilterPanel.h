#pragma once

#include "app/shell/widgets/PartnerCheckList.h"

#include <QDateTime>
#include <QDialog>
#include <QPointer>
#include <QString>
#include <array>

class CBrinvastelDoc;
class CDatePeriodsBtn;
class CGroupFilterDlg;
class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The frame of a report's filter panel: a modeless dialog that the report view creates once and
// owns, which holds the period with its period button, the item groups, optionally the report
// type (detailed or summary, remembered per report) and the two buttons that hand the conditions
// to the view ("Приложи" keeps the panel open, "Приложи и затвори" hides it). Escape and the close
// box only hide it; the view shows it again (F2) with every condition as it was. A panel derives
// from it, builds its own controls and lays out the frame's, and adds its own checks and values to
// the apply through the virtual steps below.
//
// A view loads, sums and prints only the conditions last applied: the accessors below answer
// those (before the first apply, the panel's initial ones), so that controls changed and not yet
// applied, or an apply the panel refused, change nothing the view shows. A panel keeps its own
// values the same way in AfterApply.
class CReportFilterPanel : public QDialog {
    Q_OBJECT
public:
    // Control ids of the frame; the controls carry them as their object names.
    enum FrameControl {
        IdcFrom = 1283,
        IdcTo = 1284,
        IdcGroups = 4,
        IdcApplyAndClose = 1,
        IdcApply = 1721,
        IdcDetailed = 1401,
        IdcSummary = 1402,
    };

    // The panel of the owner view, which is also its parent. periodButtonId names the period
    // button (1498 in most panels).
    CReportFilterPanel(CBrinvastelDoc& doc, QWidget* ownerView, int periodButtonId);
    ~CReportFilterPanel() override;

    // The days of the applied period at 00:00:00; invalid when the date is.
    QDateTime GetDateFrom() const;
    QDateTime GetDateTo() const;
    // The panel's group tree, where the operator chooses the groups. Never null.
    CGroupFilterDlg* GetGroupFilter() const { return m_groupFilter; }
    // Whether groups were chosen at the last apply, and their ids as "3, 7, 12".
    bool IsGroupFilterActive() const { return m_appliedGroupsActive; }
    void GetSelectedGroupIds(QByteArray* out) const { *out = m_appliedGroupIds; }

    // Panels with a partner list: 1 when partners were chosen at the last apply; their ids
    // ascending joined by ", " (for an SQL IN list), empty when none was. Without a list: 0 and
    // empty.
    int IsPartnerFilterActive() const;
    QString GetSelectedPartnerIds() const;

    // Panels with a report type: 0 detailed, 1 summary, as last applied. The view sets it when its
    // tab changes (in force at once); the radio buttons follow.
    int GetReportType() const { return m_appliedReportType; }
    void SetReportType(int reportType);

    // Shows the panel again (the view's F2) and brings it to the front.
    void ShowPanel();
    // "Групи": shows the group tree; its choice counts from the next apply.
    void OnGroupsButton();
    // "Приложи": takes the controls, refuses a period that ends before it starts, runs the panel's
    // checks and, when they pass, tells the view. True when the view was told.
    bool OnApply();
    // "Приложи и затвори": the same, and the panel hides when the view was told.
    void OnOK();

    // The period as the date fields hold it; the period button writes it too.
    QDateTime m_dateFrom;
    QDateTime m_dateTo;

signals:
    // The conditions were applied: the view reloads. Posted, so it arrives after the click.
    void applied();

protected:
    // Moves the controls into the members (true) or the members into the controls (false). A
    // panel that overrides it calls the frame's first.
    virtual void UpdateData(bool fromControls);
    // Apply, after the controls were taken and before any check: the panel remembers what it keeps
    // even from a refused apply. What it hands to the view waits for AfterApply.
    virtual void TakeApplyValues() {}
    // Apply, once the period has passed: true when the conditions are refused (the panel has told
    // the operator why); the view is then not told.
    virtual bool RefusesApply() { return false; }
    // Apply, once it passed: the panel keeps the values it hands to the view as applied (the
    // view's reload, posted, comes after), hides the group tree, ...
    virtual void AfterApply() {}

    // The frame's pieces, for the panel's layout.
    QGroupBox* PeriodBox(const QString& title);
    QPushButton* GroupsButton() const { return m_groupsButton; }
    QPushButton* ApplyAndCloseButton() const { return m_applyAndClose; }
    QPushButton* ApplyButton() const { return m_apply; }
    QDateEdit* FromEdit() const { return m_fromEdit; }
    QDateEdit* ToEdit() const { return m_toEdit; }
    CDatePeriodsBtn* PeriodButton() const { return m_periodButton; }
    // The report-type box with the two radio buttons (1401, 1402); the type starts as the report's
    // remembered one and is remembered at every apply under reportNumber.
    QGroupBox* ReportTypeBox(const QString& title, const QString& detailed, const QString& summary,
                             int reportNumber);

    // The partner list; FillPartners then lists the partners of the statement, whose %s takes the
    // hidden-partner condition ("AND is_hidden = '0'" unless hidden partners are shown).
    PartnerCheckList* PartnerBox(const PartnerCheckList::Setup& setup);
    void FillPartners(const char* statement);

    // Names the control with its id.
    template <typename T> static T* Named(T* control, int id) {
        control->setObjectName(QString::number(id));
        return control;
    }

    // Escape and the close box hide the panel.
    void reject() override;

    CBrinvastelDoc& m_doc;
    QPointer<QWidget> m_ownerView;

private:
    // The frame's conditions as the controls and the group tree hold them become the applied ones.
    void KeepApplied();

    CGroupFilterDlg* m_groupFilter = nullptr;
    QDateEdit* m_fromEdit = nullptr;
    QDateEdit* m_toEdit = nullptr;
    CDatePeriodsBtn* m_periodButton = nullptr;
    QPushButton* m_groupsButton = nullptr;
    QPushButton* m_applyAndClose = nullptr;
    QPushButton* m_apply = nullptr;
    // The report type and the report number it is remembered under; -1: the panel has none.
    int m_reportType = 0;
    int m_appliedReportType = 0;
    int m_reportNumber = -1;
    PartnerCheckList* m_partners = nullptr;
    std::array<QRadioButton*, 2> m_reportTypeButtons{};
    // The frame's conditions as last applied.
    QDate m_appliedFrom;
    QDate m_appliedTo;
    QString m_appliedPartnerIds;
    bool m_appliedGroupsActive = false;
    QByteArray m_appliedGroupIds;
};
