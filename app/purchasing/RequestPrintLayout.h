#pragma once

#include "app/purchasing/DocumentPrintParts.h"
#include "app/purchasing/RequestPrintDocument.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "platform/PrintableView.h"

#include <QFont>
#include <QList>
#include <QString>

// The printout of a request to a supplier ("ЗАЯВКА"): the title band on every page, the supplier
// and recipient blocks on the first, the line table over as many pages as it needs, then the
// totals (with prices), the signature block and the footer band on the page where they fit.
// Tenths of a millimetre, y negative down the page; it draws the record it was given and reads
// only the print options.
class RequestPrintLayout : public PrintableView {
public:
    explicit RequestPrintLayout(RequestPrintDocument document);

    const RequestPrintDocument& Document() const { return m_doc; }
    // The centred line of the footer band.
    // The PDF file proposed for the printout and the job's title: "Заявка 0000000001".
    static QString PrintoutName(qint64 number);
    static QString FooterText();
    // The captions and values of the totals rows, as printed.
    QList<std::pair<QString, double>> TotalsRows() const;

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;
    void OnEndPrinting(PrintDC& dc, PrintInfo& info) override;

    // After a job: the page each line was printed on (-1: not printed) and the page of the
    // closing blocks (0: not printed).
    int PageOfLine(int line) const;
    int ClosingPage() const { return m_closingPage; }

private:
    struct PageSetup {
        bool economic = false;
        bool printVat = false;
        // The item table's text height and column widths, fitted to its figures.
        DocumentPrintParts::ItemColumns columns;
        QFont title, number, caption, body, bodyBold, footer;
        int line = 0;           // L
        int signatureExtra = 0; // what names longer than a line add to the signatures block
    };
    struct Columns {
        int number = 0, code = 0, name = 0, unit = 0, qty = 0, price = 0, amount = 0, note = 0, right = 0;
    };

    void SetUpPage(PrintDC& dc);
    Columns ColumnLayout() const;
    // The name column's width beside item columns of these widths.
    int NameWidth(const DocumentPrintParts::ItemColumns& widths) const;
    // Every figure of the item table and its totals, as they print.
    DocumentPrintParts::ItemColumns::Figures Figures() const;
    // A total as its cell prints it.
    QString TotalText(double value) const;
    int Left() const { return 50; }
    int Right() const { return m_width - 50; }
    int HalfWidth() const { return (m_width - 130) / 2; }

    int DrawBlocks(PrintDC& dc, int top);
    int DrawTableHeader(PrintDC& dc, int top);
    // The row's height, drawn when `draw`.
    int DrawRow(PrintDC& dc, int line, int top, bool draw);
    int ClosingHeight() const;
    void DrawClosing(PrintDC& dc, int top);
    int DrawTotals(PrintDC& dc, int top);
    int DrawSignatures(PrintDC& dc, int top);
    // The height of the taller of the two names, each wrapped within its half from `top`; drawn
    // when `draw`.
    int SignatureNamesHeight(PrintDC& dc, int top, bool draw) const;
    void DrawFooter(PrintDC& dc, int top);

    RequestPrintDocument m_doc;
    CPagePrintInfoList m_pages;
    PageSetup m_setup;
    int m_width = 0;
    int m_height = 0;
    int m_closingPage = 0;
};
