#pragma once

#include "app/reports/stock/StockCardPrintColumns.h"
#include "app/reports/stock/StockCardRows.h"

#include <QString>

class PrintDC;

// One page of a stock card's printout: on the first page the title with the period and the item
// line, on later pages the page number; the column header row, as many card rows as fit and, on
// the last page, the totals block with the opening, period and closing balance. Tenths of a
// millimetre, y negative down the page.
class StockCardPrintLayout {
public:
    struct Options {
        // 0 small, 1 normal, 2 large; any other value prints like 0.
        int fontSize = 1;
        // Leaves the grey fill out of the caption and label cells.
        bool economic = false;
        // What a print job fitted to its figures (FittedToFigures): the table font's cell height
        // (0: the font size's) and the widths of the columns of figures by card column.
        int tableFontHeight = 0;
        QHash<int, int> figureWidths;
    };

    // What a page drew: its last row (firstRow - 1 when none) and whether another page follows.
    struct PageEnd {
        int lastRow;
        bool morePages;
    };

    StockCardPrintLayout(const StockCardRows& rows, Options options);

    // Draws page `page` (1 the first) from card row `firstRow` on. The page on which the rows
    // have ended and the totals block still fits draws it and is the last.
    PageEnd PrintPage(PrintDC& dc, int page, int firstRow) const;

    // The options of a whole print job on the device's pages: every column of figures at least as
    // wide as its widest figure; the table's font a step smaller where the widened columns would
    // squeeze the widest other column below StockCardPrintColumns::MinStretchWidth.
    Options FittedToFigures(PrintDC& dc) const;
    // "КАРТОН НА СТОКА: " + the title word + the period.
    QString Title(const QString& titleWord) const;
    // The first page's line under the title: the item's name and code.
    QString ItemLine() const;

private:
    void DrawTotals(PrintDC& dc, const StockCardPrintColumns::Layout& layout, int top, int lineHeight) const;
    // The page's layout with the job's fitted widths.
    StockCardPrintColumns::Layout LayoutOn(int pageWidth) const;
    void DrawFilledCell(PrintDC& dc, const QRect& cell, const QString& text, unsigned align) const;

    const StockCardRows& m_rows;
    Options m_options;
};
