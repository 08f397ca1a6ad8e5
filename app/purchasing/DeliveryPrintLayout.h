#pragma once

#include "app/purchasing/DeliveryPrintDocument.h"
#include "app/purchasing/DocumentPrintParts.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "platform/PrintableView.h"

#include <QFont>
#include <QList>
#include <QString>
#include <utility>

// The goods receipt note of a delivery ("СКЛАДОВА РАЗПИСКА"): title box, store line, the two party
// boxes, the item table over as many pages as it needs, then totals, signatures, the
// non-conformity line and the footer strip on the page where they fit. Tenths of a millimetre,
// y negative down the page; it draws the record it was given and reads only the print options.
class DeliveryPrintLayout : public PrintableView {
public:
    explicit DeliveryPrintLayout(DeliveryPrintDocument document);

    const DeliveryPrintDocument& Document() const { return m_doc; }
    // The centred line of the footer strip.
    // The PDF file proposed for the printout and the job's title: "Складова разписка 0000000001".
    static QString PrintoutName(qint64 number);
    static QString FooterText();

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;
    void OnEndPrinting(PrintDC& dc, PrintInfo& info) override;

    // After a job: the page each line was printed on (-1: not printed) and the page of the
    // closing blocks (0: not printed).
    int PageOfLine(int line) const;
    int ClosingPage() const { return m_closingPage; }

private:
    // The options and the fonts and widths that follow from them, set up for every page.
    struct PageSetup {
        bool economic = false;
        bool partnerFullData = true;
        // The item table's text height and column widths, fitted to its figures.
        DocumentPrintParts::ItemColumns columns;
        QFont title, number, strip, label, value, base, items, itemsBold, footer;
        int baseLine = 0;       // L
        int signatureExtra = 0; // what names longer than a line add to the signatures block
        int carrierExtra = 0;   // what a carrier longer than a line adds to the non-conformity line
    };
    struct Columns {
        int numberLeft = 0, codeLeft = 0, nameLeft = 0, unitLeft = 0, qtyLeft = 0, priceLeft = 0,
            discountLeft = 0, valueLeft = 0, right = 0;
    };

    void SetUpPage(PrintDC& dc);
    void MeasurePage(PrintDC& dc);
    Columns ColumnLayout() const;
    // The name column's width beside item columns of these widths.
    int NameWidth(const DocumentPrintParts::ItemColumns& widths) const;
    // Every figure of the item table and its totals, as they print.
    DocumentPrintParts::ItemColumns::Figures Figures() const;
    // A line's quantity, unit price, discount and value as its row prints them.
    QStringList FigureTexts(int line) const;
    int Left() const { return 50; }
    int Right() const { return m_width - 50; }
    int Bottom() const { return -m_usableHeight; }
    int HalfWidth() const { return (Right() - 80) / 2; }

    // ---- Page parts; each answers the y below what it drew ----
    int DrawTitleBox(PrintDC& dc);
    int DrawStoreLine(PrintDC& dc, int top, int page);
    int DrawParties(PrintDC& dc, int top);
    int PartyBoxHeight(PrintDC& dc, int left, int right, const QList<std::pair<QString, QString>>& rows,
                       int labelWidth, int top, bool draw);
    int DrawCaptions(PrintDC& dc, int top);
    // The row's height, drawn when `draw`.
    int DrawRow(PrintDC& dc, int line, int top, bool draw);

    // ---- Closing blocks ----
    QList<std::pair<QString, int>> TotalsLines() const;
    bool EndsWithPayable() const;
    int ClosingHeight() const;
    int ClosingReserve() const;
    void DrawClosing(PrintDC& dc, int top);
    int DrawTotals(PrintDC& dc, int top);
    int DrawSignatures(PrintDC& dc, int top);
    // The height of the taller of the two names, each wrapped within its half from `top`; drawn
    // when `draw`.
    int SignatureNamesHeight(PrintDC& dc, int top, bool draw) const;
    int DrawProtocolLine(PrintDC& dc, int top);
    // The height of the carrier's name wrapped within the right half from `top`; drawn when `draw`.
    int CarrierHeight(PrintDC& dc, int top, bool draw) const;
    void DrawFooter(PrintDC& dc, int top);

    DeliveryPrintDocument m_doc;
    CPagePrintInfoList m_pages;
    PageSetup m_setup;
    int m_width = 0;
    int m_usableHeight = 0;
    int m_closingPage = 0;
};
