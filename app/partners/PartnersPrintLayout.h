#pragma once

#include "app/data/OptionKeys.h"
#include "app/shell/widgets/ListPrintTable.h"

#include <QDate>
#include <QList>
#include <QString>

class ListRowStore;
class PrintDC;

// One page of the printed partners list: the title, the date or page line, a ruled header band
// and as many listed rows as fit, in the list's order and with the list's texts, in the printed
// columns the operator chose. Everything is in tenths of a millimetre with y negative down the page.
class PartnersPrintLayout {
public:
    // The remembered choices of the printout (section "Settings").
    static inline const QString ColumnsKey = OptionKeys::kRepContrCols;
    static inline const QString FontSizeKey = OptionKeys::kRepContrFontSize.key;
    static constexpr int DefaultFontSize = OptionKeys::kRepContrFontSize.fallback;
    // The layout version kept in pseudo-column 99; another version is replaced by the default.
    static constexpr int LayoutVersion = 3;

    using Options = ListPrintTable::Options;
    using Column = ListPrintTable::Column;

    // Prints rows 0 .. rowCount - 1 of the register's rows (never more than they hold).
    PartnersPrintLayout(const ListRowStore& rows, int rowCount, Options options);

    // Draws page `page` (1 the first) beginning with row `firstRow` and answers the last row drawn;
    // firstRow - 1 when no row was left to draw.
    int PrintPage(PrintDC& dc, int page, int firstRow) const;

    // The printed columns in their order on paper, with their widths on a page this wide.
    QList<Column> PrintedColumns(int pageWidth) const;

    // The default layout text: version 3, the row number and the sixteen list columns.
    static QString DefaultColumnsText();
    // The title on the first page, also the job's title and the PDF file proposed for it.
    static QString Title();
    // "към дата d.m.yyyy", without leading zeros.
    static QString FirstPageLine(const QDate& date);

private:
    ListPrintTable m_table;
};
