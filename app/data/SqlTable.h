#pragma once

#include <QByteArray>
#include <QString>

// The result of one table query, owned: every cell is the engine's text (code page 1251) or
// null for NULL. Row 0 holds the column names, data rows are 1 to rows().
class SqlTable {
public:
    SqlTable() = default;
    ~SqlTable();
    SqlTable(const SqlTable&) = delete;
    SqlTable& operator=(const SqlTable&) = delete;
    SqlTable(SqlTable&& other) noexcept;
    SqlTable& operator=(SqlTable&& other) noexcept;

    // Takes over a sqlite_get_table result; the previous one is freed.
    void Adopt(char** cells, int rows, int columns);
    // Frees the result; the table is then empty.
    void Clear();

    int rows() const { return m_rows; }
    int columns() const { return m_columns; }
    bool isEmpty() const { return m_rows == 0; }

    // The cell as stored, or null for NULL (and outside the table).
    const char* raw(int row, int column) const;
    bool isNull(int row, int column) const { return raw(row, column) == nullptr; }
    // The cell converted from code page 1251; NULL reads as an empty text.
    QString text(int row, int column) const;
    // The cell's bytes; NULL reads as empty.
    QByteArray bytes(int row, int column) const;
    // The cell's leading number (ReadLeadingDecimal for decimals), whatever the process locale:
    // NULL and non-numbers give 0.
    int toInt(int row, int column) const;
    long long toInt64(int row, int column) const;
    double toDouble(int row, int column) const;
    // The name of a result column.
    QString columnName(int column) const { return text(0, column); }

private:
    char** m_cells = nullptr;
    int m_rows = 0;
    int m_columns = 0;
};
