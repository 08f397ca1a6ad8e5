#include "helperfunc/SmallHelpers.h"

#include "platform/MessageBox.h"
#include "platform/PrintDC.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// Milliseconds of a monotonic clock, counted from the first use in the process so that the
// value stays small; a stopwatch needs only differences.
int TickCount() {
    using Clock = std::chrono::steady_clock;
    static const Clock::time_point origin = Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - origin);
    return static_cast<int>(static_cast<std::uint32_t>(elapsed.count()));
}

// Milliseconds from one tick count to a later one, right even when the count wrapped in between.
int TicksBetween(int from, int to) {
    return static_cast<int>(static_cast<std::uint32_t>(to) - static_cast<std::uint32_t>(from));
}

} // namespace

QString AddSearchToken(const QString& text) {
    return text + u"\n\t"_s;
}

int FindStringMatch(QString needle, const QString& haystack, int caseSensitive) {
    if (needle.isEmpty())
        return 1;
    if (caseSensitive == 0)
        return haystack.toLower().contains(needle.toLower()) ? 1 : 0;
    return haystack.contains(needle) ? 1 : 0;
}

QString BreakLongString(QString& text, PrintDC* dc, QRect& rect) {
    if (text.isEmpty() || !dc || rect.width() == 0)
        return text;
    const int width = std::abs(rect.width());
    if (dc->GetTextExtent(text).width() <= width)
        return text;

    QString result;
    QString rest = text;
    qsizetype i = 0;
    while (rest.size() >= i + 1) {
        if (dc->GetTextExtent(rest.left(i + 1)).width() <= width) {
            ++i;
            continue;
        }
        // One character fewer than fits stays on the line, but never none: in a rectangle that
        // cannot hold two characters every piece is one character, so the loop always advances.
        const qsizetype keep = std::max<qsizetype>(i - 1, 1);
        if (keep >= rest.size())
            break; // the last character: nothing follows it to break from
        result += rest.left(keep);
        result += u' ';
        rest.remove(0, keep);
        i = 0;
    }
    result += rest;
    return result;
}

int ExtractUserPermissionPos(QString permissions, int position) {
    if (permissions.isEmpty())
        return 1;
    // Outside the text there is no right; a position before the first is no right either.
    if (position < 1 || position > permissions.size())
        return 0;
    // Every caller treats the answer as granted or denied, so no character but "1" may grant: a
    // damaged or foreign rights text never opens more than the users register could have set.
    return permissions.at(position - 1) == u'1' ? 1 : 0;
}

double OpTimer(st_mytime& timer, int operation, int show) {
    switch (operation) {
    case 0:
        timer.startTicks = TickCount();
        timer.lastTicks = timer.startTicks;
        timer.seconds = 0.0;
        break;
    case 1:
        timer.lastTicks = TickCount();
        timer.seconds = TicksBetween(timer.startTicks, timer.lastTicks) / 1000.0;
        break;
    case 2: {
        const QString report = u"тази операция продължи %1 секунди."_s.arg(timer.seconds, 0, 'f', 2);
        if (show != 0)
            ShowMessageBox(report);
        break;
    }
    default:
        break;
    }
    return timer.seconds;
}
