#include "app/shell/widgets/ListRowStore.h"

#include "app/shell/widgets/TypedComparer.h"

#include <algorithm>

ListRowStore::ListRowStore(int cellsPerRow) : m_cellsPerRow(std::max(cellsPerRow, 1)) {}

void ListRowStore::Reserve(int rows) {
    m_cells.reserve(qsizetype(rows) * m_cellsPerRow);
    m_firstCell.reserve(size_t(rows));
}

void ListRowStore::Clear() {
    m_cells.clear();
    m_firstCell.clear();
}

int ListRowStore::AppendRow(const QStringList& cells) {
    m_firstCell.push_back(m_cells.size());
    for (int column = 0; column < m_cellsPerRow; ++column)
        m_cells.append(cells.value(column));
    return RowCount() - 1;
}

QString ListRowStore::Cell(int row, int column) const {
    return HasCell(row, column) ? m_cells[m_firstCell[size_t(row)] + column] : QString();
}

bool ListRowStore::SetCell(int row, int column, const QString& text) {
    if (!HasCell(row, column))
        return false;
    m_cells[m_firstCell[size_t(row)] + column] = text;
    return true;
}

void ListRowStore::SortRows(int column, int signedType) {
    if (column < 0 || column >= m_cellsPerRow)
        return;
    const std::vector<int> order = TypedComparer::Order(
        RowCount(), [this, column](int row) { return m_cells.at(m_firstCell[size_t(row)] + column); },
        signedType);
    std::vector<qsizetype> firstCell;
    firstCell.reserve(order.size());
    for (const int row : order)
        firstCell.push_back(m_firstCell[size_t(row)]);
    m_firstCell = std::move(firstCell);
}
