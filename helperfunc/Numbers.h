#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QString>
#include <QtGlobal>

// The leading number of a text with a point as its decimal separator, read as the C run time's
// text-to-double reading does in the "C" locale, whatever the process locale is: white space
// skipped, an optional sign, as much as belongs to a number; nothing readable gives 0, a number
// too large for a double gives infinity. Every number the program reads from a text of the
// database or of a file goes through this (or Qt's locale-independent readings), never atof or
// strtod, which stop at the point on a desktop whose locale writes a decimal comma.
BVHELPERFUNC_EXPORT double ReadLeadingDecimal(const char* begin, const char* end);
// The same for a text ending with a NUL; a null pointer gives 0.
BVHELPERFUNC_EXPORT double ReadLeadingDecimal(const char* text);
// Rounds half up (towards plus infinity) to the given decimals: floor(value * 10^decimals + 0.5)
// / 10^decimals, with no correction for the binary form of the value (1.005 gives 1.0).
BVHELPERFUNC_EXPORT double RoundNumber(const double& value, const int& decimals);
// Two decimals from the first three: the third rounds the second, later digits are ignored and
// negative values are cut at the third decimal.
BVHELPERFUNC_EXPORT double RoundOff(double value);
// The value rounded to `decimals` and written with a point; trailing zeros beyond `minDecimals`
// are dropped, and the point with them when no decimal is left.
BVHELPERFUNC_EXPORT QString RoundNumberAsStr(const double& value, const int& decimals,
                                             const int& minDecimals);
// The room RoundNumberAsStr's text needs at most, in characters.
constexpr int RoundedNumberMaxChars = 384;
// RoundNumberAsStr's text written as Latin-1 characters into out (at least RoundedNumberMaxChars
// long); answers their count. No string is made, for loaders that write many numbers.
BVHELPERFUNC_EXPORT int WriteRoundedNumber(double value, int decimals, int minDecimals, char* out);
// The document number as text: zero-padded to at least ten digits, or plain when `plain` is not 0.
BVHELPERFUNC_EXPORT QString GetDocIDAsString(const qint64& number, int plain);
// The room GetDocIDAsString's text needs at most, in characters.
constexpr int DocIDMaxChars = 24;
// GetDocIDAsString's text written as Latin-1 characters into out (at least DocIDMaxChars long);
// answers their count. No string is made, for loaders that write many numbers.
BVHELPERFUNC_EXPORT int WriteDocID(qint64 number, int plain, char* out);
// The document number a text holds, padded or not, with an optional minus sign; 0 when the text
// holds no number.
BVHELPERFUNC_EXPORT qint64 ParseDocID(QString text);
// Index of a cell in a flat result table whose row 0 holds the column names.
BVHELPERFUNC_EXPORT int GetPos(const int& columnCount, const int& row, int column);
