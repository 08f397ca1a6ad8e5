#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace sqlite2compat {

enum class TokenKind { Word, Quoted, Punct, Other };

// One token of a statement: its kind and its byte range in the text.
struct Token {
    TokenKind kind;
    size_t begin;
    size_t end;
};

// True for bytes that may continue a bare name or keyword.
bool IsWordChar(unsigned char c);

// The tokens of sql without whitespace and comments, at most maxTokens of them; enough of
// SQLite's rules to keep string literals, quoted names and comments whole.
std::vector<Token> Tokenize(std::string_view sql, size_t maxTokens);

// True when token is the bare word keyword in any letter case; keyword is given in upper case.
bool IsKeyword(std::string_view sql, const Token& token, std::string_view keyword);

} // namespace sqlite2compat
