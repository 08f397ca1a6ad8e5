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

CsvFieldOptions CsvFieldOptions::Read() {
    CsvFieldOptions options;
    options.separator = CsvFieldSeparator();
    options.decimalPoint = localeDecimalSeparator();
    options.compatibility = Profile::GetInt(u"Settings"_s, u"CsvExportCompatibilityMode"_s, 0) == 1;
    return options;
}

namespace {

bool NeedsFormulaGuard(QStringView text);

bool holdsLineBreak(QStringView value) {
    return value.contains(u'\r') || value.contains(u'\n');
}

// A numeric value the spreadsheet reads as it stands, without splitting or running it.
bool isPlainCsvNumber(const QString& value, const QString& separator) {
    return !NeedsFormulaGuard(value) && !value.contains(separator) && !value.contains(u'"') &&
           !holdsLineBreak(value);
}

// The number with the point written as the options write it.
void appendDecimalNumber(QString* line, QStringView number, const CsvFieldOptions& options) {
    if (options.separator == u","_s || options.decimalPoint == u"."_s) {
        line->append(number);
        return;
    }
    qsizetype from = 0;
    for (qsizetype point = number.indexOf(u'.'); point >= 0; point = number.indexOf(u'.', from)) {
        line->append(number.sliced(from, point - from));
        line->append(options.decimalPoint);
        from = point + 1;
    }
    line->append(number.sliced(from));
}

// The text in quotation marks, its own quotation marks doubled.
void appendQuotedText(QString* line, QStringView value) {
    line->append(u'"');
    qsizetype from = 0;
    for (qsizetype quote = value.indexOf(u'"'); quote >= 0; quote = value.indexOf(u'"', from)) {
        line->append(value.sliced(from, quote + 1 - from));
        line->append(u'"');
        from = quote + 1;
    }
    line->append(value.sliced(from));
    line->append(u'"');
}

} // namespace

QString CsvDecimalNumber(QString number, const CsvFieldOptions& options) {
    QString written;
    appendDecimalNumber(&written, number, options);
    return written;
}

void AppendCsvField(QString* line, const QString& value, bool numeric, bool last,
                    const CsvFieldOptions& options) {
    numeric = numeric && isPlainCsvNumber(value, options.separator);
    if (numeric) {
        if (options.compatibility)
            line->append(u'"');
        appendDecimalNumber(line, value, options);
        if (options.compatibility)
            line->append(u'"');
    } else if (!options.compatibility) {
        if (NeedsFormulaGuard(value))
            appendQuotedText(line, DefuseCsvFormula(value));
        else
            appendQuotedText(line, value);
    } else if (value.contains(options.separator) || holdsLineBreak(value)) {
        // ="..." is a formula that gives its text as it stands; the text cannot leave the quotes. One
        // that holds the separator or a line break is quoted as a whole, so that it stays one field.
        QString formula = u"="_s;
        appendQuotedText(&formula, value);
        appendQuotedText(line, formula);
    } else {
        line->append(u'=');
        appendQuotedText(line, value);
    }
    if (!last)
        line->append(options.separator);
}

QString PrepareCsvField(QString value, bool numeric, bool last, const CsvFieldOptions& options) {
    QString field;
    AppendCsvField(&field, value, numeric, last, options);
    return field;
}

QString PrepareCsvField(QString value, bool numeric, bool last) {
    return PrepareCsvField(std::move(value), numeric, last, CsvFieldOptions::Read());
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

QString PrepareCsvFieldCaption(QString caption, bool last, const CsvFieldOptions& options) {
    return PrepareCsvField(std::move(caption), false, last, options);
}

QString CsvPurgeDash(QString text) {
    return text == u"-"_s ? u"0"_s : text;
}
