/*
 * Sets up a new partner record with shared defaults and stores it through the partner card, so
 * every window that creates a partner starts it the same way.
 */
#include "app/partners/NewPartnerRecord.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/partners/CNewContragentDlg.h"

void NewPartnerRecord(int kind, st_partner* partner, bool vatRegisteredSupplier) {
    partner->Reset();
    partner->partner_prefer_payment = CBrinvastelDoc::GetDefaultPaymentMethod();
    if (kind == 1) {
        partner->partner_is_customer = 1;
    } else if (kind == 2) {
        partner->partner_is_supplier = 1;
        partner->partner_vat_registered = vatRegisteredSupplier ? 1 : 0;
    }
}

bool AddPartnerThroughCard(CBrinvastelDoc& doc, st_partner* partner, QWidget* parent) {
    CNewContragentDlg card(&doc, partner, 0, 0, parent);
    // The && short-circuits, so AddPartner runs only after a confirmed card; a cancelled card and
    // a refusal by the data layer both answer false.
    return card.exec() == QDialog::Accepted && doc.AddPartner(partner) == 1;
}
