/*
 * Computes the ready-made date periods for a given moment, and converts favourite periods to and
 * from their stored text in the profile's SessionData section. ReadyMadePeriod maps a command to a
 * Period built by Months and Midnight. FavouriteText writes the stored form, and ParseFavourite
 * cuts it apart again at fixed character offsets through FavouriteDate and LeadingNumber. Writing
 * and reading therefore rely on the same layout of the text.
 */
#include "app/shell/widgets/DatePeriods.h"

#include "platform/Profile.h"

#include <QDate>
#include <QTime>

using namespace Qt::StringLiterals;

namespace DatePeriods {

namespace {

QDateTime Midnight(int year, int month, int day) {
    return QDateTime(QDate(year, month, day), QTime(0, 0));
}

// The whole of months `first` to `last` of the year.
Period Months(int year, int first, int last) {
    // The period ends at midnight at the start of the last day: Months(2024, 2, 2) runs from
    // 01.02.2024 00:00 to 29.02.2024 00:00.
    return {Midnight(year, first, 1), Midnight(year, last, LastDayOfMonth(year, last))};
}

// The leading decimal number of the text, as the C library reads one: blanks, a sign, digits;
// 0 when there is none.
int LeadingNumber(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'-' || text.at(i) == u'+'))
        negative = text.at(i++) == u'-';
    long long value = 0;
    // Reading stops once the value reaches 100000000, so the value stays within int. "0012x" gives
    // 12, "-3" gives -3 and "ab" gives 0.
    for (; i < text.size() && text.at(i) >= u'0' && text.at(i) <= u'9' && value < 100000000; ++i)
        value = value * 10 + (text.at(i).unicode() - u'0');
    return int(negative ? -value : value);
}

// "DD.MM.YYYY" at 00:00:01: day from the first two characters, month from the fourth and fifth,
// year from the last four.
QDateTime FavouriteDate(const QString& text) {
    // For "05.01.2027" this gives year 2027, month 1 and day 5. Parts out of range, such as
    // "31.02.2024", give an invalid QDate.
    const QDate date(LeadingNumber(text.right(4)), LeadingNumber(text.mid(3, 2)),
                     LeadingNumber(text.left(2)));
    return date.isValid() ? QDateTime(date, QTime(0, 0, 1)) : QDateTime();
}

QString FavouriteKey(int position) {
    return u"UsrFavDate%1"_s.arg(position);
}

} // namespace

int LastDayOfMonth(int year, int month) {
    return QDate(year, month, 1).daysInMonth();
}

std::optional<Period> ReadyMadePeriod(int command, const QDateTime& now) {
    // "Now" is kept to the second.
    const QDateTime moment(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    const int year = moment.date().year();
    const int month = moment.date().month();
    if (command >= January && command <= December) {
        const int chosen = command - January + 1;
        return Months(year, chosen, chosen);
    }
    switch (command) {
    case AllUntilToday:
        // The start is fixed at 01.01.2000 00:00 whatever the moment.
        return Period{Midnight(2000, 1, 1), moment};
    case FromToday:
        return Period{moment, moment};
    case LastSevenDays:
        // Six days back plus the day itself make seven: at 10.03 14:05:07 the period runs from
        // 04.03 14:05:07 to 10.03 14:05:07.
        return Period{moment.addDays(-6), moment};
    case ThisMonth:
        return Months(year, month, month);
    case PreviousMonth:
        // In January, the previous month is December of the year before.
        return month == 1 ? Months(year - 1, 12, 12) : Months(year, month - 1, month - 1);
    case ThisYear:
        return Months(year, 1, 12);
    case PreviousYear:
        return Months(year - 1, 1, 12);
    case FirstHalf:
        return Months(year, 1, 6);
    case SecondHalf:
        return Months(year, 7, 12);
    case FirstQuarter:
        return Months(year, 1, 3);
    case SecondQuarter:
        return Months(year, 4, 6);
    case ThirdQuarter:
        return Months(year, 7, 9);
    case FourthQuarter:
        return Months(year, 10, 12);
    default:
        return std::nullopt;
    }
}

QString FavouriteText(const QDateTime& from, const QDateTime& to) {
    const QDate start = from.isValid() ? from.date() : QDate();
    const QDate end = to.isValid() ? to.date() : QDate();
    const auto part = [](const QDate& date, int value) { return date.isValid() ? value : -1; };
    // From 5 January 2027 to 10 March 2027 this writes "от 05.01.2027 до 10.03.2027".
    return QString::asprintf("от %.2d.%.2d.%.4d до %.2d.%.2d.%.4d", part(start, start.day()),
                             part(start, start.month()), part(start, start.year()), part(end, end.day()),
                             part(end, end.month()), part(end, end.year()));
}

Period ParseFavourite(const QString& text) {
    // In "от 05.01.2027 до 10.03.2027", the first date starts at index 3, after "от ". The second
    // starts at index 17, after " до ", and each is 10 characters long.
    return {FavouriteDate(text.mid(3, 10)), FavouriteDate(text.mid(17, 10))};
}

QString ReadFavourite(int position) {
    return Profile::GetString(Profile::SessionData, FavouriteKey(position));
}

void WriteFavourite(int position, const QString& text) {
    Profile::WriteString(Profile::SessionData, FavouriteKey(position), text);
}

} // namespace DatePeriods
