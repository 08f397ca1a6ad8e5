/*
 * Sets up the transfers report on the shared quantity-and-value report base. The base receives a
 * layout with captions, widths, titles and the detailed and summary print column sets, its own
 * filter panel, and the statement built from that panel's choices. The base asks for the statement
 * with the detailed or summary choice and reads the rows by the transfers' row layout. The report
 * does not load at the first tick, and its last tab is remembered under the panel's report number.
 */
#include "app/reports/stock/CReportTransfersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/CFilterReportTransfersDlg.h"
#include "app/reports/stock/TransfersConditions.h"
#include "app/reports/stock/TransfersReportStatements.h"

using namespace Qt::StringLiterals;

namespace {

// Flag sets shared by the print definitions below.
constexpr unsigned TransfersWidened = ListPrintTable::ExtraWidth;
constexpr unsigned TransfersWrappedText = ListPrintTable::Wrapped | ListPrintTable::SizesRow;

// The printout's columns by the detailed list's numbers; the group never prints, the summary
// prints neither date, document nor stores.
constexpr ListPrintTable::Definition TransfersDetailedPrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 90, dt::Center, TransfersWidened},
    {0, u"дата", 1, 180, dt::Center, TransfersWidened},
    {1, u"документ №", 1, 170, dt::Center, TransfersWidened},
    {2, u"код", 1, 220, dt::Left, TransfersWrappedText | ListPrintTable::BrokenOnce | TransfersWidened},
    {3, u"наименование", 1, 0, dt::Left, TransfersWrappedText | ListPrintTable::FillsPage},
    {5, u"мярка", 1, 120, dt::Center, TransfersWidened},
    {6, u"количество", 1, 180, dt::Right, TransfersWidened},
    {7, u"ед. цена", 1, 200, dt::Right, TransfersWidened},
    {8, u"стойност", 1, 200, dt::Right, TransfersWidened},
    {9, u"от обект", 1, 350, dt::Left, TransfersWrappedText | TransfersWidened},
    {10, u"към обект", 1, 350, dt::Left, TransfersWrappedText},
};
// The summary set reuses the detailed entries 0 and 3 to 8: row number, code, name, unit,
// quantity, unit price and value.
constexpr ListPrintTable::Definition TransfersSummaryPrintColumns[] = {
    TransfersDetailedPrintColumns[0], TransfersDetailedPrintColumns[3], TransfersDetailedPrintColumns[4],
    TransfersDetailedPrintColumns[5], TransfersDetailedPrintColumns[6], TransfersDetailedPrintColumns[7],
    TransfersDetailedPrintColumns[8],
};

// The first and second text columns hold the source and target store.
CQuantityValueReportDlg::Layout TransfersLayout() {
    CQuantityValueReportDlg::Layout layout;
    layout.traits.name = u"СПРАВКА ЗА ПРЕХВЪРЛЕНИТЕ АРТИКУЛИ"_s;
    layout.traits.firstTimerDelay = 0;
    layout.traits.lastTabReport = CFilterReportTransfersDlg::ReportNumber;
    layout.traits.conditionsCaption = u"ФИЛТЪР | F2"_s;
    layout.traits.printCaption = u"ПЕЧАТ"_s;
    // The window title differs from the name used in the banner.
    layout.windowTitle = u"Brinvastel - СПРАВКА ЗА ПРЕХВЪРЛЯНЕТО НА АРТИКУЛИ МЕЖДУ ОБЕКТИ"_s;
    layout.loadsAtFirstTick = false;
    layout.dateWidth = 80;
    layout.documentWidth = 90;
    layout.codeWidth = 80;
    layout.nameWidth = 250;
    layout.firstTextCaption = u"от обект"_s;
    layout.firstTextWidth = 200;
    layout.secondTextCaption = u"в обект"_s;
    layout.secondTextWidth = 200;
    layout.printTitle = u"СПРАВКА ЗА ИЗВЪРШЕНИТЕ ТРАНСФЕРИ НА СМЦ"_s;
    layout.layoutKey = OptionKeys::kRepTransfersCols;
    layout.fontSizeKey = OptionKeys::kRepTransfersFontSize.key;
    layout.detailedPrintColumns = TransfersDetailedPrintColumns;
    layout.summaryPrintColumns = TransfersSummaryPrintColumns;
    return layout;
}

} // namespace

CReportTransfersDlg::CReportTransfersDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CQuantityValueReportDlg(doc, host, ViewId, TransfersLayout(), parent) {}

CFilterReportTransfersDlg* CReportTransfersDlg::TransfersPanel() const {
    return static_cast<CFilterReportTransfersDlg*>(Panel());
}

CReportFilterPanel* CReportTransfersDlg::CreatePanel() {
    return new CFilterReportTransfersDlg(m_doc, this);
}

// The panel must exist here, because it is read without a check.
QByteArray CReportTransfersDlg::BuildStatement(bool summary) const {
    const CFilterReportTransfersDlg* panel = TransfersPanel();
    TransfersConditions conditions;
    conditions.from = panel->GetDateFrom().date();
    conditions.to = panel->GetDateTo().date();
    const int active = m_doc.GetActiveStore().id;
    // Every store only when the panel says so; else the chosen store, or the active one. A store
    // chosen beside the active one shows the transfers between the two.
    if (panel->GetStoreMode() == CFilterReportTransfersDlg::OneStore) {
        const int chosen = panel->GetChosenStoreId();
        conditions.storeId = chosen >= 0 ? chosen : active;
        conditions.otherStoreId = chosen >= 0 ? active : -1;
        conditions.leaves = panel->LeavesStore();
        conditions.receives = panel->StoreReceives();
    }
    if (panel->IsGroupFilterActive())
        panel->GetSelectedGroupIds(&conditions.groupIds);
    conditions.summary = summary;
    // Items are ordered by code only when the sort mode is 1.
    conditions.orderByCode = CBrinvastelDoc::GetItemSortMode() == 1;
    conditions.numericCodes = m_doc.GetItemCodesMode() != 0;
    // Unit prices take the cost price precision.
    conditions.pricePrecision = CostPrecision();
    return TransfersReportStatements::Build(conditions);
}

const QuantityValueRowMaker::Layout& CReportTransfersDlg::RowLayout() const {
    return TransfersReportStatements::RowLayout();
}
