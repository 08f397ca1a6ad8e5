#pragma once

#include "helperfunc/BvHelperFuncExport.h"

#include <QRect>
#include <QString>

class PrintDC;

// The stopwatch record OpTimer fills; owned by the caller. Ticks are milliseconds of a
// monotonic clock.
struct st_mytime {
    int startTicks = 0;
    int lastTicks = 0;
    double seconds = 0.0;
};

// The text followed by the separator that joins the columns of a row into one search text.
BVHELPERFUNC_EXPORT QString AddSearchToken(const QString& text);
// 1 when the needle occurs in the haystack (case ignored when `caseSensitive` is 0), else 0;
// an empty needle always matches.
BVHELPERFUNC_EXPORT int FindStringMatch(QString needle, const QString& haystack, int caseSensitive);
// The text with single spaces inserted where it must break to fit the rectangle's width on the
// device, so that word wrap can lay it out; nothing of the text is lost.
BVHELPERFUNC_EXPORT QString BreakLongString(QString& text, PrintDC* dc, QRect& rect);
// The right at the 1-based position of a permissions text: 1 granted, 0 denied. The one rule of a
// rights character: only "1" grants; "0", any other digit, any other character, a position past the
// end or before the first deny. An empty permissions text grants everything.
BVHELPERFUNC_EXPORT int ExtractUserPermissionPos(QString permissions, int position);
// Stopwatch: operation 0 starts, 1 stops, 2 reports the time (in a message box when `show` is
// not 0). Returns the seconds the record holds.
BVHELPERFUNC_EXPORT double OpTimer(st_mytime& timer, int operation, int show);
