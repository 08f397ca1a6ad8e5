#pragma once

#include <QString>
#include <QtGlobal>

class ListRow;
struct sqlite_cell;

// What formatting a row of a mode's statement needs besides the row.
struct BrowserRowContext {
    int mode = 0;
    bool costRights = true;  // rights position 4: false shows "скрито" for cost and purchase values
    int amountPrecision = 2; // the second amount precision
    int firstAmountPrecision = 2; // the first amount precision (mode 23)
};

// Turns one result row of a mode's statement (BrowserModes::Statement) into the cells of the
// mode's columns, the text the browser's search looks in, and the value it adds to the listed total.
class BrowserRowFormat {
public:
    // Writes the row's cells into *row, in column order, and its tag (RowTagOfDocType); columns past
    // columnCount read as NULL.
    static void Format(const BrowserRowContext& context, int columnCount, const sqlite_cell* cells,
                       ListRow* row);
    // True when a search text filters the mode's rows after the statement (not modes 16 to 18).
    static bool SearchesRows(int mode);
    // The row's search text: its searched fields, each followed by a line feed and a tab.
    static QString SearchText(int mode, int columnCount, const sqlite_cell* cells);
    // True when the row's search text holds the search text (any letter case); always true for an
    // empty search text or a mode that does not search its rows.
    static bool Matches(int mode, const QString& searchText, int columnCount, const sqlite_cell* cells);
    // The invoices_main doc_type of a row of an invoice-family mode (0 invoice, 1 debit note,
    // 2 credit note); -1 in the other modes.
    static int DocType(int mode, int columnCount, const sqlite_cell* cells);
    // The row's share of the listed total (0 in the modes that total nothing).
    static double ListedValue(int mode, int columnCount, const sqlite_cell* cells);
};
