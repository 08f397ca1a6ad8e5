#pragma once

#include "app/sales/st_sell_line_cells.h"
#include "app/shell/widgets/ListRowStore.h"

#include <QList>

struct sqlite;
#include <QString>

// What moving the selected lines did: the rows selected afterwards and the row that takes the
// keyboard focus (-1 when nothing moved).
struct SaleLineMove {
    bool moved = false;
    QList<int> selected;
    int focusRow = -1;
};

// The lines of the sale document on show: 13 texts per line (st_sell_line_cells) in display
// order, read by the view's owner-data list, and the counter that numbers the lines of a new
// document. Equal lines are never merged here; the document built for a save joins them.
class SaleLineStore {
public:
    SaleLineStore();

    int LineCount() const { return m_rows.RowCount(); }
    // The rows for the owner-data list.
    const ListRowStore& Rows() const { return m_rows; }

    // Appends the line when position is negative or not below the number of lines, else inserts
    // it before that row; answers the line's row.
    int InsertRow(const st_sell_line_cells& line, int position = -1);
    // Removes a line; the later lines move up. False when there is no such line.
    bool DeleteRow(int row);
    // Empties the store (the line counter stays; a new document sets it).
    void ClearRows() { m_rows.Clear(); }

    // A cell of a line; empty outside the store.
    QString GetCell(int row, int column) const {
        return column < st_sell_line_cells::Count ? m_rows.Cell(row, column) : QString();
    }
    // Changes one cell; false outside the store.
    bool SetCell(int row, int column, const QString& text) {
        return column < st_sell_line_cells::Count && m_rows.SetCell(row, column, text);
    }
    // The whole line; a reset line outside the store.
    st_sell_line_cells Line(int row) const;
    // Replaces the whole line; false outside the store.
    bool SetLine(int row, const st_sell_line_cells& line);

    // The first row whose code is exactly this one (case-sensitive), -1 when none.
    int FindLineByCode(const QString& code) const;
    // The first line taken from the item of this row (`stocks.rowid`), whatever code it shows; -1
    // when none. The view asks so for an item it adds: a line's code may be one its item had before
    // its card gave it another, or one another item has now.
    int FindLineOfItem(qint64 itemRow) const;
    // A line of no group that knows no item's row (a line taken from an item without a group, as
    // the CSV import stores them, knows its row): a free-text line unless its code names an item.
    bool IsFreeTextLine(int row) const;
    // Type-ahead: from the start row on (row 0 when past the end), wrapping to the top, the first
    // row whose code begins with the typed text without regard to case; -1 when none.
    int FindByCodePrefix(const QString& typed, int startRow) const;

    // Each line taken from an item takes the code the item's row has now (the item's card may have
    // given it another since); true when a code changed. A failed reading is reported.
    bool FollowItemRows(sqlite* db);

    // The last line number given in a new document.
    int LineCounter() const { return m_lineCounter; }
    void SetLineCounter(int counter) { m_lineCounter = counter; }
    // The number of a line about to be added: the next of the counter in a new document (the
    // counter moves on), else 1 + the largest number present.
    int TakeNewLineNumber(bool newDocument);
    // 1 + the largest line number present; 1 for no lines.
    int GetNextLineSeqId() const;
    // Numbers the lines 1, 2, ... from the top; the counter ends at the number of lines.
    void RenumberLines();
    // Some line's discount percent is above 0.
    bool HasLineDiscounts() const;

    // Moves each selected line one row up (or down), keeping their order, then renumbers the
    // lines. Nothing moves when no line or every line is selected, or when the first selected
    // line is already first (up) or the last one last (down).
    SaleLineMove MoveSelectedLines(QList<int> selected, bool up);

    // The sort type of a list column: text for the codes, name, unit and client code, decimal for
    // the numbers, none for the description.
    static int ColumnSortType(int column);
    // Orders the lines by a column's sort type (rows that compare equal keep their order), then
    // renumbers them.
    void SortRows(int column, bool ascending);

private:
    void ExchangeRows(int a, int b);

    ListRowStore m_rows;
    int m_lineCounter = 0;
};
