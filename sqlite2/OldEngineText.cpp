#include "sqlite2/OldEngineText.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <cstring>

namespace sqlite2compat {

const char* FormatReal(double value, RealText& buffer) {
    sqlite3_snprintf(static_cast<int>(buffer.size()), buffer.data(), "%.15g", value);
    return buffer.data();
}

double OldEngineReal(double value) {
    if (!std::isfinite(value))
        return value;
    // x is k / 10^j for a whole k below 10^15: its 15-digit text is that decimal, which reads back
    // as x, the double nearest to it. No text is made.
    constexpr double Powers[] = {1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6};
    for (const double power : Powers) {
        const double scaled = value * power;
        if (!(std::fabs(scaled) < 1e15))
            break;
        const double whole = std::nearbyint(scaled);
        if (whole == scaled && whole / power == value)
            return value;
    }
    RealText buffer;
    const char* text = FormatReal(value, buffer);
    double read = 0.0;
    std::from_chars(text, text + std::strlen(text), read);
    return read;
}

const unsigned char* OldEngineText(sqlite3_value* value, RealText& buffer, int& length) {
    if (sqlite3_value_type(value) == SQLITE_FLOAT) {
        const char* text = FormatReal(sqlite3_value_double(value), buffer);
        length = static_cast<int>(std::strlen(text));
        return reinterpret_cast<const unsigned char*>(text);
    }
    const unsigned char* text = sqlite3_value_text(value);
    length = text != nullptr ? sqlite3_value_bytes(value) : 0;
    return text;
}

} // namespace sqlite2compat
