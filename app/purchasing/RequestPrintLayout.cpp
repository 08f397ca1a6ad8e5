#include "app/purchasing/RequestPrintLayout.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/purchasing/DocumentPrintParts.h"
#include "app/purchasing/RequestLineCells.h"
#include "app/purchasing/RequestPrintOptions.h"
#include "app/shell/widgets/ListPrintTable.h"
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

int RequestPrintLayout::PageOfLine(int line) const {
    return m_pages.PageOfRow(line);
}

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
    const auto widths = DocumentPrintParts::ItemColumns::ForFontSize(CBrinvastelDoc::GetItemsFontSize());
    m_setup.unitWidth = widths.unitWidth;
    m_setup.qtyWidth = widths.qtyWidth;
    m_setup.priceWidth = widths.priceWidth;
    m_setup.title = PrintDC::MakeFont(72, RequestBold);
    m_setup.number = PrintDC::MakeFont(42, RequestBold);
    m_setup.caption = PrintDC::MakeFont(32, RequestBold);
    m_setup.body = PrintDC::MakeFont(widths.textHeight);
    m_setup.bodyBold = PrintDC::MakeFont(widths.textHeight, RequestBold);
    m_setup.footer = PrintDC::MakeFont(24, 400, u"Arial"_s, true);
    const QFont previous = dc.SelectFont(PrintDC::MakeFont(42));
    m_setup.line = dc.GetLineHeight();
    dc.SelectFont(previous);
}

RequestPrintLayout::Columns RequestPrintLayout::ColumnLayout() const {
    const int prices = m_doc.hasPrices ? 2 * m_setup.priceWidth : RequestNoteWidth;
    const int nameWidth = m_width - 425 - m_setup.unitWidth - m_setup.qtyWidth - prices;
    Columns c;
    c.number = Left();
    c.code = 125;
    c.name = 375;
    c.unit = c.name + nameWidth;
    c.qty = c.unit + m_setup.unitWidth;
    c.price = c.qty + m_setup.qtyWidth;
    c.amount = c.price + m_setup.priceWidth;
    c.note = c.price;
    c.right = Right();
    return c;
}

void RequestPrintLayout::OnBeginPrinting(PrintDC& dc, PrintInfo& info) {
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
    SetUpPage(dc);
    const ListPrintTable::PageScope scope(dc);
    const int L = m_setup.line;

    const int bandBottom = DocumentPrintParts::DrawTitleBand(
        dc, Left(), Right(), m_setup.title, m_setup.number, u"ЗАЯВКА"_s,
        u"№ %1 / %2"_s.arg(GetDocIDAsString(m_doc.number, 0), GetDateStringWithZeros(m_doc.date, 0)),
        m_setup.economic);
    int y = bandBottom - L;
    if (page == 1)
        y = DrawBlocks(dc, y) - L;
    y = DrawTableHeader(dc, y);
    // The room left on the page, counted as the printouts always have.
    int room = m_height - (-bandBottom - 50) - L - (page == 1 ? 9 : 2) * L;

    const int rows = m_pages.RowsToPrint();
    const int first = std::max(0, m_pages.GetFirstRow(page));
    int row = first;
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
        info.SetMaxPage(page);
    }
}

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
    if (m_doc.hasPrices)
        cells += {{u"ед. цена"_s, c.price, c.amount, dt::Center}, {u"общо"_s, c.amount, c.right, dt::Center}};
    else
        cells.append({u"забележки"_s, c.note, c.right, dt::Center});
    dc.SelectFont(m_setup.caption);
    DocumentPrintParts::DrawShadedCells(dc, cells, top, bottom, m_setup.economic);
    return bottom;
}

int RequestPrintLayout::DrawRow(PrintDC& dc, int line, int top, bool draw) {
    const RequestPrintLine& row = m_doc.lines[line];
    const Columns c = ColumnLayout();
    dc.SelectFont(m_setup.body);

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
    height = std::max(height, dc.GetLineHeight()) + 2 * RequestCellInset;
    if (!draw)
        return height;

    const unsigned oneLineRight = dt::Right | dt::VCenter | dt::SingleLine;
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
    const int totals = m_doc.hasPrices ? int(TotalsRows().size()) : 0;
    // totals, the gap, the signature frame and the footer band
    return (totals + 1 + 5 + 1) * m_setup.line;
}

void RequestPrintLayout::DrawClosing(PrintDC& dc, int top) {
    int y = top;
    if (m_doc.hasPrices)
        y = DrawTotals(dc, y);
    y = DrawSignatures(dc, y - m_setup.line);
    DrawFooter(dc, y);
}

int RequestPrintLayout::DrawTotals(PrintDC& dc, int top) {
    const Columns c = ColumnLayout();
    const int L = m_setup.line;
    dc.SelectFont(m_setup.bodyBold);
    int y = top;
    for (const auto& [caption, value] : TotalsRows()) {
        const QString shown =
            m_doc.pricesHidden ? RequestLineCells::HiddenText() : RoundNumberAsStr(value, 2, 2);
        DocumentPrintParts::DrawShadedCells(
            dc, {{caption, c.qty, c.amount, dt::Right}, {shown + u' ', c.amount, c.right, dt::Right}}, y,
            y - L, m_setup.economic);
        y -= L;
    }
    return y;
}

int RequestPrintLayout::DrawSignatures(PrintDC& dc, int top) {
    const int L = m_setup.line;
    const int bottom = top - 5 * L;
    dc.Rectangle(PrintDC::Edges(Left(), top, Right(), bottom));
    dc.SelectFont(m_setup.bodyBold);
    dc.TextOut(Left() + 20, top - L, u"Изготвил: %1"_s.arg(m_doc.preparedBy));
    dc.TextOut(Left() + HalfWidth(), top - L, u"     Превозвач: %1"_s.arg(m_doc.carrier));
    DocumentPrintParts::DrawSignatureLines(dc, Left(), Right(), top - 3 * L, L);
    return bottom;
}

void RequestPrintLayout::DrawFooter(PrintDC& dc, int top) {
    DocumentPrintParts::DrawFooterBand(dc, Left(), Right(), top, m_setup.line, m_setup.footer, FooterText(),
                                       m_setup.economic);
}
