#pragma once

#include "app/purchasing/st_offer_line.h"
#include "app/shell/widgets/ListRowStore.h"

#include <QList>
#include <QString>

struct sqlite;

// The lines of the offer on show, as the texts of the line list's eight columns in display order
// with each line's key beside them, read by the view's owner-data list. Holds the line arithmetic
// too: every operation that writes a line's figures gives it its value by the line-value rule.
class OfferLineStore {
public:
    OfferLineStore();

    int LineCount() const { return m_rows.RowCount(); }

    // Every line in list order, with its key.
    QList<st_offer_line> AllLines() const;
    // Appends the line; answers its row.
    int InsertLine(const st_offer_line& line);
    // Removes a line; the later lines move up. False when there is no such line.
    bool DeleteRow(int row);
    // Removes every line.
    void Clear() { m_rows.Clear(); }

    // Each line taken from an item takes the code the item's row has now (the item's card may have
    // given it another since); true when a code changed. A failed reading is reported.
    bool FollowItemRows(sqlite* db);
    // A cell of a line; empty outside the store.
    QString GetCell(int row, int column) const { return m_rows.Cell(row, column); }
    // The rows for the owner-data list.
    const ListRowStore& Rows() const { return m_rows; }
    // The whole line with its key; a reset line outside the store.
    st_offer_line Line(int row) const;
    // Replaces the whole line, key included; false outside the store.
    bool SetLine(int row, const st_offer_line& line);
    int Key(int row) const { return int(m_rows.Tag(row)); }

    // 1 for no lines, else the largest key + 1.
    int NextLineKey() const;
    // Gives the lines the keys 1, 2, 3 ... in list order.
    void RenumberLines();
    // Some line's discount (column 5) is above 0.
    bool HasLineDiscounts() const;
    // Every line whose discount is 0 gets this percent (2 decimals) and its value again.
    void DiscountUndiscountedLines(double percent, int pricePrecision);

    // Moves the selected rows (ascending) one place up or down as a block that keeps together;
    // nothing happens for no selection, a selection of every row, or a block already at that end.
    // Answers the rows the lines stand on afterwards (the same rows when nothing moved) and whether
    // anything moved.
    bool MoveRows(const QList<int>& selected, bool up, QList<int>* movedTo);

    // The sort type of a list column (text for code, name and description, decimal for the others).
    static int ColumnSortType(int column);
    // Orders the lines by the column (equal lines keep their order).
    void SortRows(int column, bool ascending);

    // A cell's text read as a number; empty or non-numeric text reads as 0.
    static double CellNumber(const QString& text);
    // Writes the line's value cell from its quantity, price and discount texts (the line-value rule
    // of st_offer_line).
    static void ComputeValue(st_offer_line& line, int pricePrecision);

private:
    ListRowStore m_rows;
};
