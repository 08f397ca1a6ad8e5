#pragma once

#include "app/purchasing/st_request_line.h"

// How a request line is written into the line list's texts and read back from them.
class RequestLineCells {
public:
    // The text shown in a price cell whose value the user may not see.
    static QString HiddenText();

    // The row texts of the line. Without prices the price and amount cells stay empty; with
    // prices the user may not see they read "скрито".
    static st_request_line_cells Write(const st_request_line& line, bool hasPrices, bool showPrices);
    // The line the row texts stand for: the numbers of the quantity and price cells (an empty or
    // hidden cell reads as 0).
    static st_request_line Read(const st_request_line_cells& cells);
    // The number a cell shows; 0 for an empty, hidden or unreadable text.
    static double CellNumber(const QString& text);
};
