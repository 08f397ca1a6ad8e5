#pragma once

#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/stockops/WarrantyCard.h"
#include "platform/PrintableView.h"

#include <QFont>
#include <QList>

// What a printed warranty card shows besides the card itself.
struct WarrantyCardPrintDocument {
    WarrantyCard card;
    bool withCodes = true;   // the item codes column
    bool commercial = false; // titled as a commercial document, "партида" for the serial number
    QString firmName;        // the issuer, printed under the title when not empty
};

// The warranty card on paper: title band with number and date, the customer and the base document
// (on later pages the page number), the conditions above or under the line table as the card
// places them, the lines over as many pages as they need, and the signatures of who received the
// goods and who compiled the card. Tenths of a millimetre, y negative down the page.
class WarrantyCardPrintLayout : public PrintableView {
public:
    explicit WarrantyCardPrintLayout(WarrantyCardPrintDocument document);

    // The PDF file proposed for the printout and the job's title: "Гаранционна карта 0000000001".
    static QString PrintoutName(qint64 number);

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;

private:
    // One printed block in its order: a paragraph of the conditions, a line, or the signatures.
    struct Block {
        enum Kind { Conditions, Line, Signatures } kind;
        int index; // the paragraph or the line
    };
    struct Column {
        int left;
        int right;
        QString caption;
    };
    QList<Column> Columns() const;
    // The quantity column as wide as its widest figure; the text a step smaller where the name
    // would be left too narrow.
    void FitColumns(PrintDC& dc);
    QStringList LineTexts(int line) const;
    int DrawHead(PrintDC& dc, int page);
    void DrawHeaderRow(PrintDC& dc, int top, int height);
    // Draws the block at top (or only measures it); answers its height.
    int DrawBlock(PrintDC& dc, const Block& block, int top, bool draw);

    WarrantyCardPrintDocument m_doc;
    QStringList m_paragraphs;
    QList<Block> m_blocks;
    CPagePrintInfoList m_pages;
    int m_width = 0;
    QFont m_bodyFont;
    int m_qtyWidth = 150;
    QFont m_boldFont;
};
