#pragma once

#include <QString>
#include <array>

// One offer line: its key and the texts of its row in the offer's line list, one cell per column.
// What is shown is what is summed, stored and printed.
struct st_offer_line {
    enum Cell : int {
        Code = 0,        // item code; empty for a free-text line
        Name = 1,        // name as printed on the document
        Unit = 2,        // unit of measure
        Quantity = 3,    // up to 5 decimals, trailing zeros dropped
        Price = 4,       // unit price without VAT, at the price precision (at least 2 decimals)
        Discount = 5,    // the line's discount percent, up to 2 decimals
        Value = 6,       // line value after its discount, at the price precision
        Description = 7, // item description; empty for free-text lines
        Count = 8
    };

    int key = 0; // the row's key in the line list
    // The item the line took it from (or the offer was read with): its name then, empty for a
    // free-text line, and its row (0 when unknown). The offer is stored only while the code still
    // names that item, renamed or not.
    QString itemName;
    qint64 itemRow = 0;
    std::array<QString, Count> cells{
        QString(),           QString(),           QString(),           QStringLiteral("0"),
        QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QString()};

    const QString& operator[](int cell) const { return cells[size_t(cell)]; }
    QString& operator[](int cell) { return cells[size_t(cell)]; }

    // Key 0, the texts empty and the four numbers "0".
    void Reset() { *this = st_offer_line(); }

    // The cell read as a number (0 for a text that is not one).
    double Number(int cell) const;
    // The line's value from its quantity, price and discount cells at the price precision:
    // round(q × p − round(q × (p × d / 100), n), n), half up.
    double ComputeValue(int precision) const;
    // Writes ComputeValue into the value cell with the precision's decimals (at least 2).
    void UpdateValue(int precision);
};
