/*
 * Holds the sale lines as rows of a ListRowStore that carry two hidden cells after the shown ones:
 * the name of the item the line was taken from and that item's row. InsertRow, Line and SetLine
 * copy whole lines in and out, packing and unpacking those hidden cells. GetCell and SetCell reach
 * only the shown cells. The searches, the type-ahead and the line moves work directly on the row
 * texts. MoveSelectedLines, when it moves lines, and SortRows end with RenumberLines, so
 * afterwards the line numbers run 1, 2, ... in display order and the counter equals the line
 * count.
 */
#include "app/sales/SaleLineStore.h"

#include "app/sales/SaleLineAmounts.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/TypedComparer.h"

#include <algorithm>
#include <array>
#include <span>

using Cell = st_sell_line_cells;

namespace {
// Beside the shown cells, each row keeps the name and row of the item its line was taken from.
constexpr int ItemNameCell = Cell::Count;
// The item row is held as decimal text and parsed back with toLongLong, so an empty or non-numeric
// text reads as 0.
constexpr int ItemRowCell = Cell::Count + 1;
constexpr int KeptCells = Cell::Count + 2;
} // namespace

SaleLineStore::SaleLineStore() : m_rows(KeptCells) {}

int SaleLineStore::InsertRow(const st_sell_line_cells& line, int position) {
    // A position outside the lines becomes -1, the append case: with 5 lines, position 7 or -3
    // appends, while position 2 inserts before row 2.
    const int place = position < 0 || position >= LineCount() ? -1 : position;
    std::array<QString, KeptCells> cells;
    // The shown cells fill the first Cell::Count slots; the item name and row take the two slots
    // after them.
    std::copy(line.cells.begin(), line.cells.end(), cells.begin());
    cells[ItemNameCell] = line.itemName;
    cells[ItemRowCell] = QString::number(line.itemRow);
    return m_rows.InsertRow(place, std::span<const QString>(cells));
}

bool SaleLineStore::DeleteRow(int row) {
    return m_rows.RemoveRow(row);
}

st_sell_line_cells SaleLineStore::Line(int row) const {
    st_sell_line_cells line;
    line.Reset();
    // A row outside the store answers the reset line without reading any cell.
    if (row < 0 || row >= LineCount())
        return line;
    for (int cell = 0; cell < Cell::Count; ++cell)
        line[cell] = m_rows.Cell(row, cell);
    line.itemName = m_rows.Cell(row, ItemNameCell);
    line.itemRow = m_rows.Cell(row, ItemRowCell).toLongLong();
    return line;
}

bool SaleLineStore::SetLine(int row, const st_sell_line_cells& line) {
    if (row < 0 || row >= LineCount())
        return false;
    for (int cell = 0; cell < Cell::Count; ++cell)
        m_rows.SetCell(row, cell, line[cell]);
    m_rows.SetCell(row, ItemNameCell, line.itemName);
    m_rows.SetCell(row, ItemRowCell, QString::number(line.itemRow));
    return true;
}

int SaleLineStore::FindLineByCode(const QString& code) const {
    for (int row = 0; row < LineCount(); ++row)
        if (GetCell(row, Cell::Code) == code)
            return row;
    return -1;
}

int SaleLineStore::FindLineOfItem(qint64 itemRow) const {
    return FindLineOfItemRow(m_rows, ItemRowCell, itemRow);
}

bool SaleLineStore::IsFreeTextLine(int row) const {
    // Both tests must hold, so a line of group 0 that still knows a positive item row is not free
    // text.
    return GetCell(row, Cell::Group).toInt() < 1 && m_rows.Cell(row, ItemRowCell).toLongLong() <= 0;
}

int SaleLineStore::FindByCodePrefix(const QString& typed, int startRow) const {
    const int count = LineCount();
    if (count == 0)
        return -1;
    // A start outside the lines falls back to row 0; the do-while visits each row once and stops
    // on wrapping back to the start, e.g. 4 lines from row 2 are tried as 2, 3, 0, 1.
    const int start = startRow < 0 || startRow >= count ? 0 : startRow;
    int row = start;
    do {
        if (GetCell(row, Cell::Code).startsWith(typed, Qt::CaseInsensitive))
            return row;
        row = (row + 1) % count;
    } while (row != start);
    return -1;
}

int SaleLineStore::TakeNewLineNumber(bool newDocument) {
    // Outside a new document the counter is neither read nor moved on.
    if (!newDocument)
        return GetNextLineSeqId();
    return ++m_lineCounter;
}

int SaleLineStore::GetNextLineSeqId() const {
    int largest = 0;
    for (int row = 0; row < LineCount(); ++row)
        largest = std::max(largest, GetCell(row, Cell::LineNumber).toInt());
    return largest + 1;
}

void SaleLineStore::RenumberLines() {
    m_lineCounter = 0;
    for (int row = 0; row < LineCount(); ++row)
        m_rows.SetCell(row, Cell::LineNumber, QString::number(++m_lineCounter));
}

bool SaleLineStore::HasLineDiscounts() const {
    for (int row = 0; row < LineCount(); ++row)
        if (SaleLineAmounts::CellNumber(GetCell(row, Cell::Discount)) > 0)
            return true;
    return false;
}

void SaleLineStore::ExchangeRows(int a, int b) {
    for (int cell = 0; cell <= ItemNameCell; ++cell) {
        const QString text = m_rows.Cell(a, cell);
        m_rows.SetCell(a, cell, m_rows.Cell(b, cell));
        m_rows.SetCell(b, cell, text);
    }
}

SaleLineMove SaleLineStore::MoveSelectedLines(QList<int> selected, bool up) {
    SaleLineMove result;
    // Sorting and then dropping duplicates and rows outside the store leaves distinct valid rows
    // in ascending order, which the edge checks below rely on.
    std::sort(selected.begin(), selected.end());
    selected.erase(std::unique(selected.begin(), selected.end()), selected.end());
    selected.removeIf([this](int row) { return row < 0 || row >= LineCount(); });
    result.selected = selected;
    if (selected.isEmpty() || selected.size() == LineCount())
        return result;
    // A selection touching the edge in the direction of the move stops the whole move, so no line
    // is pushed past the first or last row.
    if (up ? selected.first() == 0 : selected.last() == LineCount() - 1)
        return result;
    if (!up)
        std::reverse(selected.begin(), selected.end());
    QList<int> moved;
    for (const int row : selected) {
        // The line passes its neighbour, which now stands in the line's old row and takes the focus.
        const int target = up ? row - 1 : row + 1;
        ExchangeRows(row, target);
        moved << target;
        result.focusRow = row;
    }
    // The moved rows are sorted back, so the answer lists the selected rows top to bottom
    // whichever way the walk went.
    std::sort(moved.begin(), moved.end());
    result.moved = true;
    result.selected = moved;
    RenumberLines();
    return result;
}

int SaleLineStore::ColumnSortType(int column) {
    switch (column) {
    case Cell::Code:
    case Cell::Name:
    case Cell::Unit:
    case Cell::ClientCode:
        return SortType::Text;
    case Cell::Quantity:
    case Cell::Price:
    case Cell::Discount:
    case Cell::Value:
        return SortType::Decimal;
    default:
        return SortType::None;
    }
}

void SaleLineStore::SortRows(int column, bool ascending) {
    const int type = ColumnSortType(column);
    // Descending order is passed as the negated sort type; a column of type None gives 0 either
    // way.
    m_rows.SortRows(column, ascending ? type : -type);
    RenumberLines();
}

bool SaleLineStore::FollowItemRows(sqlite* db) {
    // Lines are matched through the shown Code cell and the hidden item-row cell.
    return FollowItemRowCells(m_rows, Cell::Code, ItemRowCell, db);
}
