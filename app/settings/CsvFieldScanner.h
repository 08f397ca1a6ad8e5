#pragma once

#include <QChar>
#include <cstdint>
#include <optional>

// Follows the characters of a CSV record as the program's writers write its fields, so that the
// file reads back as written: a field that begins with a quotation mark (or with an equals sign and
// one, a text a spreadsheet must not change) is quoted: inside it a doubled mark is one mark, and a
// separator or a line break is part of the value; the mark that closes it is followed by the
// separator or the end of the record. Anywhere else a quotation mark is an ordinary character. A
// closing mark followed by anything else makes the record misquoted; the character then reads as
// text, and so does the rest of the field.
class CsvFieldScanner {
public:
    // What a character is to the record.
    enum class Step : std::uint8_t {
        // A character of the field's value.
        Text,
        // A quotation mark that is not part of the value.
        Markup,
        // A quotation mark that opens a quoted field after an equals sign: neither it nor the
        // equals sign before it (read as text) is part of the value.
        EqualsMarkup,
        // The separator between two fields.
        FieldEnd,
        // A line break outside quotes: the end of the record.
        RecordEnd,
        // A character after a closing quotation mark other than the separator or a line break; it
        // reads as text.
        Misquoted,
    };

    explicit CsvFieldScanner(std::optional<QChar> separator)
        : m_separator(separator ? separator->unicode() : char16_t(0)), m_hasSeparator(separator.has_value()) {
    }

    Step Next(char16_t c) {
        switch (m_state) {
        case State::FieldStart:
            if (c == u'"') {
                m_state = State::Quoted;
                return Step::Markup;
            }
            if (c == u'=') {
                m_state = State::AfterEquals;
                return Step::Text;
            }
            return Unquoted(c);
        case State::AfterEquals:
            if (c == u'"') {
                m_state = State::Quoted;
                return Step::EqualsMarkup;
            }
            return Unquoted(c);
        case State::Unquoted:
            return Unquoted(c);
        case State::Quoted:
            if (c == u'"') {
                m_state = State::QuoteInQuoted;
                return Step::Markup;
            }
            return Step::Text;
        case State::QuoteInQuoted:
            if (c == u'"') {
                m_state = State::Quoted;
                return Step::Text;
            }
            if (Ends(c))
                return Unquoted(c);
            m_state = State::Unquoted;
            return Step::Misquoted;
        }
        return Step::Text;
    }

    // True while the scanner is inside a quoted field: a line break there is part of the value.
    bool InQuotes() const { return m_state == State::Quoted; }
    // The state at the start of a record.
    void Restart() { m_state = State::FieldStart; }

private:
    enum class State : std::uint8_t { FieldStart, AfterEquals, Unquoted, Quoted, QuoteInQuoted };

    bool Ends(char16_t c) const { return (m_hasSeparator && c == m_separator) || c == u'\n' || c == u'\r'; }

    Step Unquoted(char16_t c) {
        if (m_hasSeparator && c == m_separator) {
            m_state = State::FieldStart;
            return Step::FieldEnd;
        }
        if (c == u'\n' || c == u'\r') {
            m_state = State::FieldStart;
            return Step::RecordEnd;
        }
        m_state = State::Unquoted;
        return Step::Text;
    }

    char16_t m_separator;
    bool m_hasSeparator;
    State m_state = State::FieldStart;
};
