#pragma once

#include "app/items/st_item_picker_row.h"
#include "app/shell/widgets/ListRowStore.h"

#include <QString>
#include <vector>

class ItemPickerMarks;

// The item picker's rows: eleven texts per row with a row index in display order, read by the
// owner-data list. Only the user-interface thread touches it; a loader hands its rows over.
// Sorting reorders the index only.
class ItemPickerRowStore {
public:
    ItemPickerRowStore();

    int RowCount() const { return m_store.RowCount(); }
    void Clear();
    void Reserve(int rows) { m_store.Reserve(rows); }
    // Appends a row; returns its index.
    int AppendRow(const st_item_picker_row& row);
    // Appends a loader's rows, taking their texts over; *rows is left empty.
    void AppendRows(std::vector<ListRow>* rows) { m_store.AppendRows(rows); }
    // The cell of a listed row; empty outside the store.
    QString GetCellText(int row, int cell) const { return m_store.Cell(row, cell); }
    // The rows as the list shows them (its cells by column).
    const ListRowStore& Store() const { return m_store; }
    // Changes one cell; false outside the store.
    bool SetCellText(int row, int cell, const QString& text) { return m_store.SetCell(row, cell, text); }
    // The whole row; a reset row outside the store.
    st_item_picker_row Row(int row) const;
    // Orders the rows by one cell: type 2 text without regard to case, 4 decimal; descending when
    // ascending is false. Equal rows keep their order.
    void SortRows(int cell, int type, bool ascending);
    // Cell 9 of every row: "1" when its code is marked, "0" otherwise.
    void RestoreMarks(const ItemPickerMarks& marks);
    // The first listed row with the code, -1 when none.
    int FindCode(const QString& code) const;

private:
    ListRowStore m_store;
};
