#pragma once

// The helper library: text conversion, rounding, dates, document numbers, the amount in words,
// identifier checks, CSV and HTML export, process, file and clipboard helpers.
#include "helperfunc/AmountInWords.h"
#include "helperfunc/Bulstat.h"
#include "helperfunc/CsvExport.h"
#include "helperfunc/CsvField.h"
#include "helperfunc/Dates.h"
#include "helperfunc/HtmlExport.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/SmallHelpers.h"
#include "helperfunc/SystemHelpers.h"
#include "helperfunc/TextConversion.h"
