/*
 * Matches a document's lines to items by the item's row rather than its code. FollowItemRowCells
 * reads the present codes for every line's item row in one RequiredItem::PresentCodes reading. It
 * then rewrites each code cell whose item has moved. FindLineOfItemRow and LineHoldsItem compare
 * rows and fall back to codes where a row is missing. PresentCodeOfLine does the same reading for
 * one line.
 */
#include "app/shell/widgets/ItemRowFollowing.h"

#include "app/data/RequiredItem.h"
#include "app/shell/widgets/ListRowStore.h"

bool FollowItemRowCells(ListRowStore& rows, int codeColumn, int itemRowCell, sqlite* db) {
    QList<qint64> itemRows;
    // A cell that is not a number reads as 0.
    for (int row = 0; row < rows.RowCount(); ++row)
        itemRows.append(rows.Cell(row, itemRowCell).toLongLong());
    RequiredItem::PresentCodes codes;
    if (!codes.Read(db, itemRows))
        return false;
    bool changed = false;
    for (int row = 0; row < rows.RowCount(); ++row) {
        const QString code = rows.Cell(row, codeColumn);
        if (codes.Moved(code, itemRows[row])) {
            rows.SetCell(row, codeColumn, codes.Of(code, itemRows[row]));
            changed = true;
        }
    }
    return changed;
}

// ---- A document window's lines asked "which item" by the item's row ----

int FindLineOfItemRow(const ListRowStore& rows, int itemRowCell, qint64 itemRow) {
    // Rows of 0 or less never match, so a line with no item is never found by row.
    if (itemRow <= 0)
        return -1;
    for (int row = 0; row < rows.RowCount(); ++row)
        if (rows.Cell(row, itemRowCell).toLongLong() == itemRow)
            return row;
    return -1;
}

bool LineHoldsItem(const QString& lineCode, qint64 lineRow, const QString& itemCode, qint64 itemRow) {
    // Only when both rows are known does the row decide. Lines with row 7 and item row 7 match
    // even when their codes differ. If either row is 0, the codes are compared.
    if (lineRow > 0 && itemRow > 0)
        return lineRow == itemRow;
    return lineCode == itemCode;
}

std::optional<QString> PresentCodeOfLine(sqlite* db, const QString& code, qint64 row) {
    RequiredItem::PresentCodes codes;
    if (!codes.Read(db, {row}))
        return std::nullopt;
    return codes.Of(code, row);
}
