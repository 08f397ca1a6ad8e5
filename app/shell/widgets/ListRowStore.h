#pragma once

#include "app/shell/widgets/ListRow.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <algorithm>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <utility>
#include <vector>

// The rows of a large list as text cells, a fixed number per row, with a row index that gives the
// order in which the list shows them; an owner-data CSortedListCtrl reads its cells from here.
// A row's texts are kept together in one string with the end of each cell beside it, so that a
// listed row costs one allocation and little beyond its characters. Sorting reorders the row index
// only. Each row may carry a small tag beside its texts (what the
// owner knows of the row without reading it back from a shown text). Not locked: an owner that
// fills it from a worker guards it. A copy shares the rows until either changes them, so that a copy
// handed to a worker (an export of the list) costs the window nothing; the worker only reads its
// copy, and the first change the window makes meanwhile takes rows of its own.
class ListRowStore {
public:
    explicit ListRowStore(int cellsPerRow);

    int CellsPerRow() const { return m_cellsPerRow; }
    int RowCount() const { return int(m_data->order.size()); }
    // Makes room in the row order for that many rows.
    void Reserve(int rows);
    // Removes every row.
    void Clear();
    // Appends a row (missing cells are empty, extra ones are dropped) with its tag; returns its place.
    int AppendRow(const QStringList& cells, quint32 tag = 0);
    // Appends the rows (cells as AppendRow) with their tags and takes their texts over, leaving
    // *rows empty.
    void AppendRows(std::vector<ListRow>* rows);
    // Inserts a row at the place when 0 <= position < RowCount(), else appends it; the rows from
    // that place on move down by one. Cells as AppendRow. Returns the row's place.
    int InsertRow(int position, std::span<const QString> cells, quint32 tag = 0);
    // Removes the row at a place; the later rows move up by one. False when there is none.
    bool RemoveRow(int row);
    // The cell of the row at a place; empty when there is none.
    QString Cell(int row, int column) const;
    // Hands `visit` the texts of a column in the first `rows` places that are at most `slack`
    // characters shorter than the longest of them (and some shorter ones met before the longest),
    // each without copying it, in no particular order: a caller after the widest texts reads only
    // these (the lengths alone pick them).
    template <typename Visit> void VisitLongestCells(int column, int rows, int slack, Visit visit) const {
        if (column < 0 || column >= m_cellsPerRow)
            return;
        rows = std::min(rows, RowCount());
        const RowData& data = *m_data;
        const qsizetype cells = m_cellsPerRow;
        // Where a row's cell begins and ends in its slot's string.
        const auto span = [&data, cells, column](qsizetype slot) {
            const qsizetype at = slot * cells + column;
            return std::pair<quint32, quint32>(column == 0 ? 0 : data.cellEnds[size_t(at - 1)],
                                               data.cellEnds[size_t(at)]);
        };
        // One pass: a text is handed over while it is within the slack of the longest seen so far;
        // one handed over before a longer one came is only one more the caller weighs.
        quint32 longest = 0;
        for (int row = 0; row < rows; ++row) {
            const qsizetype slot = data.order[size_t(row)];
            const auto [begin, end] = span(slot);
            const quint32 length = end - begin;
            if (length > longest)
                longest = length;
            if (length > 0 && length + quint32(slack) >= longest)
                visit(QStringView(data.rowSlots[size_t(slot)].text).mid(begin, length));
        }
    }
    // Changes one cell; false when there is no such cell.
    bool SetCell(int row, int column, const QString& text);
    // The tag of the row at a place; 0 when there is none.
    quint32 Tag(int row) const {
        return row >= 0 && row < RowCount() ? m_data->rowSlots[size_t(SlotOf(row))].tag : 0;
    }
    // Changes the row's tag; false when there is no such row.
    bool SetTag(int row, quint32 tag);
    // Orders the rows by one column read as the signed sort type (see TypedComparer); rows that
    // compare equal keep their order.
    void SortRows(int column, int signedType);

    // The store's texts as they stand, for a reader that follows their changes (a list measuring
    // its figure columns): it keeps the mark, and later asks what changed since.
    struct ChangeMark {
        quint64 epoch = 0;
        quint64 serial = 0;
    };
    ChangeMark Mark() const {
        // Rows appended after a mark are a change of their own, never joined to those before it.
        m_changes.marked = m_changes.serial;
        return {m_changes.epoch, m_changes.serial};
    }
    // Whether every change of the texts since the mark is told (false after the store was cleared,
    // replaced, copied or compacted, or changed in more cells than it keeps told: the reader reads
    // it whole again). Sorting changes no text.
    bool TellsChangesSince(ChangeMark mark) const {
        return mark.epoch != 0 && mark.epoch == m_changes.epoch && mark.serial <= m_changes.serial;
    }
    // The changes of one column since the mark (TellsChangesSince): `shown` is handed the column's
    // text now of each row added and each cell changed since that is still in the store, and
    // `gone` each text the column held in a cell changed or a row removed since. Empty texts are
    // not handed over.
    template <typename Shown, typename Gone>
    void VisitChangesSince(ChangeMark mark, int column, Shown shown, Gone gone) const {
        if (!TellsChangesSince(mark) || column < 0 || column >= m_cellsPerRow)
            return;
        const RowData& data = *m_data;
        const auto cellOf = [&data, this, column](qsizetype slot) {
            const quint32 begin = column == 0 ? 0 : data.cellEnds[size_t(slot * m_cellsPerRow + column - 1)];
            const quint32 end = data.cellEnds[size_t(slot * m_cellsPerRow + column)];
            return QStringView(data.rowSlots[size_t(slot)].text).mid(begin, end - begin);
        };
        // The changes are kept in the order made; those since the mark are the last ones.
        auto change =
            std::upper_bound(m_changes.told.begin(), m_changes.told.end(), mark.serial,
                             [](quint64 serial, const Change& kept) { return serial < kept.serial; });
        for (; change != m_changes.told.end(); ++change) {
            if (change->column == Change::Added || change->column == column) {
                for (qsizetype slot = change->slot; slot < change->endSlot; ++slot) {
                    if (data.rowSlots[size_t(slot)].removed)
                        continue;
                    const QStringView text = cellOf(slot);
                    if (!text.isEmpty())
                        shown(text);
                }
            }
            if (change->column == column && !change->previous.isEmpty())
                gone(QStringView(change->previous));
        }
    }

private:
    // A stored row: its cells' texts one after the other, and its tag.
    struct Slot {
        QString text;
        quint32 tag = 0;
        // The row was removed (its text released; its place in the slots waits for a compaction).
        bool removed = false;
    };
    // One change of the texts: rows added in slots [slot, endSlot), or one cell of a slot changed
    // (its text before in `previous`; a removed row tells each of its cells so).
    struct Change {
        static constexpr int Added = -1;
        quint64 serial = 0;
        qsizetype slot = 0;
        qsizetype endSlot = 0;
        int column = Added;
        QString previous;
    };
    // The changes told since the store's texts were last begun afresh (its epoch). A copy or a
    // move begins afresh: a reader of the one never reads the other's changes as its own.
    struct ChangeLog {
        // Beyond this many changes kept the log begins afresh: reading the store whole is then
        // no dearer than reading the changes.
        static constexpr size_t MostKept = 4096;
        quint64 epoch = NextEpoch();
        quint64 serial = 0;
        // The serial of the last mark given.
        mutable quint64 marked = 0;
        std::deque<Change> told;

        ChangeLog() = default;
        ChangeLog(const ChangeLog&) {}
        ChangeLog(ChangeLog&&) noexcept {}
        ChangeLog& operator=(const ChangeLog&) {
            Restart();
            return *this;
        }
        ChangeLog& operator=(ChangeLog&&) noexcept {
            Restart();
            return *this;
        }
        void Restart() {
            epoch = NextEpoch();
            serial = 0;
            marked = 0;
            told.clear();
        }
        static quint64 NextEpoch();
    };
    void TellAdded(qsizetype slot, qsizetype endSlot);
    void TellChanged(qsizetype slot, int column, QString previous);

    bool HasCell(int row, int column) const {
        return row >= 0 && row < RowCount() && column >= 0 && column < m_cellsPerRow;
    }
    // Stores a row's cells in a new slot; answers the slot.
    qsizetype StoreSlot(const QString* cells, qsizetype count, quint32 tag);
    // Where the cell's text begins and ends in its slot's string.
    quint32 CellBegin(qsizetype slot, int column) const {
        return column == 0 ? 0 : m_data->cellEnds[size_t(slot * m_cellsPerRow + column - 1)];
    }
    quint32 CellEnd(qsizetype slot, int column) const {
        return m_data->cellEnds[size_t(slot * m_cellsPerRow + column)];
    }
    qsizetype SlotOf(int row) const { return m_data->order[size_t(row)]; }

    // Gives back the room of removed rows once they outweigh the rows kept.
    void CompactIfSparse();

    int m_cellsPerRow;
    struct RowData {
        // In blocks that never move: a long load grows the store without copying what it holds, so
        // taking a batch never stalls the window.
        std::deque<Slot> rowSlots;
        // For each slot, the end of each of its cells in the slot's string (cellsPerRow a slot).
        std::deque<quint32> cellEnds;
        // Rows removed whose slots still take room (emptied).
        qsizetype removedRows = 0;
        // For each place, the slot of the row shown there.
        std::vector<qsizetype> order;
    };
    // The rows, shared with the copies made since the last change.
    std::shared_ptr<RowData> m_data;
    ChangeLog m_changes;
    // The rows to change: this store's own, copied first while a copy shares them.
    RowData& Changing();
};
