#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>

class ListRowStore;
struct sqlite;

// A document's line list that keeps, beside each line's code cell, the row of the item the line was
// taken from: each such line takes the code the item's row has now (its card may have given it
// another since, carrying the new code into every stored document). True when a code changed; a
// failed reading is reported and changes nothing.
bool FollowItemRowCells(ListRowStore& rows, int codeColumn, int itemRowCell, sqlite* db);

// ---- A document window's lines asked "which item" by the item's row ----
// Which item a line holds is asked by its row (the item's code may have changed on its card since the
// line was taken, or another item may have the line's code now).
// The first line whose item row cell holds the item's row (the line's shown code may be one the
// item had before its card gave it another, or one another item has now); -1 when none, and for
// row 0 (no item).
int FindLineOfItemRow(const ListRowStore& rows, int itemRowCell, qint64 itemRow);
// Lines of a plain list: a line that knows no row (0) is told by its code.
// Whether the line begun with (lineCode, lineRow) holds the item (itemCode, itemRow).
bool LineHoldsItem(const QString& lineCode, qint64 lineRow, const QString& itemCode, qint64 itemRow);
// The first line of `lines` (from `from` on) that holds the item, -1 when none; `code` and `row` name
// the line's members.
template <typename Line>
int FindLineOfItem(const QList<Line>& lines, QString Line::*code, qint64 Line::*row, const QString& itemCode,
                   qint64 itemRow, int from = 0) {
    for (int i = from; i < lines.size(); ++i)
        if (LineHoldsItem(lines[i].*code, lines[i].*row, itemCode, itemRow))
            return i;
    return -1;
}
// The code the item of one line's row has now (`code` where the row holds no item or is 0), for a
// command that goes on to the item by its code; nothing after a reported failure.
std::optional<QString> PresentCodeOfLine(sqlite* db, const QString& code, qint64 row);
