/*
 * Lays out and draws the goods receipt note on a printer context, page by page. OnBeginPrinting
 * resets the page record and the closing page. OnPrepareDC and OnPrint then run for each page:
 * OnPrint rebuilds fonts and columns, draws the title band and store line, the party boxes on page
 * 1, the captions, and as many rows as fit. The closing blocks (totals, signatures, protocol line,
 * footer) go on the page where they fit after the last row. That page becomes the job's last;
 * until then the maximum page stays open-ended. Vertical positions fall as the page goes down: a
 * block's bottom is its top minus its height.
 */
#include "app/purchasing/DeliveryPrintLayout.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/DocumentPrintParts.h"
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

constexpr int Bold = 700;
// The maximum page reported while the page holding the closing blocks is not yet known, so the job
// keeps asking for pages.
constexpr int OpenEndedMaxPage = CPagePrintInfoList::OpenEndedMaxPage;
// A row is started only while more than this is left below the previous one.
constexpr int RowRoom = 150;
// The width a long code is broken to before its height is measured.
constexpr int CodeWidth = 250;
constexpr int CellInset = 2;

} // namespace

DeliveryPrintLayout::DeliveryPrintLayout(DeliveryPrintDocument document) : m_doc(std::move(document)) {}

QString DeliveryPrintLayout::PrintoutName(qint64 number) {
    return DocumentPrintoutName(u"Складова разписка"_s, number);
}

QString DeliveryPrintLayout::FooterText() {
    return u"Складовата разписка е съставена с програмата Бринвастел"_s;
}

int DeliveryPrintLayout::PageOfLine(int line) const {
    return m_pages.PageOfRow(line);
}

// ---- Job and page set-up -------------------------------------------------------------------------

void DeliveryPrintLayout::MeasurePage(PrintDC& dc) {
    // Width and usable height come from the device's size caps scaled by 10; the height keeps 50
    // units back.
    m_width = dc.GetDeviceCaps(PrintDC::Cap::HorzSize) * 10;
    m_usableHeight = dc.GetDeviceCaps(PrintDC::Cap::VertSize) * 10 - 50;
}

void DeliveryPrintLayout::SetUpPage(PrintDC& dc) {
    MeasurePage(dc);
    // Economic mode only when the setting is exactly 1; partner full data whenever it is non-zero.
    m_setup.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    m_setup.partnerFullData = CBrinvastelDoc::GetPrintPartnerFullData() != 0;
    // Column widths start from the items font size and are fitted to the widest figure texts and
    // the room between the margins. The lambda recomputes the name column for each candidate set
    // of widths.
    m_setup.columns =
        DocumentPrintParts::ItemColumns::ForFontSize(CBrinvastelDoc::GetItemsFontSize())
            .FittedTo(dc, Figures(), CellInset, Right() - Left(),
                      [this](const DocumentPrintParts::ItemColumns& c) { return NameWidth(c); });
    const int itemsHeight = m_setup.columns.textHeight;
    m_setup.title = PrintDC::MakeFont(72, Bold);
    m_setup.number = PrintDC::MakeFont(42, Bold);
    m_setup.strip = PrintDC::MakeFont(32, Bold);
    m_setup.label = PrintDC::MakeFont(36, Bold);
    m_setup.value = PrintDC::MakeFont(36);
    m_setup.base = PrintDC::MakeFont(42);
    m_setup.items = PrintDC::MakeFont(itemsHeight);
    m_setup.itemsBold = PrintDC::MakeFont(itemsHeight, Bold);
    m_setup.footer = PrintDC::MakeFont(24, 400, u"Arial"_s, true);
    // The base line height is measured in the base font, then the previous font is restored.
    const QFont previous = dc.SelectFont(m_setup.base);
    m_setup.baseLine = dc.GetLineHeight();
    dc.SelectFont(previous);
    // The extra heights are measured without drawing, at top 0. They hold only what wrapping adds
    // beyond one base line, so names that fit add 0.
    m_setup.signatureExtra = std::max(0, SignatureNamesHeight(dc, 0, false) - m_setup.baseLine);
    m_setup.carrierExtra = std::max(0, CarrierHeight(dc, 0, false) - m_setup.baseLine);
}

int DeliveryPrintLayout::NameWidth(const DocumentPrintParts::ItemColumns& w) const {
    const int discount = m_doc.lineDiscount ? w.discountWidth : 0;
    // The name column takes whatever width the other columns and a fixed 425 leave. The discount
    // column counts only when some line has a discount.
    return m_width - (w.priceWidth + w.valueWidth + discount + w.qtyWidth + w.unitWidth + 425);
}

// Gathers exactly the texts DrawRow and DrawTotals print, so the fitted widths hold the widest of
// them.
DocumentPrintParts::ItemColumns::Figures DeliveryPrintLayout::Figures() const {
    DocumentPrintParts::ItemColumns::Figures figures;
    for (int line = 0; line < m_doc.lines.size(); ++line) {
        const QStringList texts = FigureTexts(line);
        figures.quantities.append(texts[0]);
        figures.prices.append(texts[1]);
        figures.discounts.append(texts[2]);
        figures.values.append(texts[3]);
    }
    for (const auto& [label, totalRow] : TotalsLines())
        figures.totals.append(m_doc.totals[totalRow] + u' ');
    return figures;
}

QStringList DeliveryPrintLayout::FigureTexts(int line) const {
    const DeliveryPrintLine& row = m_doc.lines[line];
    // Every figure ends in a space, so the text measured here is the text drawn. The quantity is
    // re-rounded from its text to at most 5 decimals.
    return {RoundNumberAsStr(row.quantity.toDouble(), 5, 0) + u' ', row.price + u' ', row.discount + u' ',
            row.value + u' '};
}

DeliveryPrintLayout::Columns DeliveryPrintLayout::ColumnLayout() const {
    const DocumentPrintParts::ItemColumns& w = m_setup.columns;
    const int discount = m_doc.lineDiscount ? w.discountWidth : 0;
    Columns c;
    c.numberLeft = Left();
    // Code and name columns start at fixed positions; only the columns right of the name move with
    // the fitted widths.
    c.codeLeft = 125;
    c.nameLeft = 375;
    c.unitLeft = c.nameLeft + NameWidth(w);
    c.qtyLeft = c.unitLeft + w.unitWidth;
    c.priceLeft = c.qtyLeft + w.qtyWidth;
    c.discountLeft = c.priceLeft + w.priceWidth;
    // Without a line discount the discount column has zero width and the value column starts where
    // it would have.
    c.valueLeft = c.discountLeft + discount;
    c.right = c.valueLeft + w.valueWidth;
    return c;
}

void DeliveryPrintLayout::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    // Resetting the closing page makes every new job start open-ended, even after an earlier
    // print.
    m_pages.BeginDocumentPrint(info, int(m_doc.lines.size()));
    m_closingPage = 0;
    SetUpPage(dc);
}

void DeliveryPrintLayout::OnPrepareDC(PrintDC&, PrintInfo& info) {
    // Pages follow one another until the one holding the closing blocks has been printed.
    m_pages.PrepareDocumentPage(info, m_closingPage != 0);
}

void DeliveryPrintLayout::OnEndPrinting(PrintDC&, PrintInfo&) {}

// ---- One page ------------------------------------------------------------------------------------

void DeliveryPrintLayout::OnPrint(PrintDC& dc, PrintInfo& info) {
    const int page = info.curPage;
    // Fonts and columns are rebuilt for every page, so each page draws from the current settings
    // and the context it is given.
    SetUpPage(dc);
    const ListPrintTable::PageScope scope(dc);

    int y = DrawStoreLine(dc, DrawTitleBox(dc), page);
    if (page == 1)
        y = DrawParties(dc, y) - m_setup.baseLine;
    y = DrawCaptions(dc, y);

    const int rows = m_pages.RowsToPrint();
    // A negative first row from the page record counts as row 0.
    const int first = std::max(0, m_pages.GetFirstRow(page));
    int row = first;
    // A new row is started only while more than RowRoom is left above the bottom margin.
    for (; row < rows && y - Bottom() > RowRoom; ++row) {
        // A measuring pass first, so a row that does not fit is never half drawn.
        const int height = DrawRow(dc, row, y, false);
        // A row that would run off the page waits for the next one, unless it is the page's first.
        if (row > first && y - height < Bottom())
            break;
        DrawRow(dc, row, y, true);
        y -= height;
        // Recording the printed row is what lets the page record give the next page's first row
        // and answer PageOfLine.
        m_pages.DocumentRowPrinted(page, row);
    }

    // The closing blocks go under the last row when they fit; a page without rows takes them anyway.
    if (row >= rows && (y - Bottom() >= ClosingReserve() || row == first)) {
        DrawClosing(dc, y);
        m_closingPage = page;
        // Fixing the maximum at this page ends the job after it.
        info.SetMaxPage(page);
    } else {
        info.SetMaxPage(OpenEndedMaxPage);
    }
}

int DeliveryPrintLayout::DrawTitleBox(PrintDC& dc) {
    return DocumentPrintParts::DrawTitleBand(
        dc, Left(), Right(), m_setup.title, m_setup.number, u"СКЛАДОВА РАЗПИСКА"_s,
        u"№ %1  /  %2"_s.arg(GetDocIDAsString(m_doc.number, 0), GetDateStringWithZeros(m_doc.date, 0)),
        m_setup.economic);
}

int DeliveryPrintLayout::DrawStoreLine(PrintDC& dc, int top, int page) {
    dc.SelectFont(m_setup.title);
    // The strip takes the height of a title-font line but is written in the smaller strip font.
    const int bottom = top - dc.GetLineHeight();
    const QRect line = PrintDC::Edges(Left(), top, Right(), bottom);
    const QString store = u" ОБЕКТ: %1"_s.arg(m_doc.storeName);
    const QString invoice =
        m_doc.invoiceNumber.isEmpty() ? QString() : u"КЪМ ФАКТУРА № %1"_s.arg(m_doc.invoiceNumber);
    dc.SelectFont(m_setup.strip);
    // Page 1 shows the store left and the invoice right. Later pages show the invoice, or the
    // store when there is no invoice number, beside the page number.
    if (page == 1) {
        DrawSingleLine(dc, store, line, dt::Left);
        DrawSingleLine(dc, invoice, line, dt::Right);
    } else {
        DrawSingleLine(dc, invoice.isEmpty() ? store : invoice, line, dt::Left);
        DrawSingleLine(dc, u"СТРАНИЦА %1"_s.arg(page), line, dt::Right);
    }
    return bottom;
}

int DeliveryPrintLayout::PartyBoxHeight(PrintDC& dc, int left, int right,
                                        const QList<std::pair<QString, QString>>& rows, int labelWidth,
                                        int top, bool draw) {
    // Measures the rows of one party box and, when draw is set, draws them. Each row is as tall as
    // the taller of its label and its wrapped value.
    int y = top;
    for (const auto& [label, value] : rows) {
        dc.SelectFont(m_setup.label);
        const int labelHeight = dc.GetLineHeight();
        dc.SelectFont(m_setup.value);
        const int valueLeft = left + labelWidth;
        const int valueRight = right - CellInset;
        // An empty value takes no height, so its row is as tall as its label.
        const int valueHeight = value.isEmpty() ? 0 : WrappedHeight(dc, value, valueLeft, valueRight, y);
        if (draw) {
            QRect valueBox = PrintDC::Edges(valueLeft, y, valueRight, y - valueHeight);
            dc.DrawText(value, valueBox, dt::Left | dt::WordBreak);
            dc.SelectFont(m_setup.label);
            // The label is drawn after the value, so the label font must be selected again.
            DrawSingleLine(dc, label, PrintDC::Edges(left, y, valueLeft, y - labelHeight), dt::Left);
        }
        y -= std::max(labelHeight, valueHeight);
    }
    // Answers a positive height, the distance from top down to the last row's bottom.
    return top - y;
}

int DeliveryPrintLayout::DrawParties(PrintDC& dc, int top) {
    const st_partner& supplier = m_doc.supplier;
    const st_firm_data& firm = m_doc.firm;
    QList<std::pair<QString, QString>> supplierRows{{u" Име: "_s, supplier.partner_name}};
    QList<std::pair<QString, QString>> firmRows{{u" Име: "_s, firm.firm_name}};
    // Full data adds city, address and both identification numbers even when empty. The MOL row
    // appears only when it has text.
    if (m_setup.partnerFullData) {
        supplierRows += {{u" Нас. място: "_s, supplier.partner_city},
                         {u" Адрес: "_s, supplier.partner_address},
                         {u" Идент. №: "_s, supplier.partner_tax_id},
                         {u" ИН по ЗДДС: "_s, supplier.partner_bulstat}};
        firmRows += {{u" Нас. място: "_s, firm.city},
                     {u" Адрес: "_s, firm.address},
                     {u" Идент. №: "_s, firm.tax_id},
                     {u" ИН по ЗДДС: "_s, firm.bulstat}};
        if (!supplier.partner_mol.isEmpty())
            supplierRows.append({u" МОЛ: "_s, supplier.partner_mol});
        if (!firm.mol.isEmpty())
            firmRows.append({u" МОЛ: "_s, firm.mol});
    }
    dc.SelectFont(m_setup.label);
    int labelWidth = 0;
    // The label column is as wide as the widest of all six labels, shown or not, so both boxes and
    // both detail levels line up.
    for (const QString& label :
         {u" Име: "_s, u" Нас. място: "_s, u" Адрес: "_s, u" Идент. №: "_s, u" ИН по ЗДДС: "_s, u" МОЛ: "_s})
        labelWidth = std::max(labelWidth, dc.GetTextExtent(label).width());

    const int w = HalfWidth();
    const int supplierLeft = Left(), supplierRight = Left() + w;
    const int firmLeft = 80 + w, firmRight = Right();
    const int captionBottom = top - m_setup.baseLine;
    // Both boxes are measured first and framed to the taller one, so their frames end on one line.
    const int height = std::max(
        PartyBoxHeight(dc, supplierLeft, supplierRight, supplierRows, labelWidth, captionBottom, false),
        PartyBoxHeight(dc, firmLeft, firmRight, firmRows, labelWidth, captionBottom, false));
    const int bottom = captionBottom - height;
    for (const auto& [left, right, caption, rows] :
         {std::tuple{supplierLeft, supplierRight, u"ДОСТАВЧИК"_s, supplierRows},
          std::tuple{firmLeft, firmRight, u"ПОЛУЧАТЕЛ"_s, firmRows}}) {
        dc.SelectFont(m_setup.strip);
        DocumentPrintParts::DrawShadedCells(dc, {{caption, left, right, dt::Center}}, top, captionBottom,
                                            m_setup.economic);
        dc.Rectangle(PrintDC::Edges(left, captionBottom, right, bottom));
        PartyBoxHeight(dc, left, right, rows, labelWidth, captionBottom, true);
    }
    return bottom;
}

int DeliveryPrintLayout::DrawCaptions(PrintDC& dc, int top) {
    const Columns c = ColumnLayout();
    const int bottom = top - m_setup.baseLine;
    // The captions use the same column edges as DrawRow, so headings stand over their figures.
    QList<DocumentPrintParts::Cell> cells{{u"№"_s, c.numberLeft, c.codeLeft, dt::Center},
                                          {u"ном. код"_s, c.codeLeft, c.nameLeft, dt::Center},
                                          {u"наименование"_s, c.nameLeft, c.unitLeft, dt::Center},
                                          {u"мярка"_s, c.unitLeft, c.qtyLeft, dt::Center},
                                          {u"к-во"_s, c.qtyLeft, c.priceLeft, dt::Center},
                                          {u"ед. цена"_s, c.priceLeft, c.discountLeft, dt::Center}};
    if (m_doc.lineDiscount)
        cells.append({u"Т.О.%"_s, c.discountLeft, c.valueLeft, dt::Center});
    cells.append({u"стойност"_s, c.valueLeft, c.right, dt::Center});
    dc.SelectFont(m_setup.base);
    DocumentPrintParts::DrawShadedCells(dc, cells, top, bottom, m_setup.economic);
    return bottom;
}

int DeliveryPrintLayout::DrawRow(PrintDC& dc, int line, int top, bool draw) {
    const DeliveryPrintLine& row = m_doc.lines[line];
    const Columns c = ColumnLayout();
    dc.SelectFont(m_setup.items);

    QString code = row.code;
    // The code is broken against a box CodeWidth wide, and the broken text is both measured and
    // drawn.
    QRect codeFit = PrintDC::Edges(c.codeLeft, top, c.codeLeft + CodeWidth, top);
    code = BreakLongString(code, &dc, codeFit);
    const int inner = top - CellInset;
    const int codeHeight = WrappedHeight(dc, code, c.codeLeft + CellInset, c.nameLeft - CellInset, inner);
    const int nameHeight = WrappedHeight(dc, row.name, c.nameLeft + CellInset, c.unitLeft - CellInset, inner);
    // The row is as tall as its tallest cell: the wrapped code, the wrapped name or one line, plus
    // an inset above and below.
    const int height = std::max({codeHeight, nameHeight, dc.GetLineHeight()}) + 2 * CellInset;
    // The measuring pass stops here, before any drawing.
    if (!draw)
        return height;

    const QStringList figures = FigureTexts(line);
    // The printed number counts the line's place in the list from 1, not its sequence number.
    QList<DocumentPrintParts::Cell> cells{
        {QString::number(line + 1), c.numberLeft, c.codeLeft, dt::Center},
        {code, c.codeLeft, c.nameLeft, dt::Left | dt::WordBreak},
        {row.name, c.nameLeft, c.unitLeft, dt::Left | dt::WordBreak},
        {row.unit, c.unitLeft, c.qtyLeft, dt::Center},
        {figures[0], c.qtyLeft, c.priceLeft, dt::Right | dt::VCenter | dt::SingleLine},
        {figures[1], c.priceLeft, c.discountLeft, dt::Right},
    };
    if (m_doc.lineDiscount)
        cells.append({figures[2], c.discountLeft, c.valueLeft, dt::Right});
    cells.append({figures[3], c.valueLeft, c.right, dt::Right});
    DocumentPrintParts::DrawRuledCells(dc, cells, top, top - height, CellInset);
    return height;
}

// ---- Closing blocks ------------------------------------------------------------------------------

QList<std::pair<QString, int>> DeliveryPrintLayout::TotalsLines() const {
    QList<std::pair<QString, int>> lines;
    // Row indexes point into the view's totals array: 0 sum, 1 discount, 2 taxable amount, 3 VAT,
    // 4 total.
    lines.append({m_doc.lineDiscount ? u" СУМА БЕЗ ТЪРГ. ОТСТЪПКА:"_s : u" СУМА:"_s, 0});
    // The discount and taxable-amount rows print only when the built document or a line has a
    // discount. The percent is shown only for a document discount.
    if (m_doc.documentDiscountPercent > 0 || m_doc.lineDiscount) {
        lines.append({m_doc.lineDiscount ? u" ТЪРГ. ОТСТЪПКА"_s
                                         : u" ТЪРГ. ОТСТЪПКА %1%:"_s.arg(
                                               RoundNumberAsStr(m_doc.documentDiscountPercent, 2, 0)),
                      1});
        lines.append({u" ДАНЪЧНА ОСНОВА:"_s, 2});
    }
    // A return to the supplier has negative amounts: they print as well.
    if (m_doc.vatAmount != 0)
        lines.append({QString::asprintf(" ДДС %.2f%%:", m_doc.firm.vat_value), 3});
    if (EndsWithPayable())
        lines.append({u" СУМА ЗА ПЛАЩАНЕ:"_s, 4});
    return lines;
}

bool DeliveryPrintLayout::EndsWithPayable() const {
    // The payable row appears when there is a discount or VAT amount; otherwise the sum alone is
    // the total.
    return m_doc.discountSum != 0 || m_doc.vatAmount != 0;
}

int DeliveryPrintLayout::ClosingHeight() const {
    // Without a payable row the gap under the totals is two lines instead of one.
    const int gap = EndsWithPayable() ? 1 : 2;
    // totals, the gap, the signature frame, the non-conformity line and the footer strip
    return (int(TotalsLines().size()) + gap + 5 + 1 + 1) * m_setup.baseLine + m_setup.signatureExtra +
           m_setup.carrierExtra;
}

int DeliveryPrintLayout::ClosingReserve() const {
    // A minimum room of 10 lines with VAT, 9 without, one fewer without a document discount. The
    // larger of this and the exact closing height is reserved.
    int lines = m_doc.vatAmount != 0 ? 10 : 9;
    if (m_doc.discountPercent == 0)
        --lines;
    // The closing blocks never start where they would run off the page.
    return std::max(lines * m_setup.baseLine, ClosingHeight());
}

void DeliveryPrintLayout::DrawClosing(PrintDC& dc, int top) {
    int y = DrawTotals(dc, top);
    // The same gap that ClosingHeight counts, so the drawn blocks take the reserved height.
    y -= (EndsWithPayable() ? 1 : 2) * m_setup.baseLine;
    y = DrawSignatures(dc, y);
    y = DrawProtocolLine(dc, y);
    DrawFooter(dc, y);
}

int DeliveryPrintLayout::DrawTotals(PrintDC& dc, int top) {
    const Columns c = ColumnLayout();
    const int L = m_setup.baseLine;
    dc.SelectFont(m_setup.itemsBold);
    int y = top;
    for (const auto& [label, totalRow] : TotalsLines()) {
        DocumentPrintParts::DrawShadedCells(
            dc,
            {{label, c.unitLeft, c.valueLeft, dt::Left},
             {m_doc.totals[totalRow] + u' ', c.valueLeft, c.right, dt::Right}},
            y, y - L, m_setup.economic);
        y -= L;
    }
    if (EndsWithPayable())
        dc.Rectangle(PrintDC::Edges(Left(), top, c.unitLeft, y));
    return y;
}

int DeliveryPrintLayout::SignatureNamesHeight(PrintDC& dc, int top, bool draw) const {
    const int w = HalfWidth();
    const QFont previous = dc.SelectFont(m_setup.base);
    // The receiver's and giver's names share the width half and half. The taller of the two sets
    // the height.
    const int height = std::max(
        DrawNameWithin(dc, u"Получил: %1"_s.arg(m_doc.receivedBy), Left() + 20, Left() + w - 20, top, draw),
        DrawNameWithin(dc, u"Предал: %1"_s.arg(m_doc.givenBy), Left() + w, Right() - 20, top, draw));
    dc.SelectFont(previous);
    return height;
}

int DeliveryPrintLayout::DrawSignatures(PrintDC& dc, int top) {
    const int L = m_setup.baseLine;
    // Long names wrap within their halves and push the signature lines down.
    const int extra = m_setup.signatureExtra;
    // The frame is five base lines tall plus whatever the wrapped names add.
    const int bottom = top - 5 * L - extra;
    dc.Rectangle(PrintDC::Edges(Left(), top, Right(), bottom));
    // The names start one line below the frame's top.
    SignatureNamesHeight(dc, top - L, true);
    // The signature lines move down by the same extra height, so wrapped names never run into
    // them.
    DocumentPrintParts::DrawSignatureLines(dc, Left(), Right(), top - 3 * L - extra, L);
    return bottom;
}

int DeliveryPrintLayout::DrawProtocolLine(PrintDC& dc, int top) {
    // A long carrier's name wraps within the right half and makes the line taller.
    const int bottom = top - m_setup.baseLine - m_setup.carrierExtra;
    const QRect line = PrintDC::Edges(Left(), top, Right(), bottom);
    dc.Rectangle(line);
    dc.SelectFont(m_setup.base);
    // The caption takes the line's first base-line height; the carrier's name may wrap below it on
    // the right.
    DrawSingleLine(dc, u" Протокол за несъответствие №"_s,
                   PrintDC::Edges(Left(), top, Right(), top - m_setup.baseLine), dt::Left);
    CarrierHeight(dc, top, true);
    return bottom;
}

int DeliveryPrintLayout::CarrierHeight(PrintDC& dc, int top, bool draw) const {
    // With no carrier the line is one base line tall, and carrierExtra measured in SetUpPage is 0.
    if (m_doc.carrier.isEmpty())
        return 0;
    const QFont previous = dc.SelectFont(m_setup.base);
    // The name's line stands where a single line would, centred in the line's height.
    const int inset = (m_setup.baseLine - dc.GetTextMetrics().tmHeight) / 2;
    const int height = DrawNameWithin(dc, u"Превозвач: %1"_s.arg(m_doc.carrier), Left() + HalfWidth(),
                                      Right() - 20, top - inset, draw) +
                       2 * inset;
    dc.SelectFont(previous);
    return height;
}

void DeliveryPrintLayout::DrawFooter(PrintDC& dc, int top) {
    // The footer band starts where the protocol line ends.
    DocumentPrintParts::DrawFooterBand(dc, Left(), Right(), top, m_setup.baseLine, m_setup.footer,
                                       FooterText(), m_setup.economic);
}
