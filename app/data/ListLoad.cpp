/*
 * Reads sqlite2's typed cells as the old engine's texts read. Numbers convert directly, texts are
 * parsed from their leading digits after blanks and a plus sign, and any other cell reads as zero
 * or empty. Bytes writes a number's digits into a 32-byte room from its caller, which ListCells
 * owns, so a view lasts only until the next call.
 */
#include "app/data/ListLoad.h"

#include "helperfunc/TextConversion.h"

#include <charconv>
#include <cstring>

namespace {

// Blanks and a leading "+" before a number's digits, as the engine's text-to-number reading skips.
const char* SkipBlanks(const char* text, const char* end) {
    while (text < end && (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r'))
        ++text;
    return text < end && *text == '+' ? text + 1 : text;
}

} // namespace

double ListCell::Number(const sqlite_cell& cell) {
    switch (cell.type) {
    case SQLITE_CELL_INTEGER:
        return double(cell.integer);
    case SQLITE_CELL_REAL:
        return cell.real;
    case SQLITE_CELL_TEXT: {
        const char* end = cell.text + cell.length;
        const char* begin = SkipBlanks(cell.text, end);
        double value = 0.0;
        const auto result = std::from_chars(begin, end, value);
        // from_chars stops at the first character that is not part of a number, so "12abc" reads
        // 12; a text with no leading number fails and reads 0.
        return result.ec == std::errc() ? value : 0.0;
    }
    default:
        return 0.0;
    }
}

long long ListCell::Whole(const sqlite_cell& cell) {
    switch (cell.type) {
    case SQLITE_CELL_INTEGER:
        return cell.integer;
    case SQLITE_CELL_REAL:
        // The cast cuts toward zero (2.9 gives 2, -2.9 gives -2); a value beyond about ±9.2e18
        // would overflow long long, so it reads 0 instead.
        return (cell.real > -9.2e18 && cell.real < 9.2e18) ? static_cast<long long>(cell.real) : 0;
    case SQLITE_CELL_TEXT: {
        const char* end = cell.text + cell.length;
        const char* begin = SkipBlanks(cell.text, end);
        long long value = 0;
        // The result is not checked: a text with no digits, or one out of range, leaves value at
        // 0.
        std::from_chars(begin, end, value);
        return value;
    }
    default:
        return 0;
    }
}

std::string_view ListCell::Bytes(const sqlite_cell& cell, char* room) {
    switch (cell.type) {
    case SQLITE_CELL_TEXT:
        return std::string_view(cell.text, size_t(cell.length));
    case SQLITE_CELL_INTEGER:
        // Any 64-bit integer takes at most 20 characters, well within the 32-byte room.
        return std::string_view(room, size_t(std::to_chars(room, room + 32, cell.integer).ptr - room));
    case SQLITE_CELL_REAL:
        // General format with 15 significant digits matches "%.15g": 2.50 writes "2.5".
        return std::string_view(
            room,
            size_t(std::to_chars(room, room + 32, cell.real, std::chars_format::general, 15).ptr - room));
    default:
        return {};
    }
}

QString ListCells::Text(int column) const {
    const std::string_view bytes = Bytes(column);
    QString text;
    AppendFromAnsi(&text, bytes.data(), qsizetype(bytes.size()));
    return text;
}
