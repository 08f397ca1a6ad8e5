#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QString>

// One field of a CSV line, formatted by the operator's CSV options ("Settings": "CsvSep",
// "CsvExportCompatibilityMode"): a text field quoted with its quotation marks doubled, a numeric
// field with the locale's decimal separator unless the separator is ","; followed by the separator
// unless `last`. In compatibility mode 1 a text field is ="value" and a numeric one "value".
BVHELPERFUNC_EXPORT QString PrepareCsvField(QString value, bool numeric, bool last);

// A column caption as a CSV text field: PrepareCsvField(caption, false, last).
BVHELPERFUNC_EXPORT QString PrepareCsvFieldCaption(QString caption, bool last);

// "0" for the lone dash that lists show for an empty amount, else the text unchanged.
BVHELPERFUNC_EXPORT QString CsvPurgeDash(QString text);
