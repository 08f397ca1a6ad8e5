/*
 * Keeps a list's rows as slots. Each slot holds its cells' texts joined in one string, with
 * exactly m_cellsPerRow cell ends per slot in a flat cellEnds array. An order vector maps row
 * positions to slots, so inserting, sorting and removing rows move slot numbers rather than texts.
 * RowData sits behind a shared_ptr, and Changing() copies it before a write while someone else
 * shares it, so a holder of the old data keeps an unchanging snapshot. Additions, cell changes and
 * removals are recorded in a change log, which starts over when it is full, when the store is
 * cleared, or when compaction renumbers the slots.
 */
#include "app/shell/widgets/ListRowStore.h"

#include "app/shell/widgets/TypedComparer.h"

#include <algorithm>
#include <atomic>

namespace {

// Reserving at least double the capacity keeps repeated batches amortised: with capacity 100, size
// 90 and 20 more, the vector reserves 200 rather than 110.
template <typename T> void GrowFor(std::vector<T>& vector, size_t more) {
    const size_t needed = vector.size() + more;
    if (needed > vector.capacity())
        vector.reserve(std::max(needed, vector.capacity() * 2));
}

} // namespace

// At least one cell per row, so slot * m_cellsPerRow always indexes distinct ends.
ListRowStore::ListRowStore(int cellsPerRow)
    : m_cellsPerRow(std::max(cellsPerRow, 1)), m_data(std::make_shared<RowData>()) {}

// One counter is shared by every ChangeLog in the process, and it is atomic, so no two calls on
// any threads return the same epoch.
quint64 ListRowStore::ChangeLog::NextEpoch() {
    static std::atomic<quint64> last{0};
    return ++last;
}

void ListRowStore::TellAdded(qsizetype slot, qsizetype endSlot) {
    if (slot >= endSlot)
        return;
    ++m_changes.serial;
    // Rows appended batch after batch are one change, unless a reader marked the store between.
    if (!m_changes.told.empty()) {
        Change& last = m_changes.told.back();
        // Appends of slots 0–100 and then 100–200 merge into one change covering 0–200, but only
        // if the earlier change was told after the reader's last mark.
        if (last.column == Change::Added && last.endSlot == slot && last.serial > m_changes.marked) {
            last.endSlot = endSlot;
            last.serial = m_changes.serial;
            return;
        }
    }
    // Rather than growing past MostKept entries, the log starts over.
    if (m_changes.told.size() >= ChangeLog::MostKept) {
        m_changes.Restart();
        return;
    }
    m_changes.told.push_back(Change{m_changes.serial, slot, endSlot, Change::Added, {}});
}

// The previous text is kept in the change, so a reader can tell what the cell held before.
void ListRowStore::TellChanged(qsizetype slot, int column, QString previous) {
    if (m_changes.told.size() >= ChangeLog::MostKept) {
        m_changes.Restart();
        return;
    }
    ++m_changes.serial;
    m_changes.told.push_back(Change{m_changes.serial, slot, slot + 1, column, std::move(previous)});
}

ListRowStore::RowData& ListRowStore::Changing() {
    // Only the owner's thread copies or changes a store, so the count cannot rise meanwhile.
    if (m_data.use_count() > 1)
        m_data = std::make_shared<RowData>(*m_data);
    return *m_data;
}

void ListRowStore::Reserve(int rows) {
    Changing().order.reserve(size_t(rows));
}

// Every slot number goes, so the log starts over. When the data is shared, a fresh empty RowData
// is created instead of clearing the shared one.
void ListRowStore::Clear() {
    m_changes.Restart();
    // Shared rows are left to their copies.
    if (m_data.use_count() > 1) {
        m_data = std::make_shared<RowData>();
        return;
    }
    m_data->rowSlots.clear();
    m_data->cellEnds.clear();
    m_data->order.clear();
    m_data->removedRows = 0;
}

// Cells beyond m_cellsPerRow are dropped, and missing cells are empty. With 3 cells per row,
// {"ab", "c"} is stored as "abc" with ends 2, 3, 3.
qsizetype ListRowStore::StoreSlot(const QString* cells, qsizetype count, quint32 tag) {
    RowData& own = Changing();
    qsizetype length = 0;
    for (qsizetype column = 0; column < std::min<qsizetype>(count, m_cellsPerRow); ++column)
        length += cells[column].size();
    Slot slot;
    slot.tag = tag;
    slot.text.reserve(length);
    for (int column = 0; column < m_cellsPerRow; ++column) {
        if (column < count)
            slot.text.append(cells[column]);
        own.cellEnds.push_back(quint32(slot.text.size()));
    }
    own.rowSlots.push_back(std::move(slot));
    const qsizetype stored = qsizetype(own.rowSlots.size()) - 1;
    TellAdded(stored, stored + 1);
    return stored;
}

int ListRowStore::AppendRow(const QStringList& cells, quint32 tag) {
    const qsizetype slot = StoreSlot(cells.constData(), cells.size(), tag);
    // StoreSlot has already made the data this store's own, so m_data can be written directly
    // here.
    m_data->order.push_back(slot);
    return RowCount() - 1;
}

// Each row's ends are cut or padded to m_cellsPerRow, and its text is cut at the last kept end.
// With 2 cells per row, ends 2, 5, 9 become 2, 5 and the text keeps 5 characters. The texts are
// moved out, not copied, and the batch is emptied.
void ListRowStore::AppendRows(std::vector<ListRow>* rows) {
    RowData& own = Changing();
    const qsizetype firstSlot = qsizetype(own.rowSlots.size());
    // The row order grows geometrically, never batch by batch.
    GrowFor(own.order, rows->size());
    for (ListRow& row : *rows) {
        const std::span<const quint32> ends = row.Ends();
        const size_t kept = std::min(ends.size(), size_t(m_cellsPerRow));
        own.cellEnds.insert(own.cellEnds.end(), ends.begin(), ends.begin() + kept);
        const quint32 end = kept == 0 ? 0 : ends[kept - 1];
        own.cellEnds.insert(own.cellEnds.end(), size_t(m_cellsPerRow) - kept, end);
        QString& text = row.Text();
        if (text.size() > qsizetype(end))
            text.truncate(end);
        own.order.push_back(qsizetype(own.rowSlots.size()));
        own.rowSlots.push_back(Slot{std::move(text), row.tag});
    }
    rows->clear();
    TellAdded(firstSlot, qsizetype(own.rowSlots.size()));
}

int ListRowStore::InsertRow(int position, std::span<const QString> cells, quint32 tag) {
    // The row takes a new slot at the end; only the row index takes the new place, so an insertion
    // near the top of a long list moves slot numbers, not texts.
    const qsizetype slot = StoreSlot(cells.data(), qsizetype(cells.size()), tag);
    std::vector<qsizetype>& order = m_data->order;
    // A position outside the rows, negative or past the end, appends the row.
    if (position < 0 || position >= RowCount()) {
        order.push_back(slot);
        return RowCount() - 1;
    }
    order.insert(order.begin() + position, slot);
    return position;
}

bool ListRowStore::RemoveRow(int row) {
    if (row < 0 || row >= RowCount())
        return false;
    // The texts are released at once; the slots are reclaimed in bulk, so removing many rows one
    // by one (a mass hide) stays linear.
    RowData& own = Changing();
    const qsizetype slot = SlotOf(row);
    // Each non-empty cell is logged with its text before the slot is emptied and marked removed.
    for (int column = 0; column < m_cellsPerRow; ++column) {
        const quint32 begin = CellBegin(slot, column);
        const quint32 end = CellEnd(slot, column);
        if (end > begin)
            TellChanged(slot, column, own.rowSlots[size_t(slot)].text.mid(begin, end - begin));
    }
    own.rowSlots[size_t(slot)] = Slot();
    own.rowSlots[size_t(slot)].removed = true;
    own.order.erase(own.order.begin() + row);
    ++own.removedRows;
    CompactIfSparse();
    return true;
}

void ListRowStore::CompactIfSparse() {
    RowData& own = Changing();
    // Compaction needs at least 1024 removed slots and no fewer removed than remaining rows: 3000
    // rows after 1600 removals leave 1400, so the store compacts.
    if (own.removedRows < 1024 || own.removedRows < qsizetype(own.order.size()))
        return;
    std::deque<Slot> keptSlots;
    std::deque<quint32> cellEnds;
    // The slots are rebuilt in row order, so after compaction each row's slot number equals its
    // position.
    for (qsizetype& slot : own.order) {
        const auto ends = own.cellEnds.begin() + slot * m_cellsPerRow;
        cellEnds.insert(cellEnds.end(), ends, ends + m_cellsPerRow);
        keptSlots.push_back(std::move(own.rowSlots[size_t(slot)]));
        slot = qsizetype(keptSlots.size()) - 1;
    }
    own.rowSlots = std::move(keptSlots);
    own.cellEnds = std::move(cellEnds);
    own.removedRows = 0;
    // The slots the changes name are gone.
    m_changes.Restart();
}

QString ListRowStore::Cell(int row, int column) const {
    if (!HasCell(row, column))
        return {};
    const qsizetype slot = SlotOf(row);
    const quint32 begin = CellBegin(slot, column);
    const quint32 end = CellEnd(slot, column);
    if (begin == end)
        return {};
    return m_data->rowSlots[size_t(slot)].text.mid(begin, end - begin);
}

bool ListRowStore::SetCell(int row, int column, const QString& text) {
    if (!HasCell(row, column))
        return false;
    RowData& own = Changing();
    const qsizetype slot = SlotOf(row);
    const quint32 begin = CellBegin(slot, column);
    const quint32 end = CellEnd(slot, column);
    QString& rowText = own.rowSlots[size_t(slot)].text;
    // An equal text changes nothing and logs nothing.
    if (QStringView(rowText).mid(begin, end - begin) == text)
        return true;
    TellChanged(slot, column, rowText.mid(begin, end - begin));
    rowText.replace(begin, end - begin, text);
    // Ends from this column onward shift by the change in length: replacing "abc" with "abcde"
    // adds 2. A shorter text adds a wrapped negative, which unsigned arithmetic turns into the
    // right subtraction.
    const qint64 moved = qint64(text.size()) - qint64(end - begin);
    for (int later = column; later < m_cellsPerRow; ++later)
        own.cellEnds[size_t(slot * m_cellsPerRow + later)] += quint32(moved);
    return true;
}

// A tag change is not logged.
bool ListRowStore::SetTag(int row, quint32 tag) {
    if (row < 0 || row >= RowCount())
        return false;
    Changing().rowSlots[size_t(SlotOf(row))].tag = tag;
    return true;
}

void ListRowStore::SortRows(int column, int signedType) {
    if (column < 0 || column >= m_cellsPerRow)
        return;
    // The comparer reads the cells through the current order, so the new order is built first and
    // written with Changing() only at the end.
    const std::vector<int> order = TypedComparer::Order(
        RowCount(), [this, column](int row) { return Cell(row, column); }, signedType);
    std::vector<qsizetype> sorted;
    sorted.reserve(order.size());
    for (const int row : order)
        sorted.push_back(SlotOf(row));
    Changing().order = std::move(sorted);
}
