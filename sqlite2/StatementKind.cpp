/*
 * Classifies one statement from its first few tokens, so a plain BEGIN and a possibly row-changing
 * verb are told apart without preparing the statement.
 */
#include "sqlite2/StatementKind.h"

#include "sqlite2/SqlTokens.h"

#include <vector>

namespace sqlite2compat {

bool IsPlainBegin(std::string_view statement) {
    // BEGIN TRANSACTION name ; and one more token to tell a longer statement apart.
    const std::vector<Token> tokens = Tokenize(statement, 5);
    if (tokens.empty() || !IsKeyword(statement, tokens[0], "BEGIN"))
        return false;
    size_t k = 1;
    if (k < tokens.size() && IsKeyword(statement, tokens[k], "TRANSACTION")) {
        ++k;
        if (k < tokens.size() && (tokens[k].kind == TokenKind::Word || tokens[k].kind == TokenKind::Quoted))
            ++k;
    }
    // One trailing semicolon is accepted. Any token after it, or DEFERRED in place of TRANSACTION,
    // leaves k short of the token count.
    if (k < tokens.size() && tokens[k].kind == TokenKind::Punct && statement[tokens[k].begin] == ';')
        ++k;
    return k == tokens.size();
}

bool MayChangeRows(std::string_view statement) {
    // Only the first token decides, so the scan stops after it.
    const std::vector<Token> tokens = Tokenize(statement, 1);
    if (tokens.empty())
        return false;
    for (std::string_view verb : {"INSERT", "REPLACE", "UPDATE", "DELETE", "WITH"})
        if (IsKeyword(statement, tokens[0], verb))
            return true;
    return false;
}

} // namespace sqlite2compat
