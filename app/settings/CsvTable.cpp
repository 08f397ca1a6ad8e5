#include "app/settings/CsvTable.h"

using namespace Qt::StringLiterals;

namespace {

// Lines split between two calls of the pump.
constexpr int LinesPerPump = 2000;

} // namespace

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

QString CsvTable::StripQuotes(const QString& value) {
    QString out = value;
    if (out.startsWith(u"=\""))
        out.remove(0, 2);
    else if (out.startsWith(u'"'))
        out.remove(0, 1);
    if (out.endsWith(u'"'))
        out.chop(1);
    return out;
}

QStringList CsvTable::Split(const QString& line, std::optional<QChar> separator, int columnCount) {
    QStringList values;
    values.reserve(columnCount);
    qsizetype start = 0;
    while (values.size() < columnCount && start < line.size()) {
        qsizetype end = separator ? line.indexOf(*separator, start) : -1;
        if (end < 0)
            end = line.size();
        values.append(StripQuotes(line.mid(start, end - start)));
        start = end + 1;
    }
    while (values.size() < columnCount)
        values.append(QString());
    return values;
}

void CsvTable::Build(const QStringList& lines, std::optional<QChar> separator,
                     const std::function<void()>& pump) {
    Clear();
    if (lines.isEmpty())
        return;
    m_columnCount = int(separator ? lines.first().count(*separator) : 0) + 1;
    m_rows.reserve(lines.size());
    for (const QString& line : lines) {
        m_rows.push_back(Split(line, separator, m_columnCount));
        if (pump && m_rows.size() % LinesPerPump == 0)
            pump();
    }
}

void CsvTable::Clear() {
    m_rows.clear();
    m_columnCount = 0;
}

QString CsvTable::Cell(int row, int column) const {
    if (row < 0 || row >= RowCount() || column < 0 || column > m_columnCount)
        return {};
    if (column == 0)
        return QString::number(row + 1);
    return m_rows[size_t(row)][column - 1];
}
