#pragma once

#include "app/shell/widgets/CPagePrintInfoList.h"
#include "platform/PrintableView.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QStringList>

// What the production printout prints: the view's header and the rows of its two lists as shown
// (product lines, then the materials of the tab on screen).
struct ProductionPrintDocument {
    qint64 number = 0;
    QDateTime date;
    QString producer;
    QList<QStringList> products;  // code, name, units, quantity, unit cost, value
    QList<QStringList> materials; // code, name, units, quantity, then the tab's two value columns
    bool withPrices = true;
};

// The production operation on paper ("ПРОИЗВОДСТВЕНА ОПЕРАЦИЯ"): title block, the producer (on
// later pages the page number), the product table and, under "ВЛОЖЕНИ МАТЕРИАЛИ", the material
// table, over as many pages as the rows need. Tenths of a millimetre, y negative down the page.
class ProductionPrintLayout : public PrintableView {
public:
    explicit ProductionPrintLayout(ProductionPrintDocument document);

    // The PDF file proposed for the printout and the job's title: "Производствена операция 0000000001".
    static QString PrintoutName(qint64 number);

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

    // After a job: how many pages it had.
    int PageCount() const { return static_cast<int>(m_pages.Pages().size()); }

private:
    struct Cell {
        int left;
        int right;
    };
    int RowCount() const { return static_cast<int>(m_doc.products.size() + m_doc.materials.size()); }
    QList<Cell> Columns() const;
    // A row's quantity, and with prices its unit price and value, as the row prints them.
    QStringList FigureTexts(int row) const;
    // The columns of figures as wide as their widest, the text a step smaller where the name would
    // be left too narrow.
    void FitColumns(PrintDC& dc);
    void DrawHeaderRow(PrintDC& dc, int top, int height, const QFont& font);
    // Draws the row (product rows first, then material rows) at top; answers its height.
    int DrawRow(PrintDC& dc, int row, int top);

    ProductionPrintDocument m_doc;
    CPagePrintInfoList m_pages;
    int m_width = 0;
    int m_usableHeight = 0;
    // The widths of the columns of figures, fitted to the widest.
    struct FigureWidths {
        int qty = 180, price = 220, value = 220;
    } m_widths;
    bool m_economic = false;
    QFont m_bodyFont;
};
