/*
 * Lists sales by items from stock notes or invoices for the conditions set in a filter panel, on a
 * detailed tab with one row per document line or on a summary tab, with six total boxes under the
 * list. Applying the panel picks the tab, rebuilds the columns and reloads. LoadReportData turns
 * the panel into SalesReportConditions, builds a statement and starts the loader with a job and a
 * SalesRowMaker; OnLoadEnd takes the rows and totals back. m_loaded keeps the conditions of the
 * last started load, and double clicks and summary sorting read it rather than the live panel.
 * m_chosenSecondary keeps the sort dialog's tie-break column until the tab changes or the panel is
 * applied.
 */
#include "app/reports/sales/CReportSellsByPartnerDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/sales/SalesReportStatements.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/reports/stock/CFilterSellReportDlg.h"
#include "app/reports/stock/ReportLoadWorker.h"
#include "app/reports/stock/ReportLoader.h"
#include "app/reports/stock/st_sell_report_job.h"
#include "app/shell/DocumentPreviewHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/SortOptionsDlg.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

using Maker = SalesRowMaker;

// lastTabReport stores the tab under the filter dialog's report number, the same key OnApplied
// writes when it switches the tab.
CReportViewFrame::Traits SalesTraits() {
    CReportViewFrame::Traits traits;
    traits.name = u"СПРАВКА ЗА ПРОДАЖБИТЕ"_s;
    traits.firstTimerDelay = 50;
    traits.lastTabReport = CFilterSellReportDlg::ReportNumber;
    traits.conditionsCaption = u"ФИЛТЪР | F2"_s;
    traits.printCaption = u"ПЕЧАТ"_s;
    return traits;
}

// Tool tips keyed by control id; the constructor skips any id with no control.
constexpr struct {
    int id;
    const char16_t* text;
} ToolTips[] = {
    {CReportViewFrame::IdConditions,
     u"F2 | Избор на период и на други параметри за филтриране на информацията в справката"},
    {CReportViewFrame::IdSearch, u"F3 | Извършва търсене по въведена част от кода или наименованието"},
    {CReportViewFrame::IdClearSearch,
     u"F4 | Изчиства резултата от предишното търсене и показва всички филтрирани данни"},
    {CReportViewFrame::IdPrintPreview, u"Отпечатва данните от екрана на принтер"},
    {CReportViewFrame::IdSettingsMenu, u"Настройки на справката"},
};

// The total boxes, left to right, with their captions.
constexpr struct {
    // The id also becomes the label's object name, which TotalLabel searches; the order must match
    // the texts array in ShowTotals, which is paired with these boxes by index.
    int id;
    const char16_t* caption;
} TotalBoxes[] = {
    {CReportSellsByPartnerDlg::IdcCost, u" Себест-ст:"},
    {CReportSellsByPartnerDlg::IdcValue, u" Сума:"},
    {CReportSellsByPartnerDlg::IdcDiscount, u" Т.О."},
    {CReportSellsByPartnerDlg::IdcTaxable, u" Облаг. ст-ст:"},
    {CReportSellsByPartnerDlg::IdcVat, u" ДДС:"},
    {CReportSellsByPartnerDlg::IdcTotal, u" Всичко:"},
};

// "3, 7, 12" as numbers; anything that is no number is left out.
QList<int> Numbers(const QString& list) {
    QList<int> numbers;
    // Only empty parts are skipped; a blank part is trimmed to nothing and fails toInt, so " 3,
    // ,x,7" gives 3 and 7. Duplicates are kept.
    for (const QString& part : list.split(u',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const int number = part.trimmed().toInt(&ok);
        if (ok)
            numbers.append(number);
    }
    return numbers;
}

} // namespace

CReportSellsByPartnerDlg::CReportSellsByPartnerDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CFilterPanelReportView(doc, host, ViewId, SalesTraits(), parent) {
    // Each total box is a framed, right-aligned label with equal stretch; only the grand total is
    // bold.
    auto* totalsRow = new QHBoxLayout;
    for (const auto& box : TotalBoxes) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::number(box.id));
        label->setFrameShape(QFrame::Box);
        QFont font(u"Arial"_s, 10);
        font.setBold(box.id == IdcTotal);
        label->setFont(font);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totalsRow->addWidget(label, 1);
        m_totalLabels.append(label);
    }
    // The totals row is added under the list only when the frame's layout is a vertical box;
    // otherwise the row is not added.
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->addLayout(totalsRow);
    // The sort-options button has an icon and no text, and it sits in the frame's button row.
    QPushButton* sortOptions = AddButton(IdSortOptions, QString());
    sortOptions->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    ButtonRow()->addWidget(sortOptions);
    for (const auto& tip : ToolTips)
        if (QWidget* control = Control(tip.id))
            control->setToolTip(QString::fromUtf16(tip.text));
    ReportLoader::Options options;
    options.waitText = ReportLoader::LongWaitText;
    // The end callback passes the loader's result, rows and totals to OnLoadEnd.
    CreateLoader(options, [this](ReportLoader::End& end) { OnLoadEnd(end.result, &end.rows, end.totals); });
    // m_totals is still empty here, so ShowTotals shows zero in every amount box.
    ShowTotals();
}

// The tabs are set before the frame's initial update runs; the totals and the control states are
// then refreshed, which leaves printing off while the list is empty.
void CReportSellsByPartnerDlg::OnInitialUpdate() {
    SetTabs({u"Подробна справка"_s, u"Обобщена справка"_s});
    CReportViewFrame::OnInitialUpdate();
    window()->setWindowTitle(u"Brinvastel - СПРАВКА ЗА ПРОДАЖБИТЕ ПО АРТИКУЛИ"_s);
    ShowTotals();
    EnableControls();
}

// While a load runs, the conditions, search, clear-search and sort commands are reported as
// handled and do nothing; any other command still goes to the frame.
bool CReportSellsByPartnerDlg::HandleCommand(int commandId) {
    if (IsBusy() && (commandId == IdConditions || commandId == IdSearch || commandId == IdClearSearch ||
                     commandId == IdSortOptions))
        return true;
    if (commandId == IdSortOptions) {
        OnSortOptions();
        return true;
    }
    return CReportViewFrame::HandleCommand(commandId);
}

// Linear search by object name; an id with no box gives nullptr.
QLabel* CReportSellsByPartnerDlg::TotalLabel(TotalBox box) const {
    for (QLabel* label : m_totalLabels)
        if (label->objectName() == QString::number(box))
            return label;
    return nullptr;
}

// With no panel it is false; it is true for the invoice source or when the panel asks for notes
// without an invoice.
bool CReportSellsByPartnerDlg::InvoiceColumnHidden() const {
    return Panel() != nullptr &&
           (Panel()->GetDataSource() == SellReportPanelRules::Invoices || Panel()->GetWithoutInvoice() != 0);
}

// The column order has to stay in step with SalesRowMaker's column numbers, which the sums, the
// sorting and the double clicks use. The code column's type is 4 with numeric item codes and 2
// otherwise.
QList<ReportColumn> CReportSellsByPartnerDlg::Columns() const {
    const int codeType = m_doc.GetItemCodesMode() != 0 ? 4 : 2;
    const QList<ReportColumn> amounts = {
        ReportColumn::Figure(u"количество"_s, 80), ReportColumn::Figure(u"ед. цена"_s, 90),
        ReportColumn::Figure(u"стойност"_s, 100),  {u"Т.О."_s, Qt::AlignRight, 70, 4},
        ReportColumn::Figure(u"облагаема"_s, 80),  ReportColumn::Figure(u"ДДС"_s, 80),
        ReportColumn::Figure(u"тотал"_s, 80),
    };
    const QList<ReportColumn> item = {
        {u"код"_s, Qt::AlignLeft, 90, codeType},
        {u"наименование"_s, Qt::AlignLeft, 250, 2},
        {u"група"_s, Qt::AlignLeft, 120, 2},
        {u"мярка"_s, Qt::AlignHCenter, 50, 2},
    };
    const QList<ReportColumn> profit = {ReportColumn::Figure(u"об. себест-ст"_s, 100),
                                        ReportColumn::Figure(u"печалба"_s, 100)};
    // Summary: 4 item, 7 amount and 2 profit columns, 13 in all.
    if (CurrentTab() == SummaryTab)
        return item + amounts + profit;
    // The detailed tab has 18 columns. A hidden invoice column stays in the list with a width of
    // 0, so the column numbers after it do not shift.
    const bool invoices = Panel() != nullptr && Panel()->GetDataSource() == SellReportPanelRules::Invoices;
    const bool noInvoice = InvoiceColumnHidden();
    return QList<ReportColumn>{{u"дата"_s, Qt::AlignHCenter, 80, 3},
                               {invoices ? u"фактура"_s : u"стокова р-ка"_s, Qt::AlignHCenter, 90, 4}} +
           item + amounts +
           QList<ReportColumn>{
               {u"клиент"_s, Qt::AlignLeft, 250, 2},
               {u"фактура"_s, noInvoice ? Qt::AlignLeft : Qt::AlignHCenter, noInvoice ? 0 : 90, 4}} +
           profit + QList<ReportColumn>{{u"обект"_s, Qt::AlignLeft, 200, 2}};
}

void CReportSellsByPartnerDlg::OnFirstTimer() {
    // No load yet: the list stays empty until the operator applies the panel's conditions.
    OpenFilterPanel([this] { return new CFilterSellReportDlg(m_doc, this); }, [this] { OnApplied(); });
}

void CReportSellsByPartnerDlg::OnApplied() {
    // Without a kind of price (or a source the user may read) nothing changes: no tab, no columns,
    // no load.
    if (SalesReportStatements::Build(CurrentConditions()).isEmpty())
        return;
    // The tab follows the panel's report type; the columns follow the tab and the data source.
    const int tab = Panel()->GetReportType() != 0 ? SummaryTab : DetailedTab;
    // The blocker keeps the tab bar's change signal from reaching the tab handler; the columns and
    // the load follow below, and the tab is saved as the report's last tab.
    if (Tabs() != nullptr && Tabs()->currentIndex() != tab) {
        const QSignalBlocker quiet(Tabs());
        Tabs()->setCurrentIndex(tab);
        CBrinvastelDoc::SetReportLastTab(CFilterSellReportDlg::ReportNumber, tab);
    }
    // A tie-break chosen for the old columns is dropped, because the tab or source may have
    // changed what each column number means.
    m_chosenSecondary = -1;
    RebuildColumns();
    Reload();
}

// The two tabs number their columns differently, so a chosen tie-break column is dropped on a
// switch.
void CReportSellsByPartnerDlg::OnTabChanged(int tab) {
    m_chosenSecondary = -1;
    CFilterPanelReportView::OnTabChanged(tab);
}

// Summary: every column from quantity on except the unit price. Detailed: quantity to total except
// the unit price, plus cost and profit, which leaves out the customer and invoice columns that lie
// between them.
bool CReportSellsByPartnerDlg::IsSumColumn(int column) const {
    if (CurrentTab() == SummaryTab)
        return column >= Maker::SumQuantity && column != Maker::SumUnitPrice;
    return (column >= Maker::DetQuantity && column <= Maker::DetTotal && column != Maker::DetUnitPrice) ||
           column == Maker::DetCost || column == Maker::DetProfit;
}

// The column numbers are picked by tab. Quantity gets 5 and 0, value the sale precision and 2,
// cost and profit the cost precision and 2, and every other summed column 2 and 2.
std::pair<int, int> CReportSellsByPartnerDlg::SumDecimals(int column) const {
    const bool summary = CurrentTab() == SummaryTab;
    const int quantity = summary ? int(Maker::SumQuantity) : int(Maker::DetQuantity);
    const int value = summary ? int(Maker::SumValue) : int(Maker::DetValue);
    const int cost = summary ? int(Maker::SumCost) : int(Maker::DetCost);
    const int profit = summary ? int(Maker::SumProfit) : int(Maker::DetProfit);
    if (column == quantity)
        return {5, 0};
    if (column == value)
        return {SellPrecision(), 2};
    if (column == cost || column == profit)
        return {CostPrecision(), 2};
    return {2, 2};
}

// It works only on the detailed tab and for a valid row. Kind 1 opens an invoice and kind 0 a
// stock note, judged by the source of the last load and not by the panel. A click on a document
// column is reported as handled even when no document opens.
bool CReportSellsByPartnerDlg::OnCellDoubleClick(int row, int column) {
    if (CurrentTab() != DetailedTab || row < 0 || row >= Rows().RowCount())
        return false;
    const bool invoices = m_loaded.dataSource == SellReportPanelRules::Invoices;
    int kind = -1;
    if (column == Maker::DetDocument)
        kind = invoices ? 1 : 0;
    else if (column == Maker::DetInvoice && !invoices)
        kind = 1;
    if (kind < 0)
        return false;
    // A note without an invoice shows "-", which reads as no number. The row carries its document's
    // kind: an invoice, its debit note and its credit note may share a number.
    const qint64 number = ParseDocID(Rows().Cell(row, column));
    if (number != 0)
        DocumentPreviewHook::Show(m_doc, kind, number, DocumentPreviewHook::DocTypeOfRowTag(Rows().Tag(row)),
                                  true, this);
    return true;
}

// Enter acts like a double click on the row's document-number cell.
bool CReportSellsByPartnerDlg::OnRowEnter(int row) {
    // The row's own document, as a double click on its number opens it.
    return OnCellDoubleClick(row, Maker::DetDocument);
}

// The list asks for the tie-break of the column it sorts by.
int CReportSellsByPartnerDlg::TieBreakColumn(int column) {
    return SecondaryColumnOf(column);
}

int CReportSellsByPartnerDlg::SecondaryColumnOf(int column) const {
    // A chosen secondary equal to the primary column would break no ties, so the default applies
    // instead.
    if (m_chosenSecondary >= 0 && m_chosenSecondary != column)
        return m_chosenSecondary;
    // Equal documents follow their date, every other equal cell its document.
    if (CurrentTab() == SummaryTab)
        return -1;
    return column == Maker::DetDocument ? Maker::DetDate : Maker::DetDocument;
}

// The dialog opens at the button's bottom-right corner and starts from the current sort, with
// column 0 when nothing is sorted. A hidden invoice column is not offered. A cancel or an
// unchanged choice leaves the rows as they are; otherwise the new secondary is kept and the rows
// are sorted again.
void CReportSellsByPartnerDlg::OnSortOptions() {
    QWidget* button = Control(IdSortOptions);
    const QPoint corner = button->mapToGlobal(button->rect().bottomRight());
    const int primary = SortColumn() >= 0 ? SortColumn() : 0;
    const int secondary = SecondaryColumnOf(primary);
    SortOptionsDlg dialog(primary, SortAscending() ? 1 : 0, secondary, corner.x(), corner.y(), this);
    const bool withoutInvoiceColumn = CurrentTab() == DetailedTab && InvoiceColumnHidden();
    for (int column = 0; column < List()->GetColumnCount(); ++column) {
        if (withoutInvoiceColumn && column == Maker::DetInvoice)
            continue;
        st_sort_column entry;
        entry.columnId = column;
        entry.caption = List()->Model()->ColumnCaption(column);
        entry.sortType = qint16(List()->GetColumnType(column));
        dialog.Columns().append(entry);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    int chosenPrimary = -1;
    int ascending = 1;
    int chosenSecondary = -1;
    dialog.GetSortChoice(&chosenPrimary, &ascending, &chosenSecondary);
    if (chosenPrimary < 0 || (chosenPrimary == SortColumn() && (ascending != 0) == SortAscending() &&
                              chosenSecondary == secondary))
        return;
    m_chosenSecondary = chosenSecondary;
    SortRows(chosenPrimary, ascending != 0, chosenSecondary);
}

// Without a panel the defaults are returned. Partner and group ids are read only while their
// filters are active. The store, sort mode and precisions are read at the time of the call.
SalesReportConditions CReportSellsByPartnerDlg::CurrentConditions() const {
    SalesReportConditions conditions;
    if (Panel() == nullptr)
        return conditions;
    conditions.from = Panel()->GetDateFrom().date();
    conditions.to = Panel()->GetDateTo().date();
    conditions.dataSource = Panel()->GetDataSource();
    conditions.summary = Panel()->GetReportType() != 0;
    conditions.priceKinds = {Panel()->GetCostPrice() != 0,     Panel()->GetSalePrice1() != 0,
                             Panel()->GetSalePrice2() != 0,    Panel()->GetManualPrice() != 0,
                             Panel()->GetDeliveryPrice() != 0, Panel()->GetSpecialPrice() != 0};
    conditions.paymentKinds = {Panel()->GetCash() != 0, Panel()->GetBankTransfer() != 0,
                               Panel()->GetCashOnDelivery() != 0, Panel()->GetCard() != 0};
    if (Panel()->IsPartnerFilterActive())
        conditions.partnerIds = Numbers(Panel()->GetSelectedPartnerIds());
    if (Panel()->IsGroupFilterActive()) {
        QByteArray groups;
        Panel()->GetSelectedGroupIds(&groups);
        conditions.groupIds = Numbers(QString::fromLatin1(groups));
    }
    conditions.storeId = m_doc.GetActiveStore().id;
    conditions.author = Panel()->m_chosenAuthor;
    conditions.transporter = Panel()->m_chosenTransporter;
    conditions.orderByCode = CBrinvastelDoc::GetItemSortMode() == 1;
    conditions.numericCodes = m_doc.GetItemCodesMode() != 0;
    conditions.salePrecision = SellPrecision();
    conditions.costPrecision = CostPrecision();
    return conditions;
}

void CReportSellsByPartnerDlg::LoadReportData() {
    if (Panel() == nullptr)
        return;
    const SalesReportConditions conditions = CurrentConditions();
    // Without a kind of price (or a source the user may read) nothing is read, and the rows shown
    // stay as they are, the totals with them.
    const QByteArray statement = SalesReportStatements::Build(conditions);
    if (statement.isEmpty())
        return;
    st_sell_report_job job;
    job.Reset();
    job.statement = statement;
    // The worker finds the owners of the period's shared invoice lines on its own connection.
    job.prepare = SalesReportStatements::Preparation(conditions);
    job.searchText = SearchText();
    job.databasePath = CBrinvastelDoc::GetDBFilePath();
    job.pricePrecision = conditions.salePrecision;
    job.costPrecision = conditions.costPrecision;
    job.summary = conditions.summary ? 1 : 0;
    job.dataSource = conditions.dataSource;
    // The without-invoice flag counts only for the stock-note source.
    job.notesWithoutInvoice =
        conditions.dataSource == SellReportPanelRules::StockNotes && Panel()->GetWithoutInvoice() != 0 ? 1
                                                                                                       : 0;
    // maySeeAmounts follows the same cost-price right that hides the cost total in ShowTotals.
    job.maySeeAmounts = HasRight(m_doc, UserRight::CostPrices) ? 1 : 0;
    // If the loader does not start, nothing below runs: m_loaded, the banner and the rows keep the
    // previous load.
    if (!Loader().Start(job, std::make_shared<Maker>(job, conditions.orderByCode)))
        return;
    m_loaded = conditions;
    SetBannerText(u"ЗА ПЕРИОДА %1 - %2"_s.arg(GetDateStringWithZeros(conditions.from.startOfDay(), 0),
                                              GetDateStringWithZeros(conditions.to.startOfDay(), 0)));
    // The rows are begun only after the loader has started; EnableControls then turns the controls
    // off for the length of the load.
    BeginRows();
    EnableControls();
}

// The totals become TotalCount zeros, so the boxes read zero with an empty list.
void CReportSellsByPartnerDlg::OnRowsEmptied() {
    m_totals.assign(Maker::TotalCount, 0.0);
    ShowTotals();
}

// Only a Done result replaces the rows and the totals; any other result keeps the earlier totals,
// but the rows, totals and controls are still refreshed. A summary load is marked as sorted
// ascending by the maker's summary column for the loaded code order.
void CReportSellsByPartnerDlg::OnLoadEnd(int result, std::vector<ListRow>* rows,
                                         const std::vector<double>& totals) {
    if (result == ReportLoadWorker::Done) {
        AppendRows(rows);
        m_totals = totals;
    }
    if (m_loaded.summary)
        SetSortState(Maker::SummarySortColumn(m_loaded.orderByCode), true);
    ShowRows();
    ShowTotals();
    EnableControls();
}

// Any total reads 0 unless m_totals has exactly TotalCount values. The taxable amount is the grand
// total less VAT, e.g. 120 and 20 give 100.00. The cost shows "скрито" to a user without the
// cost-price right.
void CReportSellsByPartnerDlg::ShowTotals() {
    const auto total = [this](int which) {
        return m_totals.size() == size_t(Maker::TotalCount) ? m_totals[size_t(which)] : 0.0;
    };
    const bool maySee = HasRight(m_doc, UserRight::CostPrices);
    const auto money = [](double amount) { return QString::asprintf("%.2f", amount); };
    const QString texts[] = {
        maySee ? RoundNumberAsStr(total(Maker::CostTotal), CostPrecision(), 2) : u"скрито"_s,
        money(total(Maker::ValueTotal)),
        money(total(Maker::DiscountTotal)),
        money(total(Maker::GrandTotal) - total(Maker::VatTotal)),
        money(total(Maker::VatTotal)),
        money(total(Maker::GrandTotal)),
    };
    for (int box = 0; box < m_totalLabels.size(); ++box)
        m_totalLabels[box]->setText(QString::fromUtf16(TotalBoxes[box].caption) + u' ' + texts[box] + u' ');
}

// The conditions, search and clear-search buttons and the tabs follow the busy state; printing
// also needs at least one row.
void CReportSellsByPartnerDlg::EnableControls() {
    const bool idle = !IsBusy();
    for (const int id : {int(IdConditions), int(IdSearch), int(IdClearSearch)})
        if (QWidget* control = Control(id))
            control->setEnabled(idle);
    if (Tabs() != nullptr)
        Tabs()->setEnabled(idle);
    if (QWidget* print = Control(IdPrintPreview))
        print->setEnabled(idle && Rows().RowCount() > 0);
}
