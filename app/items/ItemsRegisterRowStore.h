#pragma once

#include "app/items/st_items_register_row.h"
#include "app/shell/widgets/ListRowStore.h"

#include <QString>
#include <vector>

// The items register's rows: seventeen texts per row with a row index in display order, read by
// the owner-data list. Only the user-interface thread touches it; the loader and the cost worker
// hand their results over to that thread.
class ItemsRegisterRowStore {
public:
    ItemsRegisterRowStore();

    int RowCount() const { return m_store.RowCount(); }
    void Clear();
    void Reserve(int rows) { m_store.Reserve(rows); }
    // Inserts the row (its cells and tag) at `position` when 0 <= position < RowCount(), else
    // appends it; returns the row's place.
    int AddRow(const st_items_register_row& row, int position);
    // Appends a loader's rows, taking their texts over; *rows is left empty.
    void AppendRows(std::vector<ListRow>* rows) { m_store.AppendRows(rows); }
    // Removes a listed row; false outside the store.
    bool RemoveRow(int row);
    // Cell 0 of a listed row; empty outside the store.
    QString GetRowCode(int row) const { return m_store.Cell(row, st_items_register_row::Code); }
    // The cell of a listed row; empty outside the store.
    QString Cell(int row, int cell) const { return m_store.Cell(row, cell); }
    // The rows as the list shows them (its cells by column).
    const ListRowStore& Store() const { return m_store; }
    // Changes one cell; false outside the store.
    bool SetCellText(int row, int cell, const QString& text) { return m_store.SetCell(row, cell, text); }
    // The whole row; a reset row outside the store.
    st_items_register_row Row(int row) const;
    // The row's tag (st_items_register_row::Tag), 0 outside the store, and its kind.
    quint32 Tag(int row) const { return m_store.Tag(row); }
    bool SetTag(int row, quint32 tag) { return m_store.SetTag(row, tag); }
    bool IsRecipe(int row) const {
        return (Tag(row) & (st_items_register_row::TagProduct | st_items_register_row::TagService)) != 0;
    }
    bool IsServiceRecipe(int row) const { return (Tag(row) & st_items_register_row::TagService) != 0; }
    bool IsProductRecipe(int row) const { return (Tag(row) & st_items_register_row::TagProduct) != 0; }
    bool HasStaleCost(int row) const { return (Tag(row) & st_items_register_row::TagStaleCost) != 0; }
    // Shows the recipe's new cost in place of the stale one; false outside the store.
    bool SetCost(int row, const QString& text);
    // Orders the rows by one cell read as the sort type (2 text without regard to case, 4
    // decimal); descending when ascending is false.
    void SortRows(int cell, int type, bool ascending);
    // The first listed row with exactly this code, -1 when none.
    int FindCode(const QString& code) const;

private:
    ListRowStore m_store;
};
