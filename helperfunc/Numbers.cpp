#include "helperfunc/Numbers.h"

#include "helperfunc/FigureText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <limits>

namespace {

constexpr qint64 MaxDocID = std::numeric_limits<qint64>::max();
constexpr qint64 MinDocID = std::numeric_limits<qint64>::min();

// Truncates towards zero, holding values beyond the 64-bit range at its ends (NaN gives 0).
qint64 TruncateToInt64(double value) {
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or above it does not fit.
    constexpr double Limit = 9223372036854775808.0;
    if (value >= Limit)
        return MaxDocID;
    if (value <= -Limit)
        return MinDocID;
    return static_cast<qint64>(value);
}

bool IsCSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads the leading number of the text as the C run time's text-to-double reading does: white
// space skipped, an optional sign, then as much as can belong to a number; nothing readable
// gives 0. A number of digits only is read exactly, so document numbers beyond 2^53 keep every
// digit. `negate` turns the sign of what is read.
qint64 ReadLeadingNumber(const QByteArray& text, bool negate) {
    const char* p = text.constData();
    const char* end = p + text.size();
    while (p != end && IsCSpace(*p))
        ++p;
    bool negative = negate;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = negative != (*p == '-');
        ++p;
    }
    if (p == end || *p == '+' || *p == '-')
        return 0;

    double asDouble = 0.0;
    const auto read = std::from_chars(p, end, asDouble);
    if (read.ec == std::errc::invalid_argument)
        return 0;
    const char* digitsEnd = p;
    while (digitsEnd != end && *digitsEnd >= '0' && *digitsEnd <= '9')
        ++digitsEnd;
    if (read.ptr == digitsEnd) {
        std::uint64_t magnitude = 0;
        if (std::from_chars(p, digitsEnd, magnitude).ec == std::errc::result_out_of_range)
            return negative ? MinDocID : MaxDocID;
        if (negative)
            return magnitude > std::uint64_t(MaxDocID) ? MinDocID : -qint64(magnitude);
        return magnitude > std::uint64_t(MaxDocID) ? MaxDocID : qint64(magnitude);
    }
    if (read.ec == std::errc::result_out_of_range) {
        // Beyond a double: a negative exponent gives 0, anything else the largest value, as the C
        // run time's reading does.
        const char* exponent = std::find_if(p, read.ptr, [](char c) { return c == 'e' || c == 'E'; });
        const bool underflow = exponent != read.ptr && exponent + 1 != read.ptr && exponent[1] == '-';
        asDouble = underflow ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return TruncateToInt64(negative ? -asDouble : asDouble);
}

// Whether a number the reading found out of range is too large (else too small) for a double:
// judged by the decimal exponent of its first significant digit, which lies far beyond ±300.
bool IsOverflow(const char* p, const char* end) {
    long long exponent = 0;
    bool significant = false;
    bool point = false;
    for (; p != end && ((*p >= '0' && *p <= '9') || (*p == '.' && !point)); ++p) {
        if (*p == '.') {
            point = true;
        } else if (!significant && *p == '0') {
            if (point)
                --exponent;
        } else {
            if (!significant && point)
                --exponent;
            significant = true;
            if (!point)
                ++exponent;
        }
    }
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negative = p != end && *p == '-';
        if (p != end && (*p == '-' || *p == '+'))
            ++p;
        long long written = 0;
        for (; p != end && *p >= '0' && *p <= '9'; ++p)
            written = std::min(written * 10 + (*p - '0'), 1000000000LL);
        exponent += negative ? -written : written;
    }
    return exponent > 0;
}

} // namespace

double ReadLeadingDecimal(const char* begin, const char* end) {
    const char* p = begin;
    while (p != end && IsCSpace(*p))
        ++p;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end || *p == '+' || *p == '-')
        return 0.0;
    double value = 0.0;
    const std::errc error = std::from_chars(p, end, value).ec;
    if (error == std::errc::invalid_argument)
        return 0.0;
    // Out of range, as the run time's reading answers it: infinity for a number too large, 0 for
    // one too small.
    if (error == std::errc::result_out_of_range)
        value = IsOverflow(p, end) ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}

double ReadLeadingDecimal(const char* text) {
    return text == nullptr ? 0.0 : ReadLeadingDecimal(text, text + std::strlen(text));
}

double RoundNumber(const double& value, const int& decimals) {
    // The usual places are looked up: std::pow gives the same powers, at a cost a report of a
    // million lines feels.
    constexpr double Powers[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0, 1000000.0};
    const double factor =
        decimals >= 0 && decimals < int(std::size(Powers)) ? Powers[decimals] : std::pow(10.0, decimals);
    return std::floor(value * factor + 0.5) / factor;
}

double RoundOff(double value) {
    if (!std::isfinite(value))
        return value;
    const double whole = std::trunc(value);
    const int thousandths = static_cast<int>((value - whole) * 1000.0);
    const int tenths = thousandths / 100;
    int hundredths = (thousandths % 100) / 10;
    if (thousandths % 10 >= 5)
        ++hundredths;
    return whole + tenths * 0.1 + hundredths * 0.01;
}

namespace {

// Powers of ten that std::pow gives exactly, so that the rounding below is RoundNumber's.
constexpr double ExactPowersOfTen[] = {1.0, 10.0, 100.0, 1000.0, 10000.0, 100000.0};

// The significant digits a stored number keeps: the database writes a real with 15, and a double
// holds no more that are sure, so a figure written with more shows the binary form's noise.
constexpr int StoredSignificantDigits = 15;

// How many places RoundNumberAsStr writes after the point for a count of decimals: 0 to 5 as
// asked, two for any other count.
int PlacesFor(int decimals) {
    return decimals >= 0 && decimals <= 5 ? decimals : 2;
}

// How many significant digits a text of a sign, digits and a point holds.
int SignificantDigits(const char* begin, const char* end) {
    int count = 0;
    for (const char* p = begin; p != end; ++p)
        if ((*p >= '1' && *p <= '9') || (*p == '0' && count > 0))
            ++count;
    return count;
}

// The finite value written at `places` decimals with only its first 15 significant digits, the
// places beyond them filled with zeros. Called only where the plain text holds more than 15
// digits, so every kept digit lies at or before the last place.
int WriteStoredDigits(double value, int places, char* out) {
    const QByteArray scientific = QString::number(value, 'e', StoredSignificantDigits - 1).toLatin1();
    const char* p = scientific.constData();
    int length = 0;
    if (*p == '-')
        out[length++] = *p++;
    char digits[StoredSignificantDigits];
    int count = 0;
    for (; *p != 'e'; ++p)
        if (*p != '.' && count < StoredSignificantDigits)
            digits[count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), scientific.constEnd(), exponent);
    // The digit of a place: digits[0] stands at 10^exponent.
    const auto digitAt = [&](int index) { return index >= 0 && index < count ? digits[index] : '0'; };
    if (exponent < 0)
        out[length++] = '0';
    for (int i = 0; i <= exponent; ++i)
        out[length++] = digitAt(i);
    if (places > 0) {
        out[length++] = '.';
        for (int place = 1; place <= places; ++place)
            out[length++] = digitAt(exponent + place);
    }
    return length;
}

// FigureText's text, written as Latin-1 characters into out (RoundedNumberMaxChars long).
int WriteFigure(double value, int places, char* out) {
    // QString::number writes a point whatever the locale, "inf" and "nan" as printf does.
    const QByteArray fixed = QString::number(value, 'f', places).toLatin1();
    if (std::isfinite(value) &&
        SignificantDigits(fixed.constBegin(), fixed.constEnd()) > StoredSignificantDigits)
        return WriteStoredDigits(value, places, out);
    const int length = int(std::min<qsizetype>(fixed.size(), RoundedNumberMaxChars));
    std::memcpy(out, fixed.constData(), size_t(length));
    return length;
}

// The rounded value's text written from its digits. k = floor(value * 10^decimals + 0.5) is a whole
// number; while |k| < 2^53 / 10^decimals, k / 10^decimals lies closer to its exact decimal than half
// a unit of the last place, so printf at `decimals` places writes exactly k's digits with the point
// set `decimals` from the right. Nothing written (0) for other values.
int WriteRoundedDigits(double value, int decimals, char* out) {
    if (decimals < 0 || decimals > 5 || !std::isfinite(value))
        return 0;
    const double factor = ExactPowersOfTen[decimals];
    const double scaled = std::floor(value * factor + 0.5);
    const double limit = 9007199254740992.0 / factor; // 2^53 / 10^decimals
    if (!(scaled > -limit && scaled < limit))
        return 0;
    const auto whole = static_cast<long long>(scaled);
    // printf writes the sign of a negative result, also of one that rounds to zero; floor gives
    // -0.0 only for -0.0 + 0.5, which does not happen, so a zero is never negative here.
    const bool negative = whole < 0;
    unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(whole) : static_cast<unsigned long long>(whole);
    char digits[24];
    int count = 0;
    do {
        digits[count++] = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    // At least one digit before the point.
    while (count <= decimals)
        digits[count++] = '0';
    int length = 0;
    if (negative)
        out[length++] = '-';
    for (int i = count - 1; i >= decimals; --i)
        out[length++] = digits[i];
    if (decimals > 0) {
        out[length++] = '.';
        for (int i = decimals - 1; i >= 0; --i)
            out[length++] = digits[i];
    }
    return length;
}

} // namespace

int WriteRoundedNumber(double value, int decimals, int minDecimals, char* out) {
    int length = WriteRoundedDigits(value, decimals, out);
    if (length == 0)
        length = WriteFigure(RoundNumber(value, decimals), PlacesFor(decimals), out);
    if (minDecimals != decimals && decimals > 0) {
        for (int removed = 0; removed < decimals - minDecimals && length > 0 && out[length - 1] == '0';
             ++removed) {
            --length;
            if (length > 0 && out[length - 1] == '.') {
                // Only decimals are trimmed: the zeros of the integer part stay.
                --length;
                break;
            }
        }
    }
    return length;
}

QString FigureText(double value, int places) {
    char text[RoundedNumberMaxChars];
    return QString::fromLatin1(text, WriteFigure(value, std::clamp(places, 0, MaxFigurePlaces), text));
}

QString RoundNumberAsStr(const double& value, const int& decimals, const int& minDecimals) {
    char text[RoundedNumberMaxChars];
    return QString::fromLatin1(text, WriteRoundedNumber(value, decimals, minDecimals, text));
}

int WriteDocID(qint64 number, int plain, char* out) {
    // As "%.10lld" (or "%lld"): the sign, then the digits, zero-padded to at least ten.
    const unsigned long long magnitude =
        number < 0 ? 0ULL - static_cast<unsigned long long>(number) : static_cast<unsigned long long>(number);
    char digits[DocIDMaxChars];
    const int count = int(std::to_chars(digits, digits + sizeof digits, magnitude).ptr - digits);
    int length = 0;
    if (number < 0)
        out[length++] = '-';
    for (int pad = plain == 0 ? 10 - count : 0; pad > 0; --pad)
        out[length++] = '0';
    std::memcpy(out + length, digits, size_t(count));
    return length + count;
}

QString GetDocIDAsString(const qint64& number, int plain) {
    char text[DocIDMaxChars];
    return QString::fromLatin1(text, WriteDocID(number, plain, text));
}

qint64 ParseDocID(QString text) {
    const bool negative = text.startsWith(u'-');
    if (negative)
        text.remove(0, 1);
    qsizetype zeros = 0;
    while (zeros < text.size() && text.at(zeros) == u'0')
        ++zeros;
    text.remove(0, zeros);
    // Characters outside Latin-1 become "?", which ends a number as any other letter does.
    return ReadLeadingNumber(text.toLatin1(), negative);
}

int GetPos(const int& columnCount, const int& row, int column) {
    return row * columnCount + column;
}
