/*
 * Holds the manager's rows in a vector. Load rebuilds them from the remembered folders, and the
 * editing calls change only this vector, never the profile. Activate swaps the active and the
 * chosen row's slots after a switch.
 */
#include "app/settings/DbFolderList.h"

#include "app/settings/DbFavourites.h"

#include <algorithm>

void DbFolderList::Load(const QString& activeFolder) {
    m_rows.clear();
    // The active folder is row 0 even when a slot also remembers it, so that folder can show
    // twice.
    m_rows.push_back({activeFolder, true, 0});
    for (int slot = DbFavourites::FirstSlot; slot <= DbFavourites::LastSlot; ++slot) {
        const QString folder = DbFavourites::Folder(slot);
        if (!folder.isEmpty())
            m_rows.push_back({folder, false, slot});
    }
}

QString DbFolderList::Cell(int row, int column) const {
    if (!HasRow(row))
        return QString();
    const Row& cells = m_rows[static_cast<size_t>(row)];
    switch (column) {
    case FolderCell:
        return cells.folder;
    case ActiveCell:
        return cells.active ? QStringLiteral("1") : QStringLiteral("0");
    case SlotCell:
        return QString::number(cells.slot);
    default:
        return QString();
    }
}

QString DbFolderList::Folder(int row) const {
    return Cell(row, FolderCell);
}

bool DbFolderList::IsActive(int row) const {
    // A row with slot 0 also counts as active, for example one appended with slot 0.
    return HasRow(row) &&
           (m_rows[static_cast<size_t>(row)].active || m_rows[static_cast<size_t>(row)].slot == 0);
}

int DbFolderList::Slot(int row) const {
    return HasRow(row) ? m_rows[static_cast<size_t>(row)].slot : 0;
}

void DbFolderList::Append(const QString& folder, int slot) {
    m_rows.push_back({folder, false, slot});
}

void DbFolderList::Remove(int row) {
    if (HasRow(row))
        m_rows.erase(m_rows.begin() + row);
}

// Every slot-0 row takes the chosen slot before the chosen row takes 0. For example, the active
// row (slot 0) and the row of slot 4 become slot 4 and active.
void DbFolderList::Activate(int slot) {
    if (slot == 0)
        return;
    const auto chosen =
        std::find_if(m_rows.begin(), m_rows.end(), [slot](const Row& row) { return row.slot == slot; });
    if (chosen == m_rows.end())
        return;
    for (Row& row : m_rows) {
        if (row.slot == 0)
            row.slot = slot;
        row.active = false;
    }
    chosen->slot = 0;
    chosen->active = true;
}
