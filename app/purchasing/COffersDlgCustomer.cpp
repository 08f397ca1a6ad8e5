// Choosing the offer's customer in the partner picker or creating a new one, with the person
// addressed and the default discount it brings.
#include "app/purchasing/COffersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/UserRight.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/Numbers.h"
#include "platform/MessageBox.h"

using namespace Qt::StringLiterals;

namespace {

// Passed to the partner picker as the list number for the offer's customers.
constexpr int OfferCustomersList = 1;

} // namespace

// Needs the partners module right. The picker writes the chosen partner straight into m_customer.
// A cancelled pick leaves the customer, the label and the modified state untouched.
void COffersDlg::OnChooseCustomer() {
    if (RefuseWithoutRight(m_doc, UserRight::PartnersModule))
        return;
    UpdateData(true);
    if (!PartnerPickerHook::ChoosePartner(m_doc, this, OfferCustomersList, m_customer.partner_id,
                                          &m_customer))
        return;
    RefreshCustomerLabel();
    SetModified();
    ApplyCustomerDiscount();
}

// Needs both the right to create partners and the right to edit. The new partner is marked as a
// customer with the default payment method. It becomes the offer's customer only if the card adds
// it.
void COffersDlg::OnNewCustomer() {
    if (RefuseWithoutRight(m_doc, UserRight::CreatePartners) || !RequireEditRight())
        return;
    UpdateData(true);
    st_partner partner;
    partner.Reset();
    partner.partner_is_customer = 1;
    partner.partner_prefer_payment = CBrinvastelDoc::GetDefaultPaymentMethod();
    // A partner the data layer refused leaves the offer's customer as it was.
    if (!AddPartnerThroughCard(m_doc, &partner, this))
        return;
    m_customer = partner;
    RefreshCustomerLabel();
    SetModified();
    ApplyCustomerDiscount();
}

// Addresses the offer to the customer's responsible person, or to the partner_mol when that person
// is empty. A positive default discount is applied only to a new offer. With no line discounts, it
// fills an empty document discount or, after a yes, replaces a different one (5 becomes 10). With
// line discounts, it goes to the lines that have no discount, because the two kinds exclude each
// other.
void COffersDlg::ApplyCustomerDiscount() {
    m_toPerson =
        m_customer.responsible_person.isEmpty() ? m_customer.partner_mol : m_customer.responsible_person;
    // Pushes the new addressee to its control before the discount is handled.
    UpdateData(false);
    const double standing = m_customer.default_discount;
    if (m_isNewOffer == 1 && standing > 0) {
        if (!m_lines.HasLineDiscounts()) {
            if (m_discountPercent == 0) {
                m_discountPercent = standing;
            } else if (m_discountPercent != standing &&
                       ShowMessageBox(
                           u"За този клиент е зададена отстъпка по подразбиране, която се различава от "
                           u"въведената в документа.\r\n\r\nЖелаете ли отстъпката да бъде коригирана от "
                           u"програмата?"_s,
                           mb::YesNo | mb::IconWarning, u"Отстъпка"_s) == mb::IdYes) {
                m_discountPercent = standing;
            }
            UpdateData(false);
        } else {
            m_lines.DiscountUndiscountedLines(standing, m_pricePrecision);
            m_lineList->RefreshItems();
        }
    }
    RecalcTotals();
}
