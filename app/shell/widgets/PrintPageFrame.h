#pragma once

#include <QStringList>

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

// Selects the font and answers the height of one of its lines: character height and external
// leading.
int SelectFontLineHeight(PrintDC& dc, const QFont& font);

// Draws a framed cell filled grey, RGB(220, 220, 220), `inset` inside its frame, or only framed in
// economic print mode. The frame is drawn with no brush, so it never paints over the fill whatever
// brush the page has selected; the page's brush is selected again afterwards.
void DrawShadedFrame(PrintDC& dc, const QRect& rect, bool economic, int inset = 0);
