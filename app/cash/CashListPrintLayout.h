#pragma once

#include "app/data/OptionKeys.h"
#include "app/shell/widgets/ListPrintTable.h"

#include <QDateTime>
#include <QList>
#include <QString>

class PrintDC;

// One page of the printed cash register list: the title, the period or page line, a ruled header
// band and as many rows as fit, in the list's order and with its texts, in the printed columns the
// operator chose. The operations and the payments share one layout of printed columns, numbered by
// the operations list's columns. Tenths of a millimetre, y negative down the page.
class CashListPrintLayout {
public:
    // The remembered choices of the printout (section "Settings").
    static inline const QString ColumnsKey = OptionKeys::kRepCaseCols;
    static inline const QString FontSizeKey = OptionKeys::kRepCaseFontSize.key;
    static constexpr int DefaultFontSize = OptionKeys::kRepCaseFontSize.fallback;
    // The layout version kept in pseudo-column 99; another version is replaced by the default.
    static constexpr int LayoutVersion = 3;

    using Options = ListPrintTable::Options;
    using Column = ListPrintTable::Column;

    // Prints rows 0 .. rowCount - 1 of the list of the mode (0 operations, 1 payments) through
    // `cellText` (the list's own column numbers).
    CashListPrintLayout(int mode, ListPrintTable::CellText cellText, int rowCount, Options options);

    // Draws page `page` (1 the first) beginning with row `firstRow`; answers the last row drawn,
    // firstRow - 1 when none was left.
    int PrintPage(PrintDC& dc, int page, int firstRow) const;
    QList<Column> PrintedColumns(int pageWidth) const;
    // The options of a whole print job: the columns of figures fitted to their widest figures.
    Options FittedToFigures(PrintDC& dc) const { return m_table.FittedToFigures(dc); }

    // The default layout text: version 3 and the thirteen printable operations columns.
    static QString DefaultColumnsText();
    // The title on the first page, also the job's title and the PDF file proposed for it.
    static QString Title();
    // The layout entry a payments list column prints under; -1 for a column that does not print.
    static int EntryOfPaymentColumn(int column);
    // The list columns the printed-columns chooser offers in the mode, in list order.
    static int PrintableColumnCount(int mode);
    // "Операции за периода 01.11.2026 - 30.11.2026" (or "Плащания ..."), with the database path
    // when asked.
    static QString FirstPageLine(int mode, const QDateTime& from, const QDateTime& to, bool withDatabasePath,
                                 const QString& databasePath);

private:
    ListPrintTable m_table;
};
