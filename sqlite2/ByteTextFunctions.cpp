#include "sqlite2/ByteTextFunctions.h"

#include "sqlite2/OldEngineText.h"

#include <sqlite3.h>

#include <cstddef>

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

// One argument read as text the way the old engine saw it: a REAL as its "%.15g" text, so that
// a price of 20 is "20" to like, upper and length alike.
class Argument {
public:
    explicit Argument(sqlite3_value* value) {
        m_text = OldEngineText(value, m_real, m_length);
        m_isNull = m_text == nullptr && sqlite3_value_type(value) == SQLITE_NULL;
    }
    Argument(const Argument&) = delete;
    Argument& operator=(const Argument&) = delete;

    // False for NULL (the result stays NULL) and when memory ran out (reported on context).
    bool Read(sqlite3_context* context) const {
        if (m_text == nullptr && !m_isNull)
            sqlite3_result_error_nomem(context);
        return m_text != nullptr;
    }
    const unsigned char* Text() const { return m_text; }
    size_t Length() const { return static_cast<size_t>(m_length); }

private:
    RealText m_real{};
    int m_length = 0;
    const unsigned char* m_text = nullptr;
    bool m_isNull = false;
};

void LikeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const Argument pattern(argv[0]);
    const Argument text(argv[1]);
    if (!pattern.Read(context) || !text.Read(context))
        return;
    int escape = -1;
    if (argc == 3) {
        const Argument escapeText(argv[2]);
        if (!escapeText.Read(context))
            return;
        if (escapeText.Length() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = escapeText.Text()[0];
    }
    sqlite3_result_int(
        context, LikeMatch(pattern.Text(), pattern.Length(), text.Text(), text.Length(), escape) ? 1 : 0);
}

template <unsigned char (*Fold)(unsigned char)>
void CaseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const Argument text(argv[0]);
    if (!text.Read(context))
        return;
    const size_t length = text.Length();
    auto* folded = static_cast<unsigned char*>(sqlite3_malloc64(length + 1));
    if (folded == nullptr) {
        sqlite3_result_error_nomem(context);
        return;
    }
    for (size_t i = 0; i < length; ++i)
        folded[i] = Fold(text.Text()[i]);
    folded[length] = '\0';
    sqlite3_result_text64(context, reinterpret_cast<char*>(folded), length, sqlite3_free, SQLITE_UTF8);
}

// Bytes of the text form; a blob counts its bytes, a number the characters it is written with
// (123.0 is "123", three).
void LengthFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    const Argument text(argv[0]);
    if (text.Read(context))
        sqlite3_result_int64(context, static_cast<sqlite3_int64>(text.Length()));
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
