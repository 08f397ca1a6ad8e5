/*
 * Wraps a ListRowStore holding CellCount texts per row and gives it the picker's row type. Rows go
 * in as st_item_picker_row or as a loader's batch, and come out as texts or as whole rows.
 * RestoreMarks and FindCode each walk every row once.
 */
#include "app/items/ItemPickerRowStore.h"

#include "app/items/ItemPickerMarks.h"

using namespace Qt::StringLiterals;

ItemPickerRowStore::ItemPickerRowStore() : m_store(st_item_picker_row::CellCount) {}

void ItemPickerRowStore::Clear() {
    m_store.Clear();
}

int ItemPickerRowStore::AppendRow(const st_item_picker_row& row) {
    return m_store.AppendRow(row.ToList());
}

st_item_picker_row ItemPickerRowStore::Row(int row) const {
    st_item_picker_row out;
    if (row < 0 || row >= RowCount())
        return out;
    for (int cell = 0; cell < st_item_picker_row::CellCount; ++cell)
        out[cell] = m_store.Cell(row, cell);
    return out;
}

void ItemPickerRowStore::SortRows(int cell, int type, bool ascending) {
    // The sign of the type carries the direction: SortRows(3, 4, false) passes -4.
    m_store.SortRows(cell, ascending ? type : -type);
}

void ItemPickerRowStore::RestoreMarks(const ItemPickerMarks& marks) {
    const int rows = RowCount();
    for (int row = 0; row < rows; ++row) {
        const bool marked = marks.IsMarked(m_store.Cell(row, st_item_picker_row::Code)) == 1;
        // Every row is rewritten, so a row that is no longer marked loses a stale "1".
        m_store.SetCell(row, st_item_picker_row::Mark, marked ? u"1"_s : u"0"_s);
    }
}

int ItemPickerRowStore::FindCode(const QString& code) const {
    const int rows = RowCount();
    for (int row = 0; row < rows; ++row)
        if (m_store.Cell(row, st_item_picker_row::Code) == code)
            return row;
    return -1;
}
