// The register's row operations and selection: every change of the row store that the list must
// follow goes through here.
#include "app/items/CNomenclaturesDlg.h"

#include "app/shell/widgets/CSortedListCtrl.h"

#include <QItemSelectionModel>
#include <algorithm>

// Adds the row to the store at `position` and returns the place the store reports. Only `redraw ==
// 1` resizes and repaints the list, so a caller adding many rows can pass 0 and refresh once at
// the end.
int CNomenclaturesDlg::AddRow(const st_items_register_row& row, int redraw, int position) {
    const int place = m_rows.AddRow(row, position);
    if (redraw == 1 && m_list != nullptr) {
        m_list->SetItemCount(m_rows.RowCount());
        m_list->RefreshItems();
    }
    return place;
}

// Always answers 1, whatever the store did. As with AddRow, the list follows the store only when
// `redraw` is 1.
int CNomenclaturesDlg::RemoveRow(int row, int redraw) {
    m_rows.RemoveRow(row);
    if (redraw == 1 && m_list != nullptr) {
        m_list->SetItemCount(m_rows.RowCount());
        m_list->RefreshItems();
    }
    return 1;
}

QString CNomenclaturesDlg::GetRowCode(int row) const {
    return m_rows.GetRowCode(row);
}

void CNomenclaturesDlg::SetCellText(int row, int cell, const QString& text) {
    m_rows.SetCellText(row, cell, text);
}

// The selection model reports rows in the order they were selected, so they are sorted ascending.
// With no list or no selection model the result is empty.
QList<int> CNomenclaturesDlg::SelectedRows() const {
    QList<int> rows;
    if (m_list == nullptr || m_list->selectionModel() == nullptr)
        return rows;
    for (const QModelIndex& index : m_list->selectionModel()->selectedRows())
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

int CNomenclaturesDlg::FirstSelectedRow() const {
    return m_list != nullptr ? m_list->GetFirstSelectedItem() : -1;
}

void CNomenclaturesDlg::SelectOnlyRow(int row) {
    // A row outside the list's current item count is ignored rather than selected.
    if (m_list == nullptr || row < 0 || row >= m_list->GetItemCount())
        return;
    m_list->SelectItem(row);
    m_list->scrollTo(m_list->Model()->index(row, 0));
}
