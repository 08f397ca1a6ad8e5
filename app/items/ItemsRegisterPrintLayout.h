#pragma once

#include "app/data/OptionKeys.h"

#include "app/shell/widgets/ListPrintTable.h"

#include <QDateTime>
#include <QList>
#include <QString>

class ItemsRegisterRowStore;
class PrintDC;

// One page of the printed items register: the title, the date or page line, a ruled header and as
// many listed rows as fit, in the list's order and with the list's texts, in the printed columns
// the operator chose. Everything is in tenths of a millimetre with y negative down the page.
class ItemsRegisterPrintLayout {
public:
    // The remembered choices of the printout (section "Settings").
    static inline const QString ColumnsKey = OptionKeys::kRepNomCols;
    static inline const QString FontSizeKey = OptionKeys::kRepNomFontSize.key;
    static constexpr int DefaultFontSize = OptionKeys::kRepNomFontSize.fallback;
    // The layout version kept in pseudo-column 99; another version is replaced by the default.
    static constexpr int LayoutVersion = 2;

    using Options = ListPrintTable::Options;
    using Column = ListPrintTable::Column;

    // Prints rows 0 .. rowCount - 1 of the store (never more than it holds).
    ItemsRegisterPrintLayout(const ItemsRegisterRowStore& rows, int rowCount, Options options);

    // Draws page `page` (1 the first) beginning with row `firstRow` and answers the last row drawn;
    // firstRow - 1 when no row was left to draw.
    int PrintPage(PrintDC& dc, int page, int firstRow) const;

    // The printed columns in their order on paper, with their widths on a page this wide.
    QList<Column> PrintedColumns(int pageWidth) const;
    // The options of a whole print job: the columns of figures fitted to their widest figures.
    Options FittedToFigures(PrintDC& dc) const { return m_table.FittedToFigures(dc); }

    // The default layout text: version 2 and the seventeen printed columns.
    static QString DefaultColumnsText();
    // The title on the first page, also the job's title and the PDF file proposed for it.
    static QString Title();
    // "към дата dd.mm.yyyy", with " (БД: path)" when the database path is asked for.
    static QString FirstPageLine(const QDateTime& date, bool withDatabasePath, const QString& databasePath);

private:
    ListPrintTable m_table;
};
