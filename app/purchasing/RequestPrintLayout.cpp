/*
 * Lays out and prints a request to a supplier across pages. Every page gets a title band; page 1
 * alone adds the supplier and recipient blocks; the ruled item table continues from page to page;
 * the totals, signatures and footer close the last page. Printing calls OnBeginPrinting once, then
 * OnPrepareDC and OnPrint for each page. m_pages records which rows each page printed, and
 * m_closingPage tells PrepareDocumentPage whether the closing blocks are drawn. Y coordinates
 * decrease as drawing moves down the page.
 */
#include "app/purchasing/RequestPrintLayout.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/DocumentPrintParts.h"
#include "app/purchasing/RequestLineCells.h"
#include "app/purchasing/RequestPrintOptions.h"
#include "app/shell/widgets/ListPrintTable.h"
#include "app/shell/widgets/PrintPageFrame.h"
#include "app/shell/widgets/PrintoutName.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"
#include "platform/PrintDC.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using DocumentPrintParts::DrawSingleLine;
using DocumentPrintParts::WrappedHeight;

namespace {

constexpr int RequestBold = 700;
constexpr int RequestOpenEndedMaxPage = CPagePrintInfoList::OpenEndedMaxPage;
// A row is started only while more than this is left.
constexpr int RequestRowRoom = 150;
constexpr int RequestCodeWidth = 250;
constexpr int RequestNoteWidth = 500;
constexpr int RequestCellInset = 2;
constexpr int RequestBlockInset = 10;
// The closing blocks need at least this many lines of room under the table.
constexpr int RequestClosingLines = 9;

// Gives six labelled lines, one per field, in the same order for the supplier and the firm; an
// empty field still prints its label.
QString RequestPartyText(const QString& name, const QString& city, const QString& address,
                         const QString& taxId, const QString& bulstat, const QString& mol) {
    return u"Име: %1\nНаселено място: %2\nАдрес: %3\nИд. №: %4\nИд. № по ЗДДС: %5\nМ.О.Л.: %6"_s.arg(
        name, city, address, taxId, bulstat, mol);
}

} // namespace

RequestPrintLayout::RequestPrintLayout(RequestPrintDocument document) : m_doc(std::move(document)) {}

QString RequestPrintLayout::PrintoutName(qint64 number) {
    return DocumentPrintoutName(u"Заявка"_s, number);
}

QString RequestPrintLayout::FooterText() {
    return u"Заявката е съставена с програмата Бринвастел"_s;
}

// Gives the page a line printed on, as recorded by DocumentRowPrinted during OnPrint.
int RequestPrintLayout::PageOfLine(int line) const {
    return m_pages.PageOfRow(line);
}

// The first row names the currency unless VAT is printed and is non-zero. The VAT and grand total
// rows follow only when VAT is printed and vat is above 0, so a negative vat gives a single "
// СУМА: " row with no currency.
QList<std::pair<QString, double>> RequestPrintLayout::TotalsRows() const {
    const bool printVat = RequestPrintOptions::GetOrdersIsPrintingVAT() == 1;
    QList<std::pair<QString, double>> rows;
    rows.append(
        {printVat && m_doc.vat != 0 ? u" СУМА: "_s : u" СУМА (%1): "_s.arg(m_doc.currency), m_doc.net});
    if (printVat && m_doc.vat > 0) {
        rows.append({QString::asprintf(" ДДС %.2f%%: ", m_doc.firm.vat_value), m_doc.vat});
        rows.append({u" ВСИЧКО (%1): "_s.arg(m_doc.currency), m_doc.total});
    }
    return rows;
}

// ---- Job and page set-up -------------------------------------------------------------------------

void RequestPrintLayout::SetUpPage(PrintDC& dc) {
    m_width = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    m_height = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10 - 50;
    m_setup.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    m_setup.printVat = RequestPrintOptions::GetOrdersIsPrintingVAT() == 1;
    // Column widths start from the item font size and are fitted to the texts this request prints,
    // with NameWidth giving the name column what the others leave. The fitting therefore depends
    // on both m_doc and dc.
    m_setup.columns =
        DocumentPrintParts::ItemColumns::ForFontSize(CBrinvastelDoc::GetItemsFontSize())
            .FittedTo(dc, Figures(), RequestCellInset, Right() - Left(),
                      [this](const DocumentPrintParts::ItemColumns& c) { return NameWidth(c); });
    const DocumentPrintParts::ItemColumns& widths = m_setup.columns;
    m_setup.title = PrintDC::MakeFont(72, RequestBold);
    m_setup.number = PrintDC::MakeFont(42, RequestBold);
    m_setup.caption = PrintDC::MakeFont(32, RequestBold);
    m_setup.body = PrintDC::MakeFont(widths.textHeight);
    m_setup.bodyBold = PrintDC::MakeFont(widths.textHeight, RequestBold);
    m_setup.footer = PrintDC::MakeFont(24, 400, u"Arial"_s, true);
    // The line height is measured with a size-42 font, and the previous font is then selected
    // again so the caller's choice stays as it was.
    const QFont previous = dc.SelectFont(PrintDC::MakeFont(42));
    m_setup.line = dc.GetLineHeight();
    dc.SelectFont(previous);
    // signatureExtra is how much taller than one line the wrapped preparer and carrier names
    // stand, and it is never negative. It must be set after bodyBold, because SignatureNamesHeight
    // measures with that font.
    m_setup.signatureExtra = std::max(0, SignatureNamesHeight(dc, 0, false) - m_setup.line);
}

int RequestPrintLayout::NameWidth(const DocumentPrintParts::ItemColumns& w) const {
    // With prices, the price and amount columns take their fitted widths; without them, the notes
    // column takes a fixed 500.
    const int prices = m_doc.hasPrices ? w.priceWidth + w.valueWidth : RequestNoteWidth;
    return m_width - 425 - w.unitWidth - w.qtyWidth - prices;
}

QString RequestPrintLayout::TotalText(double value) const {
    // When prices are hidden, every total prints the hidden text instead, with the same trailing
    // blank the figures carry.
    return (m_doc.pricesHidden ? RequestLineCells::HiddenText() : RoundNumberAsStr(value, 2, 2)) + u' ';
}

// The texts given to the column fitting carry the trailing blank the cells print, so the widths
// measure what is drawn. Without prices, only the quantities are measured.
DocumentPrintParts::ItemColumns::Figures RequestPrintLayout::Figures() const {
    DocumentPrintParts::ItemColumns::Figures figures;
    for (const RequestPrintLine& row : m_doc.lines) {
        figures.quantities.append(row.quantity + u' ');
        if (m_doc.hasPrices) {
            figures.prices.append(row.price + u' ');
            figures.values.append(row.amount + u' ');
        }
    }
    if (m_doc.hasPrices)
        for (const auto& [caption, value] : TotalsRows())
            figures.totals.append(TotalText(value));
    return figures;
}

// The code and name columns start at fixed positions, and the rest follow left to right by the
// fitted widths. The notes column starts where the price column would, so it spans the price and
// amount room.
RequestPrintLayout::Columns RequestPrintLayout::ColumnLayout() const {
    const DocumentPrintParts::ItemColumns& w = m_setup.columns;
    Columns c;
    c.number = Left();
    c.code = 125;
    c.name = 375;
    c.unit = c.name + NameWidth(w);
    c.qty = c.unit + w.unitWidth;
    c.price = c.qty + w.qtyWidth;
    c.amount = c.price + w.priceWidth;
    c.note = c.price;
    c.right = Right();
    return c;
}

void RequestPrintLayout::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    // The row count is set from the lines and m_closingPage is cleared, so a repeated print job
    // starts over.
    m_pages.BeginDocumentPrint(info, int(m_doc.lines.size()));
    m_closingPage = 0;
    SetUpPage(dc);
}

void RequestPrintLayout::OnPrepareDC(PrintDC&, PrintInfo& info) {
    m_pages.PrepareDocumentPage(info, m_closingPage != 0);
}

void RequestPrintLayout::OnEndPrinting(PrintDC&, PrintInfo&) {}

// ---- One page ------------------------------------------------------------------------------------

void RequestPrintLayout::OnPrint(PrintDC& dc, PrintInfo& info) {
    const int page = info.curPage;
    // SetUpPage runs again for each page, since the fitted widths and fonts depend on the device
    // context in hand.
    SetUpPage(dc);
    const ListPrintTable::PageScope scope(dc);
    const int L = m_setup.line;

    const int bandBottom = DocumentPrintParts::DrawTitleBand(
        dc, Left(), Right(), m_setup.title, m_setup.number, u"ЗАЯВКА"_s,
        u"№ %1 / %2"_s.arg(GetDocIDAsString(m_doc.number, 0), GetDateStringWithZeros(m_doc.date, 0)),
        m_setup.economic);
    int y = bandBottom - L;
    // Only page 1 draws the supplier and recipient blocks under the title band.
    if (page == 1)
        y = DrawBlocks(dc, y) - L;
    y = DrawTableHeader(dc, y);
    // The room left on the page, counted as the printouts always have.
    int room = m_height - (-bandBottom - 50) - L - (page == 1 ? 9 : 2) * L;

    // For example, with m_height 2920, bandBottom -300 and L 40, page 1 starts with room 2920 -
    // 250 - 40 - 360 = 2270.
    const int rows = m_pages.RowsToPrint();
    // A negative first row is read as 0.
    const int first = std::max(0, m_pages.GetFirstRow(page));
    int row = first;
    // A row is drawn once room exceeds 150, even when the row is taller than what is left. Each
    // printed row is recorded, so the next page starts after it.
    for (; row < rows && room > RequestRowRoom; ++row) {
        const int height = DrawRow(dc, row, y, true);
        y -= height;
        room -= height;
        m_pages.DocumentRowPrinted(page, row);
    }

    // A page that holds no line takes the closing blocks whatever room it has.
    const bool closingFits = room >= std::max(RequestClosingLines * L, ClosingHeight()) || first >= rows;
    if (row < rows || !closingFits) {
        // Lines remain, or the closing blocks go to a page of their own.
        info.SetMaxPage(RequestOpenEndedMaxPage);
    } else {
        DrawClosing(dc, y);
        m_closingPage = page;
        // Capping the max page at this page ends the job here.
        info.SetMaxPage(page);
    }
}

// The two blocks share the width with a gap of 30 between them. Each has a shaded caption one line
// high over a framed box five lines tall, so the returned bottom lies six lines below top.
int RequestPrintLayout::DrawBlocks(PrintDC& dc, int top) {
    const int L = m_setup.line;
    const int w = HalfWidth();
    const int captionBottom = top - L;
    const int bottom = captionBottom - 5 * L;
    const st_partner& s = m_doc.supplier;
    const st_firm_data& f = m_doc.firm;
    const struct {
        int left, right;
        QString caption, text;
    } blocks[] = {
        {Left(), Left() + w, u"ДОСТАВЧИК"_s,
         RequestPartyText(s.partner_name, s.partner_city, s.partner_address, s.partner_tax_id,
                          s.partner_bulstat, s.partner_mol)},
        {Left() + w + 30, Right(), u"ПОЛУЧАТЕЛ"_s,
         RequestPartyText(f.firm_name, f.city, f.address, f.tax_id, f.bulstat, f.mol)},
    };
    dc.SelectFont(m_setup.caption);
    for (const auto& block : blocks) {
        DocumentPrintParts::DrawShadedCells(dc, {{block.caption, block.left, block.right, dt::Center}}, top,
                                            captionBottom, m_setup.economic);
        dc.Rectangle(PrintDC::Edges(block.left, captionBottom, block.right, bottom));
        // The text is inset 10 from the left, right and top of the box, but not from the bottom.
        QRect text = PrintDC::Edges(block.left + RequestBlockInset, captionBottom - RequestBlockInset,
                                    block.right - RequestBlockInset, bottom);
        dc.DrawText(block.text, text, dt::Left | dt::WordBreak);
    }
    return bottom;
}

int RequestPrintLayout::DrawTableHeader(PrintDC& dc, int top) {
    const Columns c = ColumnLayout();
    const int bottom = top - m_setup.line;
    QList<DocumentPrintParts::Cell> cells{{u"#"_s, c.number, c.code, dt::Center},
                                          {u"ном. код"_s, c.code, c.name, dt::Center},
                                          {u"наименование на артикула"_s, c.name, c.unit, dt::Center},
                                          {u"мярка"_s, c.unit, c.qty, dt::Center},
                                          {u"к-во"_s, c.qty, c.price, dt::Center}};
    // A priced request gets price and total columns; any other gets one notes column, starting at
    // c.note.
    if (m_doc.hasPrices)
        cells += {{u"ед. цена"_s, c.price, c.amount, dt::Center}, {u"общо"_s, c.amount, c.right, dt::Center}};
    else
        cells.append({u"забележки"_s, c.note, c.right, dt::Center});
    dc.SelectFont(m_setup.caption);
    DocumentPrintParts::DrawShadedCells(dc, cells, top, bottom, m_setup.economic);
    return bottom;
}

// With draw false, this only measures the row and returns its height. The height is the tallest of
// the wrapped code, name and (without prices) note, at least one text line, plus two insets.
int RequestPrintLayout::DrawRow(PrintDC& dc, int line, int top, bool draw) {
    const RequestPrintLine& row = m_doc.lines[line];
    const Columns c = ColumnLayout();
    dc.SelectFont(m_setup.body);

    // A supplier code, when present, is printed in place of the item's own code, and both
    // measuring and drawing use the broken text.
    QString code = row.supplierCode.isEmpty() ? row.code : row.supplierCode;
    QRect codeFit = PrintDC::Edges(c.code, top, c.code + RequestCodeWidth, top);
    code = BreakLongString(code, &dc, codeFit);
    const int inner = top - RequestCellInset;
    int height =
        std::max(WrappedHeight(dc, code, c.code + RequestCellInset, c.name - RequestCellInset, inner),
                 WrappedHeight(dc, row.name, c.name + RequestCellInset, c.unit - RequestCellInset, inner));
    if (!m_doc.hasPrices)
        height = std::max(height, WrappedHeight(dc, row.note, c.note + RequestCellInset,
                                                c.right - RequestCellInset, inner));
    // For example, wrapped heights of 80 and 40 with a line height of 40 give 80 + 2 × 2 = 84.
    height = std::max(height, dc.GetLineHeight()) + 2 * RequestCellInset;
    if (!draw)
        return height;

    const unsigned oneLineRight = dt::Right | dt::VCenter | dt::SingleLine;
    // The number, unit and figure cells stay on one line; the code, name and note cells wrap.
    QList<DocumentPrintParts::Cell> cells{
        {QString::number(line + 1), c.number, c.code, dt::Center | dt::VCenter | dt::SingleLine},
        {code, c.code, c.name, dt::Left | dt::WordBreak},
        {row.name, c.name, c.unit, dt::Left | dt::WordBreak},
        {row.unit, c.unit, c.qty, dt::Center | dt::VCenter | dt::SingleLine},
        {row.quantity + u' ', c.qty, c.price, oneLineRight},
    };
    if (m_doc.hasPrices)
        cells += {{row.price + u' ', c.price, c.amount, oneLineRight},
                  {row.amount + u' ', c.amount, c.right, oneLineRight}};
    else
        cells.append({row.note, c.note, c.right, dt::Left | dt::WordBreak});
    DocumentPrintParts::DrawRuledCells(dc, cells, top, top - height, RequestCellInset);
    return height;
}

// ---- Closing blocks ------------------------------------------------------------------------------

int RequestPrintLayout::ClosingHeight() const {
    // For example, with three totals rows, L 40 and signatureExtra 0, the height is (3 + 1 + 5 +
    // 1) × 40 = 400; without prices no totals rows count.
    const int totals = m_doc.hasPrices ? int(TotalsRows().size()) : 0;
    // totals, the gap, the signature frame and the footer band
    return (totals + 1 + 5 + 1) * m_setup.line + m_setup.signatureExtra;
}

// Totals are drawn only for a priced request. A one-line gap precedes the signature frame, and the
// footer starts where the frame ends.
void RequestPrintLayout::DrawClosing(PrintDC& dc, int top) {
    int y = top;
    if (m_doc.hasPrices)
        y = DrawTotals(dc, y);
    y = DrawSignatures(dc, y - m_setup.line);
    DrawFooter(dc, y);
}

// Each totals row is one line high: a shaded caption across the quantity and price columns, and
// its value in the amount column.
int RequestPrintLayout::DrawTotals(PrintDC& dc, int top) {
    const Columns c = ColumnLayout();
    const int L = m_setup.line;
    dc.SelectFont(m_setup.bodyBold);
    int y = top;
    for (const auto& [caption, value] : TotalsRows()) {
        DocumentPrintParts::DrawShadedCells(
            dc, {{caption, c.qty, c.amount, dt::Right}, {TotalText(value), c.amount, c.right, dt::Right}}, y,
            y - L, m_setup.economic);
        y -= L;
    }
    return y;
}

// Draws or measures the preparer's name in the left half and the carrier's in the right, and
// returns the taller of the two. The caller's font is selected again before returning.
int RequestPrintLayout::SignatureNamesHeight(PrintDC& dc, int top, bool draw) const {
    const QFont previous = dc.SelectFont(m_setup.bodyBold);
    const int right = Left() + HalfWidth();
    const int height = std::max(
        DrawNameWithin(dc, u"Изготвил: %1"_s.arg(m_doc.preparedBy), Left() + 20, right - 20, top, draw),
        DrawNameWithin(dc, u"     Превозвач: %1"_s.arg(m_doc.carrier), right, Right() - 20, top, draw));
    dc.SelectFont(previous);
    return height;
}

int RequestPrintLayout::DrawSignatures(PrintDC& dc, int top) {
    const int L = m_setup.line;
    // Long names wrap within their halves and push the signature lines down.
    const int extra = m_setup.signatureExtra;
    // The frame is five lines plus signatureExtra tall. The names start one line down, and the
    // signature lines sit three lines down plus the same extra.
    const int bottom = top - 5 * L - extra;
    dc.Rectangle(PrintDC::Edges(Left(), top, Right(), bottom));
    SignatureNamesHeight(dc, top - L, true);
    DocumentPrintParts::DrawSignatureLines(dc, Left(), Right(), top - 3 * L - extra, L);
    return bottom;
}

void RequestPrintLayout::DrawFooter(PrintDC& dc, int top) {
    // The footer band's top is the bottom of the signature frame, one line high in the footer
    // font.
    DocumentPrintParts::DrawFooterBand(dc, Left(), Right(), top, m_setup.line, m_setup.footer, FooterText(),
                                       m_setup.economic);
}
