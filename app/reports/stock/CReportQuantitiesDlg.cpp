// The availability report view: its controls, tabs, columns, the hide-negative choice, the group
// filter and the settings menu.
#include "app/reports/stock/CReportQuantitiesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/AvailabilityReportQuery.h"
#include "app/reports/stock/AvailabilityRowFormat.h"
#include "app/shell/widgets/DateEdits.h"
#include "helperfunc/Dates.h"
#include "platform/Profile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

// Traits for the shared report frame: the name, first timer delay, last tab report and the caption
// of the conditions button, which here opens the group filter.
CReportViewFrame::Traits AvailabilityTraits() {
    CReportViewFrame::Traits traits;
    traits.name = u"СПРАВКА ЗА НАЛИЧНОСТИТЕ"_s;
    traits.firstTimerDelay = 100;
    traits.lastTabReport = 0;
    traits.conditionsCaption = u"ГРУПИ | F2"_s;
    return traits;
}

// The first entry's check mark comes from SettingsMenuCheck; the second is handled by the frame.
const CommandMenu::Entry kSettingsMenu[] = {
    {CReportQuantitiesDlg::IdPromptForGroups,
     u"Преди визуализиране на справката предлагай филтриране по групи"},
    {CReportViewFrame::IdPrintedColumns, u"Отпечатвани колони"},
};

// Reads an integer from the settings profile, using the option's fallback when no value is stored.
int StoredOption(const OptionKeys::IntOption& option) {
    return Profile::GetInt(Profile::Settings, option.key, option.fallback);
}

// A total's label: the caption in black, the value in red on white.
QLabel* AddTotalLabel(QHBoxLayout* row, const QString& caption, int id, QWidget* parent) {
    const QFont font(u"Tahoma"_s, 10);
    auto* captionLabel = new QLabel(caption, parent);
    captionLabel->setFont(font);
    captionLabel->setStyleSheet(u"QLabel { color: black; background: white; }"_s);
    auto* value = new QLabel(u"0.00 "_s, parent);
    value->setObjectName(QString::number(id));
    value->setFont(font);
    value->setStyleSheet(u"QLabel { color: red; background: white; }"_s);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    value->setMinimumWidth(120);
    row->addWidget(captionLabel);
    row->addWidget(value);
    return value;
}

} // namespace

CReportQuantitiesDlg::CReportQuantitiesDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CReportViewFrame(doc, host, ViewId, AvailabilityTraits(), parent) {
    BuildOwnControls();
}

CReportQuantitiesDlg::~CReportQuantitiesDlg() = default;

void CReportQuantitiesDlg::BuildOwnControls() {
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"НАЛИЧНОСТ КЪМ:"_s, this));
    m_date = CreateDateOnlyEdit(this, IdcDate);
    m_date->setDate(QDate::currentDate());
    top->addWidget(m_date);
    m_revisions = new QComboBox(this);
    m_revisions->setObjectName(QString::number(IdcRevisions));
    m_revisions->setMinimumWidth(220);
    top->addWidget(m_revisions);
    top->addWidget(AddButton(IdRecalculate, u"ПРЕИЗЧИСЛИ"_s));
    // Stays hidden; no code here ever shows it.
    m_lastOfDay = new QCheckBox(u"избраната ревизия е последна операция за деня"_s, this);
    m_lastOfDay->setObjectName(QString::number(IdcLastOfDay));
    m_lastOfDay->setStyleSheet(u"QCheckBox { color: white; background: rgb(128, 128, 128); }"_s);
    m_lastOfDay->hide();
    top->addWidget(m_lastOfDay);
    top->addStretch();

    auto* bottom = new QHBoxLayout;
    m_hideNegative = new QCheckBox(u"скрий артикулите с отрицателни наличности"_s, this);
    m_hideNegative->setObjectName(QString::number(IdcHideNegative));
    bottom->addWidget(m_hideNegative);
    bottom->addStretch();
    // The totals sit to the right of the hide-negative checkbox, pushed there by the stretch.
    m_quantityTotal = AddTotalLabel(bottom, u" Количество:"_s, IdcQuantityTotal, this);
    m_valueTotal = AddTotalLabel(bottom, u" Стойност:"_s, IdcValueTotal, this);

    // Under the frame's buttons, above its tabs; the totals under the list.
    auto* frameLayout = qobject_cast<QVBoxLayout*>(layout());
    // Placing the layout depends on the frame's layout being a QVBoxLayout that already holds the
    // tabs.
    frameLayout->insertLayout(frameLayout->indexOf(Tabs()), top);
    frameLayout->addLayout(bottom);

    connect(m_hideNegative, &QCheckBox::clicked, this, &CReportQuantitiesDlg::OnHideNegativeClicked);
}

// The codes mode and the weight option are read, and the tabs set, before the frame's own initial
// update, because Columns depends on both values.
void CReportQuantitiesDlg::OnInitialUpdate() {
    m_itemCodesMode = m_doc.GetItemCodesMode();
    m_showWeight = StoredOption(OptionKeys::kRptQttysShowItemWeight) == 1;
    SetTabs({u"всички артикули"_s, u"налични артикули"_s, u"артикули с наличност под минималната"_s,
             u"артикули без наличност"_s, u"артикули с отрицателна наличност"_s});
    CReportViewFrame::OnInitialUpdate();
    SetBannerText(u"КЪМ %1"_s.arg(GetDateStringWithZeros(m_reportDate, 0)));
    m_hideNegative->setChecked(HideNegative());
    SetToolTips();
    // Creating the group filter here means it exists before the first reload.
    EnsureGroupFilter();
    FillRevisionBox();
    UpdateControls();
}

void CReportQuantitiesDlg::SetToolTips() {
    const struct {
        int id;
        const char16_t* text;
    } tips[] = {
        {IdConditions, u"(F2) Показване само на артикулите, принадлежащи към избран набор от групи..."},
        {IdSearch, u"(F3) Търсене на артикул по част от неговия код или наименование"},
        {IdClearSearch, u"Изчиства резултатат от последното търсене и опреснява данните на екрана"},
        {IdPrintPreview, u"Печат на принтер"},
        {IdcDate, u"Изберете датата, към края на която искате да видите количествата в обекта"},
        {IdcRevisions, u"Ако е избрана ревизия от списъка, началното салдо се изчислява спрямо нея. По "
                       u"подразбиране началното салдо се изчислява спрямо текущата наличност."},
        {IdRecalculate, u"Преизчислява количествата спрямо избраните параметри на справката"},
    };
    // An id with no matching control is skipped.
    for (const auto& tip : tips)
        if (QWidget* control = Control(tip.id); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
}

QList<ReportColumn> CReportQuantitiesDlg::Columns() const {
    QList<ReportColumn> columns = {
        {u"код"_s, Qt::AlignLeft, 80, m_itemCodesMode == 1 ? 4 : 2},
        {u"наименование"_s, Qt::AlignLeft, 300, 2},
        {u"група"_s, Qt::AlignLeft, 150, 2},
        {u"мярка"_s, Qt::AlignHCenter, 50, 2},
        ReportColumn::Figure(u"количество"_s, 80),
        ReportColumn::Figure(u"п. дост. цена"_s, 110),
        ReportColumn::Figure(u"себест-ст"_s, 110),
        ReportColumn::Figure(u"общо"_s, 110),
        ReportColumn::Figure(u"общо цена #1"_s, 110),
        ReportColumn::Figure(u"общо цена #2"_s, 110),
        ReportColumn::Figure(u"к-во д. мярка"_s, 95),
    };
    // The weight column is added only when the stored option is exactly 1, giving 12 columns
    // instead of 11.
    if (m_showWeight)
        columns.append(ReportColumn::Figure(u"общо тегло"_s, 95));
    return columns;
}

void CReportQuantitiesDlg::OnFirstTimer() {
    // The operator may want to choose the groups before anything is read.
    if (StoredOption(OptionKeys::kRptQttysInitialPromptForGroupFiltering) == 1)
        ShowConditions();
    else
        Reload();
}

// The dialog is created on first use and kept afterwards; each filter it applies reloads the
// report.
CGroupFilterDlg& CReportQuantitiesDlg::EnsureGroupFilter() {
    if (m_groupFilter == nullptr) {
        m_groupFilter = new CGroupFilterDlg(this);
        m_groupFilter->Init(m_doc, this);
        connect(m_groupFilter, &CGroupFilterDlg::filterApplied, this, [this] { Reload(); });
    }
    return *m_groupFilter;
}

void CReportQuantitiesDlg::ShowConditions() {
    CGroupFilterDlg& filter = EnsureGroupFilter();
    filter.show();
    filter.raise();
    filter.activateWindow();
}

// Inclusive range: every column from cost value through weight counts as a sum column.
bool CReportQuantitiesDlg::IsSumColumn(int column) const {
    return column >= AvailabilityRowFormat::CostValue && column <= AvailabilityRowFormat::Weight;
}

// On the in-stock tab, the choice lives only in this view's member; every other tab shares the
// stored option.
bool CReportQuantitiesDlg::HideNegative() const {
    return AvailabilityReportQuery::HideNegativeOnTab(
        CurrentTab(), m_hideNegativeOnTab1, StoredOption(OptionKeys::kRptQttysDoNotShowNegativeVals) != 0);
}

// The checkbox is reset for the new tab before reloading, so it shows that tab's setting.
void CReportQuantitiesDlg::OnTabChanged(int) {
    m_hideNegative->setChecked(HideNegative());
    UpdateControls();
    Reload();
}

// A click on the in-stock tab changes only the member. On any other tab it writes the stored
// option, which then applies to all those tabs.
void CReportQuantitiesDlg::OnHideNegativeClicked(bool checked) {
    if (CurrentTab() == AvailabilityReportQuery::InStock)
        m_hideNegativeOnTab1 = checked;
    else
        Profile::WriteInt(Profile::Settings, OptionKeys::kRptQttysDoNotShowNegativeVals.key, checked ? 1 : 0);
    Reload();
}

// Toggles the stored option: 1 becomes 0, and any other value becomes 1.
void CReportQuantitiesDlg::OnPromptForGroups() {
    const int prompt = StoredOption(OptionKeys::kRptQttysInitialPromptForGroupFiltering);
    Profile::WriteInt(Profile::Settings, OptionKeys::kRptQttysInitialPromptForGroupFiltering.key,
                      prompt == 1 ? 0 : 1);
}

bool CReportQuantitiesDlg::HandleCommand(int commandId) {
    switch (commandId) {
    case IdPromptForGroups:
        OnPromptForGroups();
        return true;
    case IdRecalculate:
        // The report always shows the current stock; the button stays disabled.
        return true;
    default:
        return CReportViewFrame::HandleCommand(commandId);
    }
}

std::span<const CommandMenu::Entry> CReportQuantitiesDlg::SettingsMenuEntries() const {
    return kSettingsMenu;
}

// The prompt entry is checked only when the stored option is exactly 1.
int CReportQuantitiesDlg::SettingsMenuCheck(int commandId) const {
    if (commandId == IdPromptForGroups)
        return StoredOption(OptionKeys::kRptQttysInitialPromptForGroupFiltering) == 1 ? 1 : 0;
    return CReportViewFrame::SettingsMenuCheck(commandId);
}
