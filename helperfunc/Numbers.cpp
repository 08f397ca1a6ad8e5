#include "helperfunc/Numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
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

} // namespace

double RoundNumber(const double& value, const int& decimals) {
    const double factor = std::pow(10.0, decimals);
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

QString RoundNumberAsStr(const double& value, const int& decimals, const int& minDecimals) {
    const char* format = "%.2f";
    switch (decimals) {
    case 0:
        format = "%.0f";
        break;
    case 1:
        format = "%.1f";
        break;
    case 3:
        format = "%.3f";
        break;
    case 4:
        format = "%.4f";
        break;
    case 5:
        format = "%.5f";
        break;
    default:
        break;
    }
    // QString::asprintf writes a point whatever the locale.
    QString text = QString::asprintf(format, RoundNumber(value, decimals));
    if (minDecimals == decimals || decimals <= 0)
        return text;
    for (int removed = 0; removed < decimals - minDecimals && text.endsWith(u'0'); ++removed) {
        text.chop(1);
        if (text.endsWith(u'.')) {
            // Only decimals are trimmed: the zeros of the integer part stay.
            text.chop(1);
            break;
        }
    }
    return text;
}

QString GetDocIDAsString(const qint64& number, int plain) {
    return plain == 0 ? QString::asprintf("%.10lld", static_cast<long long>(number))
                      : QString::asprintf("%lld", static_cast<long long>(number));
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
