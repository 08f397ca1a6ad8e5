/*
 * Keeps the column entries in a list searched linearly and converts them to and from the layout
 * text. FromString clears the list, cuts the text at each ';' and reads each piece at fixed
 * positions through CInteger, then passes the values to SetColumn. A column repeated in the text
 * therefore keeps its first place and takes its last values.
 */
#include "app/shell/widgets/CColumnInfoList.h"

#include <algorithm>
#include <climits>

using namespace Qt::StringLiterals;

namespace {

// The value of a text as a C integer conversion reads it: white space, an optional sign and the
// leading digits; 0 when there are none.
int CInteger(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    const bool negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    qint64 value = 0;
    // Reading stops once the value passes INT_MAX, so at most one extra digit is added and qint64
    // cannot overflow. For example, "99999999999" stops after ten digits at 9999999999, which is
    // then clamped to 2147483647.
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value <= INT_MAX; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    value = std::min<qint64>(value, INT_MAX);
    // Negating the clamped value stays within int, with -2147483647 as its lowest result.
    return int(negative ? -value : value);
}

} // namespace

columninfo* CColumnInfoList::Find(int column) {
    for (columninfo& entry : m_entries) {
        if (entry.column == column)
            return &entry;
    }
    return nullptr;
}

void CColumnInfoList::SetColumn(int column, int visible, int width) {
    if (columninfo* entry = Find(column)) {
        entry->visible = visible;
        entry->width = width;
        return;
    }
    m_entries.append({column, visible, width});
}

QString CColumnInfoList::ToString() const {
    QString text;
    for (const columninfo& entry : m_entries)
        text += QString::asprintf("%.2d=%dx%d;", entry.column, entry.visible, entry.width);
    return text;
}

bool CColumnInfoList::FromString(const QString& text) {
    m_entries.clear();
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype end = rest.indexOf(u';');
        if (end < 0)
            return false;
        // The piece keeps its ';'. "05=1x120;" has size 9, so the width is sliced(5, 3), "120",
        // and the flag is the single character at position 3.
        const QStringView token = rest.first(end + 1);
        // A piece without '=' or 'x' stops the parse and keeps the entries read so far; the
        // positions of these characters are not checked.
        if (!token.contains(u'=') || !token.contains(u'x'))
            return false;
        // Fixed positions: two-digit column, "=", one-digit flag, "x", the width up to ";".
        const int width = token.size() > 6 ? CInteger(token.sliced(5, token.size() - 6)) : 0;
        // The column is read from the first two characters, so "05" gives 5.
        SetColumn(CInteger(token.first(std::min<qsizetype>(2, token.size()))),
                  token.size() > 3 ? CInteger(token.sliced(3, 1)) : 0, width);
        rest = rest.sliced(end + 1);
    }
    return true;
}

columninfo CColumnInfoList::GetColumn(int column) const {
    for (const columninfo& entry : m_entries) {
        if (entry.column == column)
            return entry;
    }
    return {-1, 0, 0};
}

void CColumnInfoList::SetVisible(int column, int visible) {
    if (columninfo* entry = Find(column))
        entry->visible = visible;
}

int CColumnInfoList::GetExtraValue() const {
    for (const columninfo& entry : m_entries) {
        if (entry.column == VersionColumn)
            return entry.width;
    }
    return 0;
}
