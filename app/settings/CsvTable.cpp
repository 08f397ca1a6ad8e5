#include "app/settings/CsvTable.h"

#include "app/settings/CsvFieldScanner.h"
#include "helperfunc/CsvField.h"

using namespace Qt::StringLiterals;

namespace {

using Step = CsvFieldScanner::Step;

// The value of one field: its text without the quotation marks that are not part of it.
QString FieldValue(QStringView field) {
    CsvFieldScanner scanner(std::nullopt);
    QString value;
    value.reserve(field.size());
    for (const QChar c : field) {
        switch (scanner.Next(c.unicode())) {
        case Step::Markup:
            break;
        case Step::EqualsMarkup:
            value.chop(1);
            break;
        default:
            value += c;
            break;
        }
    }
    return value;
}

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

QString CsvTable::StripQuotes(QStringView field) {
    if (!field.contains(u'"'))
        return RestoreCsvFormula(field.toString());
    QString value = FieldValue(field);
    // A text the compatible form wrote as ="..." and then quoted whole, because it holds the
    // separator or a line break.
    if (field.startsWith(u'"') && value.size() >= 3 && value.startsWith(u"=\"") && value.endsWith(u'"'))
        value = FieldValue(value);
    return RestoreCsvFormula(value);
}

int CsvTable::FieldCount(QStringView line, std::optional<QChar> separator, bool* wellQuoted) {
    CsvFieldScanner scanner(separator);
    int fields = 1;
    for (const QChar c : line) {
        switch (scanner.Next(c.unicode())) {
        case Step::FieldEnd:
            ++fields;
            break;
        case Step::Misquoted:
            *wellQuoted = false;
            break;
        default:
            break;
        }
    }
    if (scanner.InQuotes())
        *wellQuoted = false;
    return fields;
}

int CsvTable::ColumnCountOf(QStringView firstLine, std::optional<QChar> separator) {
    bool wellQuoted = true;
    return FieldCount(firstLine, separator, &wellQuoted);
}

void CsvTable::Build(const CsvLines& lines, std::optional<QChar> separator) {
    m_lines = lines;
    m_separatorChar = separator;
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
    const QByteArrayView line = m_lines.Utf8Line(row);
    if (line.contains('"')) {
        // The field's text up to the separator that ends it outside quotes.
        const QString text = QString::fromUtf8(line);
        CsvFieldScanner scanner(m_separatorChar);
        int field = 1;
        qsizetype start = 0;
        for (qsizetype at = 0; at < text.size(); ++at) {
            if (scanner.Next(text[at].unicode()) != Step::FieldEnd)
                continue;
            if (field == column)
                return StripQuotes(QStringView(text).sliced(start, at - start));
            ++field;
            start = at + 1;
        }
        return field == column ? StripQuotes(QStringView(text).sliced(start)) : QString();
    }
    // Without quotation marks: the value after the (column - 1)-th separator, up to the next; a
    // line that ends sooner has none. The separator is found in the UTF-8 bytes themselves: no
    // character's bytes hold the bytes of another character.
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
    return RestoreCsvFormula(QString::fromUtf8(line.sliced(start, end - start)));
}

bool CsvTable::Fits(int row) const {
    if (row < 0 || row >= RowCount())
        return false;
    const QByteArrayView line = m_lines.Utf8Line(row);
    if (line.contains('"')) {
        bool wellQuoted = true;
        const int fields = FieldCount(QString::fromUtf8(line), m_separatorChar, &wellQuoted);
        return wellQuoted && fields == m_columnCount;
    }
    int fields = 1;
    for (qsizetype at = m_separator.isEmpty() ? -1 : line.indexOf(m_separator); at >= 0;
         at = line.indexOf(m_separator, at + m_separator.size()))
        ++fields;
    return fields == m_columnCount;
}
