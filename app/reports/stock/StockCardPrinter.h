#pragma once

#include "app/reports/stock/StockCardPrintLayout.h"
#include "app/reports/stock/StockCardRows.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "platform/PrintableView.h"

class QWidget;

// The stock card's printout and preview: the card's rows page by page in its tab's layout, with
// the totals block on the last page, on the paper its tab prints on.
class StockCardPrinter : public PrintableView {
public:
    explicit StockCardPrinter(StockCardRows rows);

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

    const StockCardRows& Rows() const { return m_rows; }
    const CPagePrintInfoList& Pages() const { return m_pages; }

    // Asks for the paper the card's tab prints on (portrait or landscape).
    static void SetOrientationFor(const StockCardRows& rows);
    // The print preview of the card, from which the operator may print it.
    static void Preview(const StockCardRows& rows, QWidget* parent);
    // The PDF file proposed for the printout and the job's title: "КАРТОН НА СТОКА" and the item's code.
    static QString PrintoutName(const StockCardRows& rows);

private:
    StockCardRows m_rows;
    CPagePrintInfoList m_pages;
    // What every page of the running print job prints with.
    StockCardPrintLayout::Options m_options;
};
