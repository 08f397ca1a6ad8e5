/*
 * Keeps the picker's marks as parallel code and quantity lists in marking order, plus a per-code
 * count that IsMarked reads instead of scanning the list. A code may be marked several times, and
 * each unmark removes its earliest entry.
 */
#include "app/items/ItemPickerMarks.h"

#include "helperfunc/Numbers.h"

void ItemPickerMarks::SetMark(double quantity, const QString& code, int mark) {
    if (mark == 1) {
        m_codes.append(code);
        m_quantities.append(RoundNumberAsStr(quantity, 5, 0));
        ++m_counts[code];
        return;
    }
    const qsizetype at = m_codes.indexOf(code);
    if (at < 0)
        return;
    m_codes.removeAt(at);
    m_quantities.removeAt(at);
    // A code is dropped from the hash at zero, so the hash holds only marked codes.
    if (--m_counts[code] <= 0)
        m_counts.remove(code);
}

void ItemPickerMarks::Clear() {
    m_codes.clear();
    m_quantities.clear();
    m_counts.clear();
}

void ItemPickerMarks::FollowCode(const QString& code, const QString& newCode) {
    if (code == newCode || !m_counts.contains(code))
        return;
    const int count = m_counts.take(code);
    for (QString& marked : m_codes)
        if (marked == code)
            marked = newCode;
    m_counts[newCode] += count;
}
