#pragma once

#include "app/shell/widgets/CColumnInfoList.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QList>
#include <QPen>
#include <QString>
#include <functional>
#include <span>

class PrintDC;

// A register's rows printed as a ruled table: the columns the operator chose to print with their
// widths, a header band and rows as tall as their wrapped texts, never split. Each register gives
// its column table and the texts of its cells; its page layout places the title and the table.
// Everything is in tenths of a millimetre with y negative down the page.
class ListPrintTable {
public:
    // How a column prints.
    enum Flag : unsigned {
        Wrapped = 0x1,     // drawn with word wrap from the top of its cell, else on one centred line
        Broken = 0x2,      // a word wider than the cell gets blanks where it must break
        SizesRow = 0x4,    // the row is as tall as this text wrapped in its cell
        ExtraWidth = 0x8,  // widened by the font size
        FillsPage = 0x10,  // gets the page width the other columns leave (its stored width is unused)
        BrokenOnce = 0x20, // a text wider than the cell gets one blank where it may wrap (BreakOnce)
    };

    // One printable column in its place on paper, with its default in the layout text.
    struct Definition {
        int column; // CColumnInfoList::RowNumberColumn the row number, else the list column printed
        const char16_t* heading;
        int defaultVisible;
        int defaultWidth;
        unsigned align; // dt:: alignment of the text in the cell
        unsigned flags;
    };

    // One printed column as laid out on a page.
    struct Column {
        int printColumn;
        QString heading;
        int width;
        unsigned align;
        unsigned flags;
    };

    // What a printout is printed with besides its rows.
    struct Options {
        CColumnInfoList columns;
        // 0 small, 1 normal, 2 large; any other value prints like 0.
        int fontSize = 1;
        // Leaves the grey fill out of the header cells.
        bool economic = false;
        // The line under the title on the first page.
        QString firstPageLine;
        // The rows' font height; 0: the height of the font size (FittedToFigures sets it).
        int rowFontHeight = 0;
    };

    // The text of a list cell of a row.
    using CellText = std::function<QString(int row, int column)>;

    // Page geometry the register printouts share.
    static constexpr int Margin = 50;        // left and right edge of the title and the table
    static constexpr int BottomMargin = 100; // no row starts below this distance from the bottom
    static constexpr int TitleFontHeight = 48;
    static constexpr int SecondLineFontHeight = 28;
    static constexpr int BoldWeight = 700;

    // Prints rows 0 .. rowCount - 1 through `cellText`; texts stand `verticalInset` inside the top
    // and bottom of their cells (always 2 inside the left and right).
    ListPrintTable(std::span<const Definition> definitions, CellText cellText, int rowCount, Options options,
                   int verticalInset);

    const Options& options() const { return m_options; }

    // The printed columns in their order on paper, with their widths on a page this wide.
    QList<Column> PrintedColumns(int pageWidth) const;
    // The options every page of a print job on the device's pages prints with. A right-aligned
    // column holds figures, which are never cut: it is at least as wide as its widest text (every
    // row's, and `moreTexts` of its print column, such as a total). Where the columns would leave
    // the filling column less than a fifth of the table, or run past the page, the rows' font
    // (`fontHeight` high) steps down. Measured once for the whole job, every row being read.
    Options FittedToFigures(PrintDC& dc, int fontHeight, const QHash<int, QStringList>& moreTexts = {}) const;
    // The same from the rows' font of the options.
    Options FittedToFigures(PrintDC& dc) const {
        return FittedToFigures(dc, RowFontHeightOr(RowFontHeight(m_options.fontSize)));
    }
    // The rows' font height the options print with: theirs when set, else `fallback`.
    int RowFontHeightOr(int fallback) const;
    // Draws the header band (one line of the selected font high) from `top`; answers its bottom.
    // `captionFlags` are further dt:: flags of the captions (dt::NoClip: a long one runs past its cell).
    int DrawHeader(PrintDC& dc, const QList<Column>& columns, int top, unsigned captionFlags = 0) const;
    // Draws rows from `firstRow` at `top` on while a row starts above `lowestTop`; the first row
    // is drawn in any case, so every page moves the printout on. Answers the last row drawn,
    // firstRow - 1 when none was left; *bottom (when given) gets the bottom of the last row drawn
    // (`top` when none). With `maxRows` above 0 the page takes at most that many rows.
    int DrawRows(PrintDC& dc, const QList<Column>& columns, int top, int firstRow, int lowestTop,
                 int* bottom = nullptr, int maxRows = 0) const;
    // A whole page under a centred title: the title, under it the first page's line or the page
    // number, the header band and the rows from `firstRow`, with the bands measured in lines of the
    // font the device has before the page chooses one. Answers the last row drawn, as DrawRows.
    int PrintTitledPage(PrintDC& dc, const QString& title, int page, int firstRow) const;

    // The default layout text: the version in column 99, then each definition's default.
    static QString DefaultColumnsText(int version, std::span<const Definition> definitions);
    // "-- страница N --".
    static QString PageLine(int page);
    // The row font's cell height for the font size.
    static int RowFontHeight(int fontSize);
    // What the font size adds to the widths of the widened columns.
    static int ExtraWidthOf(int fontSize);
    // A text (a code) wider than `width` in the selected font with one blank inserted, so that word
    // wrap can break it there: with n the length of its shortest beginning whose width reaches
    // `width`, after n characters when that beginning is exactly as wide, else after n - 2 (after
    // the first character at least). A text that fits stays as it is.
    static QString BreakOnce(PrintDC& dc, const QString& text, int width);

    // One page's drawing state: transparent text in black, thin outlines without fill; what the
    // device had before comes back when the page is done.
    class PageScope {
    public:
        explicit PageScope(PrintDC& dc);
        ~PageScope();
        PageScope(const PageScope&) = delete;
        PageScope& operator=(const PageScope&) = delete;

    private:
        PrintDC& m_dc;
        QPen m_pen;
        QBrush m_brush;
        QFont m_font;
    };

private:
    QString CellTextOf(int printColumn, int row) const;
    int RowHeight(PrintDC& dc, const QList<Column>& columns, int row, int lineHeight) const;
    void DrawRow(PrintDC& dc, const QList<Column>& columns, int row, int top, int height) const;

    std::span<const Definition> m_definitions;
    CellText m_cellText;
    int m_rowCount;
    Options m_options;
    int m_verticalInset;
};
