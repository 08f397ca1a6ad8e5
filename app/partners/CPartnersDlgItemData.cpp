// The partner's own item codes, trade discounts and special prices, opened from the register.
#include "app/partners/CPartnersDlg.h"

#include "app/partners/PartnerItemDataCommand.h"

void CPartnersDlg::OnPartnerItemData(int commandId) {
    if (IsCommandEnabled(commandId))
        OpenPartnerItemData(m_doc, commandId - IdItemCodes, SelectedPartnerId(), this);
}
