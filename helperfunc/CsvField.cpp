#include "helperfunc/CsvField.h"

#include "platform/Profile.h"

#include <QLocale>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace {

// A separator has at most 9 characters; a longer setting is cut to 9 rather than ignored, so the
// operator still gets the start of what was typed.
constexpr qsizetype MaxSeparatorLength = 9;

QString localeDecimalSeparator() {
    // The default locale rather than QLocale::system(): it is the system's unless the program (or
    // a test) chose another with QLocale::setDefault.
    return QLocale().decimalPoint();
}

// Linux has no "list separator" setting. Spreadsheets of a locale whose decimal separator is the
// comma expect ";" between fields; all others expect ",".
QString localeListSeparator() {
    return localeDecimalSeparator() == u","_s ? u";"_s : u","_s;
}

} // namespace

QString CsvFieldSeparator() {
    QString separator = Profile::GetString(u"Settings"_s, u"CsvSep"_s).left(MaxSeparatorLength);
    if (separator.isEmpty())
        return localeListSeparator();
    if (separator == u"{tab}"_s)
        return u"\t"_s;
    return separator;
}

QString CsvDecimalNumber(QString number, const QString& separator) {
    if (separator != u","_s)
        number.replace(u'.', localeDecimalSeparator());
    return number;
}

namespace {

bool holdsLineBreak(const QString& value) {
    return value.contains(u'\r') || value.contains(u'\n');
}

// A numeric value the spreadsheet reads as it stands, without splitting or running it.
bool isPlainCsvNumber(const QString& value, const QString& separator) {
    return DefuseCsvFormula(value) == value && !value.contains(separator) && !value.contains(u'"') &&
           !holdsLineBreak(value);
}

QString quotedCsvText(QString value) {
    value.replace(u"\""_s, u"\"\""_s);
    return u'"' + value + u'"';
}

} // namespace

QString PrepareCsvField(QString value, bool numeric, bool last) {
    const QString separator = CsvFieldSeparator();
    numeric = numeric && isPlainCsvNumber(value, separator);
    if (numeric)
        value = CsvDecimalNumber(std::move(value), separator);

    QString field;
    if (Profile::GetInt(u"Settings"_s, u"CsvExportCompatibilityMode"_s, 0) == 1) {
        // ="..." is a formula that gives its text as it stands; the text cannot leave the quotes.
        field = numeric ? u'"' + value + u'"' : u'=' + quotedCsvText(value);
        if (!numeric && (value.contains(separator) || holdsLineBreak(value)))
            field = quotedCsvText(field);
    } else {
        field = numeric ? value : quotedCsvText(DefuseCsvFormula(value));
    }

    if (!last)
        field += separator;
    return field;
}

namespace {

// True when a spreadsheet would run the text as a formula, or when it is such a text behind
// apostrophes: then the guard's apostrophe in front keeps the guard reversible.
bool NeedsFormulaGuard(QStringView text) {
    while (text.startsWith(u'\''))
        text = text.sliced(1);
    // Spreadsheets may trim blanks before they look for a formula.
    qsizetype first = 0;
    while (first < text.size() && text.at(first).isSpace())
        ++first;
    if (first == text.size())
        return false;
    const char16_t lead = text.at(first).unicode();
    const bool formulaSign = lead == u'=' || lead == u'+' || lead == u'-' || lead == u'@' ||
                             lead == u'\uFF1D' || lead == u'\uFF0B' || lead == u'\uFF0D' || lead == u'\uFF20';
    const bool controlLead = text.front() == u'\t' || text.front() == u'\r';
    if (!formulaSign && !controlLead)
        return false;
    // ASCII digits only: other scripts' digits are no number to a spreadsheet.
    static const QRegularExpression plainNumber(
        u"^\\s*[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?\\s*$"_s);
    return !plainNumber.match(text.toString()).hasMatch();
}

} // namespace

QString DefuseCsvFormula(const QString& text) {
    return NeedsFormulaGuard(text) ? u'\'' + text : text;
}

QString RestoreCsvFormula(const QString& text) {
    return text.startsWith(u'\'') && NeedsFormulaGuard(QStringView(text).sliced(1)) ? text.sliced(1) : text;
}

QString PrepareCsvFieldCaption(QString caption, bool last) {
    return PrepareCsvField(std::move(caption), false, last);
}

QString CsvPurgeDash(QString text) {
    return text == u"-"_s ? u"0"_s : text;
}
