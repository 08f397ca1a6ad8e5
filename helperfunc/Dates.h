#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QDateTime>
#include <QString>
#include <string_view>

// Dates are "YYYY-MM-DD" in the database (so that text comparison orders them), "DD.MM.YYYY" on
// screen and paper, and "YYYYMMDDhhmmss" in file names. An invalid QDateTime is a date that does
// not exist; dates made from text carry the time 00:00:01.

// "DD.MM.YYYY", or "YYYYMMDDhhmmss" when `withTime` is not 0.
BVHELPERFUNC_EXPORT QString GetDateStringWithZeros(QDateTime date, int withTime);
// "YYYY-MM-DD".
BVHELPERFUNC_EXPORT QString GetDateAsSQLString(QDateTime date);
// "YYYY-MM-DD" rearranged as "DD.MM.YYYY"; nothing is checked.
BVHELPERFUNC_EXPORT QString ParseSQLDateString(const QString& text);
// The room WriteSQLDateAsShown's text needs at most, in bytes.
constexpr int SQLDateShownMaxChars = 10;
// ParseSQLDateString of one-byte text (code page 1251), written into out (at least
// SQLDateShownMaxChars long); answers the count of bytes. No string is made, for loaders.
BVHELPERFUNC_EXPORT int WriteSQLDateAsShown(std::string_view text, char* out);
// The date of a "DD.MM.YYYY" text at 00:00:01, or an invalid date when there is no such day.
BVHELPERFUNC_EXPORT QDateTime GetDateStrAsOleDate(const QString& text);
// The date of a "YYYY-MM-DD" text at 00:00:01; never invalid. With `strict` 1 the form is checked
// first and *ok tells whether a date was read; a refused form or a day that does not exist gives
// the current time (the latter with a message).
BVHELPERFUNC_EXPORT QDateTime GetSqlDateStrAsOleDate(const QString& text, int strict, bool* ok);
