/*
 * Builds and loads the yearly pivot views. The constructor adds the year box, the year's total
 * label and a one-row totals list under the main list. OnInitialUpdate lays out the totals list's
 * columns and shows the current year without loading it. Loads from the year box or the frame's
 * Load go through LoadReportData, which uses m_loading and m_reloadPending to run LoadOnce until
 * no request is left. LoadOnce runs the derived view's statement and turns result rows into list
 * rows through MakeRow. It then sums the month columns with PivotMonthCells into the totals row,
 * the figure columns and the label, while signal connections keep the totals list's widths and
 * scroll position in step with the main list.
 */
#include "app/reports/sales/PivotReportView.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ProgressPumpGuard.h"
#include "app/data/SqlGateway.h"
#include "app/reports/sales/PivotMonthCells.h"
#include "app/reports/stock/ReportTotalLabel.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/shell/IViewHost.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CWaitBoxDlg.h"
#include "app/shell/widgets/YearSpinBox.h"
#include "helperfunc/CNumericEdit.h"

#include <QDate>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The banner's text after the report's name.
QString YearText(int year) {
    // With 2024 the text is " ЗА 2024 ГОДИНА", starting with a blank.
    return u" ЗА %1 ГОДИНА"_s.arg(year);
}

// Thirteen "0.00" texts, one for each month and one for the year, shown before any result is in.
QStringList EmptyTotals() {
    return QStringList(PivotReportView::MonthCount + 1, u"0.00"_s);
}

} // namespace

const QString PivotReportView::WaitText =
    u"Програмата генерира Вашата справка. Това може да отнеме известно време. Моля, почакайте..."_s;

PivotReportView::PivotReportView(CBrinvastelDoc& doc, IViewHost& host, int viewId, Traits traits,
                                 PivotTraits pivot, QWidget* parent)
    : CReportViewFrame(doc, host, viewId, std::move(traits), parent), m_pivot(std::move(pivot)) {
    // The controls exist from construction on, because OnInitialUpdate and the resize slot both
    // use m_totalsList and m_yearBox.
    BuildPivotControls();
}

PivotReportView::~PivotReportView() = default;

// Index 0 is January; Columns and BuildTotalsList both walk this list, so its order decides which
// month each column holds.
QStringList PivotReportView::MonthCaptions() {
    return {u"януари"_s, u"февруари"_s, u"март"_s,      u"април"_s,    u"май"_s,     u"юни"_s,
            u"юли"_s,    u"август"_s,   u"септември"_s, u"октомври"_s, u"ноември"_s, u"декември"_s};
}

void PivotReportView::BuildPivotControls() {
    // The pivots have no settings of their own; the conditions button serves a view with a filter.
    if (QWidget* settings = Control(IdSettingsMenu))
        settings->hide();
    // Control may give nullptr, so each button is hidden only when it exists; the conditions
    // button stays only when the traits ask for it.
    if (QWidget* conditions = Control(IdConditions); conditions != nullptr && !m_pivot.conditionsButton)
        conditions->hide();

    m_yearBox = new YearSpinBox(this);
    m_yearBox->setObjectName(QString::number(IdcYear));
    m_yearBox->Edit()->SetPrefix(u" ГОДИНА:"_s, 0, 0);
    // The prefix stands inside the box's frame, before the year.
    m_yearBox->setMinimumWidth(CBrinvastelApp::ScaleForDpi(140, 1));
    m_yearBox->setToolTip(
        u"Годината, която попада в обхвата на отчета. При необходимост променете със стрелките вдясно"_s);
    // Index 0 puts the year box before every widget already in the button row.
    ButtonRow()->insertWidget(0, m_yearBox);
    // Each step of the box starts a load; a step that arrives while LoadOnce runs only sets
    // m_reloadPending in LoadReportData.
    connect(m_yearBox, &QSpinBox::valueChanged, this, [this] { LoadReportData(); });

    m_totalLabel = ReportTotalLabel::Create(IdcTotal, this);
    m_totalLabel->setMinimumWidth(CBrinvastelApp::ScaleForDpi(210, 1));
    m_totalLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ButtonRow()->addWidget(m_totalLabel);

    // A single-row table: column 0 spans all leading columns of the main list, columns 1 to 12
    // match the months and column 13 matches the year's sum.
    m_totalsList = new CSortedListCtrl(this);
    m_totalsList->setObjectName(QString::number(IdcTotalsList));
    m_totalsList->setFont(List()->font());
    m_totalsList->setShowGrid(true);
    m_totalsList->DisableSorting();
    m_totalsList->SetHeaderTextColour(QColor(0, 100, 255));
    m_totalsList->horizontalHeader()->setSectionsClickable(false);
    m_totalsList->setFocusPolicy(Qt::NoFocus);
    // The totals row scrolls with the list above it.
    m_totalsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_totalsList->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With its own bars off, the totals list's horizontal position comes only from the main list's
    // bar through this connection.
    connect(List()->horizontalScrollBar(), &QScrollBar::valueChanged, m_totalsList->horizontalScrollBar(),
            &QScrollBar::setValue);
    // The totals list is put into a layout only when the frame's layout is a QVBoxLayout.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addWidget(m_totalsList);
    // This can fire before BuildTotalsList has made any columns, which OnListColumnResized checks
    // for.
    connect(List()->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column) { OnListColumnResized(column); });
}

void PivotReportView::OnInitialUpdate() {
    CReportViewFrame::OnInitialUpdate();
    SetFilterPanelToolTips();
    // BuildTotalsList calls the derived view's LeadingColumns, so it cannot run from the
    // constructor, where a virtual call would not reach the derived class.
    BuildTotalsList();
    ShowTotals(EmptyTotals());
    // ShowYear sets the box with its signals blocked, so the initial update loads nothing;
    // m_loadedYear takes that year so a printout made before any load still names a year.
    ShowYear(QDate::currentDate().year());
    m_loadedYear = Year();
}

// Leading columns first, then twelve month columns and the year's sum, each 100 wide;
// FirstMonthColumn and the totals list depend on this order.
QList<ReportColumn> PivotReportView::Columns() const {
    QList<ReportColumn> columns = LeadingColumns();
    for (const QString& month : MonthCaptions())
        columns.append(ReportColumn::Figure(month, 100));
    columns.append(ReportColumn::Figure(u"общо"_s, 100));
    return columns;
}

// With 3 leading columns, January is list column 3 and the year's sum is column 15.
int PivotReportView::FirstMonthColumn() const {
    return int(LeadingColumns().size());
}

void PivotReportView::BuildTotalsList() {
    int leadingWidth = 0;
    for (const ReportColumn& column : LeadingColumns())
        leadingWidth += column.width;
    // The leading widths are summed before scaling, so the caption column covers the leading
    // columns as the list first lays them out.
    m_totalsList->InsertColumn(0, QString(), Qt::AlignRight | Qt::AlignVCenter,
                               CBrinvastelApp::ScaleForDpi(leadingWidth, 1));
    const QStringList months = MonthCaptions();
    for (int month = 0; month < MonthCount; ++month)
        m_totalsList->InsertColumn(month + 1, months[month], Qt::AlignRight | Qt::AlignVCenter,
                                   CBrinvastelApp::ScaleForDpi(100, 1));
    m_totalsList->InsertColumn(MonthCount + 1, u"общо"_s, Qt::AlignRight | Qt::AlignVCenter,
                               CBrinvastelApp::ScaleForDpi(100, 1));
    // The single item "ВСИЧКО:" sits in column 0, under the customer or item columns.
    m_totalsList->InsertItem(0, u"ВСИЧКО:"_s);
    // The height holds the header, one row, both frame borders and 2 pixels more.
    m_totalsList->setFixedHeight(m_totalsList->horizontalHeader()->sizeHint().height() +
                                 m_totalsList->rowHeight(0) + 2 * m_totalsList->frameWidth() + 2);
    // The list's own widths, as the operator may have changed them before.
    for (int column = 0; column < List()->GetColumnCount(); ++column)
        OnListColumnResized(column);
}

void PivotReportView::OnListColumnResized(int column) {
    // Returns until BuildTotalsList has made the columns, since resizes can arrive from
    // construction on.
    if (m_totalsList == nullptr || m_totalsList->GetColumnCount() == 0)
        return;
    const int first = FirstMonthColumn();
    // With first = 3, resizing column 1 puts the sum of widths 0 to 2 into totals column 0, and
    // resizing column 5 (March) sets totals column 3.
    if (column < first) {
        // The totals row's caption stands under every column before the months.
        int width = 0;
        for (int leading = 0; leading < first; ++leading)
            width += List()->GetColumnWidth(leading);
        m_totalsList->SetColumnWidth(0, width);
    } else {
        m_totalsList->SetColumnWidth(column - first + 1, List()->GetColumnWidth(column));
    }
}

void PivotReportView::ShowYear(int year) {
    // The blocker stops valueChanged for this one set, so showing a year does not load it.
    const QSignalBlocker quiet(m_yearBox);
    m_yearBox->setValue(year);
}

int PivotReportView::Year() const {
    return m_yearBox->value();
}

QStringList PivotReportView::Totals() const {
    QStringList totals;
    // Columns 1 to 13 give 13 texts, January first and the year last; PrintSetup adds them under
    // the same list columns.
    for (int column = 1; column <= MonthCount + 1; ++column)
        totals.append(m_totalsList->GetItemText(0, column));
    return totals;
}

void PivotReportView::ShowTotals(const QStringList& totals) {
    // Each month's total stands under its column, which is as wide as the total too.
    for (int column = 0; column < totals.size(); ++column) {
        m_totalsList->SetItemText(0, column + 1, totals[column]);
        List()->SetFigureColumnTexts(FirstMonthColumn() + column, {totals[column]});
    }
    List()->FitFigureColumns();
    // Index 12 is the year's total; value() gives an empty string when fewer texts are passed,
    // which the label shows as 0.00.
    const QString year = totals.value(MonthCount);
    ReportTotalLabel::Show(m_totalLabel, u" ВСИЧКО:"_s, year.isEmpty() ? u"0.00"_s : year);
}

void PivotReportView::LoadReportData() {
    // A call made while LoadOnce runs only marks a reload. The outer call loops, so loads never
    // nest and the year asked for last is loaded once the running load ends.
    if (m_loading) {
        m_reloadPending = true;
        return;
    }
    m_loading = true;
    do {
        m_reloadPending = false;
        LoadOnce();
    } while (m_reloadPending);
    m_loading = false;
}

void PivotReportView::LoadOnce() {
    QElapsedTimer clock;
    clock.start();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait box lasts until the function returns; it is hidden before a failure is reported, so
    // the error is never shown with the wait box still up.
    CWaitBoxDlg wait;
    wait.Create(window());
    wait.SetText(WaitText);
    wait.show();

    // The year is read once, so the rows, banner, totals and m_loadedYear all refer to one year
    // even if the box changes later.
    const int year = Year();
    // The list is emptied and the totals reset before the statement runs, so a failed load leaves
    // an empty list with 0.00 totals.
    BeginRows();
    if (!m_pivot.yearTitleAfterLoad)
        SetBannerText(YearText(year));
    ShowTotals(EmptyTotals());

    SqlTable table;
    SqlOutcome outcome;
    {
        sqlite* db = m_doc.GetDB(1);
        // The windows stay painted and operator input is dropped while the engine works.
        const ProgressPumpGuard pump(db, 200);
        outcome = SqlGateway::TryQuery(db, Statement(year), &table);
    }
    // The rows go in without another look at the event queue: nothing can start meanwhile.
    if (outcome.ok()) {
        // Result rows are numbered from 1; rows MakeRow drops for the search text are left out of
        // the list and so out of the totals.
        const QString search = SearchText();
        for (int row = 1; row <= table.rows(); ++row)
            if (std::optional<QStringList> cells = MakeRow(table, row, search))
                AppendRow(*cells);
    }
    table.Clear();
    ShowRows();
    // Set after a failed load as well, so the printout's year line follows the year last loaded.
    m_loadedYear = year;
    if (outcome.ok()) {
        QStringList totals;
        // The sums are read back from the listed cells' texts rather than from the result, so the
        // totals match what is shown.
        const std::array<double, 13> sums =
            PivotMonthCells::Totals(Rows().RowCount(), FirstMonthColumn(),
                                    [this](int row, int column) { return Rows().Cell(row, column); });
        for (const double sum : sums)
            totals.append(PivotMonthCells::TotalText(sum));
        ShowTotals(totals);
        if (m_pivot.yearTitleAfterLoad)
            SetBannerText(YearText(year));
    }
    wait.hide();
    QGuiApplication::restoreOverrideCursor();
    if (!outcome.ok()) {
        SqlGateway::Report(outcome);
        return;
    }
    // Elapsed milliseconds as seconds: 1534 ms shows "1.53 сек.". A failed load returns above and
    // leaves the status text as it was.
    m_host.SetStatusPaneText(5, QString::asprintf("%.2f сек.", double(clock.elapsed()) / 1000.0));
}
