#include "app/items/ItemsRegisterPrintLayout.h"

#include "app/items/ItemsRegisterRowStore.h"
#include "helperfunc/Dates.h"
#include "helperfunc/SmallHelpers.h"
#include "platform/PrintDC.h"

#include <QColor>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// The printed columns in their order on paper, with the list cell each prints and its default.
struct PrintColumnDefinition {
    int column; // 98 the row number, else the list column printed
    const char16_t* heading;
    int defaultVisible;
    int defaultWidth;
    bool takesExtraWidth; // widened by the font size
    unsigned align;
    bool wrapped;
};

constexpr int NameColumn = 1;
constexpr int CodeColumn = 0;
constexpr int GroupColumn = 2;
constexpr int BarcodeColumn = 13;

// The name's stored width is never used: it gets what the other columns leave.
constexpr PrintColumnDefinition kPrintColumns[] = {
    {CColumnInfoList::RowNumberColumn, u"#", 1, 90, true, dt::Center, false},
    {NameColumn, u"наименование", 1, 0, false, dt::Left, true},
    {CodeColumn, u"код", 1, 220, true, dt::Left, true},
    {GroupColumn, u"група", 1, 350, true, dt::Left, false},
    {3, u"мярка", 1, 120, false, dt::Center, false},
    {4, u"количество", 1, 180, true, dt::Right, false},
    {5, u"мин. к-во", 0, 180, true, dt::Right, false},
    {8, u"себестойност", 1, 200, true, dt::Right, false},
    {6, u"пр. цена #1", 1, 200, true, dt::Right, false},
    {7, u"пр. цена #2", 1, 200, true, dt::Right, false},
    {9, u"посл. доставна", 1, 200, true, dt::Right, false},
    {10, u"М", 1, 50, false, dt::Center, false},
    {11, u"И", 1, 50, false, dt::Center, false},
    {12, u"У", 1, 50, false, dt::Center, false},
    {BarcodeColumn, u"баркод", 0, 300, false, dt::Left, false},
    {14, u"д. мярка", 0, 150, true, dt::Center, false},
    {15, u"локация", 0, 300, true, dt::Left, false},
};

// Page geometry in tenths of a millimetre.
constexpr int Margin = 50;        // left and right edge of the title and the table
constexpr int TitleTop = 50;      // the title band starts this far below the top edge
constexpr int HeaderGap = 100;    // between the second line and the header
constexpr int BottomMargin = 100; // no row starts below this distance from the bottom edge
constexpr int NameReserve = 100;  // kept free beside the name column
constexpr int Inset = 2;          // text stands this far inside its ruled cell
constexpr int TitleFontHeight = 48;
constexpr int SecondLineFontHeight = 28;
constexpr int BoldWeight = 700;
const QColor HeaderFill(220, 220, 220);

// Columns whose texts decide the height of a row.
bool SizesTheRow(int column) {
    return column == NameColumn || column == CodeColumn || column == GroupColumn || column == BarcodeColumn;
}

// A code or barcode has no blanks where word wrap could break it: blanks are put in where it
// must break to fit `width`.
QString Breakable(PrintDC& dc, QString text, int width) {
    QRect cell = PrintDC::Edges(0, 0, width - 1, 0);
    return BreakLongString(text, &dc, cell);
}

} // namespace

ItemsRegisterPrintLayout::ItemsRegisterPrintLayout(const ItemsRegisterRowStore& rows, int rowCount,
                                                   Options options)
    : m_rows(rows), m_rowCount(std::clamp(rowCount, 0, rows.RowCount())), m_options(std::move(options)) {}

int ItemsRegisterPrintLayout::RowFontHeight(int fontSize) {
    switch (fontSize) {
    case 1:
        return 32;
    case 2:
        return 36;
    default:
        return 28;
    }
}

int ItemsRegisterPrintLayout::ExtraWidth(int fontSize) {
    switch (fontSize) {
    case 1:
        return 15;
    case 2:
        return 30;
    default:
        return 0;
    }
}

QString ItemsRegisterPrintLayout::DefaultColumnsText() {
    CColumnInfoList layout;
    layout.SetColumn(CColumnInfoList::VersionColumn, 0, LayoutVersion);
    for (const PrintColumnDefinition& definition : kPrintColumns)
        layout.SetColumn(definition.column, definition.defaultVisible, definition.defaultWidth);
    return layout.ToString();
}

QString ItemsRegisterPrintLayout::FirstPageLine(const QDateTime& date, bool withDatabasePath,
                                                const QString& databasePath) {
    const QString day = GetDateStringWithZeros(date, 0);
    return withDatabasePath ? u"към дата %1 (БД: %2)"_s.arg(day, databasePath) : u"към дата %1"_s.arg(day);
}

QString ItemsRegisterPrintLayout::PageLine(int page) {
    return u"-- страница %1 --"_s.arg(page);
}

QList<ItemsRegisterPrintLayout::Column> ItemsRegisterPrintLayout::PrintedColumns(int pageWidth) const {
    QList<Column> columns;
    int othersWidth = 0;
    for (const PrintColumnDefinition& definition : kPrintColumns) {
        const columninfo stored = m_options.columns.GetColumn(definition.column);
        if (stored.visible == 0)
            continue;
        int width = 0;
        if (definition.column != NameColumn) {
            width =
                std::max(stored.width, 0) + (definition.takesExtraWidth ? ExtraWidth(m_options.fontSize) : 0);
            othersWidth += width;
        }
        columns.append({definition.column, QString::fromUtf16(definition.heading), width, definition.align,
                        definition.wrapped});
    }
    // More columns than the page holds leave the name no room rather than a negative width.
    for (Column& column : columns)
        if (column.printColumn == NameColumn)
            column.width = std::max(pageWidth - othersWidth - NameReserve, 0);
    return columns;
}

QString ItemsRegisterPrintLayout::CellText(int printColumn, int row) const {
    if (printColumn == CColumnInfoList::RowNumberColumn)
        return QString::number(row + 1);
    return m_rows.Cell(row, printColumn);
}

int ItemsRegisterPrintLayout::RowHeight(PrintDC& dc, const QList<Column>& columns, int row,
                                        int lineHeight) const {
    int tallest = lineHeight;
    for (const Column& column : columns) {
        const int width = column.width - 2 * Inset;
        if (!SizesTheRow(column.printColumn) || width <= 0)
            continue;
        QString text = CellText(column.printColumn, row);
        if (column.printColumn == CodeColumn || column.printColumn == BarcodeColumn)
            text = Breakable(dc, text, width);
        QRect measure = PrintDC::Edges(0, 0, width, 0);
        tallest = std::max(tallest, dc.DrawText(text, measure, dt::WordBreak | dt::CalcRect));
    }
    return tallest + 2 * Inset;
}

void ItemsRegisterPrintLayout::DrawRow(PrintDC& dc, const QList<Column>& columns, int row, int top,
                                       int height) const {
    int x = Margin;
    for (const Column& column : columns) {
        dc.Rectangle(PrintDC::Edges(x, top, x + column.width, top - height));
        const int width = column.width - 2 * Inset;
        if (width > 0) {
            QString text = CellText(column.printColumn, row);
            if (column.printColumn == CodeColumn)
                text = Breakable(dc, text, width);
            QRect inside = PrintDC::Edges(x + Inset, top - Inset, x + Inset + width, top - height + Inset);
            dc.DrawText(text, inside,
                        column.align | (column.wrapped ? dt::WordBreak : dt::SingleLine | dt::VCenter));
        }
        x += column.width;
    }
}

int ItemsRegisterPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int pageHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    dc.SetBkMode(PrintDC::BkMode::Transparent);
    dc.SetTextColor(Qt::black);
    const QPen previousPen = dc.SelectPen(PrintDC::MakePen(0));
    // Ruled cells are outlines only; the header's grey goes inside them.
    const QBrush previousBrush = dc.SelectBrush(Qt::NoBrush);

    const QFont previousFont = dc.SelectFont(PrintDC::MakeFont(TitleFontHeight, BoldWeight));
    QRect title = PrintDC::Edges(Margin, -TitleTop, pageWidth - Margin, -TitleTop - 2 * dc.GetLineHeight());
    dc.DrawText(u"НОМЕНКЛАТУРА НА АРТИКУЛИТЕ"_s, title, dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(SecondLineFontHeight));
    QRect second =
        PrintDC::Edges(Margin, title.bottom(), pageWidth - Margin, title.bottom() - dc.GetLineHeight());
    dc.DrawText(page == 1 ? m_options.firstPageLine : PageLine(page), second,
                dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(RowFontHeight(m_options.fontSize)));
    const int lineHeight = dc.GetLineHeight();
    const QList<Column> columns = PrintedColumns(pageWidth);

    int top = second.bottom() - HeaderGap;
    const int headerHeight = lineHeight + 2 * Inset;
    int x = Margin;
    for (const Column& column : columns) {
        dc.Rectangle(PrintDC::Edges(x, top, x + column.width, top - headerHeight));
        QRect inside =
            PrintDC::Edges(x + Inset, top - Inset, x + column.width - Inset, top - headerHeight + Inset);
        if (!m_options.economic)
            dc.FillRect(inside, HeaderFill);
        dc.DrawText(column.heading, inside, dt::Center | dt::VCenter | dt::SingleLine);
        x += column.width;
    }
    top -= headerHeight;

    // A row that starts above the limit is printed whole; every page takes at least one row, so
    // a page too short for its header still moves the printout on.
    const int bottomLimit = -(pageHeight - BottomMargin);
    int lastRow = firstRow - 1;
    for (int row = firstRow; row >= 0 && row < m_rowCount && (top > bottomLimit || row == firstRow); ++row) {
        const int height = RowHeight(dc, columns, row, lineHeight);
        DrawRow(dc, columns, row, top, height);
        lastRow = row;
        top -= height;
    }

    dc.SelectFont(previousFont);
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
    return lastRow;
}
