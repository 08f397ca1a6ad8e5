#include "app/items/ItemsRegisterPrintLayout.h"

#include "app/items/ItemsRegisterRowStore.h"
#include "helperfunc/Dates.h"
#include "platform/PrintDC.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Table = ListPrintTable;

constexpr unsigned Centred = dt::Center;

// The printed columns in their order on paper, with the list cell each prints and its default.
// The name's stored width is never used: it gets what the other columns leave.
constexpr Table::Definition kPrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 90, Centred, Table::ExtraWidth},
    {1, u"наименование", 1, 0, dt::Left, Table::FillsPage | Table::Wrapped | Table::SizesRow},
    {0, u"код", 1, 220, dt::Left, Table::ExtraWidth | Table::Wrapped | Table::Broken | Table::SizesRow},
    {2, u"група", 1, 350, dt::Left, Table::ExtraWidth | Table::SizesRow},
    {3, u"мярка", 1, 120, Centred, 0},
    {4, u"количество", 1, 180, dt::Right, Table::ExtraWidth},
    {5, u"мин. к-во", 0, 180, dt::Right, Table::ExtraWidth},
    {8, u"себестойност", 1, 200, dt::Right, Table::ExtraWidth},
    {6, u"пр. цена #1", 1, 200, dt::Right, Table::ExtraWidth},
    {7, u"пр. цена #2", 1, 200, dt::Right, Table::ExtraWidth},
    {9, u"посл. доставна", 1, 200, dt::Right, Table::ExtraWidth},
    {10, u"М", 1, 50, Centred, 0},
    {11, u"И", 1, 50, Centred, 0},
    {12, u"У", 1, 50, Centred, 0},
    // A barcode is cut to one line; it is only measured as if it wrapped.
    {13, u"баркод", 0, 300, dt::Left, Table::Broken | Table::SizesRow},
    {14, u"д. мярка", 0, 150, Centred, Table::ExtraWidth},
    {15, u"локация", 0, 300, dt::Left, Table::ExtraWidth},
};

// Page geometry in tenths of a millimetre.
constexpr int TitleTop = 50;   // the title band starts this far below the top edge
constexpr int HeaderGap = 100; // between the second line and the header
constexpr int CellInset = 2;   // texts stand this far inside the top and bottom of their cells

} // namespace

ItemsRegisterPrintLayout::ItemsRegisterPrintLayout(const ItemsRegisterRowStore& rows, int rowCount,
                                                   Options options)
    : m_table(
          kPrintColumns, [&rows](int row, int column) { return rows.Cell(row, column); },
          std::clamp(rowCount, 0, rows.RowCount()), std::move(options), CellInset) {}

QString ItemsRegisterPrintLayout::Title() {
    return u"НОМЕНКЛАТУРА НА АРТИКУЛИТЕ"_s;
}

QString ItemsRegisterPrintLayout::DefaultColumnsText() {
    return Table::DefaultColumnsText(LayoutVersion, kPrintColumns);
}

QString ItemsRegisterPrintLayout::FirstPageLine(const QDateTime& date, bool withDatabasePath,
                                                const QString& databasePath) {
    const QString day = GetDateStringWithZeros(date, 0);
    return withDatabasePath ? u"към дата %1 (БД: %2)"_s.arg(day, databasePath) : u"към дата %1"_s.arg(day);
}

QList<ItemsRegisterPrintLayout::Column> ItemsRegisterPrintLayout::PrintedColumns(int pageWidth) const {
    return m_table.PrintedColumns(pageWidth);
}

int ItemsRegisterPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int pageHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    const Table::PageScope scope(dc);

    dc.SelectFont(PrintDC::MakeFont(Table::TitleFontHeight, Table::BoldWeight));
    QRect title = PrintDC::Edges(Table::Margin, -TitleTop, pageWidth - Table::Margin,
                                 -TitleTop - 2 * dc.GetLineHeight());
    dc.DrawText(Title(), title, dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(Table::SecondLineFontHeight));
    QRect second = PrintDC::Edges(Table::Margin, title.bottom(), pageWidth - Table::Margin,
                                  title.bottom() - dc.GetLineHeight());
    dc.DrawText(page == 1 ? m_table.options().firstPageLine : Table::PageLine(page), second,
                dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(
        PrintDC::MakeFont(m_table.RowFontHeightOr(Table::RowFontHeight(m_table.options().fontSize))));
    const QList<Column> columns = m_table.PrintedColumns(pageWidth);
    const int top = m_table.DrawHeader(dc, columns, second.bottom() - HeaderGap);
    return m_table.DrawRows(dc, columns, top, firstRow, -(pageHeight - Table::BottomMargin));
}
