#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Reads a CSV text the way a spreadsheet does, so that tests can see what lands in each cell and
// whether the spreadsheet would run a cell as a formula.
class SpreadsheetCsvReader {
public:
    // The records of the text: fields split at the separator, lines at CR LF; a field that begins
    // with a quotation mark is quoted (doubled marks inside are one), anywhere else a mark is kept.
    static QList<QStringList> Records(const QString& text, const QString& separator);
    // True for ="..." with its inner quotation marks doubled: a formula that only gives its text.
    static bool IsTextLiteralFormula(const QString& cell);
    // The text such a formula gives.
    static QString LiteralText(const QString& cell);
    // True when a spreadsheet would run the cell as a formula: it begins (after blanks) with "=",
    // "+", "-" or "@" (or their full-width forms), or with a tab or a carriage return, and is
    // neither a plain number nor a text literal formula.
    static bool RunsAsFormula(const QString& cell);
};
