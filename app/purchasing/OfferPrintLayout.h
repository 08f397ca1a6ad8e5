#pragma once

#include "app/purchasing/OfferPrintDocument.h"
#include "app/shell/widgets/CPagePrintInfoList.h"
#include "app/shell/widgets/PrintPageFrame.h"
#include "platform/PrintableView.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>
#include <array>
#include <utility>

// The printout of an offer, or of a price list without the offer's number and totals: top band,
// title and date block, introductory text, the item table over as many pages as it needs (item
// pictures at the right of their names when asked for), then the totals, the note and the
// signature block, each on the first page where it fits. Tenths of a millimetre, y negative down
// the page; it draws the record it was given.
class OfferPrintLayout : public PrintableView {
public:
    // The closing blocks, in the order they print.
    enum Section : int { TotalsSection = 0, NoteSection = 1, SignatureSection = 2, SectionCount = 3 };

    explicit OfferPrintLayout(OfferPrintDocument document);

    const OfferPrintDocument& Document() const { return m_doc; }
    // The line under the closing rule.
    // The PDF file proposed for the printout and the job's title: "Оферта 0000000001", a price list "Ценова
    // листа".
    static QString PrintoutName(const OfferPrintDocument& document);
    static QString FooterText();
    // The price after the discount that a price list shows: the document discount when it is
    // above 0, else the line's.
    static QString NetPrice(const st_offer_line& line, double documentDiscount, int precision);

    void OnBeginPrinting(PrintDC& dc, PrintInfo& info) override;
    void OnPrepareDC(PrintDC& dc, PrintInfo& info) override;
    void OnPrint(PrintDC& dc, PrintInfo& info) override;
    void OnEndPrinting(PrintDC& dc, PrintInfo& info) override;

    // After a job: the page each line was printed on (-1: not printed), the page of a closing
    // block (-1 or 0: not printed) and whether a line's picture was drawn.
    int PageOfLine(int line) const;
    int PageOfSection(Section section) const { return m_pages.GetSectionPage(section); }
    bool PrintedPicture(int line) const;

private:
    struct Fonts {
        QFont base, title, heading, items, itemsBold, signature, footer;
    };
    // Column widths in printing order; 0 for a column that does not print.
    struct Columns {
        int number = 75, code = 0, name = 0, unit = 0, qty = 0, price = 0, discount = 0, last = 0;
    };
    enum Column : int {
        NumberColumn,
        CodeColumn,
        NameColumn,
        UnitColumn,
        QtyColumn,
        PriceColumn,
        DiscountColumn,
        LastColumn
    };
    struct PrintCell {
        QString text;
        int left, right;
        unsigned flags;
        int column;
    };
    // The printed columns' cells of a row: left and right edges and the texts with their placing.
    QList<PrintCell> Cells(const std::array<std::pair<QString, unsigned>, 8>& texts) const;

    bool IsOffer() const { return m_doc.mode == OfferPrintDocument::AsOffer; }
    bool AnyDiscount() const { return m_lineDiscounts || m_doc.header.discount > 0; }
    bool PricesAfterDiscount() const; // a price list that shows the net price somewhere
    bool PrintsCodes() const;
    int L() const { return m_frame.Left(); }
    int R() const { return m_frame.Right(); }
    int RowAreaBottom() const { return m_frame.Bottom(); }

    void MakeFonts(PrintDC& dc);
    // The columns in the items font, a step smaller wherever the name would be left too narrow.
    void MeasureColumns(PrintDC& dc);
    // The columns with the items fonts at a step; answers the name column's width.
    int MeasureColumnsAt(PrintDC& dc, int step);
    // The height of the signer's name wrapped within its third from `top`; drawn when `draw`.
    int SignerHeight(PrintDC& dc, int top, bool draw) const;
    // What a signer's name longer than its two lines' room adds to the signature.
    int SignerExtra(PrintDC& dc) const;
    // A row's texts with their placing, by column.
    std::array<std::pair<QString, unsigned>, 8> RowTexts(int line) const;
    void LoadPictures();
    QList<PrintCell> HeaderCells() const;
    QList<PrintCell> RowCells(int line) const;
    QString NameText(int line) const;

    // ---- Page parts; each answers the y below what it drew ----
    int DrawTopBand(PrintDC& dc, int page);
    int DrawTitleBand(PrintDC& dc, int top);
    int DrawIntroduction(PrintDC& dc, int top);
    int DrawTableHeader(PrintDC& dc, int top);
    // The row's height, drawn when `draw`.
    int DrawRow(PrintDC& dc, int line, int top, bool draw);
    QRect PictureRect(int line, int top) const;

    // ---- Closing blocks: the room each needs, and drawing it ----
    int SectionRoom(PrintDC& dc, int section) const;
    int DrawSection(PrintDC& dc, int section, int top);
    int DrawTotals(PrintDC& dc, int top);
    int DrawNote(PrintDC& dc, int top);
    int DrawSignature(PrintDC& dc, int top);
    QString NoteText() const;

    OfferPrintDocument m_doc;
    CPagePrintInfoList m_pages;
    PrintPageFrame m_frame;
    Fonts m_fonts;
    Columns m_cols;
    QList<QImage> m_pictures;
    QList<bool> m_picturePrinted;
    int m_line = 0;        // U: the base font's line height
    int m_margin = 8;      // V: the inner cell margin
    int m_itemsSize = 100; // the items font's own size, in tenths of a point
    int m_rowExtra = 15;   // added to the measured columns' widest by the items font size
    bool m_lineDiscounts = false;
    bool m_done = false;
};
