#pragma once

#include "app/browser/DocumentListPrintData.h"

#include <QDate>
#include <QList>
#include <QString>

class PrintDC;

// One page of the printed document list: on the first page a framed title naming the kind and the
// period, on every page the page number and the column headings, then as many rows as fit, and
// below the last row of the list a total row in the modes that list amounts. Everything is in
// tenths of a millimetre with y negative down the page.
class DocumentListPrintLayout {
public:
    // One printed column: its caption, its place on the page and what it holds.
    struct Column {
        QString caption;
        int left;
        int width;
        unsigned align; // dt:: alignment of its cells
        int listColumn; // the list column it prints; RowNumber the row's position
        bool amount;    // the column the total row sums up
    };
    static constexpr int RowNumber = -1;

    explicit DocumentListPrintLayout(DocumentListPrintData data);

    // Draws page `page` (1 the first) beginning with row `firstRow` and answers the last row drawn,
    // firstRow - 1 when none was left. The page that ends the list also gets the total row.
    int PrintPage(PrintDC& dc, int page, int firstRow) const;

    // The mode's printed columns on a page this wide (tenths of a millimetre).
    QList<Column> Columns(int pageWidth) const;
    // The data of a whole print job on the device's pages: the amount column at least as wide as
    // its widest figure (every row's and the total's); the rows' font a step smaller where the
    // party column would keep less than a fifth of the table. Every row is read once.
    DocumentListPrintData FittedToFigures(PrintDC& dc) const;

    // The first page's title of the mode, with the period when the list is limited to one.
    static QString Title(int mode, bool periodOn, const QDate& from, const QDate& to);
    // The PDF file proposed for the printout: the first page's title, for a list without one
    // "Списък на документите".
    static QString PrintoutName(const DocumentListPrintData& data);
    // "- СТРАНИЦА n -".
    static QString PageLine(int page);
    // True for the modes whose list ends with a total row.
    static bool HasTotalRow(int mode);

private:
    void DrawTitle(PrintDC& dc, int pageWidth, int lineHeight) const;
    void DrawHeadings(PrintDC& dc, const QList<Column>& columns, int top, int lineHeight) const;
    void DrawRow(PrintDC& dc, const QList<Column>& columns, int row, int top, int rowHeight) const;
    void DrawTotalRow(PrintDC& dc, const QList<Column>& columns, int top, int rowHeight) const;
    void FillUnlessEconomic(PrintDC& dc, const QRect& frame) const;
    // The total row's figure as it prints.
    QString TotalText() const;

    DocumentListPrintData m_data;
};
