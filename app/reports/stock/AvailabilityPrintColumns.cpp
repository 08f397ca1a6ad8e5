/*
 * Defines the availability report's printed columns, numbered by the list's cells so the printout
 * reads the same texts as the list, and writes the cells of the printed totals row.
 */
#include "app/reports/stock/AvailabilityPrintColumns.h"

#include "app/reports/stock/AvailabilityReportLoad.h"
#include "app/reports/stock/AvailabilityRowFormat.h"
#include "app/shell/widgets/CColumnInfoList.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintDC.h"

namespace {

using Table = ListPrintTable;
using Cell = AvailabilityRowFormat::Cell;

// The flags the two text columns share.
constexpr unsigned WrappedText = Table::Wrapped | Table::SizesRow;

// Widths are the defaults. The name's width of 0 with FillsPage makes it take what the other
// printed columns leave of the page.
constexpr Table::Definition kColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 110, dt::Center, 0},
    {Cell::Code, u"код", 1, 250, dt::Left, WrappedText | Table::BrokenOnce},
    {Cell::Name, u"наименование", 1, 0, dt::Left, WrappedText | Table::FillsPage},
    {Cell::Units, u"мярка", 1, 180, dt::Center, 0},
    {Cell::Quantity, u"к-во", 1, 210, dt::Right, 0},
    {Cell::LastPrice, u"посл. доставна", 1, 250, dt::Right, 0},
    {Cell::CostPrice, u"ед. себест.", 1, 250, dt::Right, 0},
    {Cell::CostValue, u"обща себест.", 1, 250, dt::Right, 0},
    {Cell::SaleValue1, u"об.прод.ст-ст #1", 1, 250, dt::Right, 0},
    {Cell::SaleValue2, u"об.прод.ст-ст #2", 1, 250, dt::Right, 0},
};

} // namespace

namespace AvailabilityPrintColumns {

std::span<const ListPrintTable::Definition> Definitions() {
    return kColumns;
}

void AddTotals(ReportPrintLayout::Setup* setup, const AvailabilityTotals& totals, double saleSum1,
               double saleSum2, int costPrecision, int salePrecision) {
    setup->AddTotal(Cell::Quantity, RoundNumberAsStr(totals.quantity, 5, 0));
    // One cell spans the last-price, cost-price and value columns; it holds the value total, or
    // stays empty when the value column does not print.
    setup->AddTotalOf({Cell::LastPrice, Cell::CostPrice, Cell::CostValue}, Cell::CostValue,
                      RoundNumberAsStr(totals.value, costPrecision, 2),
                      ReportPrintLayout::WithoutTotal::EmptyCell);
    setup->AddTotal(Cell::SaleValue1, RoundNumberAsStr(saleSum1, salePrecision, 2));
    setup->AddTotal(Cell::SaleValue2, RoundNumberAsStr(saleSum2, salePrecision, 2));
}

} // namespace AvailabilityPrintColumns
