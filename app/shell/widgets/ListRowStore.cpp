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
    m_removedRows = 0;
}

int ListRowStore::AppendRow(const QStringList& cells) {
    m_firstCell.push_back(m_cells.size());
    for (int column = 0; column < m_cellsPerRow; ++column)
        m_cells.append(cells.value(column));
    return RowCount() - 1;
}

int ListRowStore::InsertRow(int position, std::span<const QString> cells) {
    // The cells go to the end of the cell store; only the row index takes the new place, so an
    // insertion near the top of a long list moves offsets, not texts.
    const qsizetype first = m_cells.size();
    for (int column = 0; column < m_cellsPerRow; ++column)
        m_cells.append(size_t(column) < cells.size() ? cells[size_t(column)] : QString());
    if (position < 0 || position >= RowCount()) {
        m_firstCell.push_back(first);
        return RowCount() - 1;
    }
    m_firstCell.insert(m_firstCell.begin() + position, first);
    return position;
}

bool ListRowStore::RemoveRow(int row) {
    if (row < 0 || row >= RowCount())
        return false;
    const qsizetype first = m_firstCell[size_t(row)];
    // The texts are released at once; their slots are reclaimed in bulk, so removing many rows
    // one by one (a mass hide) stays linear.
    for (int column = 0; column < m_cellsPerRow; ++column)
        m_cells[first + column] = QString();
    m_firstCell.erase(m_firstCell.begin() + row);
    ++m_removedRows;
    CompactIfSparse();
    return true;
}

void ListRowStore::CompactIfSparse() {
    if (m_removedRows < 1024 || m_removedRows < qsizetype(m_firstCell.size()))
        return;
    QList<QString> cells;
    cells.reserve(qsizetype(m_firstCell.size()) * m_cellsPerRow);
    for (qsizetype& first : m_firstCell) {
        const qsizetype moved = cells.size();
        for (int column = 0; column < m_cellsPerRow; ++column)
            cells.append(std::move(m_cells[first + column]));
        first = moved;
    }
    m_cells = std::move(cells);
    m_removedRows = 0;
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
