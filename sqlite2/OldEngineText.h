#pragma once

#include <array>

struct sqlite3_value;

namespace sqlite2compat {

// Room for the text of one double in the old engine's form.
using RealText = std::array<char, 32>;

// The old engine's text of a double, "%.15g": 20.0 reads "20", 0.1 + 0.2 reads "0.3". Written into
// buffer; answers buffer.data().
const char* FormatReal(double value, RealText& buffer);
// The number FormatReal's text of value reads back as: value itself when it is the nearest double
// to a decimal of at most 15 significant digits and 6 decimals (what prices and quantities hold),
// else the text read back.
double OldEngineReal(double value);

// The text of value as the old engine wrote it: a REAL in FormatReal's form (kept in buffer), any
// other value as SQLite 3 gives it. length gets its size in bytes. Null for NULL, or when memory
// runs out for the conversion.
const unsigned char* OldEngineText(sqlite3_value* value, RealText& buffer, int& length);

} // namespace sqlite2compat
