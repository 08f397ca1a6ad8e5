/*
 * The consumption report's view. The constructor adds the total labels and the loader, and the
 * first timer tick opens the filter panel without loading anything. Each apply switches the tab to
 * the panel's report type and calls LoadReportData. That method turns the panel's conditions into
 * a statement through ConsumptionReportStatements and starts the loader with a
 * ConsumptionRowMaker. The loader's end callback appends the rows, takes the two sums, sets the
 * sort marker and refreshes the totals. m_quantitySum and m_valueSum are shared by the labels and
 * the printout, and OnRowsEmptied resets them. EnableControls blocks the tabs, filter and search,
 * and the commands are refused, while IsBusy reports a running load.
 */
#include "app/reports/stock/CReportConsumatives.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/CFilterReportConsumativesDlg.h"
#include "app/reports/stock/ConsumptionReportStatements.h"
#include "app/reports/stock/ConsumptionRowMaker.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/ReportLoader.h"
#include "app/reports/stock/ReportStatementParts.h"
#include "app/reports/stock/ReportTotalLabel.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Maker = ConsumptionRowMaker;
using Table = ListPrintTable;

constexpr unsigned ConsumptionWidened = Table::ExtraWidth;
constexpr unsigned ConsumptionWrapped = Table::Wrapped | Table::SizesRow;

// The printout's columns, numbered by the detailed list's columns; the group never prints.
constexpr Table::Definition DetailedPrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 90, dt::Center, ConsumptionWidened},
    {Maker::DetDate, u"дата", 1, 170, dt::Center, ConsumptionWidened},
    {Maker::DetDocument, u"документ №", 1, 180, dt::Center, ConsumptionWidened},
    {Maker::DetCode, u"код", 1, 220, dt::Left, ConsumptionWrapped | Table::BrokenOnce | ConsumptionWidened},
    {Maker::DetName, u"наименование", 1, 0, dt::Left, ConsumptionWrapped | Table::FillsPage},
    {Maker::DetUnit, u"мярка", 1, 120, dt::Center, ConsumptionWidened},
    {Maker::DetQuantity, u"к-во", 1, 180, dt::Right, ConsumptionWidened},
    {Maker::DetUnitPrice, u"ед. цена", 1, 200, dt::Right, ConsumptionWidened},
    {Maker::DetValue, u"стойност", 1, 200, dt::Right, ConsumptionWidened},
    {Maker::DetRecipeCode, u"код на рецепта", 1, 220, dt::Left,
     ConsumptionWrapped | Table::BrokenOnce | ConsumptionWidened},
    {Maker::DetStore, u"обект", 0, 350, dt::Left, ConsumptionWrapped | ConsumptionWidened},
};
// The summary prints the columns it has, under the same numbers.
constexpr Table::Definition SummaryPrintColumns[] = {
    DetailedPrintColumns[0], DetailedPrintColumns[3], DetailedPrintColumns[4], DetailedPrintColumns[5],
    DetailedPrintColumns[6], DetailedPrintColumns[7], DetailedPrintColumns[8],
};

// The panel's report number marks the last tab's report.
CReportViewFrame::Traits ConsumptionTraits() {
    CReportViewFrame::Traits traits;
    traits.name = u"СПРАВКА ЗА ВЛОЖЕНИТЕ МАТЕРИАЛИ"_s;
    traits.firstTimerDelay = 50;
    traits.lastTabReport = CFilterReportConsumativesDlg::ReportNumber;
    traits.conditionsCaption = u"ФИЛТЪР | F2"_s;
    traits.printCaption = u"ПЕЧАТ"_s;
    return traits;
}

// This report uses the ordinary wait text.
ReportLoader::Options ConsumptionLoaderOptions() {
    ReportLoader::Options options;
    options.waitText = ReportLoader::WaitText;
    // A request while a load runs stops it and loads the conditions asked for last.
    options.whileRunning = ReportLoader::WhileRunning::Replace;
    return options;
}

// The labels are right-aligned, and their minimum width is scaled to the screen's DPI.
QLabel* NewConsumptionTotalLabel(int id, QWidget* parent) {
    QLabel* label = ReportTotalLabel::Create(id, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for large totals: the label does not grow with every load.
    label->setMinimumWidth(CBrinvastelApp::ScaleForDpi(220, 1));
    return label;
}

} // namespace

// The total labels sit right-aligned under the list when the frame's layout is a QVBoxLayout.
CReportConsumatives::CReportConsumatives(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CFilterPanelReportView(doc, host, ViewId, ConsumptionTraits(), parent) {
    m_quantityTotal = NewConsumptionTotalLabel(IdcQuantityTotal, this);
    m_valueTotal = NewConsumptionTotalLabel(IdcValueTotal, this);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(m_quantityTotal);
    totals->addWidget(m_valueTotal);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addLayout(totals);
    // The loader passes its rows by pointer so that AppendRows can take them from the end record.
    CreateLoader(ConsumptionLoaderOptions(),
                 [this](ReportLoader::End& end) { OnLoadEnd(end.result, &end.rows, end.totals); });
    // Before the first load both labels read "0.00 ".
    CReportConsumatives::OnRowsEmptied();
}

void CReportConsumatives::OnInitialUpdate() {
    SetTabs({u"Подробна справка"_s, u"Обобщена справка"_s});
    CReportViewFrame::OnInitialUpdate();
    // The copy column starts on the detailed code. Each load sets it again for the tab it loads.
    List()->SetCopyColumn(Maker::DetCode);
    SetFilterPanelToolTips();
    EnableControls();
}

// Returning true without reaching the base swallows the command.
bool CReportConsumatives::HandleCommand(int commandId) {
    switch (commandId) {
    case IdConditions:
    case IdSearch:
    case IdClearSearch:
        // Refused while a load runs: its rows are still being made.
        if (IsBusy())
            return true;
        break;
    case IdPrintPreview:
    case IdFilePrint:
    case IdFilePrintDirect:
    case IdFilePrintPreview:
        // An empty report is not printed.
        if (IsBusy() || Rows().RowCount() == 0)
            return true;
        break;
    default:
        break;
    }
    return CReportViewFrame::HandleCommand(commandId);
}

// The print definitions and the copy column address these columns by the row maker's Det and Sum
// numbers, so their order here is kept in step with them. The summary has seven columns, with a
// 100-wide code. The detailed list has eleven, with a 120-wide code and recipe code and store at
// the end.
QList<ReportColumn> CReportConsumatives::Columns() const {
    const int codeType = m_doc.GetItemCodesMode() != 0 ? 4 : 2;
    if (CurrentTab() == SummaryTab)
        return {
            {u"код"_s, Qt::AlignLeft, 100, codeType},  {u"наименование"_s, Qt::AlignLeft, 300, 2},
            {u"група"_s, Qt::AlignLeft, 120, 2},       {u"мярка"_s, Qt::AlignHCenter, 60, 2},
            ReportColumn::Figure(u"количество"_s, 80), ReportColumn::Figure(u"ед. цена"_s, 90),
            ReportColumn::Figure(u"стойност"_s, 90),
        };
    return {
        {u"дата"_s, Qt::AlignLeft, 100, 3},        {u"документ №"_s, Qt::AlignHCenter, 100, 4},
        {u"код"_s, Qt::AlignLeft, 120, codeType},  {u"наименование"_s, Qt::AlignLeft, 300, 2},
        {u"група"_s, Qt::AlignLeft, 120, 2},       {u"мярка"_s, Qt::AlignHCenter, 60, 2},
        ReportColumn::Figure(u"количество"_s, 80), ReportColumn::Figure(u"ед. цена"_s, 90),
        ReportColumn::Figure(u"стойност"_s, 90),   {u"код на рецепта"_s, Qt::AlignLeft, 120, 2},
        {u"обект"_s, Qt::AlignLeft, 200, 2},
    };
}

void CReportConsumatives::OnFirstTimer() {
    // No load yet: the list stays empty until the operator applies the panel's conditions.
    const auto makePanel = [this] { return new CFilterReportConsumativesDlg(m_doc, this); };
    // The apply callback switches the tab before loading, because the load reads the tab to choose
    // between summary and detailed.
    if (OpenFilterPanel(makePanel, [this] {
            ShowTab(Panel()->GetReportType());
            LoadReportData();
        }))
        ShowTab(Panel()->GetReportType());
}

// Example on the detailed tab with the initial second key (on, column 1, the document number).
// Sorting by code returns 1. Sorting by the document column switches the second key to the date,
// and from then on every other column returns the date. Sorting by the date returns -1 once the
// date is the second key.
int CReportConsumatives::TieBreakColumn(int column) {
    // A detailed list sorted by any other column falls back on the date once the document number
    // is the sorted column (or the second key was off).
    if (CurrentTab() == DetailedTab && column != Maker::DetDate &&
        (!m_secondKeyOn || column == m_secondColumn)) {
        m_secondKeyOn = true;
        m_secondColumn = Maker::DetDate;
    }
    return m_secondKeyOn && column != m_secondColumn ? m_secondColumn : -1;
}

// With no panel, the default conditions are returned.
ConsumptionConditions CReportConsumatives::CurrentConditions() const {
    ConsumptionConditions conditions;
    if (Panel() == nullptr)
        return conditions;
    conditions.from = Panel()->GetDateFrom().date();
    conditions.to = Panel()->GetDateTo().date();
    // The store is the document's active store, not a panel choice.
    conditions.storeId = m_doc.GetActiveStore().id;
    conditions.soldMaterials = Panel()->IncludesSoldMaterials() != 0;
    conditions.productionMaterials = Panel()->IncludesProductionMaterials() != 0;
    // Partner and group ids are set only while those filters are active. The recipe codes are
    // always taken.
    if (Panel()->IsPartnerFilterActive())
        conditions.customerIds = ReportStatementParts::IdsOf(Panel()->GetSelectedPartnerIds());
    conditions.recipeCodes = Panel()->GetSelectedParentCodes();
    if (Panel()->IsGroupFilterActive()) {
        QByteArray groups;
        // The group ids come as Latin-1 bytes and are parsed into ids.
        Panel()->GetSelectedGroupIds(&groups);
        conditions.groupIds = ReportStatementParts::IdsOf(QString::fromLatin1(groups));
    }
    conditions.pricePrecision = CostPrecision();
    return conditions;
}

// Nothing is loaded before the panel exists.
void CReportConsumatives::LoadReportData() {
    if (Panel() == nullptr)
        return;
    const ConsumptionConditions conditions = CurrentConditions();
    const bool summary = CurrentTab() == SummaryTab;
    // Everything the worker uses is fixed here, when the conditions are applied.
    st_report_load_job job;
    job.Reset();
    job.statement = ConsumptionReportStatements::Build(conditions);
    job.searchText = SearchText();
    job.databasePath = CBrinvastelDoc::GetDBFilePath();
    job.pricePrecision = conditions.pricePrecision;
    job.summary = summary ? 1 : 0;
    job.maySeeAmounts = HasRight(m_doc, UserRight::CostPrices) ? 1 : 0;
    const bool byCode = CBrinvastelDoc::GetItemSortMode() == 1;
    // A refused start returns before anything changes, so the list, banner, copy column and loaded
    // period stay as the last load left them.
    if (!Loader().Start(job, std::make_shared<ConsumptionRowMaker>(job, byCode)))
        return;
    m_loadedFrom = conditions.from;
    m_loadedTo = conditions.to;
    // The copy column moves to the code of the tab being loaded.
    List()->SetCopyColumn(summary ? int(Maker::SumCode) : int(Maker::DetCode));
    BeginRows();
    SetBannerText(u"ЗА ПЕРИОДА %1 - %2"_s.arg(GetDateStringWithZeros(Panel()->GetDateFrom(), 0),
                                              GetDateStringWithZeros(Panel()->GetDateTo(), 0)));
    EnableControls();
    List()->setFocus();
}

void CReportConsumatives::OnLoadEnd(int result, std::vector<ListRow>* rows,
                                    const std::vector<double>& totals) {
    // Rows are added only for a finished load. The sums are replaced only when exactly two totals
    // came, and otherwise they keep their earlier values.
    if (result == ReportLoadWorker::Done) {
        AppendRows(rows);
        if (totals.size() == 2) {
            m_quantitySum = totals[Maker::QuantityTotal];
            m_valueSum = totals[Maker::ValueTotal];
        }
    }
    ShowRows();
    // A finished load selects no row; its rows stand in the order the load gave them.
    List()->clearSelection();
    const bool summary = CurrentTab() == SummaryTab;
    // The sort marker shows the order the load produced. The summary's marker depends on whether
    // items sort by code, and the detailed list's is the date.
    SetSortState(summary ? Maker::SummarySortColumn(CBrinvastelDoc::GetItemSortMode() == 1)
                         : int(Maker::DetDate),
                 true);
    UpdateTotals();
    EnableControls();
}

// Both sums are zeroed, so a printout or UpdateTotals after emptying shows zero.
void CReportConsumatives::OnRowsEmptied() {
    m_quantitySum = 0;
    m_valueSum = 0;
    // An empty list reads as before the first load.
    ReportTotalLabel::Show(m_quantityTotal, u" Количество:"_s, u"0.00"_s);
    ReportTotalLabel::Show(m_valueTotal, u" Стойност:"_s, u"0.00"_s);
}

// Both totals show with two decimals.
void CReportConsumatives::UpdateTotals() {
    ReportTotalLabel::Show(m_quantityTotal, u" Количество:"_s, RoundNumberAsStr(m_quantitySum, 2, 0));
    ReportTotalLabel::Show(m_valueTotal, u" Стойност:"_s, RoundNumberAsStr(m_valueSum, 2, 2));
}

// While a load runs, the tabs, filter, search and clear-search are disabled. Print preview also
// needs rows.
void CReportConsumatives::EnableControls() {
    const bool idle = !IsBusy();
    Tabs()->setEnabled(idle);
    for (const int id : {int(IdConditions), int(IdSearch), int(IdClearSearch)})
        if (QWidget* control = Control(id))
            control->setEnabled(idle);
    if (QWidget* print = Control(IdPrintPreview))
        print->setEnabled(idle && Rows().RowCount() > 0);
}

// The detailed tab's print numbers are its list columns. The summary maps them, and a negative
// result means no list column.
int CReportConsumatives::ListColumnOf(int printColumn) const {
    return CurrentTab() == DetailedTab ? printColumn : Maker::SummaryColumnOf(printColumn);
}

// Print columns are numbered by the detailed list's columns on both tabs. The period line uses the
// dates of the last started load.
ReportPrintLayout::Setup CReportConsumatives::PrintSetup() const {
    ReportPrintLayout::Setup setup;
    setup.layoutKey = OptionKeys::kRepConsumativesCols;
    setup.layoutVersion = 2;
    setup.fontSizeKey = OptionKeys::kRepConsumativesFontSize.key;
    const bool summary = CurrentTab() == SummaryTab;
    if (summary)
        setup.columns = SummaryPrintColumns;
    else
        setup.columns = DetailedPrintColumns;
    setup.layoutColumns = DetailedPrintColumns;
    setup.title = u"СПРАВКА ЗА ВЛОЖЕНИТЕ МАТЕРИАЛИ И КОНСУМАТИВИ"_s;
    setup.conditionLine = u"от  %1 до %2"_s.arg(GetDateStringWithZeros(m_loadedFrom.startOfDay(), 0),
                                                GetDateStringWithZeros(m_loadedTo.startOfDay(), 0));
    setup.conditionInRowFont = true;
    // The printout rounds from the stored sums, not from the label texts.
    setup.AddTotal(Maker::DetQuantity, RoundNumberAsStr(m_quantitySum, 2, 0));
    // Without the value column the unit-price column has no totals cell.
    setup.AddTotalOf({Maker::DetUnitPrice, Maker::DetValue}, Maker::DetValue,
                     RoundNumberAsStr(m_valueSum, 2, 0), ReportPrintLayout::WithoutTotal::NoCell);
    // In the detailed printout, recipe code and store share one empty totals cell.
    if (!summary)
        setup.AddTotal({Maker::DetRecipeCode, Maker::DetStore}, QString());
    return setup;
}
