#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QString>

// The operator's CSV options as one export uses them: read once, at the export's start, and given
// to every field it formats, so that a long export never goes back to the profile.
struct BVHELPERFUNC_EXPORT CsvFieldOptions {
    // Between fields: "CsvSep" (CsvFieldSeparator).
    QString separator;
    // The locale's decimal separator, written in numbers unless the separator is ",".
    QString decimalPoint;
    // "CsvExportCompatibilityMode" is 1.
    bool compatibility = false;

    // The options as the profile ("Settings") and the locale give them now.
    static CsvFieldOptions Read();
};

// One field of a CSV line, formatted by the CSV options: a text field quoted with its quotation
// marks doubled, a numeric field with the locale's decimal separator unless the separator is ",";
// followed by the separator unless `last`. In compatibility mode 1 a text field is ="value" and a
// numeric one "value". No field is ever run by a spreadsheet as a formula: a text field passes
// DefuseCsvFormula; a numeric field that is not a plain number, or holds the separator, a quotation
// mark or a line break, is written as a text field; a mode 1 text that holds the separator or a line
// break is quoted as a whole, so that it stays one field.
BVHELPERFUNC_EXPORT QString PrepareCsvField(QString value, bool numeric, bool last,
                                            const CsvFieldOptions& options);
// The same field appended to *line, without a text of its own: what an export's rows use.
BVHELPERFUNC_EXPORT void AppendCsvField(QString* line, const QString& value, bool numeric, bool last,
                                        const CsvFieldOptions& options);
// The same with the options read for this one field (CsvFieldOptions::Read).
BVHELPERFUNC_EXPORT QString PrepareCsvField(QString value, bool numeric, bool last);

// The text with a leading apostrophe when a spreadsheet would run it as a formula: it begins
// (after any blanks) with "=", "+", "-" or "@" (or their full-width forms), or with a tab or a
// carriage return, and is not a plain number. Numbers (also negative ones) and all other texts
// come back unchanged. A text that is such a text behind apostrophes gets one more, so that
// RestoreCsvFormula gives back every text exactly. Every CSV and text export of the program passes
// its texts through it.
BVHELPERFUNC_EXPORT QString DefuseCsvFormula(const QString& text);
// The text a field read from a CSV file stands for: the apostrophe DefuseCsvFormula put in front
// taken off again; every other text unchanged.
BVHELPERFUNC_EXPORT QString RestoreCsvFormula(const QString& text);

// The separator PrepareCsvField puts between fields: "CsvSep" (at most 9 characters; "{tab}" is a
// tab), or when that is empty the list separator of the locale: ";" where the decimal separator is
// the comma, else ",".
BVHELPERFUNC_EXPORT QString CsvFieldSeparator();
// A number written with a point as a CSV file of these options writes it: the point becomes the
// locale's decimal separator unless the separator is ",".
BVHELPERFUNC_EXPORT QString CsvDecimalNumber(QString number, const CsvFieldOptions& options);

// A column caption as a CSV text field: PrepareCsvField(caption, false, last).
BVHELPERFUNC_EXPORT QString PrepareCsvFieldCaption(QString caption, bool last);
BVHELPERFUNC_EXPORT QString PrepareCsvFieldCaption(QString caption, bool last,
                                                   const CsvFieldOptions& options);

// "0" for the lone dash that lists show for an empty amount, else the text unchanged.
BVHELPERFUNC_EXPORT QString CsvPurgeDash(QString text);
