/*
 * Prepares the sales report's printout: the column definitions on paper, the mapping of each
 * printed column to the list column of the tab shown, which columns print on the summary tab, the
 * widths measured from the rows, and the page setup with its title, period and totals. Every
 * column here is numbered as a detailed-tab column, and ListColumnOf translates it for the summary
 * tab, so MeasurePrintColumns reads the right cells on either tab. The title and period come from
 * m_loaded and the totals from m_totals, so the printout describes the rows last loaded, not the
 * panel's current conditions.
 */
#include "app/reports/sales/CReportSellsByPartnerDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/data/UserRight.h"
#include "app/reports/sales/SalesRowMaker.h"
#include "app/reports/stock/ReportPrintWidths.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintDC.h"

using namespace Qt::StringLiterals;

namespace {

using Maker = SalesRowMaker;
using Table = ListPrintTable;

// The flags of the columns whose text wraps; the code and the name add Broken and FillsPage to
// them below.
constexpr unsigned WrappedText = Table::Wrapped | Table::SizesRow;

// The printout's columns in their order on paper, numbered as the detailed tab's columns; the
// group never prints.
constexpr Table::Definition PrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 90, dt::Center, 0},
    {Maker::DetDate, u"дата", 1, 170, dt::Center, 0},
    {Maker::DetDocument, u"документ", 1, 180, dt::Center, 0},
    {Maker::DetCode, u"код", 1, 220, dt::Left, WrappedText | Table::Broken},
    {Maker::DetName, u"наименование", 1, 0, dt::Left, WrappedText | Table::FillsPage},
    {Maker::DetUnit, u"мярка", 1, 120, dt::Center, 0},
    {Maker::DetQuantity, u"к-во", 1, 180, dt::Right, 0},
    {Maker::DetUnitPrice, u"ед. цена", 1, 180, dt::Right, 0},
    {Maker::DetValue, u"сума", 1, 200, dt::Right, 0},
    {Maker::DetDiscount, u"ТО", 1, 180, dt::Right, 0},
    {Maker::DetTaxable, u"облагаема", 1, 180, dt::Right, 0},
    {Maker::DetVat, u"ДДС", 1, 180, dt::Right, 0},
    {Maker::DetTotal, u"всичко", 1, 200, dt::Right, 0},
    {Maker::DetCustomer, u"клиент", 0, 400, dt::Left, WrappedText},
    {Maker::DetInvoice, u"фактура №", 0, 200, dt::Center, 0},
    {Maker::DetCost, u"себест-ст", 0, 200, dt::Right, 0},
    {Maker::DetProfit, u"печалба", 0, 200, dt::Right, 0},
    {Maker::DetStore, u"обект", 0, 350, dt::Left, WrappedText},
};

// The summary's list column under each detailed column number; -1 where the summary has none.
int SummaryColumnOf(int detailedColumn) {
    // Only the amount columns are mapped here; every other detailed column is left to the row
    // maker's own mapping.
    switch (detailedColumn) {
    case Maker::DetDiscount:
        return Maker::SumDiscount;
    case Maker::DetTaxable:
        return Maker::SumTaxable;
    case Maker::DetVat:
        return Maker::SumVat;
    case Maker::DetTotal:
        return Maker::SumTotal;
    case Maker::DetCost:
        return Maker::SumCost;
    case Maker::DetProfit:
        return Maker::SumProfit;
    default:
        return Maker::SummaryColumnOf(detailedColumn);
    }
}

} // namespace

// On the detailed tab, print numbers are list numbers. The row-number column keeps its number on
// both tabs, and on the summary tab DetVat, for example, reads the list column SumVat.
int CReportSellsByPartnerDlg::ListColumnOf(int printColumn) const {
    if (CurrentTab() != SummaryTab || printColumn == CColumnInfoList::RowNumberColumn)
        return printColumn;
    return SummaryColumnOf(printColumn);
}

void CReportSellsByPartnerDlg::MeasurePrintColumns(PrintDC& dc, CColumnInfoList* columns) const {
    // Measured a little larger than the rows print.
    const QFont previous = dc.SelectFont(PrintDC::MakeFont(Table::RowFontHeight(PrintFontSize()) + 2));
    // The row count sizes both the row-number column and the scan for the widest cell.
    const int rowCount = Rows().RowCount();
    // Zero keeps the code's layout width, a positive value is used as the width, and a negative
    // one falls through to fitting by text.
    const int manualCodeWidth = CBrinvastelDoc::GetManualInvCodeColWidth();
    for (const Table::Definition& definition : PrintColumns) {
        const int column = definition.column;
        // A column the stored layout does not hold under this number, or holds hidden, keeps its
        // stored entry.
        const columninfo stored = columns->GetColumn(column);
        // The name takes the width the others leave; the code keeps its layout width unless a
        // width is set for it (-1: fitted to its texts like the others).
        if (stored.column != column || stored.visible == 0 || column == Maker::DetName ||
            (column == Maker::DetCode && manualCodeWidth == 0))
            continue;
        // Stays 0 when the summary tab has no list column for this printed column.
        int width = 0;
        const QString caption = QString::fromUtf16(definition.heading);
        if (column == CColumnInfoList::RowNumberColumn) {
            width = ReportPrintWidths::RowNumberWidth(dc, caption, rowCount);
        } else if (column == Maker::DetCode && manualCodeWidth > 0) {
            width = manualCodeWidth;
        } else {
            // Translated so that, on the summary tab, the cells are read from the summary's
            // columns; -1 leaves the width 0.
            const int listColumn = ListColumnOf(column);
            // The customer and the store never print wider than their layout widths.
            const int upper = column == Maker::DetCustomer || column == Maker::DetStore ? stored.width : 0;
            width = listColumn < 0 ? 0
                                   : ReportPrintWidths::Widest(
                                         dc, caption, rowCount,
                                         [&](int row) { return Rows().Cell(row, listColumn); }, 0, upper);
        }
        // Each measured column is stored as visible with its new width.
        columns->SetColumn(column, 1, width);
    }
    // Restores the font that was selected before, so the caller's device context is left as it
    // was.
    dc.SelectFont(previous);
}

bool CReportSellsByPartnerDlg::PrintsColumn(int printColumn) const {
    // The summary has no date, document, customer, invoice or store.
    if (CurrentTab() != SummaryTab)
        return true;
    // Every other column prints on both tabs, cost and profit included.
    return printColumn != Maker::DetDate && printColumn != Maker::DetDocument &&
           printColumn != Maker::DetCustomer && printColumn != Maker::DetInvoice &&
           printColumn != Maker::DetStore;
}

ReportPrintLayout::Setup CReportSellsByPartnerDlg::PrintSetup() const {
    ReportPrintLayout::Setup setup;
    setup.layoutKey = OptionKeys::kRepSellsCols;
    setup.layoutVersion = 2;
    setup.fontSizeKey = OptionKeys::kRepSellsFontSize.key;
    setup.columns = PrintColumns;
    setup.totalsLabel = u"ТОТАЛ:"_s;
    // The title in 12 pt bold.
    setup.titleFontHeight = 42;
    // The title follows the data source the rows were loaded for, not the panel's current choice.
    setup.title =
        u"СПРАВКА ЗА РЕАЛИЗИРАНИТЕ ПРОДАЖБИ ПО АРТИКУЛИ И "_s +
        (m_loaded.dataSource == SellReportPanelRules::Invoices ? u"ФАКТУРИ"_s : u"СТОКОВИ РАЗПИСКИ"_s);
    // The period is also taken from the loaded conditions, both ends at the start of their day.
    setup.conditionLine = u"от %1 до %2"_s.arg(GetDateStringWithZeros(m_loaded.from.startOfDay(), 0),
                                               GetDateStringWithZeros(m_loaded.to.startOfDay(), 0));
    // Any total reads as 0 when m_totals does not hold exactly TotalCount values, as before the
    // first load.
    const auto total = [this](int which) {
        return m_totals.size() == size_t(Maker::TotalCount) ? m_totals[size_t(which)] : 0.0;
    };
    const auto money = [](double amount) { return RoundNumberAsStr(amount, 2, 2); };
    // A user without the cost-price right gets "скрито" in the cost and profit total boxes instead
    // of the sums.
    const bool maySee = HasRight(m_doc, UserRight::CostPrices);
    setup.AddTotal(Maker::DetQuantity, RoundNumberAsStr(total(Maker::QuantityTotal), 5, 0));
    // Without the value column the unit price gets an empty box.
    setup.AddTotalOf({Maker::DetUnitPrice, Maker::DetValue}, Maker::DetValue, money(total(Maker::ValueTotal)),
                     ReportPrintLayout::WithoutTotal::EmptyCell);
    setup.AddTotal(Maker::DetDiscount, money(total(Maker::DiscountTotal)));
    // The taxable total is derived as the grand total less the VAT: a grand total of 120 with VAT
    // of 20 prints 100.00.
    setup.AddTotal(Maker::DetTaxable, money(total(Maker::GrandTotal) - total(Maker::VatTotal)));
    setup.AddTotal(Maker::DetVat, money(total(Maker::VatTotal)));
    setup.AddTotal(Maker::DetTotal, money(total(Maker::GrandTotal)));
    // The customer and invoice columns get an empty total box.
    setup.AddTotal({Maker::DetCustomer, Maker::DetInvoice}, QString());
    // Cost and profit are rounded to the cost-price precision, not to the two decimals of the
    // money totals.
    setup.AddTotal(Maker::DetCost,
                   maySee ? RoundNumberAsStr(total(Maker::CostTotal), CostPrecision(), 2) : u"скрито"_s);
    setup.AddTotal(Maker::DetProfit,
                   maySee ? RoundNumberAsStr(total(Maker::ProfitTotal), CostPrecision(), 2) : u"скрито"_s);
    return setup;
}
