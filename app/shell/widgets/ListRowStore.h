#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <span>
#include <vector>

// The rows of a large list as text cells, a fixed number per row, with a row index that gives the
// order in which the list shows them; an owner-data CSortedListCtrl reads its cells from here.
// Sorting reorders the row index only. Not locked: an owner that fills it from a worker guards it.
class ListRowStore {
public:
    explicit ListRowStore(int cellsPerRow);

    int CellsPerRow() const { return m_cellsPerRow; }
    int RowCount() const { return int(m_firstCell.size()); }
    // Makes room for that many rows, so a load does not grow the store step by step.
    void Reserve(int rows);
    // Removes every row.
    void Clear();
    // Appends a row (missing cells are empty, extra ones are dropped); returns its place.
    int AppendRow(const QStringList& cells);
    // Inserts a row at the place when 0 <= position < RowCount(), else appends it; the rows from
    // that place on move down by one. Cells as AppendRow. Returns the row's place.
    int InsertRow(int position, std::span<const QString> cells);
    // Removes the row at a place; the later rows move up by one. False when there is none.
    bool RemoveRow(int row);
    // The cell of the row at a place; empty when there is none.
    QString Cell(int row, int column) const;
    // Changes one cell; false when there is no such cell.
    bool SetCell(int row, int column, const QString& text);
    // Orders the rows by one column read as the signed sort type (see TypedComparer); rows that
    // compare equal keep their order.
    void SortRows(int column, int signedType);

private:
    bool HasCell(int row, int column) const {
        return row >= 0 && row < RowCount() && column >= 0 && column < m_cellsPerRow;
    }

    // Gives back the room of removed rows once they outweigh the rows kept.
    void CompactIfSparse();

    int m_cellsPerRow;
    QList<QString> m_cells;
    // Rows removed whose cells still take room in m_cells (emptied).
    qsizetype m_removedRows = 0;
    // For each place, the position of the row's first cell in m_cells.
    std::vector<qsizetype> m_firstCell;
};
