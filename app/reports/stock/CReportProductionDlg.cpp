/*
 * Provides the production report as a configuration of the shared quantity-value report view.
 * ProductionLayout fixes the captions, timer delay, option keys and printed column tables, and the
 * constructor passes that layout to the base. The base asks for a filter panel through
 * CreatePanel. It later calls BuildStatement, for detailed or summary output, which reads the
 * panel's dates, groups and makers together with document settings, and RowLayout to turn the
 * results into rows.
 */
#include "app/reports/stock/CReportProductionDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/items/CGroupFilterDlg.h"
#include "app/reports/stock/CFilterReportProductionDlg.h"
#include "app/reports/stock/ProductionConditions.h"
#include "app/reports/stock/ProductionReportStatements.h"

using namespace Qt::StringLiterals;

namespace {

// Extra width goes on every printed column except the name, which fills the page, and the store.
constexpr unsigned ProductionWidened = ListPrintTable::ExtraWidth;
// Text columns that may wrap also get a sizes row.
constexpr unsigned ProductionWrappedText = ListPrintTable::Wrapped | ListPrintTable::SizesRow;

// The printout's columns by the detailed list's numbers; the group never prints, the summary
// prints neither date, document, maker nor store.
constexpr ListPrintTable::Definition ProductionDetailedPrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 90, dt::Center, ProductionWidened},
    {0, u"дата", 1, 170, dt::Center, ProductionWidened},
    {1, u"документ №", 1, 180, dt::Center, ProductionWidened},
    {2, u"код", 1, 220, dt::Left, ProductionWrappedText | ListPrintTable::BrokenOnce | ProductionWidened},
    {3, u"наименование", 1, 0, dt::Left, ProductionWrappedText | ListPrintTable::FillsPage},
    {5, u"мярка", 1, 180, dt::Center, ProductionWidened},
    {6, u"количество", 1, 180, dt::Right, ProductionWidened},
    {7, u"ед. цена", 1, 200, dt::Right, ProductionWidened},
    {8, u"стойност", 1, 200, dt::Right, ProductionWidened},
    {9, u"произвел", 1, 200, dt::Left, ProductionWrappedText | ProductionWidened},
    {10, u"обект", 1, 200, dt::Left, ProductionWrappedText},
};
// The summary reuses the detailed entries for number, code, name, unit, quantity, unit price and
// value, without date, document, maker or store.
constexpr ListPrintTable::Definition ProductionSummaryPrintColumns[] = {
    ProductionDetailedPrintColumns[0], ProductionDetailedPrintColumns[3], ProductionDetailedPrintColumns[4],
    ProductionDetailedPrintColumns[5], ProductionDetailedPrintColumns[6], ProductionDetailedPrintColumns[7],
    ProductionDetailedPrintColumns[8],
};

// Built once, when the view is constructed. Column layout and font size are stored under this
// report's own option keys.
CQuantityValueReportDlg::Layout ProductionLayout() {
    CQuantityValueReportDlg::Layout layout;
    layout.traits.name = u"СПРАВКА ЗА ПРОИЗВЕДЕНИТЕ ИЗДЕЛИЯ"_s;
    layout.traits.firstTimerDelay = 50;
    layout.traits.lastTabReport = CFilterReportProductionDlg::ReportNumber;
    layout.traits.conditionsCaption = u"ФИЛТЪР | F2"_s;
    layout.traits.printCaption = u"ПЕЧАТ"_s;
    layout.windowTitle = u"Brinvastel - СПРАВКА ЗА ПРОИЗВЕДЕНИТЕ ИЗДЕЛИЯ"_s;
    layout.firstTextCaption = u"произведено от"_s;
    layout.firstTextWidth = 150;
    layout.secondTextCaption = u"обект"_s;
    layout.secondTextWidth = 200;
    layout.printTitle = u"СПРАВКА ЗА ПРОИЗВЕДЕНИТЕ ИЗДЕЛИЯ"_s;
    layout.layoutKey = OptionKeys::kRepProductionCols;
    layout.fontSizeKey = OptionKeys::kRepProductionFontSize.key;
    layout.detailedPrintColumns = ProductionDetailedPrintColumns;
    layout.summaryPrintColumns = ProductionSummaryPrintColumns;
    return layout;
}

} // namespace

CReportProductionDlg::CReportProductionDlg(CBrinvastelDoc& doc, IViewHost& host, QWidget* parent)
    : CQuantityValueReportDlg(doc, host, ViewId, ProductionLayout(), parent) {}

// The cast holds because CreatePanel always creates a CFilterReportProductionDlg.
CFilterReportProductionDlg* CReportProductionDlg::ProductionPanel() const {
    return static_cast<CFilterReportProductionDlg*>(Panel());
}

CReportFilterPanel* CReportProductionDlg::CreatePanel() {
    return new CFilterReportProductionDlg(m_doc, this);
}

// Group ids are passed only while the group filter is active; otherwise the list stays empty.
QByteArray CReportProductionDlg::BuildStatement(bool summary) const {
    const CFilterReportProductionDlg* panel = ProductionPanel();
    ProductionConditions conditions;
    conditions.from = panel->GetDateFrom().date();
    conditions.to = panel->GetDateTo().date();
    conditions.storeId = m_doc.GetActiveStore().id;
    if (panel->IsGroupFilterActive())
        panel->GetSelectedGroupIds(&conditions.groupIds);
    conditions.producers = panel->GetSelectedProducers();
    conditions.summary = summary;
    // Rows are ordered by code only when the item sort mode is 1. Codes count as numeric whenever
    // the document's code mode is not 0.
    conditions.orderByCode = CBrinvastelDoc::GetItemSortMode() == 1;
    conditions.numericCodes = m_doc.GetItemCodesMode() != 0;
    conditions.pricePrecision = CostPrecision();
    return ProductionReportStatements::Build(conditions);
}

const QuantityValueRowMaker::Layout& CReportProductionDlg::RowLayout() const {
    return ProductionReportStatements::RowLayout();
}
