#pragma once

#include <string>

namespace sqlite2compat {

// The printf template with every %I64d, %I64i, %I64u, %I64x, %I64X and %I64o written as the
// 64-bit conversion SQLite's printf knows (%lld ...); everything else is kept byte for byte.
std::string TranslateFormat(const char* format);

} // namespace sqlite2compat
