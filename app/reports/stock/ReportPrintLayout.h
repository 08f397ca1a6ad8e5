#pragma once

#include "app/shell/widgets/ListPrintTable.h"

#include <QList>
#include <QString>
#include <span>
#include <utility>

class PrintDC;

// One page of a stock report's printout: the title, the condition line (the page number on later
// pages), a ruled header band, as many rows as fit and, on the page with the last row, the totals
// row "ВСИЧКО:". Each report gives its print columns, texts and totals; the rest is common to the
// reports. Tenths of a millimetre, y negative down the page.
class ReportPrintLayout {
public:
    // What a totals cell holding one column's total becomes while that column is not printed.
    enum class WithoutTotal {
        EmptyCell, // an empty cell across its other printed columns
        NoCell,    // no cell at all over its other columns
    };

    // One cell of the totals row: across the printed ones of its print columns, with its text. A
    // cell holding the total of one of its columns (`totalColumn`; -1: none) shows it only while
    // that column is printed, so a total never stands under another column's caption.
    struct TotalsCell {
        QList<int> printColumns;
        QString text;
        int totalColumn = -1;
        WithoutTotal withoutTotal = WithoutTotal::EmptyCell;
    };

    // What a report gives its printout.
    struct Setup {
        // The remembered printed columns (section "Settings", a key ending in "Cols-v2") and the
        // version in pseudo-column 99 that a stored layout must carry. Empty: the report always
        // prints its default columns and keeps no layout.
        QString layoutKey;
        int layoutVersion = 2;
        // The remembered print-font size; empty: the report prints in the normal size.
        QString fontSizeKey;
        // The rows' font height whatever the print-font size; 0: the height of the size.
        int rowFontHeight = 0;
        // The printable columns in their order on paper (98 the row number, captioned "#").
        std::span<const ListPrintTable::Definition> columns;
        // Every column the remembered layout holds, when a report prints only some of them in one
        // of its forms (a summary); empty: `columns`.
        std::span<const ListPrintTable::Definition> layoutColumns;
        // The title on every page and the condition line under it on the first page (on every page
        // with conditionLineOnEveryPage; else later pages show their number).
        QString title;
        QString conditionLine;
        // The title's font height; 0: the registers' title height.
        int titleFontHeight = 0;
        // The font height of the condition line (the page number on later pages); 0: the
        // registers' second line height.
        int conditionFontHeight = 0;
        // The condition line is drawn in the rows' font instead.
        bool conditionInRowFont = false;
        // Where the title and the condition line stand in their bands: the title centred in its
        // band and the condition line centred at the top of its own, or both from their band's
        // top left corner.
        enum class Head { Centred, LeftTop };
        Head head = Head::Centred;
        bool conditionLineOnEveryPage = false;
        // The most rows a page takes on upright and on sideways paper (fewer when the page is full
        // first, so that no row is lost); 0: as many as fit.
        int rowsPerPortraitPage = 0;
        int rowsPerLandscapePage = 0;
        // The totals row of the last page: its label, right-aligned in one cell across the printed
        // columns before the first one with a totals cell, and its cells. Printed columns after that
        // without a totals cell get an empty cell each.
        QString totalsLabel = QStringLiteral("ВСИЧКО:");
        QList<TotalsCell> totals;

        // A totals cell of one print column, or of several side by side.
        void AddTotal(int printColumn, const QString& text) { totals.append({{printColumn}, text}); }
        void AddTotal(QList<int> printColumns, const QString& text) {
            totals.append({std::move(printColumns), text});
        }
        // A cell across several columns with the total of `totalColumn`, one of them.
        void AddTotalOf(QList<int> printColumns, int totalColumn, const QString& text, WithoutTotal without) {
            totals.append({std::move(printColumns), text, totalColumn, without});
        }
    };

    using Options = ListPrintTable::Options;
    using Column = ListPrintTable::Column;

    // Page geometry (see PrintPage).
    static constexpr int TitleTop = 50;
    static constexpr int TitleSpacing = 25;

    // Prints rows 0 .. rowCount - 1 through `cellText` by print column.
    ReportPrintLayout(const Setup& setup, ListPrintTable::CellText cellText, int rowCount, Options options);

    // Draws page `page` (1 the first) beginning with row `firstRow`; answers the last row drawn,
    // firstRow - 1 when none was left. The page that draws the last row (or the first page of a
    // report without rows) ends with the totals row.
    int PrintPage(PrintDC& dc, int page, int firstRow) const;
    QList<Column> PrintedColumns(int pageWidth) const { return m_table.PrintedColumns(pageWidth); }
    // The options of a whole print job: the columns of figures fitted to their widest figures,
    // the totals row's included (ListPrintTable::FittedToFigures).
    Options FittedToFigures(PrintDC& dc) const;

    // The default layout text of the setup's columns and version.
    static QString DefaultColumnsText(const Setup& setup);
    // The condition line, followed by " (БД: path)" when the database path is printed.
    static QString FirstPageLine(const QString& conditionLine, bool withDatabasePath,
                                 const QString& databasePath);

private:
    void DrawTotals(PrintDC& dc, const QList<Column>& columns, int top) const;
    // The rows' font height the options print with.
    int RowFontHeight() const;

    // The totals cell a print column belongs to; -1 for none.
    int TotalsCellOf(int printColumn) const;

    ListPrintTable m_table;
    QString m_title;
    int m_titleFontHeight;
    Setup::Head m_head;
    QString m_totalsLabel;
    QList<TotalsCell> m_totals;
    int m_conditionFontHeight;
    bool m_conditionInRowFont;
    bool m_conditionLineOnEveryPage;
    int m_rowsPerPortraitPage;
    int m_rowsPerLandscapePage;
    int m_rowFontHeight;
    int m_rowCount;
};
