#pragma once

#include "app/purchasing/st_supply_line_cells.h"
#include "app/shell/widgets/ListRowStore.h"

#include <QString>

struct sqlite;

// The lines of the delivery on show, as the texts of the line list's 13 columns in display order,
// read by the view's owner-data list; and the counter that numbers the lines of a new document.
class DeliveryLineStore {
public:
    DeliveryLineStore();

    int LineCount() const { return m_rows.RowCount(); }
    const ListRowStore& Rows() const { return m_rows; }

    // Appends the line as it stands; answers its row.
    int AppendLine(const st_supply_line_cells& line);
    // Removes a line; the later lines move up. False when there is no such line.
    bool DeleteRow(int row);
    // Empties the store; the line counter stays.
    void ClearRows() { m_rows.Clear(); }

    // A cell of a line; empty outside the store.
    QString GetCell(int row, int column) const { return m_rows.Cell(row, column); }
    bool SetCell(int row, int column, const QString& text) { return m_rows.SetCell(row, column, text); }
    // The whole line; every cell empty outside the store.
    st_supply_line_cells Line(int row) const;
    // Replaces the whole line; false outside the store.
    bool SetLine(int row, const st_supply_line_cells& line);

    // Each line taken from an item takes the code the item's row has now (the item's card may have
    // given it another since); true when a code changed. A failed reading is reported.
    bool FollowItemRows(sqlite* db);
    // The first row whose code is exactly this one (case-sensitive), -1 when none.
    int FindLineByCode(const QString& code) const;
    // The first line taken from the item of this row (`stocks.rowid`), whatever code it shows; -1
    // when none.
    int FindLineOfItem(qint64 itemRow) const;
    // 1 for no lines, else the largest sequence number plus 1.
    int GetNextSeqID() const;
    // Some line's discount percent is above 0.
    bool HasLineDiscount() const;

    // The last sequence number given in a new document; never reset by the view.
    int LineCounter() const { return m_lineCounter; }
    void SetLineCounter(int counter) { m_lineCounter = counter; }
    // The sequence number of a line about to be added: the counter's next in a new document (the
    // counter moves on), else GetNextSeqID.
    int TakeNewLineNumber(bool newDocument);

    // The sort type of a list column: text for code, name and unit, decimal for quantity, price and
    // discount, none for the others.
    static int ColumnSortType(int column);
    // Orders the lines by the column (rows that compare equal keep their order).
    void SortRows(int column, bool ascending);

private:
    ListRowStore m_rows;
    int m_lineCounter = 0;
};
