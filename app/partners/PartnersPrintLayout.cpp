/*
 * Lays out the printed partners list as a ListPrintTable. A fixed column table maps printed
 * columns to the list's cells. The table reads each cell from the ListRowStore while drawing, so
 * nothing is copied. PrintPage() is called page by page, each call starting from the row after the
 * last one the previous call drew.
 */
#include "app/partners/PartnersPrintLayout.h"

#include "app/shell/widgets/ListRowStore.h"
#include "platform/PrintDC.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Table = ListPrintTable;

// Long texts wrap and make their row taller; a city, phone, fax or e-mail without blanks is
// broken where it must.
constexpr unsigned WrappedText = Table::Wrapped | Table::SizesRow;
// Unlike WrappedText, this also breaks text that has no blanks.
constexpr unsigned BrokenText = Table::Wrapped | Table::Broken | Table::SizesRow;

// The printed columns in their order on paper: the row number, then the list columns 0 to 15.
constexpr Table::Definition kPrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"№", 1, 75, dt::Center, Table::ExtraWidth},
    {0, u"наименование", 1, 0, dt::Left, Table::FillsPage | WrappedText},
    {1, u"К", 0, 40, dt::Center, 0},
    {2, u"Д", 0, 40, dt::Center, 0},
    {3, u"населено място", 1, 280, dt::Left, BrokenText},
    {4, u"адрес", 1, 450, dt::Left, WrappedText},
    {5, u"идент. №", 1, 210, dt::Center, Table::ExtraWidth},
    {6, u"ДДС", 0, 40, dt::Center, Table::ExtraWidth},
    {7, u"Ид. ДДС №", 1, 230, dt::Center, Table::ExtraWidth},
    {8, u"МОЛ", 1, 350, dt::Left, WrappedText},
    {9, u"телефони", 1, 250, dt::Left, BrokenText},
    {10, u"факс", 0, 250, dt::Left, BrokenText},
    {11, u"e-mail", 1, 250, dt::Left, BrokenText},
    {12, u"уебсайт", 0, 250, dt::Left, WrappedText},
    {13, u"пр. плащане", 0, 180, dt::Center, Table::ExtraWidth},
    {14, u"цена по подр.", 0, 250, dt::Center, Table::ExtraWidth},
    {15, u"забележки", 0, 350, dt::Left, WrappedText},
};

} // namespace

// The cell reader keeps a reference to rows, so the store must outlive this layout. rowCount is
// clamped, e.g. 50 against a store of 30 rows prints 30, and a negative count prints none.
PartnersPrintLayout::PartnersPrintLayout(const ListRowStore& rows, int rowCount, Options options)
    : m_table(
          kPrintColumns, [&rows](int row, int column) { return rows.Cell(row, column); },
          std::clamp(rowCount, 0, rows.RowCount()), std::move(options), 0) {}

QString PartnersPrintLayout::Title() {
    return u"НОМЕНКЛАТУРА НА КОНТРАГЕНТИТЕ"_s;
}

QString PartnersPrintLayout::DefaultColumnsText() {
    // The default text is built from LayoutVersion and the column table together, so a stored text
    // from another version can be recognised and replaced.
    return Table::DefaultColumnsText(LayoutVersion, kPrintColumns);
}

QString PartnersPrintLayout::FirstPageLine(const QDate& date) {
    return u"към дата %1.%2.%3"_s.arg(date.day()).arg(date.month()).arg(date.year());
}

// Widths come from the table and depend on the page width passed, as the name column fills the
// page.
QList<PartnersPrintLayout::Column> PartnersPrintLayout::PrintedColumns(int pageWidth) const {
    return m_table.PrintedColumns(pageWidth);
}

int PartnersPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    // Every page gets the same title; the table decides what else the first page shows.
    return m_table.PrintTitledPage(dc, Title(), page, firstRow);
}
