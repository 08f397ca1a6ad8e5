/*
 * Reads CSV text the way a spreadsheet does. Records walks the text one character at a time,
 * switching between being inside and outside quotation marks, and the formula checks then judge
 * single cells taken from its records. RunsAsFormula asks IsTextLiteralFormula first, so a text
 * literal such as ="x" never counts as a formula.
 */
#include "tests/support/SpreadsheetCsvReader.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

QList<QStringList> SpreadsheetCsvReader::Records(const QString& text, const QString& separator) {
    QList<QStringList> records;
    QStringList fields;
    QString field;
    bool inQuotes = false;
    bool anything = false;
    qsizetype at = 0;
    while (at < text.size()) {
        const QChar c = text.at(at);
        if (inQuotes) {
            // Inside quotes, a doubled mark stands for one mark. A lone mark closes the quotes but
            // the field goes on, so "a"b reads as ab.
            if (c == u'"' && at + 1 < text.size() && text.at(at + 1) == u'"') {
                field += u'"';
                at += 2;
            } else if (c == u'"') {
                inQuotes = false;
                ++at;
            } else {
                field += c;
                ++at;
            }
            continue;
        }
        anything = true;
        if (QStringView(text).sliced(at).startsWith(separator)) {
            fields.append(field);
            field.clear();
            at += separator.size();
        } else if (c == u'"' && field.isEmpty()) {
            inQuotes = true;
            ++at;
        } else if (QStringView(text).sliced(at).startsWith(u"\r\n")) {
            fields.append(field);
            records.append(fields);
            fields.clear();
            field.clear();
            anything = false;
            at += 2;
        } else {
            field += c;
            ++at;
        }
    }
    // Text that does not end in CR LF still gives its last record. Text that ends in CR LF, or
    // empty text, adds nothing here, so "a,b\r\n" with separator "," gives the one record [a, b].
    if (anything || inQuotes || !field.isEmpty() || !fields.isEmpty()) {
        fields.append(field);
        records.append(fields);
    }
    return records;
}

bool SpreadsheetCsvReader::IsTextLiteralFormula(const QString& cell) {
    static const QRegularExpression literal(u"^=\"([^\"]|\"\")*\"$"_s);
    return literal.match(cell).hasMatch();
}

QString SpreadsheetCsvReader::LiteralText(const QString& cell) {
    QString inner = cell.mid(2, cell.size() - 3);
    inner.replace(u"\"\""_s, u"\""_s);
    return inner;
}

bool SpreadsheetCsvReader::RunsAsFormula(const QString& cell) {
    if (IsTextLiteralFormula(cell))
        return false;
    if (cell.startsWith(u'\t') || cell.startsWith(u'\r'))
        return true;
    const QString trimmed = cell.trimmed();
    if (trimmed.isEmpty())
        return false;
    static const QString signs = u"=+-@\uFF1D\uFF0B\uFF0D\uFF20"_s;
    if (!signs.contains(trimmed.front()))
        return false;
    // A sign followed by a plain number, such as -12.5 or +1e3, is a value. Cells such as -A1 or
    // =1+2 do not match and count as formulas.
    static const QRegularExpression number(u"^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"_s);
    return !number.match(trimmed).hasMatch();
}
