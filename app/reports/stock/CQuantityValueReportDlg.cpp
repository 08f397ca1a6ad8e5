/*
 * The shared frame of the quantity, unit price and value reports. The constructor places the two
 * total labels under the list and creates the loader, whose end callback feeds OnLoadEnd. The
 * first timer tick opens the subclass's filter panel, and each apply of it goes through OnApplied
 * to LoadReportData. That method packs a job from the subclass's statement and row layout, clears
 * the list and the totals, and starts the loader. The finished rows and totals come back through
 * OnLoadEnd, and the total texts and the loaded period are kept for PrintSetup.
 */
#include "app/reports/stock/CQuantityValueReportDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/reports/stock/CReportFilterPanel.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/ReportLoader.h"
#include "app/reports/stock/ReportTotalLabel.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Maker = QuantityValueRowMaker;

// Loader settings for these reports: the long wait text, and the Replace mode for a request made
// while a load runs.
ReportLoader::Options LoaderOptions() {
    ReportLoader::Options options;
    options.waitText = ReportLoader::LongWaitText;
    options.whileRunning = ReportLoader::WhileRunning::Replace;
    return options;
}

} // namespace

// The layout is moved into m_layout, which is const for the frame's lifetime. The totals row is
// right-aligned by the leading stretch. It is added only when the frame's layout is a QVBoxLayout.
CQuantityValueReportDlg::CQuantityValueReportDlg(CBrinvastelDoc& doc, IViewHost& host, int viewId,
                                                 Layout setup, QWidget* parent)
    : CFilterPanelReportView(doc, host, viewId, setup.traits, parent), m_layout(std::move(setup)) {
    m_quantityTotal = ReportTotalLabel::Create(IdcQuantityTotal, this);
    m_valueTotal = ReportTotalLabel::Create(IdcValueTotal, this);
    auto* totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(m_quantityTotal);
    totals->addWidget(m_valueTotal);
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addLayout(totals);
    // The loader hands its rows over by pointer so that AppendRows can take them from the end
    // record.
    CreateLoader(LoaderOptions(),
                 [this](ReportLoader::End& end) { OnLoadEnd(end.result, &end.rows, end.totals); });
    ShowStartTotals();
}

void CQuantityValueReportDlg::OnInitialUpdate() {
    SetTabs({u"Подробна справка"_s, u"Обобщена справка"_s});
    CReportViewFrame::OnInitialUpdate();
    SetFilterPanelToolTips();
    // Ctrl+C copies the code of the chosen line.
    List()->SetCopyColumn(2);
    window()->setWindowTitle(m_layout.windowTitle);
    ShowStartTotals();
    EnableControls();
}

// Handling the command here, returning true without calling the base, swallows a preview of an
// empty list.
bool CQuantityValueReportDlg::HandleCommand(int commandId) {
    if (commandId == IdPrintPreview && Rows().RowCount() == 0)
        return true;
    return CReportViewFrame::HandleCommand(commandId);
}

QList<ReportColumn> CQuantityValueReportDlg::Columns() const {
    // The code column's type follows the document's item-codes mode.
    const int codeType = m_doc.GetItemCodesMode() != 0 ? 4 : 2;
    const ReportColumn code{u"код"_s, Qt::AlignLeft, m_layout.codeWidth, codeType};
    const ReportColumn name{u"наименование"_s, Qt::AlignLeft, m_layout.nameWidth, 2};
    const QList<ReportColumn> amounts = {
        {u"група"_s, Qt::AlignLeft, 120, 2},       {u"мярка"_s, Qt::AlignHCenter, 60, 2},
        ReportColumn::Figure(u"количество"_s, 90), ReportColumn::Figure(u"ед. цена"_s, 90),
        ReportColumn::Figure(u"стойност"_s, 90),
    };
    // The summary has seven columns: code, name, group, unit, quantity, unit price and value. The
    // detailed list puts date and operation number before them and the two report texts after
    // them, for eleven in all.
    if (IsSummary())
        return QList<ReportColumn>{code, name} + amounts;
    return QList<ReportColumn>{{u"дата"_s, Qt::AlignLeft, m_layout.dateWidth, 3},
                               {u"операция №"_s, Qt::AlignHCenter, m_layout.documentWidth, 4},
                               code,
                               name} +
           amounts +
           QList<ReportColumn>{{m_layout.firstTextCaption, Qt::AlignLeft, m_layout.firstTextWidth, 2},
                               {m_layout.secondTextCaption, Qt::AlignLeft, m_layout.secondTextWidth, 2}};
}

// Nothing happens if the panel does not open. Otherwise the tab follows the panel's report type,
// and the first load runs only when the layout asks for it.
void CQuantityValueReportDlg::OnFirstTimer() {
    if (!OpenFilterPanel([this] { return CreatePanel(); }, [this] { OnApplied(); }))
        return;
    ShowTab(Panel()->GetReportType());
    if (m_layout.loadsAtFirstTick)
        LoadReportData();
}

// The tab is switched before loading because IsSummary, which is read by the statement and the
// columns, depends on the current tab.
void CQuantityValueReportDlg::OnApplied() {
    ShowTab(Panel()->GetReportType());
    LoadReportData();
}

void CQuantityValueReportDlg::LoadReportData() {
    if (Panel() == nullptr)
        return;
    // The list is emptied and the totals are zeroed before the start. A refused start therefore
    // leaves an empty list and keeps the previous loaded period.
    const bool summary = IsSummary();
    st_report_load_job job;
    job.Reset();
    job.statement = BuildStatement(summary);
    job.searchText = SearchText();
    job.databasePath = CBrinvastelDoc::GetDBFilePath();
    job.pricePrecision = CostPrecision();
    job.summary = summary ? 1 : 0;
    job.maySeeAmounts = HasRight(m_doc, UserRight::CostPrices) ? 1 : 0;
    BeginRows();
    ShowTotals(0, 0);
    const QDate from = Panel()->GetDateFrom().date();
    const QDate to = Panel()->GetDateTo().date();
    SetBannerText(u"ЗА ПЕРИОДА %1 - %2"_s.arg(GetDateStringWithZeros(QDateTime(from, QTime()), 0),
                                              GetDateStringWithZeros(QDateTime(to, QTime()), 0)));
    // The loaded period is recorded only when the loader accepts the job, so the printout's period
    // line matches the rows it prints.
    if (Loader().Start(job, std::make_shared<QuantityValueRowMaker>(job, RowLayout()))) {
        m_loadedFrom = from;
        m_loadedTo = to;
    }
    EnableControls();
}

void CQuantityValueReportDlg::OnLoadEnd(int result, std::vector<ListRow>* rows,
                                        const std::vector<double>& totals) {
    // A load counts only when it finished and gave exactly two totals. Otherwise no rows are
    // added, and both totals show 0.
    const bool done = result == ReportLoadWorker::Done && totals.size() == 2;
    if (done)
        AppendRows(rows);
    ShowRows();
    // The summary comes ordered by code or by name; a header click on that column reverses it.
    if (done && IsSummary())
        SetSortState(CBrinvastelDoc::GetItemSortMode() == 1 ? Maker::SumCode : Maker::SumName, true);
    ShowTotals(done ? totals[Maker::QuantityTotal] : 0, done ? totals[Maker::ValueTotal] : 0);
    EnableControls();
}

void CQuantityValueReportDlg::ShowTotals(double quantity, double value) {
    // The texts are kept so that PrintSetup can repeat them in the printout's totals row.
    m_quantityText = RoundNumberAsStr(quantity, 5, 0);
    m_valueText = RoundNumberAsStr(value, CostPrecision(), 2);
    ReportTotalLabel::Show(m_quantityTotal, u" Количество:"_s, m_quantityText);
    ReportTotalLabel::Show(m_valueTotal, u" Стойност:"_s, m_valueText);
}

void CQuantityValueReportDlg::ShowStartTotals() {
    // Before the first load both labels read "0.00 "; a load shows its quantity total as it is.
    m_quantityText = u"0.00"_s;
    m_valueText = u"0.00"_s;
    ReportTotalLabel::Show(m_quantityTotal, u" Количество:"_s, m_quantityText);
    ReportTotalLabel::Show(m_valueTotal, u" Стойност:"_s, m_valueText);
}

// Print preview is enabled only while no load runs and the list has rows.
void CQuantityValueReportDlg::EnableControls() {
    if (QWidget* print = Control(IdPrintPreview))
        print->setEnabled(!IsBusy() && Rows().RowCount() > 0);
}

// Print columns are numbered by the detailed list's columns whichever tab prints, and ListColumnOf
// maps them to the summary. The period line uses the last started load's dates, not the panel's
// current ones.
ReportPrintLayout::Setup CQuantityValueReportDlg::PrintSetup() const {
    ReportPrintLayout::Setup setup;
    setup.layoutKey = m_layout.layoutKey;
    setup.layoutVersion = 2;
    setup.fontSizeKey = m_layout.fontSizeKey;
    setup.columns = IsSummary() ? m_layout.summaryPrintColumns : m_layout.detailedPrintColumns;
    setup.layoutColumns = m_layout.detailedPrintColumns;
    setup.title = m_layout.printTitle;
    setup.conditionFontHeight = 32;
    setup.conditionLine = u"от %1 до %2"_s.arg(GetDateStringWithZeros(QDateTime(m_loadedFrom, QTime()), 0),
                                               GetDateStringWithZeros(QDateTime(m_loadedTo, QTime()), 0));
    setup.AddTotal(Maker::DetQuantity, m_quantityText);
    // Without the value column the unit-price column has no totals cell.
    setup.AddTotalOf({Maker::DetUnitPrice, Maker::DetValue}, Maker::DetValue, m_valueText,
                     ReportPrintLayout::WithoutTotal::NoCell);
    // In the detailed printout, the two text columns get one empty totals cell.
    if (!IsSummary())
        setup.AddTotal({Maker::DetFirstText, Maker::DetSecondText}, QString());
    return setup;
}

// A negative result means the print column has no list column on this tab.
int CQuantityValueReportDlg::ListColumnOf(int printColumn) const {
    return IsSummary() ? Maker::SummaryColumnOf(printColumn) : printColumn;
}

QString CQuantityValueReportDlg::PrintCellText(int row, int printColumn) const {
    const int column = ListColumnOf(printColumn);
    if (column < 0)
        return {};
    QString text = Rows().Cell(row, column);
    // The three figure columns print with one trailing space.
    if (printColumn == Maker::DetQuantity || printColumn == Maker::DetUnitPrice ||
        printColumn == Maker::DetValue)
        text += u' ';
    return text;
}
