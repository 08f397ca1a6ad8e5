#pragma once

#include "app/sales/SalePrintDocument.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "platform/PrintableView.h"

#include <QFont>
#include <QString>
#include <algorithm>
#include <utility>

// The printed sale document on A4: the title box with number and date, the reference, place and
// ground lines, the client and supplier blocks, the item table over as many pages as it needs
// (a row never splits and is never lost at a page break), then the totals, payment data, note,
// new-vehicle text and signatures, each on the page where it first fits. Everything is in tenths
// of a millimetre with y negative down the page; it draws the record it was given and nothing else.
class SalePrintLayout : public PrintableView {
public:
    // The closing blocks in the order they follow the table.
    enum Section : int {
        TotalsSection = 0,
        PaymentSection,
        NoteSection,
        VehicleSection,
        SignatureSection,
        SectionCount
    };

    explicit SalePrintLayout(SalePrintDocument document);

    const SalePrintDocument& Document() const { return m_doc; }

    // The title in the title box ("ФАКТУРА - ОРИГИНАЛ", "КРЕДИТНО ИЗВЕСТИЕ", ...).
    static QString Title(const SalePrintDocument& document);
    // The job's title in the printer queue: "INVOICE 0000000057 ORIGINAL", "PROFORMA INVOICE ...",
    // else "Untitled".
    static QString JobTitle(const SalePrintDocument& document);
    // The PDF file proposed for the printout: the kind and the number ("Фактура 0000000057",
    // "Кредитно известие 0000000003"), original or copy alike.
    static QString PrintoutName(const SalePrintDocument& document);

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

    // After a job: the page of each printed line's first appearance (for checks), -1 if none.
    int PageOfLine(int line) const;
    // After a job: the page a closing block went on, 0 when it was not printed.
    int PageOfSection(int section) const { return m_pages.GetSectionPage(section); }

private:
    struct Fonts {
        QFont base, title, number, caption, text, label, items, itemsBold, small, closing;
    };
    struct Columns {
        int number = 0, code = 0, name = 0, unit = 0, qty = 0, discount = 0, price = 0, value = 0;
    };

    bool IsStockNote() const;
    bool PrintsPrices() const;
    bool HasDiscount() const;
    // A line's figures as its row prints them, in the order of FigureText.
    enum FigureText { QuantityText, PriceText, DiscountText, ValueText };
    QStringList CellTexts(int line) const;
    // The totals rows' values as they print.
    QStringList TotalsTexts() const;
    // The widest of the caption and the column's cells in the selected font, each with "_" either
    // side, but not more than `largest` (none when 0 or less).
    int MeasureColumn(PrintDC& dc, const QString& caption, int cell, int largest) const;
    // The width of a column of figures: its widest figure whole.
    int MeasureFigures(PrintDC& dc, const QString& caption, int column) const;
    void MeasurePage(PrintDC& dc);
    // The columns in the items font, a step smaller wherever the name would be left too narrow.
    void MeasureColumns(PrintDC& dc);
    // The columns with the items fonts at a step; answers the name column's width.
    int MeasureColumnsAt(PrintDC& dc, int step);
    // The client's code of the line's item, else the item code.
    QString CodeText(int line) const;

    // ---- Page parts (SalePrintLayout.cpp); each answers the y below what it drew ----
    int DrawTitleBox(PrintDC& dc, int page);
    int DrawDocumentHeader(PrintDC& dc, int top);
    int DrawParties(PrintDC& dc, int top);
    int DrawPartyBlock(PrintDC& dc, int left, int right, int top,
                       const QList<std::pair<QString, QString>>& lines, int labelWidth, bool draw);
    int DrawTableHeader(PrintDC& dc, int top);
    // The row's height, drawn when `draw`.
    int DrawRow(PrintDC& dc, int line, int top, bool draw);
    // Left and right edge of each table column, in the order number, code, name, unit, quantity,
    // unit price, discount, value (a column not printed has both edges equal).
    QList<std::pair<int, int>> ColumnEdges() const;

    // ---- Closing blocks (SalePrintClosing.cpp) ----
    // Places what fits from y downwards; true when the signatures were placed.
    bool PlaceClosingBlocks(PrintDC& dc, int page, int top, bool pageEmpty);
    int SectionHeight(int section) const;
    bool SectionPrinted(int section) const;
    int DrawTotals(PrintDC& dc, int top);
    int DrawTotalsRow(PrintDC& dc, int top, int height, const QString& label, const QString& value);
    int DrawPayment(PrintDC& dc, int top);
    int DrawNoteText(PrintDC& dc, int top, const QString& text);
    int DrawSignatures(PrintDC& dc, int top);
    // The left edge of each half of the signatures block and the name it prints there.
    QList<std::pair<int, QString>> SignatureNames() const;
    // The height of the taller of the two names, each wrapped within its half.
    int MeasureSignatureNames(PrintDC& dc) const;
    // What names longer than two lines add to the signatures block.
    int SignatureExtra() const { return std::max(0, m_signatureNamesHeight - 2 * m_closingLine); }

    int Left() const { return m_marginLeft; }
    int Right() const { return m_pageWidth - m_marginRight; }
    int Bottom() const { return -(m_pageHeight - m_marginBottom); }
    int Padding() const { return m_doc.options.condensed ? 0 : 8; }

    SalePrintDocument m_doc;
    CPagePrintInfoList m_pages;
    Fonts m_fonts;
    Columns m_cols;
    int m_columnExtra = 0;
    int m_itemsSize = 100; // the items font's own size, in tenths of a point
    int m_pageWidth = 0, m_pageHeight = 0;
    int m_marginLeft = 0, m_marginRight = 0, m_marginTop = 0, m_marginBottom = 0;
    int m_baseLine = 0;    // line height of the base font
    int m_closingLine = 0; // line height of the closing font
    int m_signatureNamesHeight = 0;
    int m_recipientRight = 0, m_supplierLeft = 0;
    int m_lastCellBottom = 0; // the bottom of the last row drawn
    int m_lastRowPage = 0;
    bool m_lineDiscounts = false;
    bool m_done = false;
};
