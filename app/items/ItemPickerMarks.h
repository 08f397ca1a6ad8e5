#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The items marked in the item picker, in marking order, each with its quantity as text. Marks
// belong to the dialog, not to a load: a new search keeps them.
class ItemPickerMarks {
public:
    // mark 1 appends the code with the quantity (rounded to 5 decimals, trailing zeros dropped);
    // mark 0 removes the first entry of the code.
    void SetMark(double quantity, const QString& code, int mark);
    // 1 when the code is marked.
    int IsMarked(const QString& code) const { return m_counts.value(code) > 0 ? 1 : 0; }
    int Count() const { return int(m_codes.size()); }
    bool IsEmpty() const { return m_codes.isEmpty(); }
    void Clear();
    // The item marked under `code` was given `newCode` on its card: its marks follow it, so they name
    // the item marked, never one that takes its old code later.
    void FollowCode(const QString& code, const QString& newCode);

    // Parallel lists: the marked codes and their quantities.
    const QStringList& Codes() const { return m_codes; }
    const QStringList& Quantities() const { return m_quantities; }

private:
    QStringList m_codes;
    QStringList m_quantities;
    // How many entries each code has, so a look-up during a load of 100,000 rows stays cheap.
    QHash<QString, int> m_counts;
};
