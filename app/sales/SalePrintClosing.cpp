// The blocks that close a printed sale document after its last line: totals with the VAT ground
// and the amount in words, payment data, note, new-vehicle text and signatures.
#include "app/sales/SalePrintLayout.h"

#include "app/sales/SaleDocKinds.h"
#include "app/shell/widgets/PrintPageFrame.h"
#include "helperfunc/Dates.h"
#include "helperfunc/Numbers.h"
#include "platform/PrintDC.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Shade behind the totals value cells, skipped in economic mode.
const QColor TotalsCellGrey(220, 220, 220);

// Any payBy other than 1 to 3, 0 included, prints as cash.
QString PayMethodText(int payBy) {
    switch (payBy) {
    case 1:
        return u"С ПЛАТЕЖНО НАРЕЖДАНЕ"_s;
    case 2:
        return u"НАЛОЖЕН ПЛАТЕЖ ЧРЕЗ ППП"_s;
    case 3:
        return u"С КАРТА"_s;
    default:
        return u"В БРОЙ"_s;
    }
}

} // namespace

// PlaceClosingBlocks skips a section this rejects, so that section is never given a page. Totals
// drop only for a stock note without prices. Payment and the new-vehicle text never appear on
// stock notes. The note needs both text and the printNotes option. Any other section, the
// signatures among them, is printed.
bool SalePrintLayout::SectionPrinted(int section) const {
    switch (section) {
    case TotalsSection:
        return PrintsPrices();
    case PaymentSection:
        return !IsStockNote();
    case NoteSection:
        return !m_doc.notes.isEmpty() && m_doc.options.printNotes;
    case VehicleSection:
        return !IsStockNote() && !m_doc.newVehicle.isEmpty();
    default:
        return true;
    }
}

// These heights must cover what the Draw methods use, because PlaceClosingBlocks compares them
// with the room left on the page. A totals row is the base line with padding above and below. For
// example, a non-stock document with a discount takes 4 + 2 = 6 rows.
int SalePrintLayout::SectionHeight(int section) const {
    const int u = m_baseLine;
    const int p = Padding();
    const int row = u + 2 * p;
    const int discountRows = HasDiscount() ? 2 : 0;
    switch (section) {
    case TotalsSection:
        if (IsStockNote())
            return row * (2 + discountRows + (m_doc.options.pricesWithVAT ? 0 : 2));
        return row * (4 + discountRows);
    case PaymentSection:
        // A bank transfer prints method, bank, BIC and IBAN, so it takes 6 lines; otherwise 4 with
        // a due date or 3 without.
        return (p + u) * (m_doc.payBy == 1 ? 6 : (m_doc.options.printPaymentDate ? 4 : 3));
    case NoteSection:
    case VehicleSection:
        return (p + u) * 4;
    default:
        // The signature frame's lines plus the room that long wrapped names add.
        return 6 * u + 20 + SignatureExtra();
    }
}

// Places the closing blocks in order down the page. It returns false as soon as one does not fit,
// which ends the page and keeps the job open for OnPrint. It returns true once every printed block
// is placed. A block already placed on another page is skipped, so repeated passes never draw it
// twice.
bool SalePrintLayout::PlaceClosingBlocks(PrintDC& dc, int page, int top, bool pageEmpty) {
    int y = top;
    for (int section = 0; section < SectionCount; ++section) {
        if (!SectionPrinted(section))
            continue;
        // 0 means the section has no page yet; a section placed on this page is drawn again on a
        // repeated pass.
        const int placedOn = m_pages.GetSectionPage(section);
        if (placedOn != 0 && placedOn != page)
            continue;
        // y falls down the page, so y - Bottom() is the room left above the bottom edge.
        const int room = y - Bottom();
        // A block taller than a whole page is drawn cut off on a page of its own.
        if (!(room > 0 && room >= SectionHeight(section)) && !pageEmpty)
            return false;
        // The page is recorded before drawing so later pages skip this block.
        m_pages.SetSectionPage(section, page);
        // After the first block on a page, every further block must fit or move to the next page.
        pageEmpty = false;
        switch (section) {
        case TotalsSection:
            y = DrawTotals(dc, y);
            break;
        case PaymentSection:
            y = DrawPayment(dc, y);
            break;
        case NoteSection:
            y = DrawNoteText(dc, y, u"Забележка: "_s + m_doc.notes);
            break;
        case VehicleSection:
            y = DrawNoteText(dc, y,
                             u"Обстоятелства, определящи стоката като ново превозно средство: "_s +
                                 m_doc.newVehicle);
            break;
        default:
            y = DrawSignatures(dc, y);
            break;
        }
    }
    return true;
}

// The bold label is right-aligned between the supplier column's left edge and the value cell. The
// value sits in a framed cell as wide as the value column. Returns the row's bottom.
int SalePrintLayout::DrawTotalsRow(PrintDC& dc, int top, int height, const QString& label,
                                   const QString& value) {
    const int valueLeft = Right() - m_cols.value;
    dc.SelectFont(m_fonts.itemsBold);
    QRect labelBox = PrintDC::Edges(m_supplierLeft, top, valueLeft - Padding(), top - height);
    dc.DrawText(label, labelBox, dt::Right | dt::VCenter | dt::SingleLine);
    const QRect cell = PrintDC::Edges(valueLeft, top, Right(), top - height);
    if (!m_doc.options.economic)
        dc.FillRect(cell, TotalsCellGrey);
    dc.Rectangle(cell);
    QRect valueBox = PrintDC::Edges(valueLeft + Padding(), top, Right() - Padding(), top - height);
    dc.DrawText(value, valueBox, dt::Right | dt::VCenter | dt::SingleLine);
    return top - height;
}

// One text per totals row, each with a trailing space so it stays off the cell border.
QStringList SalePrintLayout::TotalsTexts() const {
    const bool withVAT = IsStockNote() && m_doc.options.pricesWithVAT;
    QStringList texts;
    for (int row = 0; row < SaleTotals::RowCount; ++row)
        texts.append(m_doc.totals[size_t(row)] + u' ');
    // For a stock note priced with VAT, the sum and discount rows show the VAT-inclusive figures
    // to two decimals.
    if (withVAT) {
        texts[SaleTotals::SumRow] = QString::asprintf("%.2f ", m_doc.sumWithVAT);
        texts[SaleTotals::DiscountRow] = RoundNumberAsStr(m_doc.discountWithVAT, 2, 2) + u' ';
    }
    return texts;
}

// Draws from the top down: the sum and discount rows when any discount exists, the VAT-ground box
// on non-stock documents, tax base and VAT unless stock-note prices include VAT, then the amount
// in words beside the amount due.
int SalePrintLayout::DrawTotals(PrintDC& dc, int top) {
    const int p = Padding();
    const int row = m_baseLine + 2 * p;
    const bool withVAT = IsStockNote() && m_doc.options.pricesWithVAT;
    const QStringList values = TotalsTexts();
    const auto panel = [&values](int totalsRow) { return values[totalsRow]; };
    int y = top;

    if (HasDiscount()) {
        // With per-line discounts the sum is labelled as before discount, and the discount row
        // carries no single percentage; otherwise it shows the document's discountPercent.
        y = DrawTotalsRow(dc, y, row, m_lineDiscounts ? u"СУМА БЕЗ ОТСТЪПКА "_s : u"СУМА "_s,
                          panel(SaleTotals::SumRow));
        const QString discountLabel =
            m_lineDiscounts ? u"ТЪРГОВСКА ОТСТЪПКА "_s
                            : u"ТЪРГОВСКА ОТСТЪПКА %1% "_s.arg(RoundNumberAsStr(m_doc.discountPercent, 2, 0));
        y = DrawTotalsRow(dc, y, row, discountLabel, panel(SaleTotals::DiscountRow));
    }

    // The VAT-ground box spans two rows down from y at the left without moving y, so the tax base
    // and VAT rows drawn next sit beside it.
    if (!IsStockNote()) {
        dc.SelectFont(m_fonts.small);
        const QRect box = PrintDC::Edges(Left(), y, m_recipientRight, y - 2 * row);
        dc.Rectangle(box);
        QRect text = PrintDC::Edges(Left() + p + 10, y - p, m_recipientRight - p - 10, y - 2 * row + p);
        dc.DrawText(
            u"Основание за неначисляване на ДДС или за прилагане на нулева ставка: %1"_s.arg(m_doc.vatReason),
            text, dt::Left | dt::WordBreak);
    }
    if (!withVAT) {
        y = DrawTotalsRow(dc, y, row, u"ДАНЪЧНА ОСНОВА "_s, panel(SaleTotals::TaxBaseRow));
        y = DrawTotalsRow(dc, y, row, QString::asprintf("ДДС %.2f%% ", m_doc.firm.vat_value),
                          panel(SaleTotals::VatRow));
    }

    // The amount in words (or a stock note's customer debt) beside the amount due.
    const QString words =
        IsStockNote() && m_doc.customerDebt > 0
            ? QString::asprintf(" ОБЩО ТЕКУЩИ ЗАДЪЛЖЕНИЯ НА КЛИЕНТА: %.2f ЛВ.", m_doc.customerDebt)
            : u"Словом: %1"_s.arg(m_doc.amountInWords);
    dc.SelectFont(m_fonts.small);
    const int wordsLeft = Left() + p + 10;
    const int wordsRight = m_recipientRight - p - 10;
    QRect measure = PrintDC::Edges(wordsLeft, y - p, wordsRight, y - p);
    // A CalcRect pass only measures the wrapped height of the words.
    const int wordsHeight = dc.DrawText(words, measure, dt::Left | dt::WordBreak | dt::CalcRect);
    // When the words need more than one row's inner height, the amount-due row doubles to two
    // rows, so the words box and the due cell stay level.
    const int dueHeight = wordsHeight > row - 2 * p ? 2 * row : row;
    const QRect wordsBox = PrintDC::Edges(Left(), y, m_recipientRight, y - dueHeight);
    dc.Rectangle(wordsBox);
    QRect wordsText = PrintDC::Edges(wordsLeft, y - p, wordsRight, y - dueHeight + p);
    dc.DrawText(words, wordsText, dt::Left | dt::WordBreak);

    const QString total = panel(SaleTotals::TotalRow);
    const int dueBottom = DrawTotalsRow(dc, y, dueHeight, u"СУМА ЗА ПЛАЩАНЕ "_s, total);

    // The empty space between the table and the totals is struck out, on the table's page.
    if (m_lastRowPage == m_pages.GetSectionPage(TotalsSection)) {
        // The strike-out runs from the value column's left edge along the due row's bottom to two
        // thirds of the way toward the supplier column, then diagonally up to the last table cell.
        // A parallel diagonal runs 40 units further left, and a line runs back to the left edge
        // and up to the table. Example: x0 2000 and supplier left 1100 give w 900 and xm 1397.
        const int x0 = Right() - m_cols.value;
        const int y0 = dueBottom;
        const int w = x0 - m_supplierLeft;
        const int xm = x0 - int(0.67 * w);
        const int yt = m_lastCellBottom - 1;
        dc.MoveTo(x0, y0);
        dc.LineTo(xm, y0);
        dc.LineTo(m_supplierLeft, yt);
        dc.MoveTo(xm - 40, y0);
        dc.LineTo(m_supplierLeft - 40, yt);
        dc.MoveTo(xm - 40, y0);
        dc.LineTo(Left(), y0);
        dc.LineTo(Left(), m_lastCellBottom);
    }
    // Leaves half a due row of space below the due cell before the next block.
    return dueBottom - dueHeight / 2;
}

// Draws a rule, the tax-event date (and due date) labels with their dates on the left, and the
// payment method on the right, with bank, BIC and IBAN only for a bank transfer.
int SalePrintLayout::DrawPayment(PrintDC& dc, int top) {
    dc.SelectFont(m_fonts.closing);
    dc.MoveTo(Left(), top);
    dc.LineTo(Right(), top);
    const int textTop = top - Padding();
    const bool dueDate = m_doc.options.printPaymentDate;
    const QString labels =
        dueDate ? u" ДАТА НА ДАНЪЧНОТО СЪБИТИЕ:\n СРОК ЗА ПЛАЩАНЕ ДО:"_s : u" ДАТА НА ДАНЪЧНОТО СЪБИТИЕ:"_s;
    const QString dates = u" %1\n %2"_s.arg(GetDateStringWithZeros(m_doc.taxEventDate, 0),
                                            dueDate ? GetDateStringWithZeros(m_doc.payDate, 0) : u" "_s);
    QRect labelBox = PrintDC::Edges(Left(), textTop, m_recipientRight, textTop);
    // The CalcRect pass shrinks labelBox to the labels, so the dates start at its right edge.
    dc.DrawText(labels, labelBox, dt::Left | dt::CalcRect);
    dc.DrawText(labels, labelBox, dt::Left);
    QRect dateBox = PrintDC::Edges(labelBox.right(), textTop, m_recipientRight, textTop - 4 * m_closingLine);
    dc.DrawText(dates, dateBox, dt::Left);

    const QString method = PayMethodText(m_doc.payBy);
    const QString payment = m_doc.payBy == 1
                                ? u" НАЧИН НА ПЛАЩАНЕ: %1\n БАНКА: %2\n BIC: %3\n IBAN: %4"_s.arg(
                                      method, m_doc.bankName.toUpper(), m_doc.bankCode, m_doc.bankAccount)
                                : u" НАЧИН НА ПЛАЩАНЕ: %1 "_s.arg(method);
    QRect paymentBox = PrintDC::Edges(m_supplierLeft, textTop, Right(), textTop - 6 * m_closingLine);
    dc.DrawText(payment, paymentBox, dt::Right);
    // Advances by SectionHeight, not by the measured text, so the block takes exactly the height
    // the fit check used.
    return top - SectionHeight(PaymentSection);
}

// Serves both the note and the new-vehicle text, which have the same section height.
int SalePrintLayout::DrawNoteText(PrintDC& dc, int top, const QString& text) {
    dc.SelectFont(m_fonts.closing);
    dc.MoveTo(Left(), top);
    dc.LineTo(Right(), top);
    const int textTop = top - m_closingLine - 10;
    QRect box = PrintDC::Edges(Left() + 10, textTop, Right() - 10, top - SectionHeight(NoteSection));
    dc.DrawText(text, box, dt::Left | dt::WordBreak);
    return top - SectionHeight(NoteSection);
}

// The receiver goes in the left half; the right half names the person who handed over a stock
// note, or who compiled any other document.
QList<std::pair<int, QString>> SalePrintLayout::SignatureNames() const {
    const QString right =
        IsStockNote() ? u"Предал: %1"_s.arg(m_doc.givenBy) : u"Съставил: %1"_s.arg(m_doc.compiledBy);
    return {{Left(), u"Получил: %1"_s.arg(m_doc.receivedBy)}, {m_supplierLeft, right}};
}

// Measures without drawing and restores the font selected before. OnBeginPrinting keeps the result
// in m_signatureNamesHeight.
int SalePrintLayout::MeasureSignatureNames(PrintDC& dc) const {
    const QFont previous = dc.SelectFont(m_fonts.closing);
    // The same half width that OnBeginPrinting uses for the two party columns, with a 30-unit gap
    // between them.
    const int half = (Right() - Left() - 30) / 2;
    int height = 0;
    for (const auto& [left, text] : SignatureNames())
        height = std::max(height, DrawNameWithin(dc, text, left + 20, left + half, 0, false));
    dc.SelectFont(previous);
    return height;
}

int SalePrintLayout::DrawSignatures(PrintDC& dc, int top) {
    dc.SelectFont(m_fonts.closing);
    const int line = m_closingLine;
    // Long names wrap within their halves and push the signature lines down.
    const int extra = SignatureExtra();
    const int frameTop = top - 10;
    dc.Rectangle(PrintDC::Edges(Left(), frameTop, Right(), frameTop - 5 * line - extra));
    const int half = (Right() - Left() - 30) / 2;
    const int textTop = frameTop - line;
    for (const auto& [left, text] : SignatureNames()) {
        DrawNameWithin(dc, text, left + 20, left + half, textTop);
        // Each signature line sits three closing lines below the names, plus the wrap extra,
        // across the right two thirds of its half.
        const int signY = textTop - 3 * line - extra;
        dc.MoveTo(left + half / 3, signY);
        dc.LineTo(left + half, signY);
        QRect caption = PrintDC::Edges(left + half / 3, signY, left + half, signY - line);
        dc.DrawText(u"(подпис)"_s, caption, dt::Center | dt::SingleLine);
    }
    // Advances by the section height so drawing and the fit check agree.
    return top - SectionHeight(SignatureSection);
}
