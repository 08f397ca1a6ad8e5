/*
 * Turns cell texts into typed keys (whole numbers, decimals, date-time values or case-insensitive
 * text) and orders rows by those keys, with a negative type meaning descending. Compare converts
 * both texts on every call, while Order reads each row's text once into a key vector and
 * stable-sorts the row numbers by it, so rows with equal keys keep their order. A text that does
 * not parse gets a fixed key: 0 as a number, -1 as a date.
 */
#include "app/shell/widgets/TypedComparer.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <charconv>
#include <limits>
#include <numeric>

using namespace Qt::StringLiterals;

namespace {

bool IsDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

// Index of the first character after leading white space and an optional sign; *negative tells
// which sign it was.
qsizetype SkipToNumber(QStringView text, bool* negative) {
    qsizetype i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    *negative = i < text.size() && text[i] == u'-';
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        ++i;
    return i;
}

template <typename T> int ThreeWay(const T& a, const T& b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

int TextCompare(const QString& a, const QString& b) {
    return QString::compare(a, b, Qt::CaseInsensitive);
}

// Sorts the row numbers by precomputed keys; stable, so equal rows keep their order.
template <typename Key, typename Cmp>
void SortByKeys(std::vector<int>& order, const std::vector<Key>& keys, bool descending, Cmp cmp) {
    std::stable_sort(order.begin(), order.end(), [&](int left, int right) {
        // Descending swaps the arguments rather than negating the result, so equal keys compare
        // false both ways and the sort stays stable.
        return descending ? cmp(keys[right], keys[left]) < 0 : cmp(keys[left], keys[right]) < 0;
    });
}

template <typename Key, typename Read>
std::vector<Key> KeysOf(int rowCount, const std::function<QString(int)>& textOf, Read read) {
    std::vector<Key> keys;
    keys.reserve(size_t(rowCount));
    for (int row = 0; row < rowCount; ++row)
        keys.push_back(read(textOf(row)));
    return keys;
}

qint64 DateKey(int year, int month, int day, int hour, int minute, int second) {
    // -1 for a date that does not exist, such as day 31 of month 2.
    if (!QDate(year, month, day).isValid())
        return -1;
    // An impossible time is dropped to midnight, but the date is kept.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        hour = minute = second = 0;
    // Packs the date and time as year·10^10 + month·10^8 + day·10^6 + hhmmss, so numeric order is
    // the same as time order.
    return ((qint64(year) * 100 + month) * 100 + day) * 1000000 + hour * 10000 + minute * 100 + second;
}

int Group(const QRegularExpressionMatch& match, int group) {
    // An optional group that did not match captures an empty text, which toInt reads as 0, so a
    // date without a time gets midnight.
    return match.captured(group).toInt();
}

} // namespace

qint64 TypedComparer::WholeNumberOf(QStringView text) {
    bool negative = false;
    qsizetype i = SkipToNumber(text, &negative);
    qint64 value = 0;
    constexpr qint64 limit = std::numeric_limits<qint64>::max() / 10;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            // Saturate rather than wrap: a huge number still sorts after the others.
            value = value > limit ? std::numeric_limits<qint64>::max() : value * 10 + (c.unicode() - u'0');
        } else if (!c.isSpace()) {
            break;
        }
    }
    return negative ? -value : value;
}

double TypedComparer::DecimalOf(QStringView text) {
    bool negative = false;
    qsizetype i = SkipToNumber(text, &negative);
    // Digits and separators of the number, separators as '.'; far more digits than a double holds
    // would change nothing of the order.
    char run[64];
    int length = 0;
    int lastSeparator = -1;
    // Stops after 64 characters, so a longer number is read from its first 64 digits and
    // separators only.
    for (; i < text.size() && length < int(sizeof run); ++i) {
        const QChar c = text[i];
        if (IsDigit(c)) {
            run[length++] = char(c.unicode());
        } else if (c == u'.' || c == u',') {
            // Every separator is recorded so that only the last one is kept as the decimal point:
            // "1.234,5" reads as 1234.5, and "1,234" reads as 1.234.
            lastSeparator = length;
            run[length++] = '.';
        } else if (!c.isSpace()) {
            break;
        }
    }
    // Only the last separator is the decimal one.
    char number[sizeof run];
    int kept = 0;
    for (int k = 0; k < length; ++k) {
        if (run[k] != '.' || k == lastSeparator)
            number[kept++] = run[k];
    }
    // No digits at all leaves the value 0, as a C conversion gives.
    double value = 0.0;
    // When nothing can be parsed, value keeps its 0.0.
    std::from_chars(number, number + kept, value, std::chars_format::fixed);
    return negative ? -value : value;
}

qint64 TypedComparer::DateOf(QStringView text) {
    static const QRegularExpression isoForm(
        uR"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:\D*?(\d{1,2}):(\d{2})(?::(\d{2}))?)?)"_s);
    static const QRegularExpression screenForm(
        uR"(^\s*(\d{1,2})[./-](\d{1,2})[./-](\d{4}|\d{2})(?!\d)(?:\D*?(\d{1,2}):(\d{2})(?::(\d{2}))?)?)"_s);
    QRegularExpressionMatch match = isoForm.match(text);
    if (match.hasMatch()) {
        return DateKey(Group(match, 1), Group(match, 2), Group(match, 3), Group(match, 4), Group(match, 5),
                       Group(match, 6));
    }
    match = screenForm.match(text);
    if (match.hasMatch()) {
        int year = Group(match, 3);
        // A two-digit year is read in the 2000s, so 24 becomes 2024.
        if (match.capturedLength(3) == 2)
            year += 2000;
        // Groups 2 and 1 are passed in swapped order because this form puts the day before the
        // month.
        return DateKey(year, Group(match, 2), Group(match, 1), Group(match, 4), Group(match, 5),
                       Group(match, 6));
    }
    // A text in neither fixed form is tried in the default locale's short date-time format, then
    // in its short date format.
    const QLocale locale;
    const QString trimmed = text.trimmed().toString();
    const QDateTime dateTime = locale.toDateTime(trimmed, QLocale::ShortFormat);
    if (dateTime.isValid()) {
        const QDate date = dateTime.date();
        const QTime time = dateTime.time();
        return DateKey(date.year(), date.month(), date.day(), time.hour(), time.minute(), time.second());
    }
    const QDate date = locale.toDate(trimmed, QLocale::ShortFormat);
    return date.isValid() ? DateKey(date.year(), date.month(), date.day(), 0, 0, 0) : -1;
}

int TypedComparer::Compare(const QString& a, const QString& b, int signedType) {
    int result = 0;
    // The sign only chooses the direction: the type is its absolute value, and the result is
    // negated at the end for descending.
    switch (signedType < 0 ? -signedType : signedType) {
    case SortType::WholeNumber:
        result = ThreeWay(WholeNumberOf(a), WholeNumberOf(b));
        break;
    case SortType::Text:
        // Comparing against 0 folds QString::compare's answer, which can be any size, to -1, 0 or
        // 1.
        result = ThreeWay(TextCompare(a, b), 0);
        break;
    case SortType::Date:
        result = ThreeWay(DateOf(a), DateOf(b));
        break;
    case SortType::Decimal:
        result = ThreeWay(DecimalOf(a), DecimalOf(b));
        break;
    // An unknown type compares every pair as equal.
    default:
        break;
    }
    return signedType < 0 ? -result : result;
}

std::vector<int> TypedComparer::Order(int rowCount, const std::function<QString(int)>& textOf,
                                      int signedType) {
    // A negative row count gives an empty order; otherwise the rows start in their current order,
    // 0 to n-1.
    std::vector<int> order(size_t(std::max(rowCount, 0)));
    std::iota(order.begin(), order.end(), 0);
    const bool descending = signedType < 0;
    switch (descending ? -signedType : signedType) {
    case SortType::WholeNumber:
        SortByKeys(order, KeysOf<qint64>(rowCount, textOf, [](const QString& t) { return WholeNumberOf(t); }),
                   descending, ThreeWay<qint64>);
        break;
    case SortType::Text:
        SortByKeys(order, KeysOf<QString>(rowCount, textOf, [](const QString& t) { return t; }), descending,
                   TextCompare);
        break;
    case SortType::Date:
        SortByKeys(order, KeysOf<qint64>(rowCount, textOf, [](const QString& t) { return DateOf(t); }),
                   descending, ThreeWay<qint64>);
        break;
    case SortType::Decimal:
        SortByKeys(order, KeysOf<double>(rowCount, textOf, [](const QString& t) { return DecimalOf(t); }),
                   descending, ThreeWay<double>);
        break;
    default:
        // Undeclared columns: every row equal, so the order stays.
        break;
    }
    return order;
}
