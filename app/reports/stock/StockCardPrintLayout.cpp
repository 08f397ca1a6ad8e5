/*
 * Prints the stock card page by page. FittedToFigures measures each figure column's texts at the
 * font steps PrintFontSteps tries and records the table font height and figure widths in the
 * options. PrintPage then builds the layout with those widths and draws the title and item line on
 * page 1 or a page line on later pages. It then draws the column header and as many rows as fit,
 * and adds the totals block once every row is printed and four more lines fit. The y axis runs
 * upward from the page's top edge, so lower lines have more negative values.
 */
#include "app/reports/stock/StockCardPrintLayout.h"

#include "app/shell/widgets/PrintPageFrame.h"
#include "platform/PrintDC.h"

#include <QColor>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

using Table = ListPrintTable;

constexpr int Inset = 2;       // texts stand this far inside their ruled cells
constexpr int TitleTop = 50;   // the title band starts this far below the top edge
constexpr int HeaderGap = 50;  // between the title's text position and the header band's lines
constexpr int TotalsLines = 4; // the totals block's header row and its three rows
// The grey behind header and label cells; economic printing leaves it out.
const QColor CaptionFill(220, 220, 220);

// The cell narrowed by the inset on every side.
QRect Inside(const QRect& cell) {
    // Because y runs upward, the top moves down by subtracting the inset and the bottom moves up
    // by adding it.
    return PrintDC::Edges(cell.left() + Inset, cell.top() - Inset, cell.right() - Inset,
                          cell.bottom() + Inset);
}

// The left edge of printed column `position`.
int LeftOf(const QList<Table::Column>& columns, int position) {
    // With widths 90 and 170, position 2 starts at Margin + 260. A position past the last column
    // gives the table's right edge.
    int x = Table::Margin;
    for (int i = 0; i < position && i < columns.size(); ++i)
        x += columns[i].width;
    return x;
}

} // namespace

StockCardPrintLayout::StockCardPrintLayout(const StockCardRows& rows, Options options)
    : m_rows(rows), m_options(options) {}

QString StockCardPrintLayout::Title(const QString& titleWord) const {
    return u"КАРТОН НА СТОКА: "_s + titleWord +
           u"ЗА ПЕРИОДА ОТ %1 ДО %2"_s.arg(m_rows.from.toString(u"dd.MM.yyyy"_s),
                                           m_rows.to.toString(u"dd.MM.yyyy"_s));
}

QString StockCardPrintLayout::ItemLine() const {
    return u"за артикул: %1 (с код: %2)"_s.arg(m_rows.itemName, m_rows.itemCode);
}

// The width Widen answers for the column that gives up space is not needed here.
StockCardPrintColumns::Layout StockCardPrintLayout::LayoutOn(int pageWidth) const {
    StockCardPrintColumns::Layout layout =
        StockCardPrintColumns::For(m_rows.mode, m_rows.storeActive, pageWidth, m_options.fontSize);
    StockCardPrintColumns::Widen(&layout, m_options.figureWidths);
    return layout;
}

StockCardPrintLayout::Options StockCardPrintLayout::FittedToFigures(PrintDC& dc) const {
    // HorzSize is multiplied by 10 to give the tenths of a millimetre the layouts use.
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const StockCardPrintColumns::Layout layout =
        StockCardPrintColumns::For(m_rows.mode, m_rows.storeActive, pageWidth, m_options.fontSize);
    // Each column's figures, reduced to their shapes once for every step.
    QHash<int, QStringList> shapes;
    for (const Table::Column& column : layout.columns) {
        if ((column.align & dt::Right) == 0)
            continue;
        QStringList texts;
        for (int row = 0; row < int(m_rows.card.size()); ++row)
            texts.append(m_rows.Cell(row, column.printColumn));
        shapes.insert(column.printColumn, FigureShapes(texts));
    }
    // The unscaled table font height, which each step scales.
    const int ownHeight = StockCardPrintColumns::TableFontHeight(m_options.fontSize);
    // A layout already wider than the page (its stretching column at its least) stays as wide.
    int ownTotal = 0;
    for (const Table::Column& column : layout.columns)
        ownTotal += column.width;
    // The space the widened table may take: the page between its margins, or the unwidened
    // layout's own total if that is already wider.
    const int widest = std::max(pageWidth - 2 * Table::Margin, ownTotal);
    const QFont previous = dc.GetFont();
    Options fitted = m_options;
    // Each step selects the scaled font, measures every figure column at that font, widens a copy
    // of the layout and answers the width the text column keeps. The answer is passed to
    // PrintFontSteps::Fitting along with MinStretchWidth. fitted keeps the font height and widths
    // from the last step Fitting runs.
    PrintFontSteps::Fitting(
        [&](int step) {
            fitted.tableFontHeight = PrintFontSteps::Scaled(ownHeight, step);
            dc.SelectFont(PrintDC::MakeFont(fitted.tableFontHeight));
            fitted.figureWidths.clear();
            for (const Table::Column& column : layout.columns)
                if (shapes.contains(column.printColumn))
                    fitted.figureWidths.insert(
                        column.printColumn,
                        MeasureFigureColumn(dc, shapes[column.printColumn], 2 * Inset, column.width));
            StockCardPrintColumns::Layout widened = layout;
            const int kept = StockCardPrintColumns::Widen(&widened, fitted.figureWidths);
            int total = 0;
            for (const Table::Column& column : widened.columns)
                total += column.width;
            // The widest other column keeps its least, and the table stays on the page.
            return std::min(kept, StockCardPrintColumns::MinStretchWidth + widest - total);
        },
        StockCardPrintColumns::MinStretchWidth);
    // Gives the caller back its font after the measuring steps changed it.
    dc.SelectFont(previous);
    return fitted;
}

// Answers the last row printed and whether another page is needed.
StockCardPrintLayout::PageEnd StockCardPrintLayout::PrintPage(PrintDC& dc, int page, int firstRow) const {
    const int pageWidth = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    const int pageHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10;
    const int rowCount = int(m_rows.card.size());
    const Table::PageScope scope(dc);
    const int startLine = dc.GetLineHeight();
    const StockCardPrintColumns::Layout layout = LayoutOn(pageWidth);

    // Later pages start their text one line below the top edge; page 1 starts below the title
    // band.
    int textTop = -startLine;
    if (page == 1) {
        dc.SelectFont(PrintDC::MakeFont(Table::TitleFontHeight, Table::BoldWeight));
        QRect band =
            PrintDC::Edges(Table::Margin, -TitleTop, pageWidth - Table::Margin, -TitleTop - 2 * startLine);
        dc.DrawText(Title(layout.titleWord), band, dt::Center | dt::SingleLine);
        textTop = -TitleTop - startLine;
    }

    // A height of 0 means the options were never fitted, so the font size's own height is used.
    const int tableFont = m_options.tableFontHeight > 0
                              ? m_options.tableFontHeight
                              : StockCardPrintColumns::TableFontHeight(m_options.fontSize);
    dc.SelectFont(PrintDC::MakeFont(tableFont));
    const int lineTop = page == 1 ? -TitleTop - 2 * startLine : -2 * startLine;
    QRect line = PrintDC::Edges(Table::Margin, lineTop, pageWidth - Table::Margin, lineTop - 2 * startLine);
    dc.DrawText(page == 1 ? ItemLine() : Table::PageLine(page), line, dt::Center | dt::SingleLine);

    dc.SelectFont(PrintDC::MakeFont(tableFont));
    // Row spacing is measured in the table font, not in the font that was selected when the page
    // began.
    const int lineHeight = dc.GetLineHeight();
    const int rowsTop = textTop - HeaderGap - 2 * startLine;
    Table::Options tableOptions;
    tableOptions.fontSize = m_options.fontSize;
    tableOptions.economic = m_options.economic;
    const Table table(
        {}, [this](int row, int column) { return m_rows.Cell(row, column); }, rowCount, tableOptions, 0);
    // The header band sits one line above rowsTop, and the rows start at rowsTop.
    table.DrawHeader(dc, layout.columns, rowsTop + lineHeight, dt::NoClip);

    int rowsBottom = rowsTop;
    int lastRow = firstRow - 1;
    // When firstRow is outside the rows, nothing is drawn, lastRow stays at firstRow - 1 and the
    // totals start right under the header. A page asked for at row rowCount therefore prints only
    // the header and the totals. The rows stop one line above the bottom margin.
    if (firstRow >= 0 && firstRow < rowCount)
        lastRow = table.DrawRows(dc, layout.columns, rowsTop, firstRow,
                                 -pageHeight + Table::BottomMargin + lineHeight, &rowsBottom);
    // The totals block needs four more lines above the page's bottom edge.
    const bool rowsLeft = lastRow + 1 < rowCount;
    const bool totalsFit = lineHeight - rowsBottom + TotalsLines * lineHeight <= pageHeight;
    if (rowsLeft || !totalsFit)
        return {lastRow, true};
    DrawTotals(dc, layout, rowsBottom, lineHeight);
    return {lastRow, false};
}

// Draws a ruled cell, grey inside unless printing is economic, with its text on one line, centred
// vertically and not clipped.
void StockCardPrintLayout::DrawFilledCell(PrintDC& dc, const QRect& cell, const QString& text,
                                          unsigned align) const {
    dc.Rectangle(cell);
    QRect inside = Inside(cell);
    if (!m_options.economic)
        dc.FillRect(inside, CaptionFill);
    dc.DrawText(text, inside, align | dt::VCenter | dt::SingleLine | dt::NoClip);
}

void StockCardPrintLayout::DrawTotals(PrintDC& dc, const StockCardPrintColumns::Layout& layout, int top,
                                      int lineHeight) const {
    // The order matches BalanceCell's rows 0 to 2: opening, period, closing.
    static const QString labels[3] = {u"начално салдо "_s, u"за периода "_s, u"крайно салдо "_s};
    const QList<Table::Column>& columns = layout.columns;
    // The label cells span the layout's leading labelColumns printed columns.
    const int labelRight = LeftOf(columns, layout.labelColumns);
    const auto cellAt = [&](int left, int right, int line) {
        return PrintDC::Edges(left, top - line * lineHeight, right, top - (line + 1) * lineHeight);
    };

    // The top-left corner of the caption row stays as an empty grey cell over the labels.
    DrawFilledCell(dc, cellAt(Table::Margin, labelRight, 0), QString(), dt::Center);
    for (const StockCardPrintColumns::TotalsCell& cell : layout.totals) {
        // A cell that starts past the last printed column is skipped, and one that reaches past it
        // is cut at the table's right edge.
        if (cell.first >= columns.size())
            continue;
        const int left = LeftOf(columns, cell.first);
        const int right = LeftOf(columns, std::min<int>(cell.last + 1, columns.size()));
        DrawFilledCell(dc, cellAt(left, right, 0), cell.caption, dt::Center);
    }
    for (int row = 0; row < 3; ++row) {
        DrawFilledCell(dc, cellAt(Table::Margin, labelRight, row + 1), labels[row], dt::Right);
        for (const StockCardPrintColumns::TotalsCell& cell : layout.totals) {
            if (cell.first >= columns.size())
                continue;
            const int left = LeftOf(columns, cell.first);
            const int right = LeftOf(columns, std::min<int>(cell.last + 1, columns.size()));
            const QRect value = cellAt(left, right, row + 1);
            dc.Rectangle(value);
            QRect inside = Inside(value);
            // A balance column of -1 gives a ruled cell with no value.
            const QString text =
                cell.balanceColumn >= 0 ? m_rows.BalanceCell(row, cell.balanceColumn) : QString();
            dc.DrawText(text, inside, dt::Right | dt::VCenter | dt::SingleLine | dt::NoClip);
        }
    }
}
