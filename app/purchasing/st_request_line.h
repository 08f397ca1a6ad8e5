#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// One line of a request to a supplier: its values.
struct st_request_line {
    int seqId = 0; // the line's sequence number in its request
    QString code;  // the item's own code
    QString name;  // the name the item is ordered under
    QString units;
    double quantity = 0.0; // up to 5 decimals
    double price = 0.0;    // unit price, 2 decimals; 0 in a request without prices
    QString note;
    QString supplierCode; // the supplier's code for the item; empty when not used
    // The item the line took it from (or the request was read with): its name then and its row (0
    // when unknown). The request is stored only while the code still names that item, renamed or not.
    QString itemName;
    qint64 itemRow = 0;

    // The line's amount: quantity (5 decimals) times price (2 decimals), to 2 decimals.
    double Amount() const;
};

// The texts of one request line as the line list shows them, one cell per list column.
struct st_request_line_cells {
    enum Cell : int {
        SeqId = 0,        // the line's sequence number ("%d"), hidden
        Code = 1,         // the item's own code
        Name = 2,         // the line's name
        Unit = 3,         // unit of measure
        Quantity = 4,     // up to 5 decimals, trailing zeros dropped
        Price = 5,        // 2 decimals; empty without prices, "скрито" when hidden
        Amount = 6,       // as the price
        Note = 7,         // the line note
        SupplierCode = 8, // the supplier's code for the item
        Count = 9
    };

    std::array<QString, Count> cells;

    const QString& operator[](int cell) const { return cells[size_t(cell)]; }
    QString& operator[](int cell) { return cells[size_t(cell)]; }
};
