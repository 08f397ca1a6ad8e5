// The offer view's totals and the discounts and VAT that change them.
#include "app/purchasing/COffersDlg.h"

#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"

#include <QLabel>
#include <QPointer>

using namespace Qt::StringLiterals;

// Reads the controls first, so the totals use the discount and VAT the operator sees. Each of the
// OfferTotals::RowCount totals is then written into column 1 of its row, and the line count
// follows.
void COffersDlg::RecalcTotals() {
    UpdateData(true);
    m_totals.Recompute(m_lines, m_discountPercent, m_vatCharged, m_vatRate, m_pricePrecision);
    for (int row = 0; row < OfferTotals::RowCount; ++row)
        m_totalsList->SetItemText(row, 1, m_totals.ValueText(row));
    m_lineCountLabel->setText(u" БРОЙ РЕДОВЕ: %1 "_s.arg(m_lines.LineCount()));
}

void COffersDlg::OnDocumentDiscountChange() {
    const double value = CNumericEdit::ValueOf(m_discountEdit->text());
    // Shows the refusal as a balloon at the discount box and puts "0" back in the box with its
    // text selected, so the next keystroke replaces it.
    const auto refuse = [this](const QString& title, const QString& text) {
        ShowBalloonAtWindow(title, text, QPointer<QWidget>(m_discountEdit));
        // The box's own change then recomputes with 0.
        m_discountEdit->setText(u"0"_s);
        m_discountEdit->selectAll();
    };
    // A discount of exactly 0 always passes this test, so the box can still be cleared. The
    // line-discount test runs before the 100% bound: 150 typed while lines carry discounts gets
    // this message, not the one below.
    if (m_lines.HasLineDiscounts() && value > 0) {
        refuse(u"Неразрешено действие"_s,
               u"Начисляването на отстъпка за целия документ не е допустимо, ако вече сте въвели отстъпка на "
               u"отделни редове от документа."_s);
        return;
    }
    if (value > 100) {
        refuse(u"Невалидна остъпка"_s, u"Размерът на отстъпката не може да надвишава 100%."_s);
        return;
    }
    UpdateData(true);
    UpdateLineButtons();
    RecalcTotals();
}

// Moves the document discount onto every line that has none, then sets it to 0 so it is not
// applied a second time on top of the lines. With a discount of 0 nothing changes.
void COffersDlg::SpreadDocumentDiscount() {
    if (m_discountPercent == 0)
        return;
    UpdateData(true);
    m_lines.DiscountUndiscountedLines(m_discountPercent, m_pricePrecision);
    m_discountPercent = 0.0;
    UpdateData(false);
    m_lineList->RefreshItems();
    RecalcTotals();
}

void COffersDlg::OnVatBoxChanged(bool ticked) {
    // The box is acted on only when the firm's VAT flag is exactly 1. Otherwise the tick changes
    // neither the offer nor its totals.
    if (m_firmVatRegistered != 1)
        return;
    m_vatCharged = ticked ? 1 : 0;
    SetModified();
    RecalcTotals();
}
