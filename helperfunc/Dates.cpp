#include "helperfunc/Dates.h"

#include "platform/MessageBox.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Year, month, day, hour, minute and second; all -1 for an invalid date, as the program has
// always printed them.
struct DateParts {
    int year = -1;
    int month = -1;
    int day = -1;
    int hour = -1;
    int minute = -1;
    int second = -1;
};

DateParts PartsOf(const QDateTime& date) {
    if (!date.isValid())
        return {};
    const QDate day = date.date();
    const QTime time = date.time();
    return {day.year(), day.month(), day.day(), time.hour(), time.minute(), time.second()};
}

QString DayMonthYear(const DateParts& parts) {
    return QString::asprintf("%.2d.%.2d.%.4d", parts.day, parts.month, parts.year);
}

// The leading whole number of a text as the C run time reads it: white space skipped, an
// optional sign, then digits; anything else ends it, and no digits give 0.
int ReadInt(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || (text[i] >= u'\t' && text[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = std::min(value * 10 + (text[i].unicode() - u'0'), 1LL << 31);
    return static_cast<int>(std::clamp(negative ? -value : value, -(1LL << 31), (1LL << 31) - 1));
}

// The date at 00:00:01 local time, or an invalid date when there is no such day. Years outside
// 100..9999 cannot be stored as dates by the program and count as non-existent.
QDateTime MakeDate(int year, int month, int day) {
    if (year < 100 || year > 9999)
        return {};
    const QDate date(year, month, day);
    if (!date.isValid())
        return {};
    // Only the calendar decides whether a day exists: where the clocks jump at midnight, the
    // skipped 00:00:01 is moved on by the time zone but stays on the same day.
    QDateTime result(date, QTime(0, 0, 1));
    if (!result.isValid())
        result = date.startOfDay().addSecs(1);
    if (!result.isValid() || result.date() != date)
        return {};
    return result;
}

} // namespace

QString GetDateStringWithZeros(QDateTime date, int withTime) {
    const DateParts parts = PartsOf(date);
    if (withTime == 0)
        return DayMonthYear(parts);
    return QString::asprintf("%.4d%.2d%.2d%.2d%.2d%.2d", parts.year, parts.month, parts.day, parts.hour,
                             parts.minute, parts.second);
}

QString GetDateAsSQLString(QDateTime date) {
    const QString text = DayMonthYear(PartsOf(date));
    return text.right(4) + u'-' + text.mid(3, 2) + u'-' + text.left(2);
}

QString ParseSQLDateString(const QString& text) {
    return text.right(2) + u'.' + text.mid(5, 2) + u'.' + text.left(4);
}

int WriteSQLDateAsShown(std::string_view text, char* out) {
    // The same parts as ParseSQLDateString cuts, short texts included: the last two, the two from
    // the sixth on, the first four.
    const size_t size = text.size();
    const std::string_view day = text.substr(size - std::min<size_t>(2, size));
    const std::string_view month = size < 5 ? std::string_view() : text.substr(5, 2);
    const std::string_view year = text.substr(0, 4);
    int length = 0;
    for (const std::string_view part : {day, std::string_view("."), month, std::string_view("."), year}) {
        std::copy(part.begin(), part.end(), out + length);
        length += int(part.size());
    }
    return length;
}

QDateTime GetDateStrAsOleDate(const QString& text) {
    // Short or malformed texts read as 0 in some part, and no day has a 0 in it.
    return MakeDate(ReadInt(text.right(4)), ReadInt(text.mid(3, 2)), ReadInt(text.left(2)));
}

QDateTime GetSqlDateStrAsOleDate(const QString& text, int strict, bool* ok) {
    const bool checked = strict == 1;
    if (checked) {
        const bool dashes = text.mid(4, 1) == u"-"_s && text.mid(7, 1) == u"-"_s;
        const bool refused = !dashes || ReadInt(text.left(4)) == 0 || ReadInt(text.mid(5, 2)) == 0 ||
                             ReadInt(text.mid(8, 2)) == 0;
        if (ok)
            *ok = !refused;
        if (refused)
            return QDateTime::currentDateTime();
    }
    const QDateTime result = MakeDate(ReadInt(text.left(4)), ReadInt(text.mid(5, 2)), ReadInt(text.right(2)));
    if (result.isValid())
        return result;
    ShowMessageBox(u"invalid date conversion: "_s + text);
    // A caller that asked for the check must learn that no date was read.
    if (checked && ok)
        *ok = false;
    return QDateTime::currentDateTime();
}
