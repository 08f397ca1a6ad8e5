#include "sqlite2/OldEngineText.h"

#include <sqlite3.h>

#include <cstring>

namespace sqlite2compat {

const char* FormatReal(double value, RealText& buffer) {
    sqlite3_snprintf(static_cast<int>(buffer.size()), buffer.data(), "%.15g", value);
    return buffer.data();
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
