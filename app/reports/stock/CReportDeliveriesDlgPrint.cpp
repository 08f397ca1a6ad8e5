// The deliveries report's printout: its columns under the detailed list's numbers, the summary's
// columns mapped onto them, the period line and the totals row.
#include "app/data/OptionKeys.h"
#include "app/reports/stock/CReportDeliveriesDlg.h"
#include "app/reports/stock/st_delivery_report_row.h"
#include "app/reports/stock/st_delivery_summary_row.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"

using namespace Qt::StringLiterals;

namespace {

using Det = st_delivery_report_row;
using Sum = st_delivery_summary_row;
using Table = ListPrintTable;

constexpr unsigned DeliveriesWidened = Table::ExtraWidth;
constexpr unsigned DeliveriesWrapped = Table::Wrapped | Table::SizesRow;

// The printout's columns, numbered by the detailed list's columns; the group never prints, and
// the font size widens every column but the name, supplier, invoice and store.
constexpr Table::Definition DetailedPrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 90, dt::Center, DeliveriesWidened},
    {Det::Date, u"дата", 1, 170, dt::Center, DeliveriesWidened},
    {Det::Document, u"документ", 1, 180, dt::Center, DeliveriesWidened},
    {Det::Code, u"код", 1, 180, dt::Left, DeliveriesWrapped | Table::BrokenOnce | DeliveriesWidened},
    {Det::Name, u"наименование", 1, 0, dt::Left, DeliveriesWrapped | Table::FillsPage},
    {Det::Units, u"мярка", 1, 120, dt::Center, DeliveriesWidened},
    {Det::Quantity, u"к-во", 1, 180, dt::Right, DeliveriesWidened},
    {Det::UnitPrice, u"ед. цена", 1, 180, dt::Right, DeliveriesWidened},
    {Det::Value, u"стойност", 1, 200, dt::Right, DeliveriesWidened},
    {Det::Discount, u"ТО", 1, 160, dt::Right, DeliveriesWidened},
    {Det::Taxable, u"облагаема", 1, 160, dt::Right, DeliveriesWidened},
    {Det::Vat, u"ДДС", 1, 160, dt::Right, DeliveriesWidened},
    {Det::Total, u"всичко", 1, 160, dt::Right, DeliveriesWidened},
    {Det::Transport, u"транспорт", 1, 160, dt::Right, DeliveriesWidened},
    {Det::Supplier, u"доставчик", 0, 400, dt::Left, DeliveriesWrapped},
    {Det::InvoiceNumber, u"фактура №", 0, 200, dt::Left, DeliveriesWrapped | Table::BrokenOnce},
    {Det::Store, u"обект", 0, 350, dt::Left, DeliveriesWrapped},
};
// The summary prints the columns it has, under the same numbers: never date, document, supplier,
// invoice or store.
constexpr Table::Definition SummaryPrintColumns[] = {
    DetailedPrintColumns[0],  DetailedPrintColumns[3],  DetailedPrintColumns[4],  DetailedPrintColumns[5],
    DetailedPrintColumns[6],  DetailedPrintColumns[7],  DetailedPrintColumns[8],  DetailedPrintColumns[9],
    DetailedPrintColumns[10], DetailedPrintColumns[11], DetailedPrintColumns[12], DetailedPrintColumns[13],
};

} // namespace

int CReportDeliveriesDlg::ListColumnOf(int printColumn) const {
    if (CurrentTab() == DetailedTab)
        return printColumn;
    // The summary's columns stand two places before the detailed ones (no date, no document).
    switch (printColumn) {
    case Det::Code:
    case Det::Name:
    case Det::Units:
        return printColumn - 2;
    default:
        return printColumn >= Det::Quantity && printColumn <= Det::Transport ? printColumn - 2 : -1;
    }
}

ReportPrintLayout::Setup CReportDeliveriesDlg::PrintSetup() const {
    ReportPrintLayout::Setup setup;
    setup.layoutKey = OptionKeys::kRepSuppliesCols;
    setup.layoutVersion = 3;
    setup.fontSizeKey = OptionKeys::kRepSuppliesFontSize.key;
    const bool summary = CurrentTab() == SummaryTab;
    if (summary)
        setup.columns = SummaryPrintColumns;
    else
        setup.columns = DetailedPrintColumns;
    setup.layoutColumns = DetailedPrintColumns;
    setup.title = u"СПРАВКА ЗА ИЗВЪРШЕНИТЕ ДОСТАВКИ"_s;
    setup.conditionLine = u"от %1 до %2"_s.arg(GetDateStringWithZeros(m_loadedFrom.startOfDay(), 0),
                                               GetDateStringWithZeros(m_loadedTo.startOfDay(), 0));
    // The quantity total is the sum of the quantities the rows show.
    const int quantityColumn = summary ? int(Sum::Quantity) : int(Det::Quantity);
    double quantity = 0;
    for (int row = 0; row < Rows().RowCount(); ++row)
        quantity += TypedComparer::DecimalOf(Rows().Cell(row, quantityColumn));
    setup.AddTotal(Det::Quantity, RoundNumberAsStr(RoundNumber(quantity, 5), 5, 0));
    const auto total = [this](int which) { return RoundNumberAsStr(m_totals[size_t(which)], 2, 2); };
    // The value total spans the unit price and the value; without the value the price's cell stays
    // empty.
    setup.AddTotalOf({Det::UnitPrice, Det::Value}, Det::Value, total(DeliveriesRowMaker::ValueTotal),
                     ReportPrintLayout::WithoutTotal::EmptyCell);
    setup.AddTotal(Det::Discount, total(DeliveriesRowMaker::DiscountTotal));
    setup.AddTotal(Det::Taxable, total(DeliveriesRowMaker::TaxableTotal));
    setup.AddTotal(Det::Vat, total(DeliveriesRowMaker::VatTotal));
    setup.AddTotal(Det::Total, total(DeliveriesRowMaker::GrandTotal));
    setup.AddTotal(Det::Transport, total(DeliveriesRowMaker::TransportTotal));
    if (!summary)
        setup.AddTotal({Det::Supplier, Det::InvoiceNumber, Det::Store}, QString());
    return setup;
}
