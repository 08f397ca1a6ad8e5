#include "sqlite2/FormatTranslation.h"

#include <cstring>

namespace sqlite2compat {

namespace {

// Flags, width and precision characters that may stand between '%' and the conversion.
bool IsFlagWidthOrPrecision(char c) {
    return c != '\0' && std::strchr("-+ #!0,123456789.*", c) != nullptr;
}

bool IsIntegerConversion(char c) {
    return c != '\0' && std::strchr("diuxXo", c) != nullptr;
}

} // namespace

std::string TranslateFormat(const char* format) {
    std::string out;
    if (format == nullptr)
        return out;
    out.reserve(std::strlen(format) + 8);
    const char* p = format;
    while (*p != '\0') {
        const char c = *p++;
        out += c;
        if (c != '%')
            continue;
        while (IsFlagWidthOrPrecision(*p))
            out += *p++;
        // The templates were written for a compiler whose 64-bit length modifier is "I64".
        if (p[0] == 'I' && p[1] == '6' && p[2] == '4' && IsIntegerConversion(p[3])) {
            out += "ll";
            p += 3;
        }
        // The conversion itself; copying it here keeps the second '%' of "%%" from opening a
        // conversion of its own.
        if (*p != '\0')
            out += *p++;
    }
    return out;
}

} // namespace sqlite2compat
