/*
 * Turns the keys typed into a date box into day, month and year digits as they come, and reads
 * those digits as a date. Add passes each key to the private Read. Read either places the key (a
 * digit into the current part, a separator onward to the next part) or marks the whole typing as
 * no date. Every key is appended to m_keys either way. TakeBack never undoes a part by hand: it
 * chops keys off m_keys and replays the rest from a fresh state through ReadKeysAgain. Read(QDate)
 * fills the parts not typed from the kept date and checks the result against the calendar.
 */
#include "app/shell/widgets/TypedDate.h"

using namespace Qt::StringLiterals;

namespace {

// Whether a day or month can take no further digit, in any month of the calendar.
bool IsFull(TypedDate::Part part, const QString& digits) {
    if (digits.size() >= 2)
        return true;
    // A single digit above 3 can begin no day and one above 1 no month. A day "4" is full, while a
    // day "3" still waits for "30" or "31".
    return digits.size() == 1 && digits[0] > (part == TypedDate::Day ? u'3' : u'1');
}

QString TwoDigits(int number) {
    return u"%1"_s.arg(number, 2, 10, QLatin1Char('0'));
}

} // namespace

bool TypedDate::IsSeparator(QChar key) {
    return key == u'.' || key == u',' || key == u'/' || key == u'-';
}

void TypedDate::Add(QChar key) {
    if (!m_notADate && !Read(key))
        m_notADate = true;
    m_keys += key;
}

void TypedDate::Add(const QString& keys) {
    for (const QChar key : keys)
        Add(key);
}

bool TypedDate::Read(QChar key) {
    if (key.isDigit() && key.unicode() < 128) {
        // The year never moves on to another part, so this check is the only bound on it.
        if (m_current == Year && m_digits[Year].size() == 4)
            return false;
        m_digits[m_current] += key;
        // A digit that does not fill its part clears m_filled, so the next separator moves on to
        // the next part instead of only ending one already left.
        m_filled = false;
        if (m_current != Year && IsFull(m_current, m_digits[m_current])) {
            m_current = Part(m_current + 1);
            m_filled = true;
        }
        return true;
    }
    if (!IsSeparator(key))
        return false;
    // After a full part the separator only swallows itself: "05." stays in the month. After digits
    // of a day or month it moves on. On an empty part or in the year it has no place, so "1..2027"
    // is no date.
    if (m_filled)
        m_filled = false;
    else if (m_current != Year && !m_digits[m_current].isEmpty())
        m_current = Part(m_current + 1);
    else
        return false;
    return true;
}

void TypedDate::TakeBack() {
    // Once the typing is no date, the state cannot change past the bad key, so a single key is
    // dropped and the rest replayed.
    if (IsNotADate()) {
        // What follows a key with no place is read as no date: each key is its own.
        m_keys.chop(1);
        ReadKeysAgain();
        return;
    }
    const QString before[3] = {m_digits[Day], m_digits[Month], m_digits[Year]};
    const Part current = m_current;
    const auto unchanged = [&] {
        return m_current == current && m_digits[Day] == before[Day] && m_digits[Month] == before[Month] &&
               m_digits[Year] == before[Year];
    };
    // Keys are dropped one by one until the replayed parts differ, so a separator that only ended
    // a full part goes with the digit before it. For "05.", dropping "." leaves day "05" with the
    // month current, which is unchanged, so the "5" goes too and "0" remains.
    do {
        m_keys.chop(1);
        ReadKeysAgain();
    } while (!m_keys.isEmpty() && unchanged());
}

void TypedDate::ReadKeysAgain() {
    // The keys are copied first because the assignment below empties m_keys; the fresh state keeps
    // only the part the typing began with.
    const QString keys = m_keys;
    *this = TypedDate(m_first);
    Add(keys);
}

TypedDate::Reading TypedDate::Read(QDate kept) const {
    if (IsNotADate())
        return {QDate(), Fault::NotADate, QString()};
    const QString& year = m_digits[Year];
    if (!year.isEmpty() && year.size() != 2 && year.size() != 4)
        return {QDate(), Fault::PartialYear, QString()};
    const int day = m_digits[Day].isEmpty() ? kept.day() : m_digits[Day].toInt();
    const int month = m_digits[Month].isEmpty() ? kept.month() : m_digits[Month].toInt();
    const int fullYear = year.isEmpty() ? kept.year() : year.size() == 2 ? 2000 + year.toInt() : year.toInt();
    // The text is built before the calendar check so that NoSuchDay can show it: day 31, month 2,
    // year "27" give "31.02.2027".
    const QString readText =
        u"%1.%2.%3"_s.arg(TwoDigits(day), TwoDigits(month), u"%1"_s.arg(fullYear, 4, 10, QLatin1Char('0')));
    const QDate date(fullYear, month, day);
    if (!date.isValid())
        return {QDate(), Fault::NoSuchDay, readText};
    return {date, Fault::None, readText};
}
