#include "sqlite2/ColumnTypeRewrite.h"

#include "sqlite2/SqlTokens.h"

#include <cstddef>
#include <initializer_list>
#include <vector>

namespace sqlite2compat {

namespace {

struct Replacement {
    size_t begin;
    size_t end;
};

class StatementScan {
public:
    explicit StatementScan(std::string_view sql) : m_sql(sql) {}

    // Finds the column definitions of CREATE TABLE / ALTER TABLE ADD and the type names to redeclare.
    void Scan() {
        // Most statements are not DDL: look at the first word before tokenizing the rest.
        m_tokens = Tokenize(m_sql, 1);
        if (!IsWord(0, "CREATE") && !IsWord(0, "ALTER"))
            return;
        m_tokens = Tokenize(m_sql, m_sql.size());
        size_t k = 0;
        if (IsWord(k, "CREATE")) {
            ++k;
            if (IsWord(k, "TEMP") || IsWord(k, "TEMPORARY"))
                ++k;
            if (!IsWord(k, "TABLE"))
                return;
            ++k;
            if (IsWord(k, "IF") && IsWord(k + 1, "NOT") && IsWord(k + 2, "EXISTS"))
                k += 3;
            k = SkipQualifiedName(k);
            if (IsPunct(k, '('))
                ScanDefinitionList(k);
        } else if (IsWord(k, "ALTER") && IsWord(k + 1, "TABLE")) {
            k = SkipQualifiedName(k + 2);
            if (!IsWord(k, "ADD"))
                return;
            ++k;
            if (IsWord(k, "COLUMN"))
                ++k;
            ScanColumn(k, m_tokens.size());
        }
    }

    std::optional<std::string> Result() const {
        if (m_replacements.empty())
            return std::nullopt;
        std::string out;
        out.reserve(m_sql.size());
        size_t copied = 0;
        for (const Replacement& r : m_replacements) {
            out.append(m_sql.substr(copied, r.begin - copied));
            out.append("REAL");
            // "NUMERIC(10,2)PRIMARY KEY" must not become one word.
            if (r.end < m_sql.size() && IsWordChar(static_cast<unsigned char>(m_sql[r.end])))
                out.append(" ");
            copied = r.end;
        }
        out.append(m_sql.substr(copied));
        return out;
    }

private:
    bool IsWord(size_t k, std::string_view keyword) const {
        return k < m_tokens.size() && IsKeyword(m_sql, m_tokens[k], keyword);
    }

    bool IsAnyWord(size_t k, std::initializer_list<std::string_view> keywords) const {
        for (std::string_view keyword : keywords)
            if (IsWord(k, keyword))
                return true;
        return false;
    }

    bool IsPunct(size_t k, char c) const {
        return k < m_tokens.size() && m_tokens[k].kind == TokenKind::Punct && m_sql[m_tokens[k].begin] == c;
    }

    bool IsName(size_t k) const {
        return k < m_tokens.size() &&
               (m_tokens[k].kind == TokenKind::Word || m_tokens[k].kind == TokenKind::Quoted);
    }

    // Skips "name" or "schema.name"; answers the index after it.
    size_t SkipQualifiedName(size_t k) const {
        if (!IsName(k))
            return k;
        ++k;
        if (IsPunct(k, '.') && IsName(k + 1))
            k += 2;
        return k;
    }

    // Index of the ')' that closes the '(' at k, or the token count when it is missing.
    size_t MatchingParen(size_t k, size_t last) const {
        int depth = 0;
        for (; k < last; ++k) {
            if (IsPunct(k, '('))
                ++depth;
            else if (IsPunct(k, ')') && --depth == 0)
                return k;
        }
        return last;
    }

    // The items between the parentheses opened at k, split at top-level commas.
    void ScanDefinitionList(size_t open) {
        const size_t close = MatchingParen(open, m_tokens.size());
        size_t itemStart = open + 1;
        int depth = 0;
        for (size_t k = open + 1; k <= close; ++k) {
            const bool end = k == close;
            if (!end && IsPunct(k, '('))
                ++depth;
            else if (!end && IsPunct(k, ')'))
                --depth;
            if (end || (depth == 0 && IsPunct(k, ','))) {
                if (!IsAnyWord(itemStart, {"CONSTRAINT", "PRIMARY", "UNIQUE", "CHECK", "FOREIGN"}))
                    ScanColumn(itemStart, k);
                itemStart = k + 1;
            }
        }
    }

    // One column definition in tokens [first, last): name, then the type name words up to the first
    // constraint keyword, then an optional size in parentheses.
    void ScanColumn(size_t first, size_t last) {
        if (first >= last || !IsName(first))
            return;
        const size_t typeStart = first + 1;
        size_t k = typeStart;
        while (k < last && m_tokens[k].kind == TokenKind::Word &&
               !IsAnyWord(k, {"CONSTRAINT", "PRIMARY", "NOT", "NULL", "UNIQUE", "CHECK", "DEFAULT", "COLLATE",
                              "REFERENCES", "GENERATED", "AS"}))
            ++k;
        const size_t wordCount = k - typeStart;
        const bool decimalType =
            (wordCount == 1 && IsAnyWord(typeStart, {"NUMERIC", "DECIMAL", "FLOAT", "DOUBLE"})) ||
            (wordCount == 2 && IsWord(typeStart, "DOUBLE") && IsWord(typeStart + 1, "PRECISION"));
        if (!decimalType)
            return;
        size_t typeEnd = m_tokens[k - 1].end;
        if (IsPunct(k, '(')) {
            const size_t close = MatchingParen(k, last);
            if (close == last)
                return;
            typeEnd = m_tokens[close].end;
        }
        m_replacements.push_back({m_tokens[typeStart].begin, typeEnd});
    }

    std::string_view m_sql;
    std::vector<Token> m_tokens;
    std::vector<Replacement> m_replacements;
};

} // namespace

std::optional<std::string> DeclareDecimalColumnsReal(std::string_view statement) {
    StatementScan scan(statement);
    scan.Scan();
    return scan.Result();
}

} // namespace sqlite2compat
