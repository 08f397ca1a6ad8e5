#pragma once

#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/stockops/RevisionRows.h"
#include "app/stockops/RevisionTotals.h"
#include "platform/PrintableView.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// What the inventory protocol of a stock count prints: the rows as the list shows them, in its
// order, and the list's totals.
struct RevisionPrintData {
    qint64 number = 0;
    QDateTime date;
    bool landscape = true; // adds the value columns
    bool economic = false; // no grey fills
    QString databasePath;  // added to the first page's date line when not empty
    QList<RevisionRows::Cells> rows;
    RevisionTotals totals;
};

// The inventory protocol ("ПРОТОКОЛ ЗА ИНВЕНТАРИЗАЦИЯ") of a stock count: title, the date line on
// the first page and the page number on the others, a ruled header, as many rows as fit above the
// last 30 mm of each page, and the totals row under the last row. Tenths of a millimetre, y
// negative down the page.
class RevisionPrintLayout : public PrintableView {
public:
    explicit RevisionPrintLayout(RevisionPrintData data);

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

    // Draws page `page` from row `firstRow` and answers the last row drawn (firstRow - 1: none);
    // the page that draws the last row also draws the totals row under it.
    int PrintPage(PrintDC& dc, int page, int firstRow) const;
    // The title with the number as ten digits.
    static QString Title(qint64 number);
    // The PDF file proposed for the printout and the job's title: "Протокол за инвентаризация 0000000001".
    static QString PrintoutName(qint64 number);

private:
    struct Column {
        int left;
        int right;
        QString caption;
        int cell; // the row's cell it prints; -1 the row number
    };
    QList<Column> Columns(int pageWidth) const;
    // The columns of figures in their order on paper (the values only on sideways paper).
    static constexpr size_t FigureCount = 8;
    static constexpr int FigureCells[FigureCount] = {
        RevisionRows::Expected,    RevisionRows::Counted,      RevisionRows::Difference,
        RevisionRows::UnitCost,    RevisionRows::CountedValue, RevisionRows::DifferenceValue,
        RevisionRows::Price1Value, RevisionRows::Price2Value};
    // The text height and the widths of the columns of figures.
    struct Widths {
        int textHeight = 32;
        std::array<int, FigureCount> figures{200, 200, 200, 200, 220, 220, 200, 200};
    };
    // The totals in the order of FigureCells (none under the unit price).
    QStringList TotalsTexts() const;
    // The columns of figures as wide as their widest, total included; the text a step smaller
    // where the name would be left too narrow.
    void FitColumns(PrintDC& dc);
    void Fill(PrintDC& dc, const QRect& cell) const;
    int DrawRow(PrintDC& dc, const QList<Column>& columns, int row, int top) const;
    void DrawTotals(PrintDC& dc, const QList<Column>& columns, int top, int height) const;

    RevisionPrintData m_data;
    Widths m_widths;
    CPagePrintInfoList m_pages;
};
