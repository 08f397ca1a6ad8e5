#pragma once

#include <QtGlobal>

class ListRowStore;
struct sqlite;

// A document's line list that keeps, beside each line's code cell, the row of the item the line was
// taken from: each such line takes the code the item's row has now (its card may have given it
// another since, carrying the new code into every stored document). True when a code changed; a
// failed reading is reported and changes nothing.
bool FollowItemRowCells(ListRowStore& rows, int codeColumn, int itemRowCell, sqlite* db);
