/*
 * Stores the delivery's lines as rows of text in a ListRowStore and converts between those rows
 * and st_supply_line_cells. Each row holds one extra, unshown column with the line's item row.
 * That column is kept through append, read, replace and sort, and it lets lookups and code
 * following work by item row. The store also keeps the line counter that numbers new documents,
 * apart from the rows themselves.
 */
#include "app/purchasing/DeliveryLineStore.h"

#include "app/purchasing/DeliveryLineCells.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/TypedComparer.h"

#include <algorithm>
#include <array>
#include <span>

using Cell = st_supply_line_cells;

namespace {
// Beside the shown cells, each row keeps the row of the item its line was taken from.
constexpr int ItemRowCell = Cell::Count;
constexpr int KeptCells = Cell::Count + 1;
} // namespace

// Every row is created with room for the shown cells plus the item-row column.
DeliveryLineStore::DeliveryLineStore() : m_rows(KeptCells) {}

int DeliveryLineStore::AppendLine(const st_supply_line_cells& line) {
    std::array<QString, KeptCells> cells;
    std::copy(line.cells.begin(), line.cells.end(), cells.begin());
    // The item row is kept as text beside the cells; Line reads it back with toLongLong.
    cells[ItemRowCell] = QString::number(line.itemRow);
    return m_rows.InsertRow(-1, std::span<const QString>(cells));
}

bool DeliveryLineStore::DeleteRow(int row) {
    return m_rows.RemoveRow(row);
}

st_supply_line_cells DeliveryLineStore::Line(int row) const {
    st_supply_line_cells line;
    if (row < 0 || row >= LineCount())
        return line;
    for (int cell = 0; cell < Cell::Count; ++cell)
        line[cell] = m_rows.Cell(row, cell);
    // An empty or non-numeric item-row cell reads back as 0 (QString::toLongLong).
    line.itemRow = m_rows.Cell(row, ItemRowCell).toLongLong();
    return line;
}

bool DeliveryLineStore::SetLine(int row, const st_supply_line_cells& line) {
    if (row < 0 || row >= LineCount())
        return false;
    for (int cell = 0; cell < Cell::Count; ++cell)
        m_rows.SetCell(row, cell, line[cell]);
    m_rows.SetCell(row, ItemRowCell, QString::number(line.itemRow));
    return true;
}

int DeliveryLineStore::FindLineByCode(const QString& code) const {
    for (int row = 0; row < LineCount(); ++row)
        if (GetCell(row, Cell::Code) == code)
            return row;
    return -1;
}

int DeliveryLineStore::FindLineOfItem(qint64 itemRow) const {
    return FindLineOfItemRow(m_rows, ItemRowCell, itemRow);
}

int DeliveryLineStore::GetNextSeqID() const {
    int largest = 0;
    for (int row = 0; row < LineCount(); ++row)
        largest = std::max(largest, GetCell(row, Cell::SeqId).toInt());
    // Gaps are not reused: sequence numbers 1, 4 and 2 give 5. A cell that is not a number reads
    // as 0.
    return largest + 1;
}

bool DeliveryLineStore::HasLineDiscount() const {
    for (int row = 0; row < LineCount(); ++row)
        if (DeliveryLineCells::CellNumber(GetCell(row, Cell::Discount)) > 0)
            return true;
    return false;
}

int DeliveryLineStore::TakeNewLineNumber(bool newDocument) {
    if (!newDocument)
        return GetNextSeqID();
    // Pre-increment: the counter holds the number just given, so a counter of 7 hands out 8 and
    // then keeps 8.
    return ++m_lineCounter;
}

int DeliveryLineStore::ColumnSortType(int column) {
    switch (column) {
    case Cell::Code:
    case Cell::Name:
    case Cell::Unit:
        return SortType::Text;
    case Cell::Quantity:
    case Cell::Price:
    case Cell::Discount:
        return SortType::Decimal;
    default:
        return SortType::None;
    }
}

void DeliveryLineStore::SortRows(int column, bool ascending) {
    const int type = ColumnSortType(column);
    // The direction travels as the sign of the sort type, negative meaning descending. A None
    // column stays 0 either way.
    m_rows.SortRows(column, ascending ? type : -type);
}

bool DeliveryLineStore::FollowItemRows(sqlite* db) {
    // Codes are refreshed through the unshown item-row column, which is why every row must carry
    // it.
    return FollowItemRowCells(m_rows, Cell::Code, ItemRowCell, db);
}
