/*
 * Draws one page of the printed availability report through a ListPrintTable built over the list's
 * rows. The layout is built once with the row texts, the row count, the options and the totals.
 * PrintPage is then called page after page, each page starting after the last row the previous one
 * answered. It draws the totals row once the last row is on the page. The static helpers give the
 * default layout text and the chooser's columns, and build the first page's date line.
 */
#include "app/reports/stock/AvailabilityPrintLayout.h"

#include "app/reports/stock/AvailabilityRowFormat.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintDC.h"

#include <QColor>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using Table = ListPrintTable;
using Cell = AvailabilityRowFormat::Cell;

// The flags the two text columns share.
constexpr unsigned WrappedText = Table::Wrapped | Table::SizesRow;

// The printed columns in their order on paper, numbered by the list's columns; the name takes what
// the page leaves. The group, the secondary-unit quantity and the weight never print.
constexpr Table::Definition kColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 110, dt::Center, 0},
    {Cell::Code, u"код", 1, 250, dt::Left, WrappedText | Table::Broken},
    {Cell::Name, u"наименование", 1, 0, dt::Left, WrappedText | Table::FillsPage},
    {Cell::Units, u"мярка", 1, 180, dt::Center, 0},
    {Cell::Quantity, u"к-во", 1, 210, dt::Right, 0},
    {Cell::LastPrice, u"посл. доставна", 1, 250, dt::Right, 0},
    {Cell::CostPrice, u"ед. себест.", 1, 250, dt::Right, 0},
    {Cell::CostValue, u"обща себест.", 1, 250, dt::Right, 0},
    {Cell::SaleValue1, u"об.прод.ст-ст #1", 1, 250, dt::Right, 0},
    {Cell::SaleValue2, u"об.прод.ст-ст #2", 1, 250, dt::Right, 0},
};

// The list's captions of the columns the chooser offers.
constexpr const char16_t* kListCaptions[] = {u"код",        u"наименование",  u"мярка",
                                             u"количество", u"п. дост. цена", u"себест-ст",
                                             u"общо",       u"общо цена #1",  u"общо цена #2"};

// The text height of every page; the availability printout has no size setting.
constexpr int FontSize = 1;
// The gap between a totals cell's ruled border and its fill and text.
constexpr int Inset = 2;
// The grey behind the totals cells; left out in economic mode.
const QColor TotalsFill(220, 220, 220);

// Page geometry in tenths of a millimetre, measured in lines of the font the device starts with.
constexpr int TitleTop = 50;
// TitleSpacing is added to each of the two start lines the title band takes; HeaderOffset places
// the table header below the page line.
constexpr int TitleSpacing = 25;
constexpr int HeaderOffset = 100;

// The operator's size option is overridden, so every page uses FontSize.
ListPrintTable::Options WithFixedSize(ListPrintTable::Options options) {
    options.fontSize = FontSize;
    return options;
}

} // namespace

AvailabilityPrintLayout::AvailabilityPrintLayout(ListPrintTable::CellText cellText, int rowCount,
                                                 Options options, Totals totals)
    : m_table(kColumns, std::move(cellText), rowCount, WithFixedSize(std::move(options)), 0),
      m_rowCount(std::max(rowCount, 0)), m_totals(totals) {}

QString AvailabilityPrintLayout::DefaultColumnsText() {
    return Table::DefaultColumnsText(LayoutVersion, kColumns);
}

QList<PrintedColumnsSetting::Offered> AvailabilityPrintLayout::OfferedColumns() {
    QList<PrintedColumnsSetting::Offered> offered;
    // The caption index advances only past list columns, so kListCaptions must hold one caption
    // per list column of kColumns, in the same order.
    int caption = 0;
    for (const Table::Definition& definition : kColumns) {
        if (definition.column == CColumnInfoList::RowNumberColumn)
            continue;
        offered.append(
            {definition.column, QString::fromUtf16(kListCaptions[caption++]), definition.defaultWidth});
    }
    return offered;
}

QString AvailabilityPrintLayout::FirstPageLine(const QDateTime& reportDate, bool withDatabasePath,
                                               const QString& databasePath) {
    const QString date = GetDateStringWithZeros(reportDate, 0);
    return withDatabasePath ? u"към дата: %1 (БД: %2)"_s.arg(date, databasePath)
                            : u"към дата: %1"_s.arg(date);
}

QList<AvailabilityPrintLayout::Column> AvailabilityPrintLayout::PrintedColumns(int pageWidth) const {
    return m_table.PrintedColumns(pageWidth);
}

int AvailabilityPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    // The device's sizes are scaled by 10 into the layout's tenths.
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int pageHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    const Table::PageScope scope(dc);
    const int startLine = dc.GetLineHeight();
    // The title band ends two start lines plus two spacings down; with a start line of 40 it runs
    // from -50 to -130.
    const int titleBottom = 2 * (startLine + TitleSpacing);

    dc.SelectFont(PrintDC::MakeFont(Table::TitleFontHeight, Table::BoldWeight));
    QRect title = PrintDC::Edges(Table::Margin, -TitleTop, pageWidth - Table::Margin, -titleBottom);
    dc.DrawText(u"СПРАВКА ЗА НАЛИЧНИТЕ СТОКИ, МАТЕРИАЛИ И ИЗДЕЛИЯ"_s, title,
                dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(Table::SecondLineFontHeight));
    QRect second = PrintDC::Edges(Table::Margin, -titleBottom, pageWidth - Table::Margin,
                                  -(titleBottom + 2 * startLine));
    // The first page shows the date line from the options; later pages show the page line.
    dc.DrawText(page == 1 ? m_table.options().firstPageLine : Table::PageLine(page), second,
                dt::Center | dt::Top | dt::SingleLine | dt::NoClip);

    dc.SelectFont(PrintDC::MakeFont(Table::RowFontHeight(FontSize)));
    const int bodyLine = dc.GetLineHeight();
    // The header begins HeaderOffset plus three start lines below the top edge.
    const int tableTop = -(HeaderOffset + 3 * startLine);
    const QList<Column> columns = m_table.PrintedColumns(pageWidth);
    const int rowsTop = m_table.DrawHeader(dc, columns, tableTop, dt::NoClip);
    int bottom = rowsTop;
    // Rows stop one body line above the bottom margin. `bottom` receives the lower edge of the
    // last row drawn, where the totals row goes.
    const int lastRow = m_table.DrawRows(dc, columns, rowsTop, firstRow,
                                         -(pageHeight - Table::BottomMargin) + bodyLine, &bottom);
    // With 10 rows the totals follow row 9. With none, a first row of 0 gives lastRow -1, which
    // equals m_rowCount - 1.
    if (lastRow >= m_rowCount - 1)
        DrawTotals(dc, columns, bottom);
    return lastRow;
}

void AvailabilityPrintLayout::DrawTotals(PrintDC& dc, const QList<Column>& columns, int top) const {
    const int height = dc.GetLineHeight();
    const int costDecimals = m_totals.costPrecision;
    const int saleDecimals = m_totals.salePrecision;
    // The value total is shown only when the operator prints the value column.
    const bool valuePrinted = std::any_of(columns.begin(), columns.end(), [](const Column& column) {
        return column.printColumn == Cell::CostValue;
    });
    // Each cell spans the printed columns of its group; a group without printed columns has none.
    const struct {
        int firstColumn;
        int lastColumn;
        QString text;
        unsigned align;
    } cells[] = {
        {CColumnInfoList::RowNumberColumn, Cell::Units, u"ВСИЧКО:"_s, dt::Right},
        {Cell::Quantity, Cell::Quantity, RoundNumberAsStr(m_totals.sums.quantity, 5, 0), dt::Right},
        {Cell::LastPrice, Cell::CostValue,
         valuePrinted ? RoundNumberAsStr(m_totals.sums.value, costDecimals, 2) : QString(), dt::Right},
        {Cell::SaleValue1, Cell::SaleValue1, RoundNumberAsStr(m_totals.sums.sale1, saleDecimals, 2),
         dt::Right},
        {Cell::SaleValue2, Cell::SaleValue2, RoundNumberAsStr(m_totals.sums.sale2, saleDecimals, 2),
         dt::Right},
    };
    // The label's group starts at the row-number column: it covers that column and every list
    // column from 0 through Units.
    const auto inGroup = [](int column, int first, int last) {
        if (first == CColumnInfoList::RowNumberColumn)
            return column == CColumnInfoList::RowNumberColumn || (column >= 0 && column <= last);
        return column >= first && column <= last;
    };
    const bool economic = m_table.options().economic;
    int x = Table::Margin;
    // Cells are drawn left to right from the margin, each as wide as the printed columns of its
    // group.
    for (const auto& cell : cells) {
        int width = 0;
        for (const Column& column : columns)
            if (inGroup(column.printColumn, cell.firstColumn, cell.lastColumn))
                width += column.width;
        // A group with no printed column gets no cell, and x does not advance for it.
        if (width == 0)
            continue;
        dc.Rectangle(PrintDC::Edges(x, top, x + width, top - height));
        QRect inside = PrintDC::Edges(x + Inset, top - Inset, x + width - Inset, top - height + Inset);
        if (!economic)
            dc.FillRect(inside, TotalsFill);
        dc.DrawText(cell.text, inside, cell.align | dt::VCenter | dt::SingleLine | dt::NoClip);
        x += width;
    }
}
