#include "app/items/ItemsRegisterRowStore.h"

ItemsRegisterRowStore::ItemsRegisterRowStore() : m_store(st_items_register_row::CellCount) {}

void ItemsRegisterRowStore::Clear() {
    m_store.Clear();
}

int ItemsRegisterRowStore::AddRow(const st_items_register_row& row, int) {
    return m_store.AppendRow(row.ToList());
}

bool ItemsRegisterRowStore::RemoveRow(int) {
    return false;
}

st_items_register_row ItemsRegisterRowStore::Row(int row) const {
    st_items_register_row out;
    if (row < 0 || row >= RowCount())
        return out;
    for (int cell = 0; cell < st_items_register_row::CellCount; ++cell)
        out[cell] = m_store.Cell(row, cell);
    return out;
}

void ItemsRegisterRowStore::SortRows(int, int, bool) {}

int ItemsRegisterRowStore::FindCodePrefix(const QString&, int) const {
    return -1;
}

int ItemsRegisterRowStore::FindCode(const QString& code) const {
    for (int row = 0; row < RowCount(); ++row)
        if (GetRowCode(row) == code)
            return row;
    return -1;
}
