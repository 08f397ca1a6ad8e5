// The details command (F5): the values a document carries beside the header, edited in
// CSellOtherDetails and taken back into the view.
#include "app/data/CBrinvastelDoc.h"
#include "app/sales/CSellDlg.h"
#include "app/sales/CSellOtherDetails.h"
#include "platform/MessageBox.h"

SaleDetailsValues CSellDlg::DetailsValues() const {
    SaleDetailsValues values;
    values.osnovanie = m_osnovanie;
    values.place = m_place;
    values.object = m_object;
    values.givenBy = m_givenBy;
    values.recvDate = m_recvDate;
    values.noVat = m_firm.vat_registered == 0 ? 1 : 0;
    values.vatRate = m_firm.vat_value;
    values.vatReason = m_vatReason;
    values.bankAccount = m_bankAccount;
    values.notes = m_notes;
    values.newVehicle = m_newVehicle;
    return values;
}

void CSellDlg::OnDetails() {
    UpdateData(true);
    CSellOtherDetails dialog(m_doc, DetailsValues(), SaleDetailsContext{m_docType, m_isNew, m_payBy}, this);
    if (dialog.DoModal() != mb::IdOk)
        return;
    ApplyDetails(dialog.Values());
}

void CSellDlg::ApplyDetails(const SaleDetailsValues& values) {
    // The document's own copy of the firm data; the firm's stored data stay as they are.
    m_firm.vat_registered = values.noVat != 0 ? 0 : 1;
    m_firm.vat_value = values.vatRate;
    m_vatReason = values.vatReason;
    m_newVehicle = values.newVehicle;
    m_notes = values.notes;
    if (m_firm.vat_registered == 0)
        SaleDetails::NoteVatTurnedOff();

    m_place = values.place;
    CBrinvastelDoc::SetSellCity(m_place);
    m_object = values.object;
    CBrinvastelDoc::SetSellObject(m_object);
    m_givenBy = values.givenBy;
    m_recvDate = values.recvDate;
    m_osnovanie = values.osnovanie;

    m_bankAccount.Reset();
    if (SaleDetails::NeedsBankAccount(m_payBy))
        m_bankAccount = values.bankAccount;
    SelectBankInCombo();
    UpdateTotals(0);
}
