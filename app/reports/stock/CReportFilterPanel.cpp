/*
 * Builds the frame shared by the report filter panels and keeps two sets of conditions. The
 * working set is what the date fields, period button, radio buttons and group tree change freely.
 * The applied set is what KeepApplied copies over, only when OnApply passes every check. The view
 * reads only the applied set through the getters and learns of a new one from the queued applied
 * signal. Panels hook into OnApply through TakeApplyValues, RefusesApply and AfterApply and lay
 * out the frame's controls themselves; hiding the panel instead of closing it keeps all values for
 * the next showing.
 */
#include "app/reports/stock/CReportFilterPanel.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/shell/widgets/CDatePeriodsBtn.h"
#include "app/shell/widgets/DateEdits.h"
#include "app/shell/widgets/PeriodOrder.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CReportFilterPanel::CReportFilterPanel(CBrinvastelDoc& doc, QWidget* ownerView, int periodButtonId)
    : QDialog(ownerView), m_doc(doc), m_ownerView(ownerView) {
    setModal(false);
    const QStyle* look = style();

    m_fromEdit = CreateDateOnlyEdit(this, IdcFrom);
    m_toEdit = CreateDateOnlyEdit(this, IdcTo);
    m_periodButton = Named(new CDatePeriodsBtn(this), periodButtonId);
    m_periodButton->setText(u"Период..."_s);
    m_periodButton->setIcon(look->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_periodButton->setAutoDefault(false);
    m_groupsButton = Named(new QPushButton(u"Групи"_s, this), IdcGroups);
    m_groupsButton->setIcon(look->standardIcon(QStyle::SP_DirIcon));
    m_groupsButton->setAutoDefault(false);
    m_applyAndClose = Named(new QPushButton(u"Приложи и затвори"_s, this), IdcApplyAndClose);
    m_applyAndClose->setIcon(look->standardIcon(QStyle::SP_DialogApplyButton));
    // Apply and close is the default button, so Enter applies and hides the panel; the other
    // buttons are kept from becoming the default when focused.
    m_applyAndClose->setDefault(true);
    m_apply = Named(new QPushButton(u"Приложи"_s, this), IdcApply);
    m_apply->setAutoDefault(false);
    for (QPushButton* button : {static_cast<QPushButton*>(m_periodButton), m_groupsButton, m_applyAndClose})
        button->setFont(font());

    m_fromEdit->setToolTip(u"Въвеждане/избор на начална дата на периода"_s);
    m_toEdit->setToolTip(u"Въвеждане/избор на крайна дата на периода"_s);
    m_periodButton->setToolTip(u"Бърз избор от предварително дефинирани периоди"_s);
    m_groupsButton->setToolTip(
        u"Позволява генерирането на отчета да се извърши само за артикулите от избрани стокови групи"_s);
    m_applyAndClose->setToolTip(
        u"Прилага параметрите на филтъра и генерира отчета след затваряне на този екран"_s);
    m_apply->setToolTip(u"Прилага параметрите на филтъра и генерира отчета без да затваря този екран"_s);

    // The group tree: its own "Приложи филтъра" only changes the choice, which counts at the next
    // apply of the panel.
    m_groupFilter = new CGroupFilterDlg(this);
    m_groupFilter->InitForDialog(m_doc, this);

    // The period: this month's first day to today.
    const QDate today = QDate::currentDate();
    // UpdateData replaces only the dates, so the working period keeps these times; the applied
    // period holds dates only.
    m_dateFrom = QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0, 2));
    m_dateTo = QDateTime(today, QTime(23, 59, 58));
    {
        const QSignalBlocker blockFrom(m_fromEdit);
        const QSignalBlocker blockTo(m_toEdit);
        m_fromEdit->setDate(m_dateFrom.date());
        m_toEdit->setDate(m_dateTo.date());
    }
    // The applied dates start equal to the shown ones, so the getters answer this period before
    // the first apply.
    m_appliedFrom = m_dateFrom.date();
    m_appliedTo = m_dateTo.date();
    // A chosen period only fills the dates; the report follows at the next apply.
    m_periodButton->SetTarget(this, &m_dateFrom, &m_dateTo, [this](bool save) { UpdateData(save); });

    for (QDateEdit* edit : {m_fromEdit, m_toEdit})
        connect(edit, &QDateEdit::dateChanged, this, [this] { UpdateData(true); });
    connect(m_groupsButton, &QPushButton::clicked, this, &CReportFilterPanel::OnGroupsButton);
    connect(m_applyAndClose, &QPushButton::clicked, this, &CReportFilterPanel::OnOK);
    connect(m_apply, &QPushButton::clicked, this, &CReportFilterPanel::OnApply);
}

CReportFilterPanel::~CReportFilterPanel() = default;

QGroupBox* CReportFilterPanel::PeriodBox(const QString& title) {
    auto* box = new QGroupBox(title, this);
    auto* layout = new QGridLayout(box);
    layout->addWidget(m_fromEdit, 0, 0);
    layout->addWidget(m_toEdit, 0, 1);
    layout->addWidget(m_periodButton, 1, 0, 1, 2);
    return box;
}

QGroupBox* CReportFilterPanel::ReportTypeBox(const QString& title, const QString& detailed,
                                             const QString& summary, int reportNumber) {
    m_reportNumber = reportNumber;
    // A remembered tab other than 1 gives the detailed type; the working and the applied type both
    // start with it.
    m_reportType = CBrinvastelDoc::GetReportLastTab(reportNumber) == 1 ? 1 : 0;
    m_appliedReportType = m_reportType;
    auto* box = new QGroupBox(title, this);
    auto* layout = new QVBoxLayout(box);
    auto* group = new QButtonGroup(box);
    m_reportTypeButtons = {Named(new QRadioButton(detailed, box), IdcDetailed),
                           Named(new QRadioButton(summary, box), IdcSummary)};
    for (int type = 0; type < 2; ++type) {
        // The button ids 0 and 1 in the group match the type numbers; UpdateData reads the type
        // from the summary button.
        group->addButton(m_reportTypeButtons[size_t(type)], type);
        layout->addWidget(m_reportTypeButtons[size_t(type)]);
    }
    m_reportTypeButtons[size_t(m_reportType)]->setChecked(true);
    return box;
}

PartnerCheckList* CReportFilterPanel::PartnerBox(const PartnerCheckList::Setup& setup) {
    m_partners = new PartnerCheckList(setup, this);
    return m_partners;
}

void CReportFilterPanel::FillPartners(const char* statement) {
    const bool showHidden = CBrinvastelDoc::GetShowHiddenPartners() == 1;
    // Call only after PartnerBox, because m_partners is used here without a check.
    m_partners->Fill(m_doc, SqlGateway::Format(statement, showHidden ? "" : "AND is_hidden = '0'"));
}

int CReportFilterPanel::IsPartnerFilterActive() const {
    return m_appliedPartnerIds.isEmpty() ? 0 : 1;
}

QString CReportFilterPanel::GetSelectedPartnerIds() const {
    return m_appliedPartnerIds;
}

void CReportFilterPanel::SetReportType(int reportType) {
    // The view's own tab choice: shown and in force at once.
    m_reportType = reportType == 1 ? 1 : 0;
    m_appliedReportType = m_reportType;
    if (m_reportTypeButtons[0] != nullptr)
        m_reportTypeButtons[size_t(m_reportType)]->setChecked(true);
}

void CReportFilterPanel::UpdateData(bool fromControls) {
    if (fromControls) {
        // The dates come from the fields and the times stay the working period's; partners and
        // groups are read only at apply.
        m_dateFrom = QDateTime(m_fromEdit->date(), m_dateFrom.time());
        m_dateTo = QDateTime(m_toEdit->date(), m_dateTo.time());
        if (m_reportTypeButtons[0] != nullptr)
            m_reportType = m_reportTypeButtons[1]->isChecked() ? 1 : 0;
        return;
    }
    // Signals are blocked so the dateChanged connection does not call UpdateData(true), which
    // would read the radio buttons before they are set and overwrite m_reportType.
    const QSignalBlocker blockFrom(m_fromEdit);
    const QSignalBlocker blockTo(m_toEdit);
    m_fromEdit->setDate(m_dateFrom.date());
    m_toEdit->setDate(m_dateTo.date());
    if (m_reportTypeButtons[0] != nullptr)
        m_reportTypeButtons[size_t(m_reportType)]->setChecked(true);
}

QDateTime CReportFilterPanel::GetDateFrom() const {
    // Midnight of the applied day: an applied day D gives D at 00:00:00, even though the working
    // period holds 00:00:02.
    return m_appliedFrom.isValid() ? QDateTime(m_appliedFrom, QTime(0, 0)) : QDateTime();
}

QDateTime CReportFilterPanel::GetDateTo() const {
    return m_appliedTo.isValid() ? QDateTime(m_appliedTo, QTime(0, 0)) : QDateTime();
}

void CReportFilterPanel::ShowPanel() {
    show();
    raise();
    activateWindow();
}

void CReportFilterPanel::OnGroupsButton() {
    m_groupFilter->show();
    m_groupFilter->raise();
    m_groupFilter->activateWindow();
}

bool CReportFilterPanel::OnApply() {
    // The order matters: controls are taken first, then the panel's own values (kept even if
    // refused), then a reversed period is refused, then the panel's checks run. A refusal returns
    // false and leaves the applied set untouched, so the view keeps the last applied conditions.
    UpdateData(true);
    TakeApplyValues();
    // Every panel's period is checked here, before the panel's own conditions.
    if (PeriodOrder::RefuseReversed(m_dateFrom.date(), m_dateTo.date()) || RefusesApply())
        return false;
    KeepApplied();
    // Only panels with a report-type box remember the type, under their report number.
    if (m_reportNumber >= 0)
        CBrinvastelDoc::SetReportLastTab(m_reportNumber, m_reportType);
    // Queued, so the view's reload runs after this click and after AfterApply has kept the panel's
    // own values.
    QMetaObject::invokeMethod(
        this, [this] { emit applied(); }, Qt::QueuedConnection);
    AfterApply();
    return true;
}

void CReportFilterPanel::KeepApplied() {
    m_appliedReportType = m_reportType;
    m_appliedFrom = m_dateFrom.date();
    m_appliedTo = m_dateTo.date();
    // Without a partner list the applied partner ids are empty, so IsPartnerFilterActive answers
    // 0.
    m_appliedPartnerIds = m_partners != nullptr ? m_partners->GetSelectedPartnerIds() : QString();
    m_appliedGroupsActive = m_groupFilter->IsFilterActive();
    // Cleared first, so an inactive group filter leaves no ids from an earlier apply.
    m_appliedGroupIds.clear();
    if (m_appliedGroupsActive)
        m_groupFilter->GetSelectedGroupIds(&m_appliedGroupIds);
}

void CReportFilterPanel::OnOK() {
    // Hides only when the apply passed; after a refusal the panel stays open so the operator can
    // correct it.
    if (OnApply())
        hide();
}

void CReportFilterPanel::reject() {
    // Only hides: no rejected result is set or signalled, and the panel keeps all its values for
    // the next ShowPanel.
    hide();
}
