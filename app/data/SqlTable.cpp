/*
 * Owns one sqlite_get_table result and reads its cells by row and column, with the column names at
 * row 0. Ownership moves but is never copied. Clear frees the engine's array, and every path that
 * replaces it (Adopt, move assignment, the destructor) calls Clear first.
 */
#include "app/data/SqlTable.h"

#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"
#include "sqlite2/sqlite.h"

#include <cstdlib>
#include <utility>

SqlTable::~SqlTable() {
    Clear();
}

// The source is left empty, so its destructor has nothing to free a second time.
SqlTable::SqlTable(SqlTable&& other) noexcept
    : m_cells(std::exchange(other.m_cells, nullptr)), m_rows(std::exchange(other.m_rows, 0)),
      m_columns(std::exchange(other.m_columns, 0)) {}

SqlTable& SqlTable::operator=(SqlTable&& other) noexcept {
    // A self-move would otherwise free the very cells it is meant to keep.
    if (this != &other) {
        Clear();
        m_cells = std::exchange(other.m_cells, nullptr);
        m_rows = std::exchange(other.m_rows, 0);
        m_columns = std::exchange(other.m_columns, 0);
    }
    return *this;
}

void SqlTable::Adopt(char** cells, int rows, int columns) {
    Clear();
    m_cells = cells;
    m_rows = rows;
    m_columns = columns;
}

void SqlTable::Clear() {
    sqlite_free_table(m_cells);
    m_cells = nullptr;
    m_rows = 0;
    m_columns = 0;
}

const char* SqlTable::raw(int row, int column) const {
    // Rows run from 0 to m_rows inclusive because row 0 holds the names; e.g. with 3 columns, row
    // 2, column 1 is cell 7.
    if (m_cells == nullptr || row < 0 || row > m_rows || column < 0 || column >= m_columns)
        return nullptr;
    return m_cells[row * m_columns + column];
}

QString SqlTable::text(int row, int column) const {
    return FromAnsi(bytes(row, column));
}

QByteArray SqlTable::bytes(int row, int column) const {
    const char* cell = raw(row, column);
    return cell == nullptr ? QByteArray() : QByteArray(cell);
}

int SqlTable::toInt(int row, int column) const {
    const char* cell = raw(row, column);
    return cell == nullptr ? 0 : std::atoi(cell);
}

long long SqlTable::toInt64(int row, int column) const {
    const char* cell = raw(row, column);
    return cell == nullptr ? 0 : std::atoll(cell);
}

double SqlTable::toDouble(int row, int column) const {
    const char* cell = raw(row, column);
    return ReadLeadingDecimal(cell);
}
