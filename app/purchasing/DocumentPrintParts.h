#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

class PrintDC;
class QFont;

// Pieces the purchasing documents' printouts share. Tenths of a millimetre, y negative down the
// page, as PrintDC draws.
namespace DocumentPrintParts {

// The height of the text word-wrapped between the two edges in the selected font.
int WrappedHeight(PrintDC& dc, const QString& text, int left, int right, int top);
// One line of text in the rectangle, vertically centred, aligned by flags (dt::Left, ...).
void DrawSingleLine(PrintDC& dc, const QString& text, QRect rect, unsigned flags);

// The fill of title bands, block headers and totals cells.
void Shade(PrintDC& dc, const QRect& cell, bool economic);

// A cell of a printed row: its text between two edges, placed by dt:: flags.
struct Cell {
    QString text;
    int left = 0;
    int right = 0;
    unsigned flags = 0;
};
// Cells from top to bottom, ruled and shaded, each text on one line, vertically centred.
void DrawShadedCells(PrintDC& dc, const QList<Cell>& cells, int top, int bottom, bool economic);
// Cells from top to bottom, ruled, each text `inset` inside its cell.
void DrawRuledCells(PrintDC& dc, const QList<Cell>& cells, int top, int bottom, int inset);
// The footer band under the closing blocks: a ruled, shaded strip `height` high from `top`, the
// text centred in it in `font`.
void DrawFooterBand(PrintDC& dc, int left, int right, int top, int height, const QFont& font,
                    const QString& text, bool economic);

// The line text height and the widths of the unit, quantity, price and value columns for the
// "ItemsFontSize" option (0 small, 1 normal, 2 large; any other value small).
struct ItemColumns {
    int textHeight = 32;
    int unitWidth = 150;
    int qtyWidth = 180;
    int priceWidth = 220;
    int valueWidth = 220;
    int discountWidth = 120;

    static ItemColumns ForFontSize(int fontSize);

    // The figures an item table prints, as it prints them; the totals print in bold under the values.
    struct Figures {
        QStringList quantities, prices, discounts, values, totals;
    };
    // These columns with every column of figures at least as wide as its widest figure, `inset`
    // kept free inside each side of its cell; where the name column (`nameWidthOf` the columns)
    // would keep less than a fifth of `tableWidth`, the text height a step smaller.
    ItemColumns FittedTo(PrintDC& dc, const Figures& figures, int inset, int tableWidth,
                         const std::function<int(const ItemColumns&)>& nameWidthOf) const;
};

// The title band at the top of every page: a shaded frame from left to right, one title-font line
// high from y -50, with the title at its left (title font) and the number text at its right
// (number font), 2 mm inside. Answers the band's bottom.
int DrawTitleBand(PrintDC& dc, int left, int right, const QFont& titleFont, const QFont& numberFont,
                  const QString& title, const QString& numberText, bool economic);

// The two signature lines of a signature block at lineY, with "(подпис)" centred one line below
// each: from left + half/3 to left + half, and from half + 30 + half/3 to right, where half is the
// width of one of the two blocks side by side ((right - left - 30) / 2).
void DrawSignatureLines(PrintDC& dc, int left, int right, int lineY, int lineHeight);

} // namespace DocumentPrintParts
