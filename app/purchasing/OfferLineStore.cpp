/*
 * Keeps offer lines as rows of text cells in a ListRowStore. Each row has one cell per shown
 * column plus two hidden cells for the item name and item row, and the line key is stored as the
 * row's tag. Line and SetLine convert between these rows and st_offer_line, and discounting and
 * moving go through them; sorting and item-row following work on the cells directly. Keys are
 * separate from positions: NextLineKey and RenumberLines manage them, while moves swap whole
 * lines, keys included.
 */
#include "app/purchasing/OfferLineStore.h"

#include "app/purchasing/DeliveryLineCells.h"
#include "app/shell/widgets/ItemRowFollowing.h"
#include "app/shell/widgets/TypedComparer.h"
#include "helperfunc/Numbers.h"

#include <algorithm>
#include <array>
#include <span>

using OfferCell = st_offer_line;

namespace {
// Beside the shown cells, each row keeps the name and row of the item its line was taken from.
constexpr int ItemNameCell = OfferCell::Count;
constexpr int ItemRowCell = OfferCell::Count + 1;
// The hidden cells come after the shown ones, so a shown cell's index is the same as its index in
// st_offer_line. Each row holds Count + 2 texts.
constexpr int KeptCells = OfferCell::Count + 2;
} // namespace

OfferLineStore::OfferLineStore() : m_rows(KeptCells) {}

int OfferLineStore::InsertLine(const st_offer_line& line) {
    std::array<QString, KeptCells> cells;
    // The shown cells take the line's texts in order, and the two hidden cells are filled after
    // them.
    std::copy(line.cells.begin(), line.cells.end(), cells.begin());
    cells[ItemNameCell] = line.itemName;
    // The item row is kept as text like every other cell, and Line reads it back with toLongLong.
    cells[ItemRowCell] = QString::number(line.itemRow);
    // Row -1 appends the line. The key travels as the row's tag, not as a cell.
    return m_rows.InsertRow(-1, std::span<const QString>(cells), quint32(line.key));
}

bool OfferLineStore::DeleteRow(int row) {
    return m_rows.RemoveRow(row);
}

st_offer_line OfferLineStore::Line(int row) const {
    st_offer_line line;
    // A row out of range gives a default line rather than failing.
    if (row < 0 || row >= LineCount())
        return line;
    line.key = Key(row);
    for (int cell = 0; cell < OfferCell::Count; ++cell)
        line[cell] = m_rows.Cell(row, cell);
    line.itemName = m_rows.Cell(row, ItemNameCell);
    line.itemRow = m_rows.Cell(row, ItemRowCell).toLongLong();
    return line;
}

QList<st_offer_line> OfferLineStore::AllLines() const {
    QList<st_offer_line> lines;
    lines.reserve(LineCount());
    for (int row = 0; row < LineCount(); ++row)
        lines.append(Line(row));
    return lines;
}

bool OfferLineStore::SetLine(int row, const st_offer_line& line) {
    if (row < 0 || row >= LineCount())
        return false;
    for (int cell = 0; cell < OfferCell::Count; ++cell)
        m_rows.SetCell(row, cell, line[cell]);
    m_rows.SetCell(row, ItemNameCell, line.itemName);
    m_rows.SetCell(row, ItemRowCell, QString::number(line.itemRow));
    m_rows.SetTag(row, quint32(line.key));
    return true;
}

int OfferLineStore::NextLineKey() const {
    // Starting from 0, an empty store answers 1, and keys 2, 7 and 3 give 8. Gaps in the keys are
    // not reused.
    int largest = 0;
    for (int row = 0; row < LineCount(); ++row)
        largest = std::max(largest, Key(row));
    return largest + 1;
}

void OfferLineStore::RenumberLines() {
    // After this, every key equals its position + 1, so the keys follow the list's order again
    // after a sort or a move.
    for (int row = 0; row < LineCount(); ++row)
        m_rows.SetTag(row, quint32(row + 1));
}

bool OfferLineStore::HasLineDiscounts() const {
    for (int row = 0; row < LineCount(); ++row)
        if (CellNumber(GetCell(row, OfferCell::Discount)) > 0)
            return true;
    return false;
}

void OfferLineStore::DiscountUndiscountedLines(double percent, int pricePrecision) {
    for (int row = 0; row < LineCount(); ++row) {
        st_offer_line line = Line(row);
        // A line with any non-zero discount, negative ones included, keeps its own discount.
        if (CellNumber(line[OfferCell::Discount]) != 0)
            continue;
        // The percent is rounded to 2 decimals before the value is computed from it, so the value
        // matches the text shown.
        line[OfferCell::Discount] = RoundNumberAsStr(percent, 2, 0);
        ComputeValue(line, pricePrecision);
        SetLine(row, line);
    }
}

bool OfferLineStore::MoveRows(const QList<int>& selected, bool up, QList<int>* movedTo) {
    *movedTo = selected;
    // When every row is selected, the block has nowhere to move.
    if (selected.isEmpty() || selected.size() >= LineCount())
        return false;
    // selected must be in ascending order: the first entry is taken as the topmost row and the
    // last as the bottommost.
    if (up ? selected.first() <= 0 : selected.last() >= LineCount() - 1)
        return false;
    // Each selected line changes places with its neighbour, the nearest to the target end first,
    // so a block of selected lines moves as a whole.
    const auto move = [this](int row, int neighbour) {
        // The swap goes through Line and SetLine, so the key and the hidden item cells move with
        // the line.
        const st_offer_line line = Line(row);
        SetLine(row, Line(neighbour));
        SetLine(neighbour, line);
    };
    if (up) {
        for (qsizetype index = 0; index < selected.size(); ++index) {
            // Moving rows 2 and 3 up: row 2 swaps with 1, then row 3 swaps with 2. Lines B and C
            // end on rows 1 and 2, and the line that was on row 1 ends on 3.
            move(selected[index], selected[index] - 1);
            (*movedTo)[index] = selected[index] - 1;
        }
    } else {
        for (qsizetype index = selected.size() - 1; index >= 0; --index) {
            move(selected[index], selected[index] + 1);
            (*movedTo)[index] = selected[index] + 1;
        }
    }
    return true;
}

int OfferLineStore::ColumnSortType(int column) {
    switch (column) {
    case OfferCell::Code:
    case OfferCell::Name:
    case OfferCell::Description:
        return SortType::Text;
    case OfferCell::Unit:
    case OfferCell::Quantity:
    case OfferCell::Price:
    case OfferCell::Discount:
    case OfferCell::Value:
        return SortType::Decimal;
    default:
        return SortType::None;
    }
}

void OfferLineStore::SortRows(int column, bool ascending) {
    const int type = ColumnSortType(column);
    // A negative sort type asks ListRowStore for descending order. Columns without a sort type,
    // such as the hidden ones, are left as they are.
    if (type != SortType::None)
        m_rows.SortRows(column, ascending ? type : -type);
}

double OfferLineStore::CellNumber(const QString& text) {
    return DeliveryLineCells::CellNumber(text);
}

void OfferLineStore::ComputeValue(st_offer_line& line, int pricePrecision) {
    line.UpdateValue(pricePrecision);
}

bool OfferLineStore::FollowItemRows(sqlite* db) {
    // The hidden item-row cell is what ties each line to its item; the code cell is rewritten from
    // it.
    return FollowItemRowCells(m_rows, OfferCell::Code, ItemRowCell, db);
}
