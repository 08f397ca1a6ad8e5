#pragma once

#include "app/shell/widgets/ListPrintTable.h"

#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QString>

// The stock card's page layouts: for a tab (with or without an active store) the title word, the
// printed columns with their widths on a page of a given width and print-font size, and the
// totals block under the last row. The columns print card-list cells by their column index; the
// row number prints as ListPrintTable's row number column.
class StockCardPrintColumns {
public:
    // A cell of the totals block over the printed columns first..last (positions on paper, 0 the
    // row number) with its caption and the balance-list column its three values come from
    // (-1: empty value cells).
    struct TotalsCell {
        int first;
        int last;
        QString caption;
        int balanceColumn;
    };

    struct Layout {
        QString titleWord;
        QList<ListPrintTable::Column> columns;
        // The label cells of the totals block span this many leading printed columns.
        int labelColumns = 0;
        QList<TotalsCell> totals;
    };

    // The narrowest a stretching column gets on a page too narrow for the fixed columns.
    static constexpr int MinStretchWidth = 100;

    // The layout of tab `mode` on a page `pageWidth` wide (tenths of a millimetre).
    static Layout For(int mode, bool storeActive, int pageWidth, int fontSize);
    // The layout with each column of figures at least as wide as `figureWidths` gives for its card
    // column; what they grow is taken from the widest other column, down to MinStretchWidth.
    // Answers the width that column keeps.
    static int Widen(Layout* layout, const QHash<int, int>& figureWidths);
    // The paper each tab prints on.
    static QPageLayout::Orientation Orientation(int mode, bool storeActive);
    // The table font's cell height for the print-font size (any value but 1 and 2 prints like 0).
    static int TableFontHeight(int fontSize);
};
