/*
 * Registers a collation that orders texts by the numbers they spell when both read as numbers.
 * ParseNumber accepts only a strict decimal form and turns it into a double. CompareAsNumbers puts
 * numbers before non-numbers and falls back to byte order for non-numbers and for numerically
 * equal texts.
 */
#include "sqlite2/NumericCollation.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

namespace sqlite2compat {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A number is [+-]digits[.digits][(e|E)[+-]digits] and nothing else, as the old engine read it.
// Parsed with from_chars: strtod would follow the process locale's decimal separator.
std::optional<double> ParseNumber(std::string_view text) {
    size_t i = 0;
    const size_t n = text.size();
    // The sign is stripped and applied afterwards, because from_chars rejects a leading '+'.
    const bool negative = i < n && text[i] == '-';
    if (i < n && (text[i] == '-' || text[i] == '+'))
        ++i;
    const size_t start = i;
    auto digits = [&] {
        const size_t first = i;
        while (i < n && IsDigit(text[i]))
            ++i;
        return i > first;
    };
    // Digits are required on both sides of '.', so "5." and ".5" are not numbers.
    if (!digits())
        return std::nullopt;
    if (i < n && text[i] == '.') {
        ++i;
        if (!digits())
            return std::nullopt;
    }
    bool negativeExponent = false;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        negativeExponent = i < n && text[i] == '-';
        if (i < n && (text[i] == '-' || text[i] == '+'))
            ++i;
        if (!digits())
            return std::nullopt;
    }
    // Trailing characters disqualify the text: "12 " and "12kg" compare as plain text.
    if (i != n)
        return std::nullopt;
    double value = 0.0;
    const std::from_chars_result parsed = std::from_chars(text.data() + start, text.data() + n, value);
    // On overflow, from_chars leaves value untouched, so the result is chosen here: "1e-400"
    // becomes 0 and "1e400" becomes infinity.
    if (parsed.ec == std::errc::result_out_of_range)
        value = negativeExponent ? 0.0 : HUGE_VAL;
    // "-0" yields -0.0, which compares equal to 0 and is then ordered by bytes.
    return negative ? -value : value;
}

int CompareBytes(std::string_view a, std::string_view b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CompareAsNumbers(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const std::string_view textA(static_cast<const char*>(a), static_cast<size_t>(lengthA));
    const std::string_view textB(static_cast<const char*>(b), static_cast<size_t>(lengthB));
    const std::optional<double> numberA = ParseNumber(textA);
    const std::optional<double> numberB = ParseNumber(textB);
    if (numberA && numberB) {
        if (*numberA < *numberB)
            return -1;
        if (*numberA > *numberB)
            return 1;
    } else if (numberA || numberB) {
        // When only one side is a number, that side sorts first.
        return numberA ? -1 : 1;
    }
    // Reached for two non-numbers, or for equal numbers such as "2.5" and "2.50", which the byte
    // order then separates.
    return CompareBytes(textA, textB);
}

} // namespace

int RegisterNumericCollation(sqlite3* db) {
    return sqlite3_create_collation_v2(db, "NUMERIC", SQLITE_UTF8, nullptr, CompareAsNumbers, nullptr);
}

} // namespace sqlite2compat
