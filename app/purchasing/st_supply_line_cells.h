#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

// The texts of one delivery line as the line list shows them, one cell per list column.
struct st_supply_line_cells {
    enum Cell : int {
        SeqId = 0,         // the line's sequence number
        Code = 1,          // item code
        Name = 2,          // item name
        Unit = 3,          // unit of measure
        Quantity = 4,      // up to 5 decimals, trailing zeros dropped
        Price = 5,         // unit price without VAT, at the price precision (at least 2 decimals)
        Discount = 6,      // the line's discount percent, up to 2 decimals
        Value = 7,         // line value after its discount, at the price precision
        Transport = 8,     // the line's transport cost; nothing fills it, it reads as 0
        SecondaryUnit = 9, // empty unless the line is delivered in a secondary unit
        SecondaryQuantity = 10,
        SecondaryPrice = 11,   // unit price per secondary unit
        ConversionFactor = 12, // one secondary unit = factor base units
        Count = 13
    };

    std::array<QString, Count> cells;
    // Not shown: the row of the item the line was taken from (or the delivery was read with), 0 when
    // unknown. The delivery is stored only while the code still names that item, renamed or not.
    qint64 itemRow = 0;

    const QString& operator[](int cell) const { return cells[size_t(cell)]; }
    QString& operator[](int cell) { return cells[size_t(cell)]; }

    // Every cell empty.
    void Reset() {
        cells.fill(QString());
        itemRow = 0;
    }
};
