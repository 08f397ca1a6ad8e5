/*
 * Loads a statement's partners into a list and keeps the operator's marks as a set of partner ids,
 * then answers filtered views of the list and the chosen ids. Load runs first and clears both the
 * list and the marks, so a reload drops every choice. Listed, ChosenIds and SelectedIdsText only
 * read that state.
 */
#include "app/shell/widgets/PartnerChoice.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "helperfunc/SmallHelpers.h"

#include <algorithm>

bool PartnerChoice::Load(CBrinvastelDoc& doc, const QByteArray& statement, const KindReader& kindOf) {
    // Both are cleared before the query runs, so a failed statement leaves an empty list and no
    // marks from an earlier load.
    m_partners.clear();
    m_marks.clear();
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), statement, &table))
        return false;
    for (int row = 1; row <= table.rows(); ++row) {
        Partner partner;
        partner.id = table.toInt(row, 0);
        partner.name = table.text(row, 1);
        if (kindOf)
            partner.kind = kindOf(table, row);
        m_partners.append(partner);
    }
    return true;
}

void PartnerChoice::SetMarked(int id, bool marked) {
    if (marked)
        m_marks.insert(id);
    else
        m_marks.remove(id);
}

QList<int> PartnerChoice::ChosenIds() const {
    // A QSet has no order, so the ids are sorted: marks {12, 3} give 3, 12, and the text "3, 12".
    QList<int> ids(m_marks.cbegin(), m_marks.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString PartnerChoice::SelectedIdsText() const {
    QStringList ids;
    for (const int id : ChosenIds())
        ids.append(QString::number(id));
    return ids.join(u", ");
}

QList<PartnerChoice::Partner> PartnerChoice::Listed(const QString& searchText, bool onlyChosen,
                                                    const std::function<bool(const Partner&)>& shown) const {
    QList<Partner> listed;
    for (const Partner& partner : m_partners) {
        if (shown && !shown(partner))
            continue;
        if (onlyChosen && !IsMarked(partner.id))
            continue;
        // Only a FindStringMatch result of exactly 1 counts as a match; a partner is kept only
        // when it passes all three tests.
        if (!searchText.isEmpty() && FindStringMatch(searchText, partner.name, 0) != 1)
            continue;
        listed.append(partner);
    }
    return listed;
}
