#include "sqlite2/ByteTextFunctions.h"

#include <sqlite3.h>

#include <cstddef>
#include <cstring>

namespace sqlite2compat {

namespace {

unsigned char FoldAscii(unsigned char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

unsigned char UpperAscii(unsigned char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 'a' + 'A') : c;
}

// LIKE over bytes: '%' any run, '_' one byte, escape (when >= 0) makes the next byte literal.
// Backtracks only to the last '%', so the cost stays at most pattern length times text length.
bool LikeMatch(const unsigned char* pattern, size_t patternLength, const unsigned char* text,
               size_t textLength, int escape) {
    size_t p = 0;
    size_t t = 0;
    size_t resumePattern = 0;
    size_t resumeText = 0;
    bool haveResume = false;
    while (t < textLength) {
        if (p < patternLength) {
            const unsigned char c = pattern[p];
            if (escape >= 0 && c == escape) {
                if (p + 1 < patternLength && FoldAscii(pattern[p + 1]) == FoldAscii(text[t])) {
                    p += 2;
                    ++t;
                    continue;
                }
            } else if (c == '%') {
                haveResume = true;
                resumePattern = ++p;
                resumeText = t;
                continue;
            } else if (c == '_' || FoldAscii(c) == FoldAscii(text[t])) {
                ++p;
                ++t;
                continue;
            }
        }
        if (!haveResume)
            return false;
        p = resumePattern;
        t = ++resumeText;
    }
    while (p < patternLength && pattern[p] == '%' && !(escape >= 0 && pattern[p] == escape))
        ++p;
    return p == patternLength;
}

void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const auto* pattern = sqlite3_value_text(argv[0]);
    const int patternLength = sqlite3_value_bytes(argv[0]);
    const auto* text = sqlite3_value_text(argv[1]);
    const int textLength = sqlite3_value_bytes(argv[1]);
    if (pattern == nullptr || text == nullptr)
        return; // NULL
    int escape = -1;
    if (argc == 3) {
        const auto* escapeText = sqlite3_value_text(argv[2]);
        if (escapeText == nullptr)
            return;
        if (sqlite3_value_bytes(argv[2]) != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText[0];
    }
    sqlite3_result_int(context, LikeMatch(pattern, static_cast<size_t>(patternLength), text,
                                          static_cast<size_t>(textLength), escape)
                                    ? 1
                                    : 0);
}

template <unsigned char (*Fold)(unsigned char)>
void CaseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* text = sqlite3_value_text(argv[0]);
    const int length = sqlite3_value_bytes(argv[0]);
    if (text == nullptr)
        return;
    auto* folded = static_cast<unsigned char*>(sqlite3_malloc(length + 1));
    if (folded == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    for (int i = 0; i < length; ++i)
        folded[i] = Fold(text[i]);
    folded[length] = '\0';
    sqlite3_result_text(context, reinterpret_cast<char*>(folded), length, sqlite3_free);
}

void LengthFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL:
        return;
    case SQLITE_BLOB:
        sqlite3_result_int(context, sqlite3_value_bytes(argv[0]));
        return;
    case SQLITE_FLOAT: {
        // Counted in the old engine's text form of a number: 123.0 is "123", three characters.
        char text[32];
        sqlite3_snprintf(static_cast<int>(sizeof text), text, "%.15g", sqlite3_value_double(argv[0]));
        sqlite3_result_int(context, static_cast<int>(strlen(text)));
        return;
    }
    default:
        // Numbers count the characters of their text form, as the built-in does.
        if (sqlite3_value_text(argv[0]) == nullptr) {
            sqlite3_result_error_nomem(context);
            return;
        }
        sqlite3_result_int(context, sqlite3_value_bytes(argv[0]));
    }
}

} // namespace

int RegisterByteTextFunctions(sqlite3* db) {
    struct Function {
        const char* name;
        int argumentCount;
        void (*body)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Function functions[] = {
        {"like", 2, LikeFunction},
        {"like", 3, LikeFunction},
        {"upper", 1, CaseFunction<UpperAscii>},
        {"lower", 1, CaseFunction<FoldAscii>},
        {"length", 1, LengthFunction},
    };
    for (const Function& function : functions) {
        const int rc = sqlite3_create_function_v2(db, function.name, function.argumentCount,
                                                  SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, function.body,
                                                  nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

} // namespace sqlite2compat
