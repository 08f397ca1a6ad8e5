/*
 * Keeps the register's rows in a ListRowStore of CellCount cells per row and converts whole
 * st_items_register_row values to and from it, with the row's tag stored beside its cells.
 */
#include "app/items/ItemsRegisterRowStore.h"

#include <span>

ItemsRegisterRowStore::ItemsRegisterRowStore() : m_store(st_items_register_row::CellCount) {}

void ItemsRegisterRowStore::Clear() {
    m_store.Clear();
}

int ItemsRegisterRowStore::AddRow(const st_items_register_row& row, int position) {
    return m_store.InsertRow(position, std::span<const QString>(row.cells.data(), row.cells.size()), row.tag);
}

bool ItemsRegisterRowStore::RemoveRow(int row) {
    return m_store.RemoveRow(row);
}

st_items_register_row ItemsRegisterRowStore::Row(int row) const {
    st_items_register_row out;
    // An index outside the rows gives a default row.
    if (row < 0 || row >= RowCount())
        return out;
    for (int cell = 0; cell < st_items_register_row::CellCount; ++cell)
        out[cell] = m_store.Cell(row, cell);
    out.tag = m_store.Tag(row);
    return out;
}

bool ItemsRegisterRowStore::SetCost(int row, const QString& text) {
    if (!m_store.SetCell(row, st_items_register_row::CostPrice, text))
        return false;
    // Clears only the stale bit and keeps the kind bits, and does so only after the cell was set.
    return m_store.SetTag(row, m_store.Tag(row) & ~quint32(st_items_register_row::TagStaleCost));
}

void ItemsRegisterRowStore::SortRows(int cell, int type, bool ascending) {
    // The store's sort is stable, so rows of equal keys keep the order the statement gave them.
    m_store.SortRows(cell, ascending ? type : -type);
}

// Scans the rows linearly in display order, so the first exact match wins.
int ItemsRegisterRowStore::FindCode(const QString& code) const {
    for (int row = 0; row < RowCount(); ++row)
        if (GetRowCode(row) == code)
            return row;
    return -1;
}
