/*
 * Builds the statement that lists partners for the cash filter panel, and sorts each partner row
 * into a kind that decides which kind tabs show it.
 */
#include "app/cash/CashPartnerChoice.h"

#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"

QByteArray CashPartnerChoice::Statement(bool showHidden) {
    return SqlGateway::Format("SELECT DISTINCT partner_id, partner_name, partner_is_customer, "
                              "partner_is_supplier FROM partners %s ORDER BY partner_name ASC",
                              showHidden ? "" : "WHERE is_hidden = '0'");
}

int CashPartnerChoice::KindOf(const SqlTable& table, int row) {
    const bool customer = table.toInt(row, 2) == 1;
    const bool supplier = table.toInt(row, 3) == 1;
    // A partner flagged as both, or as neither, counts as Both, so it appears on every tab.
    return customer && !supplier ? CustomerOnly : (!customer && supplier ? SupplierOnly : Both);
}

bool CashPartnerChoice::IsOnTab(int tab, const PartnerChoice::Partner& partner) {
    return !((tab == Customers && partner.kind == SupplierOnly) ||
             (tab == Suppliers && partner.kind == CustomerOnly));
}
