#pragma once

#include "app/data/OptionKeys.h"

#include "app/shell/widgets/CColumnInfoList.h"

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

    // What a page is printed with besides the rows.
    struct Options {
        CColumnInfoList columns;
        // 0 small, 1 normal, 2 large; any other value prints like 0.
        int fontSize = DefaultFontSize;
        // Leaves the grey fill out of the header cells.
        bool economic = false;
        // The line under the title on the first page (FirstPageLine).
        QString firstPageLine;
    };

    // One printed column as laid out on a page.
    struct Column {
        int printColumn; // 98 the row number, else the list column printed
        QString heading;
        int width;      // stored width plus the font's extra, or the rest of the page for the name
        unsigned align; // dt:: alignment of the text in the cell
        bool wrapped;   // drawn with word wrap from the top of the cell
    };

    // Prints rows 0 .. rowCount - 1 of the store (never more than it holds).
    ItemsRegisterPrintLayout(const ItemsRegisterRowStore& rows, int rowCount, Options options);

    // Draws page `page` (1 the first) beginning with row `firstRow` and answers the last row drawn;
    // firstRow - 1 when no row was left to draw.
    int PrintPage(PrintDC& dc, int page, int firstRow) const;

    // The printed columns in their order on paper, with their widths on a page this wide.
    QList<Column> PrintedColumns(int pageWidth) const;

    // The default layout text: version 2 and the seventeen printed columns.
    static QString DefaultColumnsText();
    // "към дата dd.mm.yyyy", with " (БД: path)" when the database path is asked for.
    static QString FirstPageLine(const QDateTime& date, bool withDatabasePath, const QString& databasePath);
    // "-- страница N --".
    static QString PageLine(int page);
    // The row font's cell height for the font size.
    static int RowFontHeight(int fontSize);
    // What the font size adds to the widths of the marked columns.
    static int ExtraWidth(int fontSize);

private:
    int RowHeight(PrintDC& dc, const QList<Column>& columns, int row, int lineHeight) const;
    void DrawRow(PrintDC& dc, const QList<Column>& columns, int row, int top, int height) const;
    // The row's text in the column as the list shows it (the number from 1 in the number column).
    QString CellText(int printColumn, int row) const;

    const ItemsRegisterRowStore& m_rows;
    int m_rowCount;
    Options m_options;
};
