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
    void DrawHeaderRow(PrintDC& dc, int top, int height, const QFont& font);
    // Draws the row (product rows first, then material rows) at top; answers its height.
    int DrawRow(PrintDC& dc, int row, int top);

    ProductionPrintDocument m_doc;
    CPagePrintInfoList m_pages;
    int m_width = 0;
    int m_usableHeight = 0;
    int m_priceWidth = 0;
    int m_columnsWidth = 0;
    bool m_economic = false;
    QFont m_bodyFont;
};
