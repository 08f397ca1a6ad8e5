/*
 * Runs the deliveries report view. A filter panel opened on the first timer tick supplies the
 * conditions, and LoadReportData turns them into a job for the loader. OnLoadEnd appends the rows
 * that were made and copies the six totals into m_totals, which UpdateControls shows in labels
 * under the list. While a load runs, tabs, filter and search are disabled, filter and search
 * commands are dropped, and a print command waits in m_pendingPrint until the load ends. The
 * period and report type of the last started load are kept, so that rows arriving late and the
 * printout match what was asked.
 */
#include "app/reports/stock/CReportDeliveriesDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/DeliveriesReportStatements.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/ReportLoader.h"
#include "app/reports/stock/ReportStatementParts.h"
#include "app/reports/stock/ReportTotalLabel.h"
#include "app/reports/stock/st_delivery_report_row.h"
#include "app/reports/stock/st_delivery_summary_row.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Maker = DeliveriesRowMaker;
using Det = st_delivery_report_row;
using Sum = st_delivery_summary_row;

// The total labels left to right: id, caption, the maker's total shown.
struct TotalLabel {
    int id;
    const char16_t* caption;
    // Index into the totals a load hands back and into m_totals, so the labels' left-to-right
    // order need not follow the maker's order.
    int total;
};
constexpr TotalLabel TotalLabels[] = {
    {CReportDeliveriesDlg::IdcTransportTotal, u" Транспорт:", Maker::TransportTotal},
    {CReportDeliveriesDlg::IdcValueTotal, u" Сума:", Maker::ValueTotal},
    {CReportDeliveriesDlg::IdcDiscountTotal, u" Т.О.", Maker::DiscountTotal},
    {CReportDeliveriesDlg::IdcTaxableTotal, u" Облаг. ст-ст:", Maker::TaxableTotal},
    {CReportDeliveriesDlg::IdcVatTotal, u" ДДС:", Maker::VatTotal},
    {CReportDeliveriesDlg::IdcGrandTotal, u" Всичко:", Maker::GrandTotal},
};

// Fixed settings for the frame: the report name, the first timer's delay, the report number under
// which the last tab is remembered (the supplies panel's own number), and the captions of the
// filter and print controls.
CReportViewFrame::Traits DeliveriesTraits() {
    CReportViewFrame::Traits traits;
    traits.name = u"СПРАВКА ЗА ДОСТАВКИТЕ"_s;
    traits.firstTimerDelay = 50;
    traits.lastTabReport = CFilterReportSupplies::ReportNumber;
    traits.conditionsCaption = u"ФИЛТЪР | F2"_s;
    traits.printCaption = u"ПЕЧАТ"_s;
    return traits;
}

ReportLoader::Options DeliveriesLoaderOptions() {
    ReportLoader::Options options;
    options.waitText = ReportLoader::LongWaitText;
    // A request while a load runs stops it and loads the conditions asked for last.
    options.whileRunning = ReportLoader::WhileRunning::Replace;
    return options;
}

// The four print commands that HandleCommand holds back while a load runs; every other command
// counts as no print here.
bool IsPrintCommand(int commandId) {
    return commandId == CReportViewFrame::IdPrintPreview || commandId == CReportViewFrame::IdFilePrint ||
           commandId == CReportViewFrame::IdFilePrintDirect ||
           commandId == CReportViewFrame::IdFilePrintPreview;
}

} // namespace

CReportDeliveriesDlg::CReportDeliveriesDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CFilterPanelReportView(doc, host, ViewId, DeliveriesTraits(), parent) {
    // The stretch comes first, so the six labels sit at the right end of the row; only the grand
    // total's label is created with the grand flag.
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    for (size_t label = 0; label < std::size(TotalLabels); ++label) {
        const bool grand = TotalLabels[label].total == Maker::GrandTotal;
        m_totalLabels[label] = ReportTotalLabel::Create(TotalLabels[label].id, this, grand);
        totals->addWidget(m_totalLabels[label]);
    }
    // The totals row is added only when the view's layout is a vertical box, where it goes below
    // what the box already holds.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addLayout(totals);
    // Every load end comes back through OnLoadEnd with the worker's result, its rows and its
    // totals.
    CreateLoader(DeliveriesLoaderOptions(),
                 [this](ReportLoader::End& end) { OnLoadEnd(end.result, &end.rows, end.totals); });
    // m_totals starts at zero, so the labels show zero totals until a load completes.
    UpdateControls();
}

void CReportDeliveriesDlg::OnInitialUpdate() {
    SetTabs({u"Подробна справка"_s, u"Обобщена справка"_s});
    CReportViewFrame::OnInitialUpdate();
    // The detailed code column is the copy column until a load sets the one for the type it made.
    List()->SetCopyColumn(Det::Code);
    SetFilterPanelToolTips();
    UpdateControls();
}

void CReportDeliveriesDlg::OnWorkersStopped() {
    m_pendingPrint = 0;
    UpdateControls();
}

// While busy, the last print command asked for is kept (replacing an earlier one) and reported as
// handled, and filter, search and clear search are dropped; any other command, and every command
// when idle, goes to the frame.
bool CReportDeliveriesDlg::HandleCommand(int commandId) {
    if (IsBusy()) {
        // The rows are still being made: a print waits for them, the conditions and the search wait
        // for the operator to ask again.
        if (IsPrintCommand(commandId)) {
            m_pendingPrint = commandId;
            return true;
        }
        if (commandId == IdConditions || commandId == IdSearch || commandId == IdClearSearch)
            return true;
    }
    return CReportViewFrame::HandleCommand(commandId);
}

QList<ReportColumn> CReportDeliveriesDlg::Columns() const {
    // The code column's type follows the document's item-code mode. The summary has twelve columns
    // and the detailed list seventeen; the summary has no date, document, supplier, invoice or
    // store column.
    const int codeType = m_doc.GetItemCodesMode() == 1 ? 4 : 2;
    if (CurrentTab() == SummaryTab)
        return {
            {u"код"_s, Qt::AlignLeft, 100, codeType},    {u"наименование"_s, Qt::AlignLeft, 250, 2},
            {u"група"_s, Qt::AlignLeft, 120, 2},         {u"мярка"_s, Qt::AlignHCenter, 50, 2},
            ReportColumn::Figure(u"количество"_s, 80),   ReportColumn::Figure(u"ед. цена"_s, 70),
            ReportColumn::Figure(u"стойност"_s, 70),     {u"Т.О."_s, Qt::AlignRight, 70, 4},
            ReportColumn::Figure(u"облаг. ст-ст"_s, 70), ReportColumn::Figure(u"ДДС"_s, 70),
            ReportColumn::Figure(u"тотал"_s, 70),        ReportColumn::Figure(u"транспорт"_s, 70),
        };
    return {
        {u"дата"_s, Qt::AlignHCenter, 90, 3},        {u"документ"_s, Qt::AlignHCenter, 90, 2},
        {u"код"_s, Qt::AlignLeft, 100, codeType},    {u"наименование"_s, Qt::AlignLeft, 250, 2},
        {u"група"_s, Qt::AlignLeft, 120, 2},         {u"мярка"_s, Qt::AlignHCenter, 50, 2},
        ReportColumn::Figure(u"количество"_s, 80),   ReportColumn::Figure(u"ед. цена"_s, 70),
        ReportColumn::Figure(u"стойност"_s, 70),     {u"Т.О."_s, Qt::AlignRight, 70, 4},
        ReportColumn::Figure(u"облаг. ст-ст"_s, 85), ReportColumn::Figure(u"ДДС"_s, 70),
        ReportColumn::Figure(u"тотал"_s, 85),        ReportColumn::Figure(u"транспорт"_s, 75),
        {u"доставчик"_s, Qt::AlignLeft, 200, 2},     {u"по фактура №"_s, Qt::AlignLeft, 140, 2},
        {u"обект"_s, Qt::AlignLeft, 200, 2},
    };
}

void CReportDeliveriesDlg::OnFirstTimer() {
    // No load yet: the list stays empty until the operator applies the panel's conditions.
    const auto makePanel = [this] { return new CFilterReportSupplies(m_doc, this); };
    // The callback runs at each apply. It switches the tab before loading because
    // CurrentConditions takes the summary flag from the shown tab. When the panel opens, the tab
    // at once follows the type the panel reports as applied.
    if (OpenFilterPanel(makePanel, [this] {
            ShowTab(Panel()->GetReportType());
            LoadReportData();
        }))
        ShowTab(Panel()->GetReportType());
}

bool CReportDeliveriesDlg::IsSumColumn(int column) const {
    // The quantity of the detailed list, the value of the summary.
    return column == Det::Quantity;
}

// Empty conditions when no panel exists yet. The period and filters are the panel's applied
// values, not what its controls show now; the summary flag comes from the shown tab.
DeliveriesConditions CReportDeliveriesDlg::CurrentConditions() const {
    DeliveriesConditions conditions;
    if (Panel() == nullptr)
        return conditions;
    conditions.from = Panel()->GetDateFrom().date();
    conditions.to = Panel()->GetDateTo().date();
    conditions.summary = CurrentTab() == SummaryTab;
    conditions.storeId = m_doc.GetActiveStore().id;
    if (Panel()->IsPartnerFilterActive())
        conditions.supplierIds = ReportStatementParts::IdsOf(Panel()->GetSelectedPartnerIds());
    if (Panel()->IsGroupFilterActive()) {
        QByteArray groups;
        Panel()->GetSelectedGroupIds(&groups);
        // The applied group ids arrive as Latin-1 bytes such as "3, 7, 12" and become the ids list
        // here.
        conditions.groupIds = ReportStatementParts::IdsOf(QString::fromLatin1(groups));
    }
    conditions.orderByCode = CBrinvastelDoc::GetItemSortMode() == 1;
    conditions.pricePrecision = CostPrecision();
    return conditions;
}

void CReportDeliveriesDlg::LoadReportData() {
    if (Panel() == nullptr)
        return;
    const DeliveriesConditions conditions = CurrentConditions();
    // Everything the worker uses is fixed here, when the conditions are applied.
    st_report_load_job job;
    job.Reset();
    job.statement = DeliveriesReportStatements::Build(conditions);
    job.searchText = SearchText();
    job.databasePath = CBrinvastelDoc::GetDBFilePath();
    job.pricePrecision = conditions.pricePrecision;
    job.summary = conditions.summary ? 1 : 0;
    job.maySeeAmounts = HasRight(m_doc, UserRight::CostPrices) ? 1 : 0;
    // If the loader does not start, nothing below runs: the loaded period, type, list and banner
    // stay those of the previous load.
    if (!Loader().Start(job, std::make_shared<DeliveriesRowMaker>(job)))
        return;
    // Kept for the printout's period line and for OnLoadEnd, which takes rows only while the shown
    // tab still matches m_loadedSummary.
    m_loadedFrom = conditions.from;
    m_loadedTo = conditions.to;
    m_loadedSummary = conditions.summary;
    // The copy column follows the loaded type; the summary's code column stands two places earlier
    // (no date, no document).
    List()->SetCopyColumn(conditions.summary ? int(Sum::Code) : int(Det::Code));
    BeginRows();
    UpdateControls();
    SetBannerText(u"ЗА ПЕРИОДА %1 - %2"_s.arg(GetDateStringWithZeros(Panel()->GetDateFrom(), 0),
                                              GetDateStringWithZeros(Panel()->GetDateTo(), 0)));
    List()->setFocus();
}

void CReportDeliveriesDlg::OnLoadEnd(int result, std::vector<ListRow>* rows,
                                     const std::vector<double>& totals) {
    // The rows of a load whose report type the list no longer shows are not its rows.
    const bool completed =
        result == ReportLoadWorker::Done && m_loadedSummary == (CurrentTab() == SummaryTab);
    if (completed) {
        AppendRows(rows);
        // The totals are copied only when the load returned all six; otherwise the previous totals
        // stay.
        if (totals.size() == m_totals.size())
            std::copy(totals.begin(), totals.end(), m_totals.begin());
    }
    ShowRows();
    // A finished load selects no row. Its rows stand ascending: the detailed ones by date, the
    // summary in the order of each code's first line, which the last header sort does not describe.
    List()->clearSelection();
    // Detailed: marked as sorted by date ascending. Summary: the current sort column is marked
    // ascending.
    SetSortState(CurrentTab() == DetailedTab ? int(Det::Date) : SortColumn(), true);
    UpdateControls();
    // A print asked for during the load prints the rows it made; a stopped or failed load drops it.
    const int print = std::exchange(m_pendingPrint, 0);
    if (completed && print != 0)
        QTimer::singleShot(0, this, [this, print] { HandleCommand(print); });
}

void CReportDeliveriesDlg::OnRowsEmptied() {
    // Emptied rows mean zero totals, which the labels and the printout's totals row then show.
    m_totals.fill(0);
    UpdateControls();
}

void CReportDeliveriesDlg::UpdateControls() {
    EnableControls();
    // Captions and values are rewritten from m_totals on every call, so the labels change only
    // here.
    for (size_t label = 0; label < std::size(TotalLabels); ++label)
        ReportTotalLabel::Show(m_totalLabels[label], QString::fromUtf16(TotalLabels[label].caption),
                               RoundNumberAsStr(m_totals[size_t(TotalLabels[label].total)], 2, 2));
}

// Controls missing from the view are skipped. Print preview needs both an idle view and at least
// one row.
void CReportDeliveriesDlg::EnableControls() {
    const bool idle = !IsBusy();
    Tabs()->setEnabled(idle);
    for (const int id : {int(IdConditions), int(IdSearch), int(IdClearSearch)})
        if (QWidget* control = Control(id))
            control->setEnabled(idle);
    if (QWidget* print = Control(IdPrintPreview))
        print->setEnabled(idle && Rows().RowCount() > 0);
}
