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

// Page geometry in tenths of a millimetre, measured in lines of the font the device starts with.
constexpr int TitleTop = 50;      // the title band starts this far below the top edge
constexpr int TitleSpacing = 25;  // added to each of the title band's two lines
constexpr int HeaderOffset = 100; // the header band ends this far below three starting lines

} // namespace

PartnersPrintLayout::PartnersPrintLayout(const ListRowStore& rows, int rowCount, Options options)
    : m_table(
          kPrintColumns, [&rows](int row, int column) { return rows.Cell(row, column); },
          std::clamp(rowCount, 0, rows.RowCount()), std::move(options), 0) {}

QString PartnersPrintLayout::DefaultColumnsText() {
    return Table::DefaultColumnsText(LayoutVersion, kPrintColumns);
}

QString PartnersPrintLayout::FirstPageLine(const QDate& date) {
    return u"към дата %1.%2.%3"_s.arg(date.day()).arg(date.month()).arg(date.year());
}

QList<PartnersPrintLayout::Column> PartnersPrintLayout::PrintedColumns(int pageWidth) const {
    return m_table.PrintedColumns(pageWidth);
}

int PartnersPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int pageHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    const Table::PageScope scope(dc);
    // The bands are measured in lines of the font the device has before the page chooses one.
    const int startLine = dc.GetLineHeight();
    const int titleBottom = 2 * (startLine + TitleSpacing);

    dc.SelectFont(PrintDC::MakeFont(Table::TitleFontHeight, Table::BoldWeight));
    QRect title = PrintDC::Edges(Table::Margin, -TitleTop, pageWidth - Table::Margin, -titleBottom);
    dc.DrawText(u"НОМЕНКЛАТУРА НА КОНТРАГЕНТИТЕ"_s, title, dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(Table::SecondLineFontHeight));
    QRect second = PrintDC::Edges(Table::Margin, -titleBottom, pageWidth - Table::Margin,
                                  -(titleBottom + 2 * startLine));
    dc.DrawText(page == 1 ? m_table.options().firstPageLine : Table::PageLine(page), second,
                dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(Table::RowFontHeight(m_table.options().fontSize)));
    const int bodyLine = dc.GetLineHeight();
    const int tableTop = -(HeaderOffset + 3 * startLine);
    const QList<Column> columns = m_table.PrintedColumns(pageWidth);
    m_table.DrawHeader(dc, columns, tableTop + bodyLine, dt::NoClip);
    // A row starts only while one body line below its top stays above the bottom margin.
    return m_table.DrawRows(dc, columns, tableTop, firstRow, -(pageHeight - Table::BottomMargin) + bodyLine);
}
