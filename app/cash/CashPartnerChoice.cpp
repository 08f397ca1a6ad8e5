#include "app/cash/CashPartnerChoice.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/SmallHelpers.h"

#include <algorithm>

bool CashPartnerChoice::Load(CBrinvastelDoc& doc, bool showHidden) {
    m_partners.clear();
    m_marks.clear();
    SqlTable table;
    if (!SqlGateway::Query(
            doc.GetDB(1),
            SqlGateway::Format("SELECT DISTINCT partner_id, partner_name, partner_is_customer, "
                               "partner_is_supplier FROM partners %s ORDER BY partner_name ASC",
                               showHidden ? "" : "WHERE is_hidden = '0'"),
            &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        Partner partner;
        partner.id = table.toInt(row, 0);
        partner.name = table.text(row, 1);
        const bool customer = table.toInt(row, 2) == 1;
        const bool supplier = table.toInt(row, 3) == 1;
        partner.kind = customer && !supplier ? CustomerOnly : (!customer && supplier ? SupplierOnly : Both);
        m_partners.append(partner);
    }
    return true;
}

void CashPartnerChoice::SetMarked(int id, bool marked) {
    if (marked)
        m_marks.insert(id);
    else
        m_marks.remove(id);
}

QList<int> CashPartnerChoice::ChosenIds() const {
    QList<int> ids(m_marks.cbegin(), m_marks.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString CashPartnerChoice::SelectedIdsText() const {
    QStringList ids;
    for (const int id : ChosenIds())
        ids.append(QString::number(id));
    return ids.join(u", ");
}

QList<CashPartnerChoice::Partner> CashPartnerChoice::Listed(const QString& searchText, int tab,
                                                            bool onlyChosen) const {
    QList<Partner> listed;
    for (const Partner& partner : m_partners) {
        if ((tab == Customers && partner.kind == SupplierOnly) ||
            (tab == Suppliers && partner.kind == CustomerOnly))
            continue;
        if (onlyChosen && !IsMarked(partner.id))
            continue;
        if (!searchText.isEmpty() && FindStringMatch(searchText, partner.name, 0) != 1)
            continue;
        listed.append(partner);
    }
    return listed;
}
