#pragma once

#include <QString>
#include <vector>

// The rows of the database manager's folder list: the active database folder and the remembered
// ones. Exactly one row is active and has slot 0; every other row's folder is the value of its
// slot n (1 to 19) among the remembered folders (DbFavourites).
class DbFolderList {
public:
    // The columns of a row's texts.
    enum Column { FolderCell = 0, ActiveCell = 1, SlotCell = 2 };

    // Row 0 the active folder, then every remembered folder in slot order.
    void Load(const QString& activeFolder);
    int Count() const { return static_cast<int>(m_rows.size()); }
    // A row's text: the folder, the active flag ("1" or "0") or the slot number ("0" for the
    // active row); empty outside the table.
    QString Cell(int row, int column) const;
    QString Folder(int row) const;
    bool IsActive(int row) const;
    int Slot(int row) const;
    // Appends a remembered folder's row.
    void Append(const QString& folder, int slot);
    // Removes the row; nothing outside the table.
    void Remove(int row);
    // After a switch to the folder of the slot: its row becomes the active one (slot 0) and the
    // previously active row takes the slot. Nothing for slot 0 or a slot no row has.
    void Activate(int slot);

private:
    struct Row {
        QString folder;
        bool active = false;
        int slot = 0;
    };
    bool HasRow(int row) const { return row >= 0 && row < Count(); }

    std::vector<Row> m_rows;
};
