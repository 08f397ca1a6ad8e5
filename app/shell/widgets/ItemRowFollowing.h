#pragma once

#include <QtGlobal>

class ListRowStore;
struct sqlite;

// A document's line list that keeps, beside each line's code cell, the row of the item the line was
// taken from: each such line takes the code the item's row has now (its card may have given it
// another since, carrying the new code into every stored document). True when a code changed; a
// failed reading is reported and changes nothing.
bool FollowItemRowCells(ListRowStore& rows, int codeColumn, int itemRowCell, sqlite* db);

// ---- A document window's lines asked "which item" by the item's row ----
// The first line whose item row cell holds the item's row (the line's shown code may be one the
// item had before its card gave it another, or one another item has now); -1 when none, and for
// row 0 (no item).
int FindLineOfItemRow(const ListRowStore& rows, int itemRowCell, qint64 itemRow);
