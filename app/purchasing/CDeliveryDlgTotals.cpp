// The delivery view's totals and summary panels, and the header edits that change them: the
// document discount, the VAT rate and the people.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/data/OptionKeys.h"
#include "app/shell/widgets/BalloonMessages.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/Profile.h"

#include <QPointer>

using namespace Qt::StringLiterals;

// Recomputes the totals from the lines and the header state, with the supplier counted as chosen
// only when its partner id is positive.
void CDeliveryDlg::RecalcTotals() {
    DeliveryTotalsInput input;
    input.discountPercent = m_discountPercent;
    input.vatCharged = m_vatCharged;
    input.supplierChosen = m_supplier.partner_id > 0 ? 1 : 0;
    input.supplierVatRegistered = m_supplier.partner_vat_registered;
    input.vatRate = m_vatRate;
    input.pricePrecision = m_pricePrecision;
    m_totals.Recompute(m_lines, input);
    // The paid amount is derived from the paid flag, the new-document flag, the previous amount
    // and the new total.
    m_paidAmount = DeliveryTotals::PaidAmount(m_isPaid, m_isNewDocument, m_paidAmount, m_totals.Total());
    ShowTotals();
}

// Column 1 of each panel receives the value texts.
void CDeliveryDlg::ShowTotals() {
    for (int row = 0; row < DeliveryTotals::RowCount; ++row)
        m_totalsList->SetItemText(row, 1, m_totals.ValueText(row));
    for (int row = 0; row < DeliveryTotals::SummaryCount; ++row)
        m_summaryList->SetItemText(row, 1, m_totals.SummaryText(row));
    // The signal blocker keeps setting the paid amount from firing the edit's own handlers.
    const QSignalBlocker block(m_paidAmountEdit);
    m_paidAmountEdit->setText(RoundNumberAsStr(m_paidAmount, 2, 2));
}

// The giver edit only refreshes the controls; the other three edits go through handlers that read
// the members back first.
void CDeliveryDlg::ConnectHeaderControls() {
    connect(m_discountEdit, &QLineEdit::textChanged, this, &CDeliveryDlg::OnDiscountChanged);
    connect(m_vatRateEdit, &QLineEdit::textChanged, this, &CDeliveryDlg::OnVatRateChanged);
    connect(m_receivedByEdit, &QLineEdit::textChanged, this, &CDeliveryDlg::OnReceivedByChanged);
    connect(m_givenByEdit, &QLineEdit::textChanged, this, [this] { UpdateControls(false); });
}

// Refusing shows a balloon and resets the edit to 0 with its signals blocked, so the reset does
// not enter this handler again.
void CDeliveryDlg::OnDiscountChanged() {
    const double value = CNumericEdit::ValueOf(m_discountEdit->text());
    const auto refuse = [this](const QString& title, const QString& text) {
        ShowBalloonAtWindow(title, text, QPointer<QWidget>(m_discountEdit));
        const QSignalBlocker block(m_discountEdit);
        m_discountEdit->setText(u"0"_s);
        m_discountEdit->selectAll();
    };
    // A document discount is refused while any line carries its own discount, and in that case the
    // totals are not recomputed.
    if (HasLineDiscount() && value > 0) {
        refuse(u"Неразрешено действие"_s,
               u"Начисляването на отстъпка за целия документ не е допустимо, ако вече сте въвели отстъпка на "
               u"отделни редове от документа."_s);
        UpdateData(true);
        return;
    }
    // A value over 100, for example 150, is reset to 0, and the totals are then recomputed with no
    // discount.
    if (value > 100)
        refuse(u"Невалидна остъпка"_s, u"Размерът на отстъпката не може да надвишава 100%."_s);
    UpdateData(true);
    RecalcTotals();
}

void CDeliveryDlg::OnVatRateChanged() {
    UpdateData(true);
    // The typed rate is rounded to two places before it becomes the document's rate.
    m_vatRate = RoundNumber(CNumericEdit::ValueOf(m_vatRateText), 2);
    UpdateControls(true);
}

void CDeliveryDlg::OnReceivedByChanged() {
    UpdateData(true);
    // Every change of the receiver is written to the session profile under the supplies
    // auto-complete key.
    Profile::WriteString(Profile::SessionData, QString(OptionKeys::kSuppliesLastAutoCompleteName.key),
                         m_receivedBy);
    UpdateControls(false);
}
