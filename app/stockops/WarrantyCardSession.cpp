/*
 * Holds the card being edited, whether it is new, and whether it has been modified. It also keeps
 * a snapshot of the card as last loaded or saved (m_loaded) together with its stored row
 * (m_loadedRow), and Save hands both to storage. StartNew takes a fresh number and keeps the
 * current card's term and conditions; StartFromBase also fills the lines from the base document.
 * Setters of card fields mark the card modified, and line edits ignore indexes outside the list.
 * After a save, the snapshot is either rebuilt in full or refreshed with only the changed columns.
 */
#include "app/stockops/WarrantyCardSession.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/stockops/WarrantyCardBase.h"
#include "app/stockops/WarrantyCardLines.h"
#include "app/stockops/WarrantyCardStorage.h"

#include <algorithm>

bool WarrantyCardSession::StartNew(CBrinvastelDoc& doc, const QDateTime& date) {
    // If NextNumber fails, the current card stays as it was.
    qint64 number = 0;
    if (!WarrantyCardStorage::NextNumber(doc, &number))
        return false;
    WarrantyCard card;
    card.number = number;
    card.date = date;
    // The term and conditions are carried over from the current card, so SetStartingTerms before
    // StartNew sets a new card's defaults.
    card.termMonths = m_card.termMonths;
    card.conditions = m_card.conditions;
    // Replacing the whole card clears the customer, the names, the base and the lines.
    m_card = card;
    m_isNew = true;
    m_modified = false;
    return true;
}

bool WarrantyCardSession::StartFromBase(CBrinvastelDoc& doc, WarrantyBase kind, qint64 number,
                                        const QDateTime& baseDate, int docType) {
    QList<WarrantyCardLine> lines;
    // Kept so that a failure in either step restores the card as it was.
    const WarrantyCard before = m_card;
    if (!WarrantyCardBase::LoadLines(doc, kind, number, &lines, docType) ||
        !StartNew(doc, QDateTime(baseDate.date(), QTime(0, 0)))) {
        m_card = before;
        return false;
    }
    m_card.baseKind = kind;
    m_card.baseNumber = number;
    m_card.lines = lines;
    // Marked modified because the lines taken from the base are not stored yet.
    m_modified = true;
    return true;
}

bool WarrantyCardSession::Load(CBrinvastelDoc& doc, qint64 number) {
    if (!WarrantyCardStorage::Load(doc, number, &m_card))
        return false;
    m_isNew = false;
    m_modified = false;
    KeepLoaded(doc);
    return true;
}

bool WarrantyCardSession::Save(CBrinvastelDoc& doc) {
    if (!WarrantyCardStorage::Store(doc, &m_card, m_isNew, m_loaded, m_loadedRow))
        return false;
    const bool wasNew = m_isNew;
    m_isNew = false;
    m_modified = false;
    // A new card, a snapshot without a stored row, or a number that differs from the snapshot's
    // all rebuild the snapshot and reread the whole row.
    if (wasNew || !m_loadedRow.IsStored() || m_loaded.number != m_card.number) {
        KeepLoaded(doc);
        return true;
    }
    // The card shows the fields the operator left alone as loaded: they stay kept so (ReadSaved). A
    // failure is reported; the next save again is then refused.
    const QList<QByteArray> changed = WarrantyCardStorage::ChangedColumns(m_card, m_loaded, m_loadedRow);
    m_loaded = m_card;
    m_loadedRow.ReadSaved(doc.GetDB(1), changed);
    return true;
}

void WarrantyCardSession::KeepLoaded(CBrinvastelDoc& doc) {
    m_loaded = m_card;
    // The snapshot is tied to the stored row of the card's current number.
    m_loadedRow = WarrantyCardStorage::StoredRow(m_card.number);
    m_loadedRow.Read(doc.GetDB(1)); // a failure is reported; the next save again is then refused
}

// Does not mark the card modified; the values serve as the defaults that StartNew carries into the
// next card.
void WarrantyCardSession::SetStartingTerms(int months, const st_gk_conditions& conditions) {
    m_card.termMonths = months;
    m_card.conditions = conditions;
}

void WarrantyCardSession::SetNumber(qint64 number) {
    m_card.number = number;
    m_modified = true;
}

void WarrantyCardSession::SetDate(const QDateTime& date) {
    m_card.date = date;
    m_modified = true;
}

void WarrantyCardSession::SetCustomer(int id, const QString& name) {
    m_card.customerId = id;
    m_card.customerName = name;
    m_modified = true;
}

void WarrantyCardSession::SetCustomerFromPartner(const st_partner& partner) {
    SetCustomer(partner.partner_id, partner.partner_name);
    // The partner's responsible person is preferred, falling back to partner_mol when that is
    // empty.
    SetReceivedBy(partner.responsible_person.isEmpty() ? partner.partner_mol : partner.responsible_person);
}

void WarrantyCardSession::SetReceivedBy(const QString& text) {
    m_card.receivedBy = text;
    m_modified = true;
}

void WarrantyCardSession::SetCompiledBy(const QString& text) {
    m_card.compiledBy = text;
    m_modified = true;
}

void WarrantyCardSession::SetDefaultTerm(int months) {
    m_card.termMonths = months;
    m_modified = true;
}

void WarrantyCardSession::SetConditions(const st_gk_conditions& conditions) {
    m_card.conditions = conditions;
    m_modified = true;
}

void WarrantyCardSession::AddLine(const WarrantyCardLine& line) {
    m_card.lines.append(line);
    m_modified = true;
}

void WarrantyCardSession::ReplaceLine(int index, const WarrantyCardLine& line) {
    if (index < 0 || index >= m_card.lines.size())
        return;
    m_card.lines[index] = line;
    m_modified = true;
}

// order[i] is the old index of new line i. A wrong size, an index out of range, or a repeated
// index leaves the lines unchanged. For example, {2, 0, 1} on A, B, C gives C, A, B.
void WarrantyCardSession::ReorderLines(const std::vector<int>& order) {
    const qsizetype count = m_card.lines.size();
    if (qsizetype(order.size()) != count)
        return;
    std::vector<bool> seen(size_t(count), false);
    QList<WarrantyCardLine> lines;
    lines.reserve(count);
    for (const int index : order) {
        if (index < 0 || index >= count || seen[size_t(index)])
            return;
        seen[size_t(index)] = true;
        lines.append(m_card.lines[index]);
    }
    m_card.lines = lines;
}

void WarrantyCardSession::RemoveLines(QList<int> indexes) {
    // Sorting descending and dropping duplicates means higher indexes go first, so lower ones stay
    // valid: {1, 3, 3} removes 3 and then 1. Out-of-range indexes are skipped, and the card is
    // marked modified only when something was removed.
    std::sort(indexes.begin(), indexes.end(), std::greater<int>());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    for (const int index : indexes) {
        if (index >= 0 && index < m_card.lines.size()) {
            m_card.lines.removeAt(index);
            m_modified = true;
        }
    }
}

// Out-of-range indexes give 0, meaning no split.
int WarrantyCardSession::SplitCount(int index) const {
    if (index < 0 || index >= m_card.lines.size())
        return 0;
    return WarrantyCardLines::SplitCount(m_card.lines[index].quantity);
}

// Marks the card modified only when a split actually happens.
void WarrantyCardSession::Split(int index) {
    if (SplitCount(index) == 0)
        return;
    WarrantyCardLines::Split(&m_card.lines, index);
    m_modified = true;
}

// The ranges are checked before any line is indexed.
bool WarrantyCardSession::CanMerge(int first, int second) const {
    return first != second && first >= 0 && second >= 0 && first < m_card.lines.size() &&
           second < m_card.lines.size() &&
           WarrantyCardLines::CanMerge(m_card.lines[first], m_card.lines[second]);
}

void WarrantyCardSession::Merge(int first, int second) {
    if (!CanMerge(first, second))
        return;
    WarrantyCardLines::Merge(&m_card.lines, first, second);
    m_modified = true;
}
