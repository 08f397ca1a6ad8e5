/*
 * Lays out and prints one sale document, page by page, from a SalePrintDocument it owns. Every
 * page has a title box; page 1 adds the document header and the two party blocks; then come the
 * line table and the closing blocks. OnBeginPrinting must run first: it measures the page, builds
 * the fonts, fits the column widths by font step and resets the page bookkeeping in m_pages.
 * OnPrepareDC and OnPrint then run for each page, and OnPrint keeps the last page open until every
 * row and closing block is placed. Coordinates fall down the page, so each drawing step takes a
 * top and returns the y below what it drew.
 */
#include "app/sales/SalePrintLayout.h"

#include "app/sales/SaleDocKinds.h"
#include "app/shell/widgets/PrintPageFrame.h"
#include "app/shell/widgets/PrintoutName.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"
#include "platform/PrintDC.h"

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

// Font weight for the bold fonts.
constexpr int Bold = 700;
// Pages are laid out while rows or closing blocks remain.
constexpr int OpenEndedMaxPage = CPagePrintInfoList::OpenEndedMaxPage;
// Shade of the title, caption and header cells, skipped in economic mode.
const QColor GreyCell(220, 220, 220);

QString Number(qint64 number) {
    return GetDocIDAsString(number, 0);
}

QString Date(const QDateTime& date) {
    return GetDateStringWithZeros(date, 0);
}

// The wrapped height of the text between the two edges in the selected font.
int WrappedHeight(PrintDC& dc, const QString& text, int left, int right, int top) {
    // A zero-height box drawn with CalcRect yields the height the wrapped text needs, without
    // drawing.
    QRect rect = PrintDC::Edges(left, top, right, top);
    return dc.DrawText(text, rect, dt::WordBreak | dt::CalcRect);
}

// The document's kind as the name of its printout says it: the stock note by its own title
// ("СТОКОВА РАЗПИСКА" or "ПРИЕМО-ПРЕДАВАТЕЛЕН ПРОТОКОЛ"), the others by kind.
QString KindInWords(const SalePrintDocument& document) {
    // A stock note's title keeps its first letter and lowercases the rest; the three invoice kinds
    // share one word, and unknown kinds print a generic word.
    switch (document.kind) {
    case SaleKind::StockNote:
        return document.stockNoteTitle.left(1) + document.stockNoteTitle.mid(1).toLower();
    case SaleKind::Invoice:
    case SaleKind::InvoiceForStockNote:
    case SaleKind::InvoiceForProforma:
        return u"Фактура"_s;
    case SaleKind::DebitNote:
        return u"Дебитно известие"_s;
    case SaleKind::CreditNote:
        return u"Кредитно известие"_s;
    case SaleKind::Proforma:
        return u"Проформа фактура"_s;
    case SaleKind::ReturnedGoods:
        return u"Стокова разписка за върната стока"_s;
    default:
        return u"Документ"_s;
    }
}

} // namespace

// The layout keeps its own copy of the document; nothing is written back to the caller's.
SalePrintLayout::SalePrintLayout(SalePrintDocument document) : m_doc(std::move(document)) {}

// Invoices and debit or credit notes get the original mark when printed as the original; stock
// notes and proformas use their own titles.
QString SalePrintLayout::Title(const SalePrintDocument& document) {
    const QString originalMark = document.original ? u" - ОРИГИНАЛ"_s : QString();
    switch (document.kind) {
    case SaleKind::StockNote:
        return document.stockNoteTitle;
    case SaleKind::Invoice:
    case SaleKind::InvoiceForStockNote:
        return u"ФАКТУРА"_s + originalMark;
    case SaleKind::DebitNote:
        return u"ДЕБИТНО ИЗВЕСТИЕ"_s + originalMark;
    case SaleKind::CreditNote:
        return u"КРЕДИТНО ИЗВЕСТИЕ"_s + originalMark;
    case SaleKind::Proforma:
        return document.proformaTitle;
    case SaleKind::ReturnedGoods:
        return u"СТОКОВА Р-КА ЗА ВЪРНАТА СТОКА"_s;
    default:
        return u"ДОКУМЕНТ"_s;
    }
}

// The print job's title; only invoices and proformas carry the number, and every other kind gets a
// fixed title.
QString SalePrintLayout::JobTitle(const SalePrintDocument& document) {
    switch (document.kind) {
    case SaleKind::Invoice:
    case SaleKind::InvoiceForStockNote:
    case SaleKind::InvoiceForProforma:
        return (document.original ? u"INVOICE %1 ORIGINAL"_s : u"INVOICE %1"_s).arg(Number(document.number));
    case SaleKind::Proforma:
        return u"PROFORMA INVOICE %1"_s.arg(Number(document.number));
    default:
        return u"Untitled"_s;
    }
}

QString SalePrintLayout::PrintoutName(const SalePrintDocument& document) {
    return DocumentPrintoutName(KindInWords(document), document.number);
}

bool SalePrintLayout::IsStockNote() const {
    return IsStockNoteKind(m_doc.kind) != 0;
}

// Prices are left out only for a stock note with the noPrices option.
bool SalePrintLayout::PrintsPrices() const {
    return !(IsStockNote() && m_doc.options.noPrices);
}

// m_lineDiscounts is set in MeasureColumns, so this holds only after OnBeginPrinting has run.
bool SalePrintLayout::HasDiscount() const {
    return m_doc.discountPercent > 0 || m_lineDiscounts;
}

// The client's own code is printed when it has one, and the item code otherwise.
QString SalePrintLayout::CodeText(int line) const {
    const st_sell_line_cells& cells = m_doc.lines[line];
    return cells[st_sell_line_cells::ClientCode].isEmpty() ? cells[st_sell_line_cells::Code]
                                                           : cells[st_sell_line_cells::ClientCode];
}

int SalePrintLayout::PageOfLine(int line) const {
    return m_pages.PageOfRow(line);
}

// ---- Job set-up ----------------------------------------------------------------------------------

void SalePrintLayout::MeasurePage(PrintDC& dc) {
    // The left-margin option goes to the page measurement; the sizes and margins are kept for the
    // later layout steps.
    const PrintPageFrame frame = PrintPageFrame::Measure(dc, m_doc.options.leftMargin);
    m_pageWidth = frame.width;
    m_pageHeight = frame.height;
    m_marginLeft = frame.marginLeft;
    m_marginTop = frame.marginTop;
    m_marginRight = frame.marginRight;
    m_marginBottom = frame.marginBottom;
}

// The width fitting the caption and every line's text, capped at largest; the code column measures
// CodeText, so client codes count too.
int SalePrintLayout::MeasureColumn(PrintDC& dc, const QString& caption, int cell, int largest) const {
    QStringList texts{caption};
    for (int line = 0; line < m_doc.lines.size(); ++line)
        texts.append(cell == st_sell_line_cells::Code ? CodeText(line) : m_doc.lines[line][cell]);
    return MeasurePrintColumn(dc, texts, largest);
}

// Figure columns are measured on the printed texts, with padding on both sides.
int SalePrintLayout::MeasureFigures(PrintDC& dc, const QString& caption, int column) const {
    QStringList texts{caption};
    for (int line = 0; line < m_doc.lines.size(); ++line)
        texts.append(CellTexts(line)[column]);
    return MeasureFigureColumn(dc, texts, 2 * Padding());
}

void SalePrintLayout::MeasureColumns(PrintDC& dc) {
    // Line discounts are found first because they decide whether a discount column exists at all.
    m_lineDiscounts = std::any_of(m_doc.lines.begin(), m_doc.lines.end(), [](const st_sell_line_cells& line) {
        return line[st_sell_line_cells::Discount].toDouble() != 0;
    });
    const QFont previous = dc.GetFont();
    // Each call to MeasureColumnsAt rebuilds the items fonts and m_cols for one font step and
    // returns the width left for the name column. Fitting weighs that against the name room for
    // the printable width.
    PrintFontSteps::Fitting([&](int step) { return MeasureColumnsAt(dc, step); },
                            PrintFontSteps::NameRoom(Right() - Left()));
    dc.SelectFont(previous);
}

int SalePrintLayout::MeasureColumnsAt(PrintDC& dc, int step) {
    using Cell = st_sell_line_cells;
    const int size = PrintFontSteps::Scaled(m_itemsSize, step);
    m_fonts.items = PrintDC::MakePointFont(size);
    m_fonts.itemsBold = PrintDC::MakePointFont(size, Bold);
    dc.SelectFont(m_fonts.items);
    const int extra = m_columnExtra;
    // The widths are reset on every step, so nothing from an earlier step survives.
    m_cols = Columns();
    m_cols.number = 75;
    m_cols.code = MeasureColumn(dc, u"код"_s, Cell::Code, m_doc.options.codeColumnMax);
    m_cols.unit = MeasureColumn(dc, u"мярка"_s, Cell::Unit, 150 + extra);
    // Figures take the width of the widest; the value column also holds the totals, in bold.
    m_cols.qty = MeasureFigures(dc, u"к-во"_s, QuantityText);
    m_cols.discount = m_lineDiscounts ? MeasureFigures(dc, u"Т.О.%"_s, DiscountText) : 0;
    m_cols.price = MeasureFigures(dc, u"ед. цена"_s, PriceText);
    m_cols.value = MeasureFigures(dc, u"стойност"_s, ValueText);
    dc.SelectFont(m_fonts.itemsBold);
    // The value column is widened, if needed, to hold the totals texts in bold.
    m_cols.value = MeasureFigureColumn(dc, TotalsTexts(), 2 * Padding(), m_cols.value);
    // Hidden columns get zero width, and DrawTableHeader and DrawRow skip zero-width columns.
    if (!PrintsPrices())
        m_cols.price = m_cols.discount = m_cols.value = 0;
    if (m_doc.options.withoutCodes)
        m_cols.code = 0;
    // The name column takes whatever is left. Example: a printable width of 2000 less 75, 200,
    // 150, 120, 0, 200 and 250 leaves 1005.
    m_cols.name = Right() - Left() - m_cols.number - m_cols.code - m_cols.unit - m_cols.qty -
                  m_cols.discount - m_cols.price - m_cols.value;
    return m_cols.name;
}

void SalePrintLayout::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
    MeasurePage(dc);
    // Each font-size option sets the items size and extra room for the unit column; any other
    // value keeps size 100 with no extra.
    m_itemsSize = 100;
    m_columnExtra = 0;
    switch (m_doc.options.itemsFontSize) {
    case 0:
        m_itemsSize = 90;
        break;
    case 1:
        m_itemsSize = 100;
        m_columnExtra = 15;
        break;
    case 2:
        m_itemsSize = 110;
        m_columnExtra = 30;
        break;
    default:
        break;
    }
    // Pages under 1500 units wide get the smaller title and number fonts. A returned-goods title,
    // and a stock-note title longer than 20 characters, also take the small title.
    const bool narrow = m_pageWidth < 1500;
    const bool smallTitle = narrow || m_doc.kind == SaleKind::ReturnedGoods ||
                            (m_doc.kind == SaleKind::StockNote && Title(m_doc).size() > 20);
    m_fonts.base = PrintDC::MakePointFont(120);
    m_fonts.title = PrintDC::MakePointFont(smallTitle ? 120 : 175, Bold);
    m_fonts.number = PrintDC::MakePointFont(narrow ? 100 : 120, Bold);
    m_fonts.caption = PrintDC::MakePointFont(90, Bold);
    m_fonts.text = PrintDC::MakePointFont(100);
    m_fonts.label = PrintDC::MakePointFont(100, Bold);
    m_fonts.small = PrintDC::MakePointFont(80);
    m_fonts.closing = PrintDC::MakePointFont(90);

    // The base and closing line heights are measured once and drive the row and section heights.
    const QFont previous = dc.SelectFont(m_fonts.base);
    m_baseLine = dc.GetLineHeight();
    dc.SelectFont(m_fonts.closing);
    m_closingLine = dc.GetLineHeight();
    dc.SelectFont(previous);
    MeasureColumns(dc);

    // Two equal halves with a 30-unit gap: the recipient on the left and the supplier on the
    // right.
    const int half = (Right() - Left() - 30) / 2;
    m_recipientRight = Left() + half;
    m_supplierLeft = Right() - half;
    // Measured before any page is laid out, so the signature block's height is known from the
    // first fit check.
    m_signatureNamesHeight = MeasureSignatureNames(dc);

    // The bookkeeping is reset per job, along with the last-row markers and m_done, so printing
    // again starts clean.
    m_pages.BeginDocumentPrint(info, int(m_doc.lines.size()));
    m_lastRowPage = 0;
    m_lastCellBottom = 0;
    m_done = false;
}

void SalePrintLayout::OnPrepareDC(PrintDC&, PrintInfo& info) {
    // m_done tells the page bookkeeping whether the closing blocks have all been placed.
    m_pages.PrepareDocumentPage(info, m_done);
}

// ---- One page ------------------------------------------------------------------------------------

void SalePrintLayout::OnPrint(PrintDC& dc, PrintInfo& info) {
    const int page = info.curPage;
    dc.SetBkMode(PrintDC::BkMode::Transparent);
    dc.SelectPen(PrintDC::MakePen());
    dc.SelectBrush(Qt::NoBrush);

    // The header and the party blocks print only on page 1, followed by one base line of space.
    int y = DrawTitleBox(dc, page);
    if (page == 1) {
        y = DrawDocumentHeader(dc, y);
        y = DrawParties(dc, y) - m_baseLine;
    }

    const int lines = m_pages.RowsToPrint();
    // A negative first row is treated as row 0.
    int line = std::max(0, m_pages.GetFirstRow(page));
    bool pageEmpty = true;
    // The table header is drawn when rows remain, or on page 1 of a document without lines, so
    // that an empty table still shows.
    if (line < lines || (lines == 0 && page == 1)) {
        y = DrawTableHeader(dc, y);
        for (; line < lines; ++line) {
            // The first call only measures the row, so a row that does not fit is never partly
            // drawn.
            const int height = DrawRow(dc, line, y, false);
            // A row that does not fit waits for the next page; on a page holding nothing else yet
            // it is drawn cut off rather than moved on for ever.
            if (y - height < Bottom() && !(pageEmpty && page > 1))
                break;
            DrawRow(dc, line, y, true);
            y -= height;
            pageEmpty = false;
            // The bottom and page of the last drawn row feed the strike-out under the table in
            // DrawTotals.
            m_lastCellBottom = y;
            m_lastRowPage = page;
            m_pages.DocumentRowPrinted(page, line);
        }
        // Without lines, the header's bottom stands in for the last cell.
        if (lines == 0)
            m_lastCellBottom = y, m_lastRowPage = page;
    }

    // The page count is fixed only when all rows are placed and every closing block fits;
    // otherwise the maximum stays open so that another page is printed.
    if (line >= lines && PlaceClosingBlocks(dc, page, y, pageEmpty)) {
        m_done = true;
        info.SetMaxPage(page);
    } else {
        info.SetMaxPage(OpenEndedMaxPage);
    }
}

int SalePrintLayout::DrawTitleBox(PrintDC& dc, int page) {
    dc.SelectFont(m_fonts.title);
    // The top margin is measured down from 0, so the page top is at -m_marginTop.
    const int top = -m_marginTop;
    const int bottom = top - dc.GetLineHeight();
    const QRect box = PrintDC::Edges(Left(), top, Right(), bottom);
    if (m_doc.options.economic)
        dc.Rectangle(box);
    else {
        dc.FillRect(box, GreyCell);
        dc.Rectangle(box);
    }
    QRect title = PrintDC::Edges(Left() + 20, top, Right() - 20, bottom);
    dc.DrawText(Title(m_doc), title, dt::Left | dt::VCenter | dt::SingleLine);
    dc.SelectFont(m_fonts.number);
    QRect number = title;
    // The number and date go right-aligned in the same box as the left-aligned title.
    dc.DrawText(u"№ %1  /  %2"_s.arg(Number(m_doc.number), Date(m_doc.date)), number,
                dt::Right | dt::VCenter | dt::SingleLine);

    int y = bottom - 10;
    // Later pages add a right-aligned page number line under the title box.
    if (page > 1) {
        dc.SelectFont(m_fonts.text);
        const QString text = u"СТРАНИЦА %1  "_s.arg(page);
        const int height = dc.GetLineHeight();
        QRect line = PrintDC::Edges(Right() - dc.GetTextExtent(text).width() - 50, y, Right(), y - height);
        dc.DrawText(text, line, dt::Right | dt::VCenter | dt::SingleLine);
        y -= height + 10;
    }
    return y;
}

// Puts the invoice or stock-note reference on the right, the place and object on the left, and the
// issuing ground under the place line. Returns the y below the tallest of these.
int SalePrintLayout::DrawDocumentHeader(PrintDC& dc, int top) {
    dc.SelectFont(m_fonts.text);
    const int textLine = dc.GetLineHeight();

    QString reference;
    if (m_doc.kind == SaleKind::DebitNote || m_doc.kind == SaleKind::CreditNote)
        reference = u"КЪМ ФАКТУРА № %1 / %2"_s.arg(Number(m_doc.toInvoiceId), Date(m_doc.toInvoiceDate));
    else if (m_doc.kind == SaleKind::Invoice && m_doc.stockNoteId != 0)
        reference =
            u"КЪМ СТОКОВА РАЗПИСКА № %1 / %2"_s.arg(Number(m_doc.stockNoteId), Date(m_doc.stockNoteDate));
    int referenceLeft = Right();
    int referenceHeight = 0;
    if (!reference.isEmpty()) {
        // The reference box is as wide as its text plus 50, and the place line stops at its left
        // edge.
        referenceLeft = Right() - dc.GetTextExtent(reference).width() - 50;
        referenceHeight = textLine + 16;
        QRect box = PrintDC::Edges(referenceLeft, top, Right(), top - referenceHeight);
        dc.DrawText(reference, box, dt::Right | dt::VCenter | dt::SingleLine);
    }

    QString place;
    if (!m_doc.place.isEmpty() && !m_doc.object.isEmpty())
        place = u"Място на сделката: %1, обект: %2"_s.arg(m_doc.place, m_doc.object);
    else if (!m_doc.place.isEmpty())
        place = u"Място на сделката: %1"_s.arg(m_doc.place);
    else if (!m_doc.object.isEmpty())
        place = u"Обект: %1"_s.arg(m_doc.object);
    int placeHeight = 0;
    if (!place.isEmpty()) {
        placeHeight = textLine + 16;
        QRect box = PrintDC::Edges(Left(), top, referenceLeft, top - placeHeight);
        dc.DrawText(place, box, dt::Left | dt::VCenter | dt::SingleLine);
    }

    int groundHeight = 0;
    if (!m_doc.osnovanie.isEmpty()) {
        const QString ground = u"Основание за издаване: %1"_s.arg(m_doc.osnovanie.left(255));
        // The ground goes under the place line at full width, or, with no place line, 8 units down
        // and beside the reference.
        const int groundTop = placeHeight > 0 ? top - placeHeight : top - 8;
        const int groundRight = placeHeight > 0 ? Right() : referenceLeft;
        const int height = WrappedHeight(dc, ground, Left(), groundRight, groundTop);
        QRect box = PrintDC::Edges(Left(), groundTop, groundRight, groundTop - height);
        dc.DrawText(ground, box, dt::Left | dt::WordBreak);
        groundHeight = height + (placeHeight > 0 ? 8 : 16);
    }

    // When the three heights add up to under 30, 30 is added. Example: with nothing printed,
    // height is 30 and the method returns top - 40.
    int height = std::max(placeHeight + groundHeight, referenceHeight);
    if (placeHeight + groundHeight + referenceHeight < 30)
        height += 30;
    return top - height - 10;
}

// Each value wraps in the width right of labelWidth, 10 units short of the right edge, and each
// pair advances by the taller of label and value plus spacing. With draw false it only measures.
int SalePrintLayout::DrawPartyBlock(PrintDC& dc, int left, int right, int top,
                                    const QList<std::pair<QString, QString>>& lines, int labelWidth,
                                    bool draw) {
    const int spacing = m_doc.options.condensed ? 0 : 4;
    int y = top;
    for (const auto& [label, value] : lines) {
        dc.SelectFont(m_fonts.label);
        const int labelHeight = dc.GetLineHeight();
        dc.SelectFont(m_fonts.text);
        const int valueHeight = WrappedHeight(dc, value, left + labelWidth, right - 10, y);
        if (draw) {
            QRect valueBox = PrintDC::Edges(left + labelWidth, y, right - 10, y - valueHeight);
            dc.DrawText(value, valueBox, dt::Left | dt::WordBreak);
            dc.SelectFont(m_fonts.label);
            QRect labelBox = PrintDC::Edges(left, y, left + labelWidth, y - labelHeight);
            dc.DrawText(label, labelBox, dt::Left | dt::SingleLine);
        }
        y -= std::max(labelHeight, valueHeight) + spacing;
    }
    return y;
}

int SalePrintLayout::DrawParties(PrintDC& dc, int top) {
    const bool nameOnly = IsStockNote() && m_doc.options.partnerNameOnly;
    const st_partner& client = m_doc.partner;
    const st_firm_data& firm = m_doc.firm;
    // The name is always listed. Place, address and the two ids are listed unless only names are
    // wanted, and the MOL line only when it is not empty.
    QList<std::pair<QString, QString>> clientLines{{u" Име: "_s, client.partner_name}};
    QList<std::pair<QString, QString>> firmLines{{u" Име: "_s, firm.firm_name}};
    if (!nameOnly) {
        clientLines += {{u" Нас. място: "_s, client.partner_city},
                        {u" Адрес: "_s, client.partner_address},
                        {u" Идент. №: "_s, client.partner_tax_id},
                        {u" ИН по ЗДДС: "_s, client.partner_bulstat}};
        firmLines += {{u" Нас. място: "_s, firm.city},
                      {u" Адрес: "_s, firm.address},
                      {u" Идент. №: "_s, firm.tax_id},
                      {u" ИН по ЗДДС: "_s, firm.bulstat}};
        if (!client.partner_mol.isEmpty())
            clientLines.append({u" МОЛ: "_s, client.partner_mol});
        if (!firm.mol.isEmpty())
            firmLines.append({u" МОЛ: "_s, firm.mol});
    }
    dc.SelectFont(m_fonts.label);
    int labelWidth = 0;
    // The label width is measured over all six labels, so both blocks line up whatever lines they
    // hold.
    for (const QString& label :
         {u" Име: "_s, u" Нас. място: "_s, u" Адрес: "_s, u" Идент. №: "_s, u" ИН по ЗДДС: "_s, u" МОЛ: "_s})
        labelWidth = std::max(labelWidth, dc.GetTextExtent(label).width());

    const int captionBottom = top - (m_baseLine + 5);
    // The frame keeps the text off its edges, as the cells do.
    const int inset = Padding();
    const int linesTop = captionBottom - inset;
    // Both blocks are measured first; the frames end at the lower of the two ends plus the inset,
    // so both frames have the same height.
    const int clientEnd =
        DrawPartyBlock(dc, Left(), m_recipientRight, linesTop, clientLines, labelWidth, false);
    const int firmEnd = DrawPartyBlock(dc, m_supplierLeft, Right(), linesTop, firmLines, labelWidth, false);
    const int end = std::min(clientEnd, firmEnd) - inset;

    dc.SelectFont(m_fonts.caption);
    for (const auto& [left, right, caption] : {std::tuple{Left(), m_recipientRight, u"ПОЛУЧАТЕЛ"_s},
                                               std::tuple{m_supplierLeft, Right(), u"ДОСТАВЧИК"_s}}) {
        QRect cell = PrintDC::Edges(left, top, right, captionBottom);
        if (!m_doc.options.economic)
            dc.FillRect(cell, GreyCell);
        dc.Rectangle(cell);
        dc.DrawText(caption, cell, dt::Center | dt::VCenter | dt::SingleLine);
        dc.Rectangle(PrintDC::Edges(left, captionBottom, right, end));
    }
    // The text goes in last, into frames whose common bottom came from the measuring passes.
    DrawPartyBlock(dc, Left(), m_recipientRight, linesTop, clientLines, labelWidth, true);
    DrawPartyBlock(dc, m_supplierLeft, Right(), linesTop, firmLines, labelWidth, true);
    return end;
}

// Returns the quantity, price, discount and value texts in that order, each with a trailing space.
QStringList SalePrintLayout::CellTexts(int line) const {
    using Cell = st_sell_line_cells;
    const st_sell_line_cells& cells = m_doc.lines[line];
    // vat_value is a percent, so 20 gives a factor of 1.2.
    const double vatFactor = m_doc.firm.vat_value / 100 + 1;
    const auto money = [&](int cell) {
        // With pricesWithVAT, a price of 10.00 prints as 12.00 at 20%; without it, the stored text
        // prints unchanged.
        return m_doc.options.pricesWithVAT ? RoundNumberAsStr(cells[cell].toDouble() * vatFactor, 2, 2) + u' '
                                           : cells[cell] + u' ';
    };
    return {RoundNumberAsStr(cells[Cell::Quantity].toDouble(), 5, 0) + u' ', money(Cell::Price),
            cells[Cell::Discount] + u' ', money(Cell::Value)};
}

// Edges follow the table's left-to-right order, with price before discount, matching the captions
// and the row texts; a zero-width column has equal edges.
QList<std::pair<int, int>> SalePrintLayout::ColumnEdges() const {
    QList<std::pair<int, int>> edges;
    int x = Left();
    for (int width : {m_cols.number, m_cols.code, m_cols.name, m_cols.unit, m_cols.qty, m_cols.price,
                      m_cols.discount, m_cols.value}) {
        edges.append({x, x + width});
        x += width;
    }
    return edges;
}

int SalePrintLayout::DrawTableHeader(PrintDC& dc, int top) {
    // The header row is one base line high, plus 8 unless condensed.
    const int bottom = top - m_baseLine - (m_doc.options.condensed ? 0 : 8);
    const QList<std::pair<int, int>> edges = ColumnEdges();
    const QString captions[] = {u"№"_s,
                                m_cols.code > 0 ? u"код"_s : QString(),
                                u"наименование"_s,
                                u"мярка"_s,
                                u"к-во"_s,
                                u"ед. цена"_s,
                                u"Т.О.%"_s,
                                u"стойност"_s};
    dc.SelectFont(m_fonts.caption);
    for (int column = 0; column < edges.size(); ++column) {
        const auto [left, right] = edges[column];
        // Hidden columns have no width and are skipped.
        if (right <= left)
            continue;
        QRect cell = PrintDC::Edges(left, top, right, bottom);
        if (!m_doc.options.economic)
            dc.FillRect(cell, GreyCell);
        dc.Rectangle(cell);
        dc.DrawText(captions[column], cell, dt::Center | dt::VCenter | dt::SingleLine);
    }
    return bottom;
}

// With draw false it returns only the height, so OnPrint can test whether the row fits before
// drawing it. The height is the tallest of the wrapped code, the wrapped name and one line, plus
// 16 unless condensed.
int SalePrintLayout::DrawRow(PrintDC& dc, int line, int top, bool draw) {
    using Cell = st_sell_line_cells;
    const st_sell_line_cells& cells = m_doc.lines[line];
    const QList<std::pair<int, int>> edges = ColumnEdges();
    const int pad = Padding();
    dc.SelectFont(m_fonts.items);

    QString code = CodeText(line);
    if (m_cols.code > 0) {
        // The code is broken to the code column's inner width before it is measured and drawn.
        QRect fit = PrintDC::Edges(edges[1].first + pad, top, edges[1].second - pad, top);
        code = BreakLongString(code, &dc, fit);
    }
    QString name = cells[Cell::Name];
    // A description may be kept longer than a document prints: the printout takes its beginning.
    if (!cells[Cell::Description].isEmpty())
        name += u'\n' + cells[Cell::Description].left(Cell::PrintedDescriptionLength);
    const int codeHeight =
        m_cols.code > 0 ? WrappedHeight(dc, code, edges[1].first + pad, edges[1].second - pad, top - pad) : 0;
    const int nameHeight = WrappedHeight(dc, name, edges[2].first + pad, edges[2].second - pad, top - pad);
    const int height =
        std::max({codeHeight, nameHeight, dc.GetLineHeight()}) + (m_doc.options.condensed ? 0 : 16);
    if (!draw)
        return height;

    const QStringList figures = CellTexts(line);
    // Row numbers count from 1.
    const QString texts[] = {QString::number(line + 1),
                             code,
                             name,
                             cells[Cell::Unit],
                             figures[QuantityText],
                             figures[PriceText],
                             figures[DiscountText],
                             figures[ValueText]};
    const unsigned flags[] = {dt::Center,
                              dt::Left | dt::WordBreak,
                              dt::Left | dt::WordBreak,
                              dt::Center,
                              dt::Right,
                              dt::Right,
                              dt::Right,
                              dt::Right};
    const int bottom = top - height;
    for (int column = 0; column < edges.size(); ++column) {
        const auto [left, right] = edges[column];
        if (right <= left)
            continue;
        dc.Rectangle(PrintDC::Edges(left, top, right, bottom));
        // Text is inset by the padding at the top and the sides but not at the bottom.
        QRect box = PrintDC::Edges(left + pad, top - pad, right - pad, bottom);
        dc.DrawText(texts[column], box, flags[column]);
    }
    return height;
}
