#include "helperfunc/CsvField.h"

#include "platform/Profile.h"

#include <QLocale>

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

QString csvSeparator() {
    QString separator = Profile::GetString(u"Settings"_s, u"CsvSep"_s).left(MaxSeparatorLength);
    if (separator.isEmpty())
        return localeListSeparator();
    if (separator == u"{tab}"_s)
        return u"\t"_s;
    return separator;
}

} // namespace

QString PrepareCsvField(QString value, bool numeric, bool last) {
    const QString separator = csvSeparator();
    if (numeric) {
        if (separator != u","_s)
            value.replace(u'.', localeDecimalSeparator());
    } else {
        value.replace(u"\""_s, u"\"\""_s);
    }

    QString field;
    if (Profile::GetInt(u"Settings"_s, u"CsvExportCompatibilityMode"_s, 0) == 1)
        field = (numeric ? u"\""_s : u"=\""_s) + value + u"\""_s;
    else
        field = numeric ? value : u"\""_s + value + u"\""_s;

    if (!last)
        field += separator;
    return field;
}

QString PrepareCsvFieldCaption(QString caption, bool last) {
    return PrepareCsvField(std::move(caption), false, last);
}

QString CsvPurgeDash(QString text) {
    return text == u"-"_s ? u"0"_s : text;
}
