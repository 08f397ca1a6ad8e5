// Choosing the supplier in the partner picker or creating a new one, with the VAT that follows.
#include "app/purchasing/CDeliveryDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/shell/PartnerPickerHook.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

#include <QLabel>

using namespace Qt::StringLiterals;

namespace {

// The partner picker's list that holds suppliers.
constexpr int SuppliersList = 2;

} // namespace

// UpdateData(true) first brings the edits' values into the members before TakeSupplier reworks
// them. When the picker returns false, the supplier and the VAT are left as they were.
void CDeliveryDlg::OnChooseSupplier() {
    if (!RequireActiveStore() || RefuseWithoutRight(m_doc, UserRight::PartnersModule))
        return;
    UpdateData(true);
    if (!PartnerPickerHook::ChoosePartner(m_doc, this, SuppliersList, m_supplier.partner_id, &m_supplier))
        return;
    TakeSupplier();
}

// Creating a supplier needs the partner-create right, an active store, and the create or edit
// right for deliveries depending on whether the document is new.
void CDeliveryDlg::OnNewSupplier() {
    if (RefuseWithoutRight(m_doc, UserRight::CreatePartners) || !RequireActiveStore() ||
        RefuseWithoutRight(m_doc,
                           m_isNewDocument == 1 ? UserRight::CreateDeliveries : UserRight::EditDeliveries))
        return;
    st_partner partner;
    partner.Reset();
    partner.partner_is_supplier = 1;
    partner.partner_prefer_payment = CBrinvastelDoc::GetDefaultPaymentMethod();
    // A partner the data layer refused leaves the delivery's supplier as it was.
    if (!AddPartnerThroughCard(m_doc, &partner, this))
        return;
    m_supplier = partner;
    TakeSupplier();
}

// Applies the current supplier to the label, the VAT rate, the person who gave the goods and the
// payment method.
void CDeliveryDlg::TakeSupplier() {
    m_supplierLabel->setText(m_supplier.partner_name);
    const bool registered = m_supplier.partner_vat_registered == 1;
    double rate = CNumericEdit::ValueOf(m_vatRateText);
    // A VAT-registered supplier with a zero rate is offered the standard rate; declining keeps
    // zero. For example, registered with rate 0 and the answer Yes gives m_doc's VAT rate and
    // marks the VAT as charged.
    if (registered && rate == 0) {
        if (ShowMessageBox(
                u"Внимание!\r\n\r\nИзбраният доставчик е регистриран по ЗДДС, но по тази доставка не е "
                u"бил начислен данък.\r\n\r\nЖелаете ли програмата да въведе стандартната данъчна ставка "
                u"и да изчисли дължимия данък?"_s,
                mb::YesNo | mb::IconWarning) == mb::IdYes) {
            rate = m_doc.GetVATRate();
            m_vatCharged = 1;
        }
    } else if (!registered && rate > 0) {
        rate = 0;
    }
    m_vatRate = rate;
    // The giver is the supplier's responsible person, or partner_mol when that field is empty.
    m_givenBy =
        m_supplier.responsible_person.isEmpty() ? m_supplier.partner_mol : m_supplier.responsible_person;
    const int preferred = m_supplier.partner_prefer_payment;
    // Preferred payment methods 2 and 3 become cash; any other value is taken as it is.
    m_payMethod = preferred == 2 || preferred == 3 ? PayCash : preferred;
    // The rate text shows zero for an unregistered supplier and the rate otherwise, with two
    // decimals.
    m_vatRateText = RoundNumberAsStr(registered ? rate : 0.0, 2, 2);
    UpdateData(false);
    UpdateControls(true);
}
