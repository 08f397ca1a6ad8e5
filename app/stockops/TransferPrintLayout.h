#pragma once

#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/stockops/TransferSave.h"
#include "platform/PrintableView.h"

#include <QFont>
#include <QList>
#include <QStringList>

// What the transfer protocol prints: a stored transfer, the names of its two stores, and whether
// the lines carry their values (else quantities only).
struct TransferPrintDocument {
    TransferSaveInput transfer;
    QString sourceName;
    QString targetName;
    bool withValues = true;
};

// The transfer on paper ("ПРОТОКОЛ ЗА ПРЕХВЪРЛЯНЕ"): title block with number and date, both stores
// and the reason (on later pages the page number), the line table over as many pages as it needs,
// then the totals and the signatures of who handed over, received and transported the goods.
// Tenths of a millimetre, y negative down the page.
class TransferPrintLayout : public PrintableView {
public:
    explicit TransferPrintLayout(TransferPrintDocument document);

    // The PDF file proposed for the printout and the job's title: "Протокол за прехвърляне 0000000001".
    static QString PrintoutName(qint64 number);

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

    int PageCount() const { return static_cast<int>(m_pages.Pages().size()); }

private:
    struct Column {
        int left;
        int right;
    };
    int RowCount() const { return static_cast<int>(m_doc.transfer.lines.size()); }
    QList<Column> Columns() const;
    // A line's quantity, and with values its unit value and value, as its row prints them.
    QStringList FigureTexts(int row) const;
    // The columns of figures as wide as their widest, the text a step smaller where the name would
    // be left too narrow.
    void FitColumns(PrintDC& dc);
    void DrawHeaderRow(PrintDC& dc, int top, int height);
    // Draws the line at top; answers its height.
    int DrawRow(PrintDC& dc, int row, int top);
    // The totals and the signatures below top; answers their height.
    int DrawClosing(PrintDC& dc, int top, bool draw);

    TransferPrintDocument m_doc;
    CPagePrintInfoList m_pages;
    int m_width = 0;
    QFont m_bodyFont;
    struct FigureWidths {
        int qty = 180, price = 220, value = 220;
    } m_widths;
    QFont m_boldFont;
};
