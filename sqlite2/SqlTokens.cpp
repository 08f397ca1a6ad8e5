/*
 * Splits SQL text into a bounded list of tokens, each a kind plus a byte range into the text, and
 * drops whitespace and both comment forms. Tokenize drives the scan with the character-class
 * helpers. IsKeyword then compares a Word token with an upper-case keyword.
 */
#include "sqlite2/SqlTokens.h"

namespace sqlite2compat {

namespace {

bool IsWordStart(unsigned char c) {
    // Any byte from 0x80 up counts as a letter, so names in a single-byte code page or in UTF-8
    // stay one Word.
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 0x80;
}

bool IsDigit(unsigned char c) {
    return c >= '0' && c <= '9';
}

bool IsSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

} // namespace

bool IsWordChar(unsigned char c) {
    return IsWordStart(c) || IsDigit(c) || c == '$';
}

std::vector<Token> Tokenize(std::string_view sql, size_t maxTokens) {
    std::vector<Token> tokens;
    const size_t n = sql.size();
    size_t i = 0;
    // Past the end this reads NUL, so lookahead such as at(i + 1) needs no bounds check; NUL
    // starts no token and matches no quote.
    auto at = [&](size_t k) { return k < n ? static_cast<unsigned char>(sql[k]) : '\0'; };
    while (i < n && tokens.size() < maxTokens) {
        const unsigned char c = at(i);
        const size_t begin = i;
        if (IsSpace(c)) {
            ++i;
        } else if (c == '-' && at(i + 1) == '-') {
            while (i < n && sql[i] != '\n')
                ++i;
        } else if (c == '/' && at(i + 1) == '*') {
            const size_t close = sql.find("*/", i + 2);
            // An unclosed block comment takes the rest of the text.
            i = close == std::string_view::npos ? n : close + 2;
        } else if (c == '\'' || c == '"' || c == '`' || c == '[') {
            const char close = c == '[' ? ']' : static_cast<char>(c);
            ++i;
            while (i < n) {
                if (sql[i] == close) {
                    // A doubled quote stands for itself inside the quotes.
                    if (c != '[' && at(i + 1) == static_cast<unsigned char>(close)) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            // An unterminated quote runs to the end of the text and still yields one Quoted token.
            tokens.push_back({TokenKind::Quoted, begin, i});
        } else if (IsWordStart(c)) {
            while (i < n && IsWordChar(at(i)))
                ++i;
            tokens.push_back({TokenKind::Word, begin, i});
        } else if (IsDigit(c) || (c == '.' && IsDigit(at(i + 1)))) {
            while (i < n) {
                const unsigned char d = at(i);
                // A sign may follow an exponent letter, so 1.5e-3 is one token; hex digits and
                // other letters continue it through IsWordChar, as in 0x1F.
                if ((d == '+' || d == '-') && (at(i - 1) == 'e' || at(i - 1) == 'E'))
                    ++i;
                else if (IsWordChar(d) || d == '.')
                    ++i;
                else
                    break;
            }
            tokens.push_back({TokenKind::Other, begin, i});
        } else {
            ++i;
            tokens.push_back({TokenKind::Punct, begin, i});
        }
    }
    return tokens;
}

bool IsKeyword(std::string_view sql, const Token& token, std::string_view keyword) {
    // Comparing lengths first means BEGINX never matches BEGIN. Only ASCII letters are folded;
    // other bytes compare unchanged.
    if (token.kind != TokenKind::Word || token.end - token.begin != keyword.size())
        return false;
    for (size_t i = 0; i < keyword.size(); ++i) {
        char c = sql[token.begin + i];
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        if (c != keyword[i])
            return false;
    }
    return true;
}

} // namespace sqlite2compat
