#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

// The ready-made periods and the favourite periods of the date-period button, computed for a
// given moment so that every period can be checked for any day of any year.
namespace DatePeriods {

// The menu's command numbers.
enum Command : int {
    AllUntilToday = 33189,
    FromToday = 33190,
    LastSevenDays = 33191,
    ThisYear = 33192,
    PreviousYear = 33194,
    ThisMonth = 33195,
    PreviousMonth = 33196,
    FirstHalf = 33197,
    SecondHalf = 33199,
    FirstQuarter = 33204,
    SecondQuarter = 33205,
    ThirdQuarter = 33206,
    FourthQuarter = 33207,
    January = 33208, // the months follow, to December = 33219
    December = 33219,
    Favourite1 = 33220, // the favourite positions follow, to Favourite5 = 33224
    Favourite5 = 33224,
};
constexpr int FavouriteCount = 5;
// The commands that save the current period in positions 1 to 5.
constexpr int SaveFavouriteCommands[FavouriteCount] = {149, 33230, 33229, 33228, 33227};

struct Period {
    QDateTime from;
    QDateTime to;
};

// The number of days of the month (February has 29 in leap years of the Gregorian calendar).
int LastDayOfMonth(int year, int month);
// The period a ready-made command gives at `now` (local time); none for another command.
std::optional<Period> ReadyMadePeriod(int command, const QDateTime& now);

// The stored form of a favourite: "от DD.MM.YYYY до DD.MM.YYYY"; each part of a date that is
// not valid is written as -1.
QString FavouriteText(const QDateTime& from, const QDateTime& to);
// The period of a stored favourite text, both dates at 00:00:01; a date whose characters do not
// give a day of the calendar is invalid.
Period ParseFavourite(const QString& text);
// The stored favourite of position 1 to 5 (SessionData "UsrFavDate1" to "UsrFavDate5"); empty
// when the position holds no period.
QString ReadFavourite(int position);
// Stores the text as the favourite of position 1 to 5.
void WriteFavourite(int position, const QString& text);

} // namespace DatePeriods
