#include "app/settings/CsvTable.h"

using namespace Qt::StringLiterals;

const QStringList& CsvTable::SeparatorChoices() {
    static const QStringList choices{u","_s, u";"_s, u"{tab}"_s};
    return choices;
}

std::optional<QChar> CsvTable::SeparatorChar(const QString& separator) {
    if (separator == u"{tab}")
        return QChar(u'\t');
    if (separator.size() != 1)
        return std::nullopt;
    return separator[0];
}

QString CsvTable::StripQuotes(QStringView value) {
    if (value.startsWith(u"=\""))
        value = value.sliced(2);
    else if (value.startsWith(u'"'))
        value = value.sliced(1);
    if (value.endsWith(u'"'))
        value.chop(1);
    return value.toString();
}

int CsvTable::ColumnCountOf(QStringView firstLine, std::optional<QChar> separator) {
    return int(separator ? firstLine.count(*separator) : 0) + 1;
}

void CsvTable::Build(const CsvLines& lines, std::optional<QChar> separator) {
    m_lines = lines;
    m_separator = separator ? QString(*separator).toUtf8() : QByteArray();
    m_columnCount = lines.IsEmpty() ? 0 : ColumnCountOf(lines.Line(0), separator);
}

void CsvTable::Clear() {
    m_lines.Clear();
    m_columnCount = 0;
}

QString CsvTable::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column > m_columnCount)
        return {};
    if (column == 0)
        return QString::number(row + 1);
    // The value after the (column - 1)-th separator, up to the next; a line that ends sooner has
    // none. The separator is found in the UTF-8 bytes themselves: no character's bytes hold the
    // bytes of another character.
    const QByteArrayView line = m_lines.Utf8Line(row);
    qsizetype start = 0;
    for (int skipped = 1; skipped < column; ++skipped) {
        const qsizetype separatorAt = m_separator.isEmpty() ? -1 : line.indexOf(m_separator, start);
        if (separatorAt < 0)
            return {};
        start = separatorAt + m_separator.size();
    }
    qsizetype end = m_separator.isEmpty() ? -1 : line.indexOf(m_separator, start);
    if (end < 0)
        end = line.size();
    return StripQuotes(QString::fromUtf8(line.sliced(start, end - start)));
}
