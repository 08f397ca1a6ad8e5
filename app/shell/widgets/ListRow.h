#pragma once

#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <array>
#include <span>

// One row of a list on its way into a ListRowStore, in the store's own form: the cells' texts one
// after another in one string, the end of each cell, and the row's tag (what the owner knows of the
// row beside its texts). A loader writes the cells in order into one row it reuses, and keeps
// Packed() copies, which the store takes over without copying the texts again.
class ListRow {
public:
    static constexpr int MaxCells = 24;

    // No cells, tag 0; the room of the text is kept for the next row.
    void Clear() {
        m_text.resize(0);
        m_cells = 0;
        tag = 0;
    }
    // The row with no spare room in its text. The texts of short rows packed one after another on a
    // thread share blocks of memory (each row holds a reference to its block, which goes with the
    // last of them), so that a list of many rows costs no allocation a row.
    ListRow Packed() const {
        ListRow row;
        row.m_text = PackedText(m_text);
        row.m_ends = m_ends;
        row.m_cells = m_cells;
        row.tag = tag;
        return row;
    }

    // The next cell: a text.
    void Add(QStringView text) {
        m_text.append(text);
        EndCell();
    }
    // The next cell: code page 1251 bytes.
    void AddAnsi(const char* bytes, qsizetype length) {
        AppendFromAnsi(&m_text, bytes, length);
        EndCell();
    }
    // The next cell: the number as RoundNumberAsStr writes it.
    void AddNumber(double value, int decimals, int minDecimals) {
        char digits[RoundedNumberMaxChars];
        m_text.append(QLatin1StringView(digits, WriteRoundedNumber(value, decimals, minDecimals, digits)));
        EndCell();
    }

    // Appends the text to the last cell written.
    void AppendToLastCell(QStringView text) {
        if (m_cells == 0)
            return;
        m_text.append(text);
        m_ends[size_t(m_cells - 1)] = quint32(m_text.size());
    }

    int CellCount() const { return m_cells; }
    QStringView Cell(int cell) const {
        if (cell < 0 || cell >= m_cells)
            return {};
        const quint32 begin = cell == 0 ? 0 : m_ends[size_t(cell - 1)];
        return QStringView(m_text).mid(begin, m_ends[size_t(cell)] - begin);
    }
    // The texts and the end of each cell, for the store.
    QString& Text() { return m_text; }
    std::span<const quint32> Ends() const { return std::span<const quint32>(m_ends.data(), size_t(m_cells)); }

    quint32 tag = 0;

private:
    // The text in a shared block of this thread (see Packed()), or in an allocation of its own
    // when it is long.
    static QString PackedText(QStringView text);

    void EndCell() {
        if (m_cells < MaxCells)
            m_ends[size_t(m_cells++)] = quint32(m_text.size());
    }

    QString m_text;
    std::array<quint32, MaxCells> m_ends{};
    int m_cells = 0;
};
