/*
 * Drawing helpers that the purchasing printouts share, all working through a PrintDC in its
 * coordinates, where y falls down the page. The cell helpers frame, shade and fill the
 * side-by-side cells of one printed row. ItemColumns picks column widths for a font size, and
 * FittedTo widens them to the figures while stepping the font down until the name column has room.
 * The title band and the signature lines draw fixed page parts. Shading is left out in economic
 * mode, so every helper that shades takes that flag.
 */
#include "app/purchasing/DocumentPrintParts.h"

#include "app/shell/widgets/PrintPageFrame.h"
#include "platform/PrintDC.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Shade fills sit this far inside a cell's edges, so the ruled frame around them stays visible.
constexpr int ShadeInset = 2;
const QColor ShadeColour(220, 220, 220);

} // namespace

int DocumentPrintParts::WrappedHeight(PrintDC& dc, const QString& text, int left, int right, int top) {
    // The rect has zero height and dt::CalcRect is passed, so nothing is drawn and the call
    // answers the height the wrapped text needs between the two edges.
    QRect rect = PrintDC::Edges(left, top, right, top);
    return dc.DrawText(text, rect, dt::WordBreak | dt::CalcRect);
}

void DocumentPrintParts::DrawSingleLine(PrintDC& dc, const QString& text, QRect rect, unsigned flags) {
    dc.DrawText(text, rect, flags | dt::VCenter | dt::SingleLine);
}

void DocumentPrintParts::Shade(PrintDC& dc, const QRect& cell, bool economic) {
    // In economic mode the cell is left unfilled.
    if (!economic)
        dc.FillRect(cell.adjusted(ShadeInset, -ShadeInset, -ShadeInset, ShadeInset), ShadeColour);
}

void DocumentPrintParts::DrawShadedCells(PrintDC& dc, const QList<Cell>& cells, int top, int bottom,
                                         bool economic) {
    for (const Cell& cell : cells) {
        // All cells share the row's top and bottom, and only their left and right edges come from
        // the cell.
        const QRect rect = PrintDC::Edges(cell.left, top, cell.right, bottom);
        DrawShadedFrame(dc, rect, economic, ShadeInset);
        // The text is drawn after the frame and its fill, so it sits on top of the shade.
        DrawSingleLine(dc, cell.text, rect, cell.flags);
    }
}

void DocumentPrintParts::DrawRuledCells(PrintDC& dc, const QList<Cell>& cells, int top, int bottom,
                                        int inset) {
    for (const Cell& cell : cells) {
        dc.Rectangle(PrintDC::Edges(cell.left, top, cell.right, bottom));
        // The text box moves inside the ruled frame: left and right come in by inset, the top
        // moves down and the bottom moves up. With inset 8, a cell from 0 to 300 puts its text
        // between 8 and 292.
        QRect box = PrintDC::Edges(cell.left + inset, top - inset, cell.right - inset, bottom + inset);
        dc.DrawText(cell.text, box, cell.flags);
    }
}

void DocumentPrintParts::DrawFooterBand(PrintDC& dc, int left, int right, int top, int height,
                                        const QFont& font, const QString& text, bool economic) {
    dc.SelectFont(font);
    // The band runs downward from top, so its bottom is top - height, and one centred cell spans
    // the full width.
    DrawShadedCells(dc, {{text, left, right, dt::Center}}, top, top - height, economic);
}

// Any size other than 1 or 2 gets the small set, so 0 and out-of-range options print the same.
// Each set gives the text height and the unit, quantity, price and value widths, and discountWidth
// keeps its default.
DocumentPrintParts::ItemColumns DocumentPrintParts::ItemColumns::ForFontSize(int fontSize) {
    switch (fontSize) {
    case 1:
        return {36, 165, 195, 235, 235};
    case 2:
        return {40, 180, 210, 250, 250};
    default:
        return {32, 150, 180, 220, 220};
    }
}

DocumentPrintParts::ItemColumns
DocumentPrintParts::ItemColumns::FittedTo(PrintDC& dc, const Figures& figures, int inset, int tableWidth,
                                          const std::function<int(const ItemColumns&)>& nameWidthOf) const {
    // The caller's font is saved here and restored after fitting, because each trial step selects
    // another font on the same DC.
    const QFont previous = dc.GetFont();
    const int insets = 2 * inset;
    ItemColumns fitted = *this;
    PrintFontSteps::Fitting(
        [&](int step) {
            // Each trial starts again from the unfitted widths, so a step does not inherit columns
            // that were widened at a larger font.
            fitted = *this;
            fitted.textHeight = PrintFontSteps::Scaled(textHeight, step);
            dc.SelectFont(PrintDC::MakeFont(fitted.textHeight));
            fitted.qtyWidth = MeasureFigureColumn(dc, figures.quantities, insets, qtyWidth);
            fitted.priceWidth = MeasureFigureColumn(dc, figures.prices, insets, priceWidth);
            fitted.discountWidth = MeasureFigureColumn(dc, figures.discounts, insets, discountWidth);
            fitted.valueWidth = MeasureFigureColumn(dc, figures.values, insets, valueWidth);
            dc.SelectFont(PrintDC::MakeFont(fitted.textHeight, 700));
            // The totals print in bold under the values, so the value column is measured again in
            // the bold font, starting from the width the regular figures gave it.
            fitted.valueWidth = MeasureFigureColumn(dc, figures.totals, insets, fitted.valueWidth);
            // Fitting compares the name column width left by these columns against
            // NameRoom(tableWidth) to decide whether to try a smaller step.
            return nameWidthOf(fitted);
        },
        PrintFontSteps::NameRoom(tableWidth));
    dc.SelectFont(previous);
    return fitted;
}

int DocumentPrintParts::DrawTitleBand(PrintDC& dc, int left, int right, const QFont& titleFont,
                                      const QFont& numberFont, const QString& title,
                                      const QString& numberText, bool economic) {
    dc.SelectFont(titleFont);
    const int top = -50;
    const int bottom = top - dc.GetLineHeight();
    const QRect band = PrintDC::Edges(left, top, right, bottom);
    DrawShadedFrame(dc, band, economic, ShadeInset);
    QRect inner = PrintDC::Edges(left + 20, top, right - 20, bottom);
    dc.DrawText(title, inner, dt::Left | dt::VCenter | dt::SingleLine);
    dc.SelectFont(numberFont);
    // The number gets a rect of its own with the same 2 mm insets and is drawn right-aligned in
    // the same band as the title.
    inner = PrintDC::Edges(left + 20, top, right - 20, bottom);
    dc.DrawText(numberText, inner, dt::Right | dt::VCenter | dt::SingleLine);
    return bottom;
}

void DocumentPrintParts::DrawSignatureLines(PrintDC& dc, int left, int right, int lineY, int lineHeight) {
    // half is the width of one of two side-by-side blocks with a 30-unit gap between them. For
    // left 0 and right 1830, half is 900.
    const int half = (right - left - 30) / 2;
    // The second line is placed from the page's edge, as the printouts always have.
    const int secondFrom = half + 30 + half / 3;
    // With left 0 and half 900, the first line runs from 300 to 900 and the second from 1230 to
    // right.
    for (const auto& [from, to] : {std::pair{left + half / 3, left + half}, std::pair{secondFrom, right}}) {
        dc.MoveTo(from, lineY);
        dc.LineTo(to, lineY);
        // The caption rect hangs one line height below the rule, since y falls down the page.
        QRect caption = PrintDC::Edges(from, lineY, to, lineY - lineHeight);
        dc.DrawText(u"(подпис)"_s, caption, dt::Center | dt::VCenter | dt::SingleLine);
    }
}
