/*
 * Runs the stock movement report view. The constructor puts a one-row totals strip under the
 * report list and creates a loader whose end callback hands the result, rows and totals to
 * OnLoadEnd. Nothing loads until the filter panel, opened at the first timer tick, applies its
 * conditions. LoadReportData then fixes the statement and settings into a job and starts the
 * loader, and the rows are emptied only once the start succeeds. While a load runs, the
 * conditions, search and clear-search commands are swallowed and their buttons disabled. The strip
 * fits its nine columns to its own width on every resize.
 */
#include "app/reports/stock/CReportStockMovementDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/StorableValues.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/CFilterSummaryReportDlg.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/ReportLoader.h"
#include "app/reports/stock/StockMovementRowMaker.h"
#include "app/reports/stock/StockMovementStatements.h"
#include "app/reports/stock/st_movement_report_job.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Row = st_movement_report_row;
using Table = ListPrintTable;

// Flag sets shared by the print definitions below.
constexpr unsigned Widened = Table::ExtraWidth;
constexpr unsigned WrappedText = Table::Wrapped | Table::SizesRow;

// The printout's columns in their order on paper, by list column; the group never prints.
constexpr Table::Definition PrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 90, dt::Center, Widened},
    {0, u"код", 1, 200, dt::Left, WrappedText | Table::BrokenOnce | Widened},
    {1, u"наименование", 1, 0, dt::Left, WrappedText | Table::FillsPage},
    {3, u"мярка", 1, 120, dt::Center, Widened},
    {4, u"нач.салдо", 1, 190, dt::Right, 0},
    {5, u"доставени", 1, 180, dt::Right, Widened},
    {6, u"произведени", 1, 180, dt::Right, Widened},
    {7, u"вложени", 1, 180, dt::Right, Widened},
    {8, u"транс. от", 1, 180, dt::Right, Widened},
    {9, u"транс. към", 1, 180, dt::Right, Widened},
    {10, u"реализирани", 1, 190, dt::Right, 0},
    {11, u"корекции р-я", 1, 180, dt::Right, 0},
    {12, u"налични", 1, 180, dt::Right, 0},
};

// The name column leaves room for the code, group, unit and nine amounts in a 1366-pixel window.
constexpr int NameWidth = 200;

// A column of the totals strip where the strip has room for nine of them.
constexpr int StripColumnWidth = 120;

// The captions of the nine amount columns, in the list and in the totals list.
constexpr const char16_t* AmountCaptions[Row::AmountCount] = {
    u"нач. салдо",   u"доставени",   u"произведени",  u"вложени", u"трансфер от",
    u"трансфер към", u"реализирани", u"корекции р-я", u"налични"};

// A zero first-timer delay makes the first tick come on the next pass of the event loop after the
// initial update.
CReportViewFrame::Traits MovementTraits() {
    CReportViewFrame::Traits traits;
    traits.name = u"ОБОБЩЕНА СПРАВКА ЗА ДВИЖЕНИЕТО НА АРТИКУЛИТЕ"_s;
    traits.firstTimerDelay = 0;
    traits.conditionsCaption = u"ФИЛТЪР | F2"_s;
    traits.printCaption = u"ПЕЧАТ"_s;
    return traits;
}

// A start requested while a load runs asks the operator. Start reports false when the running load
// is kept, and LoadReportData relies on that.
ReportLoader::Options LoaderOptions() {
    ReportLoader::Options options;
    options.waitText = ReportLoader::LongWaitText;
    options.whileRunning = ReportLoader::WhileRunning::Ask;
    return options;
}

} // namespace

CReportStockMovementDlg::CReportStockMovementDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CFilterPanelReportView(doc, host, ViewId, MovementTraits(), parent) {
    // The strip has one column per amount at the scaled StripColumnWidth, no sorting, no focus and
    // no vertical bar. FitTotalsStrip resets the widths later.
    m_totalsList = new CSortedListCtrl(this);
    m_totalsList->setObjectName(QString::number(IdcTotals));
    m_totalsList->setFont(QFont(u"Arial"_s, 10));
    m_totalsList->setShowGrid(true);
    m_totalsList->DisableSorting();
    m_totalsList->setFocusPolicy(Qt::NoFocus);
    m_totalsList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int column = 0; column < Row::AmountCount; ++column)
        m_totalsList->InsertColumn(column, QString::fromUtf16(AmountCaptions[column]), Qt::AlignRight,
                                   CBrinvastelApp::ScaleForDpi(StripColumnWidth, 1));
    // The single empty row must exist before SetItemText can fill its cells.
    m_totalsList->InsertItem(0, QString());
    // The view filters the strip's events, so it can refit the columns on each resize.
    m_totalsList->installEventFilter(this);
    // The strip joins the frame's layout only when that layout is a vertical box, which places it
    // below the list.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addWidget(m_totalsList);
    SetFilterPanelToolTips();
    CreateLoader(LoaderOptions(),
                 [this](ReportLoader::End& end) { OnLoadEnd(end.result, &end.rows, end.totals); });
    // With no rows yet, this fills every cell with "-".
    UpdateTotals();
}

void CReportStockMovementDlg::OnInitialUpdate() {
    CReportViewFrame::OnInitialUpdate();
    window()->setWindowTitle(u"Brinvastel - СПРАВКА ЗА ДВИЖЕНИЕТО НА СТОКИ И МАТЕРИАЛИ"_s);
    EnableControls();
}

bool CReportStockMovementDlg::HandleCommand(int commandId) {
    // While a load runs these three commands are taken as handled and do nothing, so no new load
    // or conditions dialog starts mid-load. Every other command passes on.
    if (IsBusy() && (commandId == IdConditions || commandId == IdSearch || commandId == IdClearSearch))
        return true;
    return CReportViewFrame::HandleCommand(commandId);
}

QList<ReportColumn> CReportStockMovementDlg::Columns() const {
    // The code column takes sort type 4 when item codes are numeric, and otherwise 2, as the other
    // text columns do.
    const int codeType = m_doc.GetItemCodesMode() != 0 ? 4 : 2;
    QList<ReportColumn> columns = {
        {u"код"_s, Qt::AlignLeft, 100, codeType},
        {u"наименование"_s, Qt::AlignLeft, NameWidth, 2},
        {u"група"_s, Qt::AlignLeft, 120, 2},
        {u"мярка"_s, Qt::AlignHCenter, 60, 2},
    };
    // The widths of the nine amount columns, in the order of AmountCaptions. Each is added through
    // ReportColumn::Figure.
    const int widths[Row::AmountCount] = {100, 90, 90, 90, 100, 100, 90, 90, 90};
    for (int amount = 0; amount < Row::AmountCount; ++amount)
        columns.append(ReportColumn::Figure(QString::fromUtf16(AmountCaptions[amount]), widths[amount]));
    return columns;
}

void CReportStockMovementDlg::OnFirstTimer() {
    // No load yet: the list stays empty until the operator applies the panel's conditions.
    OpenFilterPanel([this] { return new CFilterSummaryReportDlg(m_doc, this); }, [this] { Reload(); });
}

bool CReportStockMovementDlg::IsSumColumn(int column) const {
    // Every amount but the stock-count corrections.
    return column >= Row::TextCount && column < Row::ColumnCount &&
           column != Row::TextCount + Row::Corrections;
}

StockMovementConditions CReportStockMovementDlg::CurrentConditions() const {
    // Without a panel the conditions stay as constructed. The panel's integer choices become flags
    // by comparison with zero.
    StockMovementConditions conditions;
    if (Panel() == nullptr)
        return conditions;
    conditions.from = Panel()->GetDateFrom().date();
    conditions.to = Panel()->GetDateTo().date();
    conditions.storeId = m_doc.GetActiveStore().id;
    conditions.revisionDocId = Panel()->GetRevisionDocId();
    conditions.revisionLastOfDay = Panel()->IsRevisionLastOfDay() != 0;
    conditions.goods = Panel()->IncludesGoods() != 0;
    conditions.products = Panel()->IncludesProducts() != 0;
    conditions.services = Panel()->IncludesServices() != 0;
    if (Panel()->IsGroupFilterActive())
        Panel()->GetSelectedGroupIds(&conditions.groupIds);
    conditions.showHiddenItems = CBrinvastelDoc::GetShowHiddenItems() != 0;
    // Items are ordered by name only when the sort mode is 0.
    conditions.orderByName = CBrinvastelDoc::GetItemSortMode() == 0;
    conditions.numericCodes = m_doc.GetItemCodesMode() != 0;
    return conditions;
}

void CReportStockMovementDlg::LoadReportData() {
    // Before the first tick there is no panel and nothing to load.
    if (Panel() == nullptr)
        return;
    const StockMovementConditions conditions = CurrentConditions();
    // Everything the worker uses is fixed here, when the conditions are applied.
    st_movement_report_job job;
    // Reset clears the job before every field is set.
    job.Reset();
    job.statement = StockMovementStatements::Build(conditions);
    job.searchText = SearchText();
    job.databasePath = CBrinvastelDoc::GetDBFilePath();
    // The worker takes the stock-count start and last-of-day choices as 1 or 0.
    job.revisionStart = conditions.RevisionStart() ? 1 : 0;
    job.movementOnly = Panel()->IsMovementOnly();
    job.lastOfDay = conditions.revisionLastOfDay ? 1 : 0;
    if (!Loader().Start(job, std::make_shared<StockMovementRowMaker>(job)))
        return; // the operator kept the running load
    // The period is remembered, the rows emptied and the buttons disabled only after the start
    // succeeds. A declined start therefore keeps the rows, totals and print period shown.
    m_loadedFrom = conditions.from;
    m_loadedTo = conditions.to;
    BeginRows();
    EnableControls();
}

void CReportStockMovementDlg::OnLoadEnd(int result, std::vector<ListRow>* rows,
                                        const std::vector<double>& totals) {
    // Only a finished load adds rows and replaces the totals. Any other result leaves the store as
    // BeginRows emptied it, and OnRowsEmptied has cleared the totals, so the strip shows "-".
    if (result == ReportLoadWorker::Done) {
        AppendRows(rows);
        m_totals = totals;
    }
    ShowRows();
    UpdateTotals();
    EnableControls();
}

// The frame calls this whenever the rows are emptied, so the strip never keeps an earlier load's
// totals beside an empty list.
void CReportStockMovementDlg::OnRowsEmptied() {
    m_totals.clear();
    UpdateTotals();
}

void CReportStockMovementDlg::UpdateTotals() {
    // Totals show only with rows and exactly nine values. Eight values, for example, put "-" in
    // every cell.
    const bool shown = Rows().RowCount() > 0 && m_totals.size() == size_t(Row::AmountCount);
    for (int column = 0; column < Row::AmountCount; ++column)
        m_totalsList->SetItemText(0, column,
                                  shown ? RoundNumberAsStr(m_totals[size_t(column)], 5, 0) : u"-"_s);
    // The new texts can be wider than before, so the columns are refitted.
    FitTotalsStrip();
}

void CReportStockMovementDlg::FitTotalsStrip() {
    // Each column is as wide as the strip's share where that is room enough, never wider than
    // StripColumnWidth, never narrower than its caption, its figure or the widest figure a total
    // can have: the strip's nine columns take its own width, whatever the list above shows, so a
    // total never jumps wider as the period changes. Where the strip is narrower than that it
    // scrolls sideways, and stands tall enough for its scroll bar, so that no figure hides under it.
    const int room = m_totalsList->width() - 2 * m_totalsList->frameWidth();
    // For example, a room of 900 pixels gives a share of 100. A room of 1350 pixels gives 150,
    // which the unscaled cap brings down to 120.
    const int share = std::min(room / Row::AmountCount, CBrinvastelApp::ScaleForDpi(StripColumnWidth, 1));
    // Every column is at least as wide as the widest figure a total can take, so the widths do not
    // change with the period.
    const int widestTotal = m_totalsList->CellTextWidth(StorableValues::WidestFigure(2));
    int length = 0;
    for (int column = 0; column < Row::AmountCount; ++column) {
        const int width = std::max({share, m_totalsList->CaptionWidth(column), widestTotal,
                                    m_totalsList->CellTextWidth(m_totalsList->GetItemText(0, column))});
        m_totalsList->SetColumnWidth(column, width);
        length += width;
    }
    // The scroll bar's height is added only when the columns together are wider than the room.
    const int bar = length > room ? m_totalsList->horizontalScrollBar()->sizeHint().height() : 0;
    m_totalsList->setFixedHeight(m_totalsList->horizontalHeader()->sizeHint().height() +
                                 m_totalsList->rowHeight(0) + 2 * m_totalsList->frameWidth() + bar);
}

bool CReportStockMovementDlg::eventFilter(QObject* watched, QEvent* event) {
    // Only the strip's resizes refit the columns. Every event still goes on to the base filter.
    if (watched == m_totalsList && event->type() == QEvent::Resize)
        FitTotalsStrip();
    return CFilterPanelReportView::eventFilter(watched, event);
}

void CReportStockMovementDlg::EnableControls() {
    const bool idle = !IsBusy();
    for (const int id : {int(IdConditions), int(IdSearch), int(IdClearSearch)})
        if (QWidget* control = Control(id))
            control->setEnabled(idle);
    // Print is allowed only when no load runs and rows exist.
    if (QWidget* print = Control(IdPrintPreview))
        print->setEnabled(idle && Rows().RowCount() > 0);
}

ReportPrintLayout::Setup CReportStockMovementDlg::PrintSetup() const {
    ReportPrintLayout::Setup setup;
    // The printed columns' layout is saved under this key, with layout version 2.
    setup.layoutKey = OptionKeys::kRepMovementCols;
    setup.layoutVersion = 2;
    setup.fontSizeKey = OptionKeys::kRepMovementFontSize.key;
    setup.columns = PrintColumns;
    setup.totalsLabel = u"ВСИЧКО:  "_s;
    setup.title = u"ОБОБЩЕНА СПРАВКА ЗА ДВИЖЕНИЕТО НА СТОКИ, МАТЕРИАЛИ, ИЗДЕЛИЯ И УСЛУГИ"_s;
    // The printed period is that of the last started load, not what the panel shows now.
    const QDateTime from = m_loadedFrom.startOfDay();
    const QDateTime to = m_loadedTo.startOfDay();
    setup.conditionLine =
        u"от %1 до %2"_s.arg(GetDateStringWithZeros(from, 0), GetDateStringWithZeros(to, 0));
    // Each total prints the strip's cell text as shown, "-" included, under the list column of its
    // amount.
    for (int amount = 0; amount < Row::AmountCount; ++amount) {
        setup.AddTotal(Row::TextCount + amount, m_totalsList->GetItemText(0, amount));
    }
    return setup;
}
