/*
 * Lays out and draws a register's rows as a ruled table on a print device. PrintedColumns turns
 * the stored column layout (visibility and widths) into paper columns and gives the page-filling
 * column whatever width the others leave. FittedToFigures widens right-aligned figure columns to
 * their widest text and gives PrintFontSteps::Fitting the room left at each font step. DrawHeader
 * and DrawRows rule and fill the cells, each row as tall as its tallest row-sizing text.
 * PrintTitledPage combines these under a PageScope, which puts back the device's pen, brush and
 * font when the page ends.
 */
#include "app/shell/widgets/ListPrintTable.h"

#include "app/shell/widgets/PrintPageFrame.h"
#include "helperfunc/SmallHelpers.h"
#include "platform/PrintDC.h"

#include <QColor>
#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

constexpr int Inset = 2; // text stands this far inside the left and right of its ruled cell
// The titled page's geometry, in tenths of a millimetre.
constexpr int TitleTop = 50;      // the title band starts this far below the top edge
constexpr int TitleSpacing = 25;  // added to each of the title band's two lines
constexpr int HeaderOffset = 100; // the header band ends this far below three starting lines
const QColor HeaderFill(220, 220, 220);

// A text without blanks where word wrap could break it gets them where it must break to fit.
QString Breakable(PrintDC& dc, QString text, int width) {
    QRect cell = PrintDC::Edges(0, 0, width - 1, 0);
    return BreakLongString(text, &dc, cell);
}

} // namespace

// The definitions are held as a span, not copied, so the caller's array must outlive the table. A
// negative row count becomes 0, so every row loop runs zero times.
ListPrintTable::ListPrintTable(std::span<const Definition> definitions, CellText cellText, int rowCount,
                               Options options, int verticalInset)
    : m_definitions(definitions), m_cellText(std::move(cellText)), m_rowCount(std::max(rowCount, 0)),
      m_options(std::move(options)), m_verticalInset(verticalInset) {}

int ListPrintTable::RowFontHeight(int fontSize) {
    switch (fontSize) {
    case 1:
        return 32;
    case 2:
        return 36;
    default:
        return 28;
    }
}

int ListPrintTable::ExtraWidthOf(int fontSize) {
    switch (fontSize) {
    case 1:
        return 15;
    case 2:
        return 30;
    default:
        return 0;
    }
}

// The version is stored as the width of VersionColumn, with visibility 0; the definitions'
// defaults follow it in the same layout text.
QString ListPrintTable::DefaultColumnsText(int version, std::span<const Definition> definitions) {
    CColumnInfoList layout;
    layout.SetColumn(CColumnInfoList::VersionColumn, 0, version);
    for (const Definition& definition : definitions)
        layout.SetColumn(definition.column, definition.defaultVisible, definition.defaultWidth);
    return layout.ToString();
}

QString ListPrintTable::PageLine(int page) {
    return u"-- страница %1 --"_s.arg(page);
}

// This takes two passes because the filling column's width depends on the widths of every other
// column, including those after it. Example: page 2100, other columns 1500, Margin 50, so the
// filling column gets 2100 - 1500 - 100 = 500.
QList<ListPrintTable::Column> ListPrintTable::PrintedColumns(int pageWidth) const {
    QList<Column> columns;
    int othersWidth = 0;
    for (const Definition& definition : m_definitions) {
        const columninfo stored = m_options.columns.GetColumn(definition.column);
        if (stored.visible == 0)
            continue;
        int width = 0;
        // A negative stored width counts as 0. ExtraWidth adds the font size's amount; at font
        // size 2, a stored 300 prints as 330.
        if ((definition.flags & FillsPage) == 0) {
            width = std::max(stored.width, 0) +
                    ((definition.flags & ExtraWidth) != 0 ? ExtraWidthOf(m_options.fontSize) : 0);
            othersWidth += width;
        }
        columns.append({definition.column, QString::fromUtf16(definition.heading), width, definition.align,
                        definition.flags});
    }
    // More columns than the page holds leave the filling column no room rather than a negative width.
    for (Column& column : columns)
        if ((column.flags & FillsPage) != 0)
            column.width = std::max(pageWidth - othersWidth - 2 * Margin, 0);
    return columns;
}

ListPrintTable::Options ListPrintTable::FittedToFigures(PrintDC& dc, int fontHeight,
                                                        const QHash<int, QStringList>& moreTexts) const {
    // Each figure column's texts, reduced to their shapes once for every step.
    QHash<int, QStringList> shapes;
    // The fitting asks for NameRoom only when some visible column fills the page; otherwise it
    // asks for no spare room at all.
    bool fills = false;
    for (const Definition& definition : m_definitions) {
        if (m_options.columns.GetColumn(definition.column).visible == 0)
            continue;
        fills = fills || (definition.flags & FillsPage) != 0;
        // Only visible right-aligned columns that do not fill the page count as figure columns.
        if ((definition.align & dt::Right) == 0 || (definition.flags & FillsPage) != 0)
            continue;
        // Every row's text is read once here, together with the caller's extra texts such as
        // totals. Each font step then measures only the reduced shapes.
        QStringList texts = moreTexts.value(definition.column);
        for (int row = 0; row < m_rowCount; ++row)
            texts.append(CellTextOf(definition.column, row));
        shapes.insert(definition.column, FigureShapes(texts));
    }
    // HorzSize is in millimetres, so multiplying by 10 gives tenths: a 210 mm page leaves 2100 -
    // 100 = 2000 for the table.
    const int tableWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10 - 2 * Margin;
    const QFont previous = dc.GetFont();
    Options fitted = m_options;
    PrintFontSteps::Fitting(
        [&](int step) {
            // Each step starts again from the original options, so widths measured at a larger
            // font never carry over into a smaller one.
            fitted = m_options;
            fitted.rowFontHeight = PrintFontSteps::Scaled(fontHeight, step);
            dc.SelectFont(PrintDC::MakeFont(fitted.rowFontHeight));
            int widths = 0;
            for (const Definition& definition : m_definitions) {
                const columninfo stored = m_options.columns.GetColumn(definition.column);
                if (stored.visible == 0 || (definition.flags & FillsPage) != 0)
                    continue;
                const int extra = (definition.flags & ExtraWidth) != 0 ? ExtraWidthOf(m_options.fontSize) : 0;
                int width = std::max(stored.width, 0) + extra;
                if (shapes.contains(definition.column)) {
                    width = MeasureFigureColumn(dc, shapes[definition.column], 2 * Inset, width);
                    // The width is stored without the extra. PrintedColumns adds the extra again,
                    // which brings the printed width back to the measured one.
                    fitted.columns.SetColumn(definition.column, stored.visible, width - extra);
                }
                widths += width;
            }
            // The result is the room the fixed columns leave for the filling column; it is
            // negative when they run past the table.
            return tableWidth - widths;
        },
        fills ? PrintFontSteps::NameRoom(tableWidth) : 0);
    // The steps select fonts on the device, so the caller's font is put back before returning.
    dc.SelectFont(previous);
    return fitted;
}

int ListPrintTable::RowFontHeightOr(int fallback) const {
    return m_options.rowFontHeight > 0 ? m_options.rowFontHeight : fallback;
}

int ListPrintTable::DrawHeader(PrintDC& dc, const QList<Column>& columns, int top,
                               unsigned captionFlags) const {
    // The band is one line plus the vertical inset above and below: a 30 line with inset 10 gives
    // 50, and the method answers top - 50.
    const int height = dc.GetLineHeight() + 2 * m_verticalInset;
    int x = Margin;
    for (const Column& column : columns) {
        dc.Rectangle(PrintDC::Edges(x, top, x + column.width, top - height));
        // The inner rectangle stands Inset inside the ruled outline, so the grey fill does not
        // cover the lines.
        QRect inside = PrintDC::Edges(x + Inset, top - Inset, x + column.width - Inset, top - height + Inset);
        if (!m_options.economic)
            dc.FillRect(inside, HeaderFill);
        dc.DrawText(column.heading, inside, dt::Center | dt::VCenter | dt::SingleLine | captionFlags);
        x += column.width;
    }
    return top - height;
}

QString ListPrintTable::BreakOnce(PrintDC& dc, const QString& text, int width) {
    // A non-positive width or a text that already fits is returned unchanged.
    if (width <= 0 || dc.GetTextExtent(text).width() <= width)
        return text;
    qsizetype n = 1;
    while (n < text.size() && dc.GetTextExtent(text.left(n)).width() < width)
        ++n;
    // Example with width 100: if left(6) measures 104 while left(5) measures 95, n is 6 and the
    // blank goes after 4 characters; if left(6) measures exactly 100, it goes after 6.
    const qsizetype at = dc.GetTextExtent(text.left(n)).width() == width ? n : std::max<qsizetype>(n - 2, 1);
    // A blank after the last character would break nothing, so the text is returned as it is.
    if (at >= text.size())
        return text;
    return text.left(at) + u' ' + text.mid(at);
}

QString ListPrintTable::CellTextOf(int printColumn, int row) const {
    if (printColumn == CColumnInfoList::RowNumberColumn)
        return QString::number(row + 1);
    return m_cellText(row, printColumn);
}

int ListPrintTable::RowHeight(PrintDC& dc, const QList<Column>& columns, int row, int lineHeight) const {
    int tallest = lineHeight;
    for (const Column& column : columns) {
        const int width = column.width - 2 * Inset;
        // Only row-sizing columns that have room inside their insets are measured. DrawText with
        // CalcRect returns the height of the wrapped text without drawing it.
        if ((column.flags & SizesRow) == 0 || width <= 0)
            continue;
        QString text = CellTextOf(column.printColumn, row);
        if ((column.flags & Broken) != 0)
            text = Breakable(dc, text, width);
        else if ((column.flags & BrokenOnce) != 0)
            text = BreakOnce(dc, text, width);
        QRect measure = PrintDC::Edges(0, 0, width, 0);
        tallest = std::max(tallest, dc.DrawText(text, measure, dt::WordBreak | dt::CalcRect));
    }
    // The row is at least one line high, plus the vertical inset above and below.
    return tallest + 2 * m_verticalInset;
}

void ListPrintTable::DrawRow(PrintDC& dc, const QList<Column>& columns, int row, int top, int height) const {
    int x = Margin;
    for (const Column& column : columns) {
        dc.Rectangle(PrintDC::Edges(x, top, x + column.width, top - height));
        const int width = column.width - 2 * Inset;
        // A column no wider than its two insets gets only its outline.
        if (width > 0) {
            const bool wrapped = (column.flags & Wrapped) != 0;
            QString text = CellTextOf(column.printColumn, row);
            if (wrapped && (column.flags & Broken) != 0)
                text = Breakable(dc, text, width);
            else if (wrapped && (column.flags & BrokenOnce) != 0)
                text = BreakOnce(dc, text, width);
            QRect inside = PrintDC::Edges(x + Inset, top - m_verticalInset, x + Inset + width,
                                          top - height + m_verticalInset);
            // A wrapped cell flows down from the top of its cell; any other cell is one line,
            // centred vertically.
            dc.DrawText(text, inside,
                        column.align | (wrapped ? dt::WordBreak : dt::SingleLine | dt::VCenter));
        }
        x += column.width;
    }
}

int ListPrintTable::DrawRows(PrintDC& dc, const QList<Column>& columns, int top, int firstRow, int lowestTop,
                             int* bottom, int maxRows) const {
    const int lineHeight = dc.GetLineHeight();
    int lastRow = firstRow - 1;
    // maxRows only shortens the range: with 100 rows, firstRow 40 and maxRows 20, rows 40 to 59
    // are the most that can be drawn.
    const int endRow = maxRows > 0 ? std::min(m_rowCount, firstRow + maxRows) : m_rowCount;
    // The row == firstRow test draws the first row even below lowestTop, so a row taller than the
    // page still prints and the next page moves on. A negative firstRow draws nothing.
    for (int row = firstRow; row >= 0 && row < endRow && (top > lowestTop || row == firstRow); ++row) {
        const int height = RowHeight(dc, columns, row, lineHeight);
        DrawRow(dc, columns, row, top, height);
        lastRow = row;
        top -= height;
    }
    if (bottom != nullptr)
        *bottom = top;
    return lastRow;
}

ListPrintTable::PageScope::PageScope(PrintDC& dc) : m_dc(dc) {
    m_dc.SetBkMode(PrintDC::BkMode::Transparent);
    m_dc.SetTextColor(Qt::black);
    // The Select calls return what the device had before; the destructor selects the saved font,
    // brush and pen again.
    m_pen = m_dc.SelectPen(PrintDC::MakePen(0));
    // Ruled cells are outlines only; the header's grey goes inside them.
    m_brush = m_dc.SelectBrush(Qt::NoBrush);
    m_font = m_dc.GetFont();
}

ListPrintTable::PageScope::~PageScope() {
    m_dc.SelectFont(m_font);
    m_dc.SelectBrush(m_brush);
    m_dc.SelectPen(m_pen);
}

int ListPrintTable::PrintTitledPage(PrintDC& dc, const QString& title, int page, int firstRow) const {
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int pageHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    // The start line is measured in the device's font before any title font is chosen. With 40,
    // the second line's band runs from -130 to -210 and the table top is at -(100 + 120) = -220.
    const PageScope scope(dc);
    const int startLine = dc.GetLineHeight();
    const int titleBottom = 2 * (startLine + TitleSpacing);

    dc.SelectFont(PrintDC::MakeFont(TitleFontHeight, BoldWeight));
    QRect titleBand = PrintDC::Edges(Margin, -TitleTop, pageWidth - Margin, -titleBottom);
    dc.DrawText(title, titleBand, dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(SecondLineFontHeight));
    QRect second = PrintDC::Edges(Margin, -titleBottom, pageWidth - Margin, -(titleBottom + 2 * startLine));
    dc.DrawText(page == 1 ? m_options.firstPageLine : PageLine(page), second,
                dt::Center | dt::VCenter | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(RowFontHeightOr(RowFontHeight(m_options.fontSize))));
    const int bodyLine = dc.GetLineHeight();
    const int tableTop = -(HeaderOffset + 3 * startLine);
    const QList<Column> columns = PrintedColumns(pageWidth);
    DrawHeader(dc, columns, tableTop + bodyLine, dt::NoClip);
    // A row starts only while one body line below its top stays above the bottom margin.
    return DrawRows(dc, columns, tableTop, firstRow, -(pageHeight - BottomMargin) + bodyLine);
}
