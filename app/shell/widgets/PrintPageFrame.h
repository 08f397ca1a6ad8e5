#pragma once

#include <QStringList>
#include <functional>

class PrintDC;
class QFont;
class QRect;

// The frame a document printout draws in, in tenths of a millimetre: the printable area the
// printer reports and the margins kept inside it. The origin is the printable area's top left,
// y negative down the page.
struct PrintPageFrame {
    int width = 0;  // printable width
    int height = 0; // printable height
    int marginLeft = 0;
    int marginRight = 0;
    int marginTop = 0;
    int marginBottom = 0;

    int Left() const { return marginLeft; }
    int Right() const { return width - marginRight; }
    int Top() const { return -marginTop; }
    int Bottom() const { return -(height - marginBottom); }

    // Reads the printer's sheet, printable area and offsets: the margins are the unprintable
    // edges of the sheet, 5 mm where the printer reports none; with `leftMargin` the text starts
    // 20 mm from the sheet's left edge instead.
    static PrintPageFrame Measure(PrintDC& dc, bool leftMargin);
};

// The width a printed column needs: the widest of the texts, each measured with a "_" before and
// after it in the selected font, and at most `largest` when that is above 0.
int MeasurePrintColumn(PrintDC& dc, const QStringList& texts, int largest);

// The width a printed column of figures needs: the widest of the texts as they are drawn, each
// measured with a "_" before and after it in the selected font, plus `insets` (what the cell keeps
// free inside its left and right edges together), and at least `least`. A figure is never cut
// short, so there is no upper bound. Texts of one shape (every digit counting as "0", the print fonts'
// digits being of one width) are measured once, so that a column of many rows costs few measures.
int MeasureFigureColumn(PrintDC& dc, const QStringList& texts, int insets = 0, int least = 0);
// The texts with every digit written as "0", each such shape once.
QStringList FigureShapes(const QStringList& texts);

// Where a printed table's columns leave the column that takes the rest of the width (its names)
// too little room, the table's font steps down: its own size, then a tenth smaller at each step.
namespace PrintFontSteps {
constexpr int Count = 5; // down to 60% of the table's own size
// A size (in any unit) at a step; step 0 is the size itself.
int Scaled(int size, int step);
// The room the name column of a table `tableWidth` wide keeps at least: a fifth of the table.
int NameRoom(int tableWidth);
// The first step at which `roomAt(step)`, the width the table laid out in that step's font leaves
// to its name column, is at least `least`; the last step when none is. The steps are tried in
// order and the answer's is the last one tried, so a layout kept by `roomAt` is the answer's.
int Fitting(const std::function<int(int step)>& roomAt, int least);
} // namespace PrintFontSteps

// A name printed within its part of a block (a signature's half or third): word-wrapped between
// `left` and `right` from `top` in the selected font, a word wider than that broken where it must,
// so that it never runs into the next part; each line placed by `align` (dt::Left, dt::Center).
// Answers its height; draws it only when `draw`.
int DrawNameWithin(PrintDC& dc, const QString& text, int left, int right, int top, bool draw = true,
                   unsigned align = 0);

// Selects the font and answers the height of one of its lines: character height and external
// leading.
int SelectFontLineHeight(PrintDC& dc, const QFont& font);

// Draws a framed cell filled grey, RGB(220, 220, 220), `inset` inside its frame, or only framed in
// economic print mode. The frame is drawn with no brush, so it never paints over the fill whatever
// brush the page has selected; the page's brush is selected again afterwards.
void DrawShadedFrame(PrintDC& dc, const QRect& rect, bool economic, int inset = 0);
