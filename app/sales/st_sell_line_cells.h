#pragma once

#include <QString>
#include <array>

// The texts of one sale line as the line list holds them, one cell per column of the store.
struct st_sell_line_cells {
    // The most of a line's description a document prints; a longer one is kept whole.
    static constexpr int PrintedDescriptionLength = 500;

    enum Cell : int {
        Code = 0,        // item code; for a free-text line the code typed in its dialog
        Name = 1,        // the name as it will be printed
        Unit = 2,        // unit of measure
        Quantity = 3,    // up to 5 decimals, trailing zeros dropped
        Price = 4,       // unit price without VAT, at the price precision (at least 2 decimals)
        Discount = 5,    // line discount in percent, up to 2 decimals
        Value = 6,       // line value after its discount, at the price precision
        ClientCode = 7,  // the client's own code for the item
        Description = 8, // printed under the name, at most 500 characters
        LineNumber = 9,  // seq_id
        PriceKind = 10,  // sel_price
        Group = 11,      // the item's group id; 0 for a free-text line and an item without a group
        CostPrice = 12,  // cost of one unit, at the cost precision
        Count = 13
    };

    std::array<QString, Count> cells;
    // Not shown: the item the line was taken from (or the document was read with): its name then,
    // empty for a free-text line, and its row (0 when unknown). The sale is stored only while the
    // code still names that item, renamed or not.
    QString itemName;
    qint64 itemRow = 0;

    const QString& operator[](int cell) const { return cells[size_t(cell)]; }
    QString& operator[](int cell) { return cells[size_t(cell)]; }

    // Texts empty, numbers "0": cells 0 to 2, 7 and 8 empty, the others "0".
    void Reset() {
        for (int cell = 0; cell < Count; ++cell)
            cells[size_t(cell)] = IsTextCell(cell) ? QString() : QStringLiteral("0");
        itemName.clear();
        itemRow = 0;
    }

    static bool IsTextCell(int cell) {
        return cell == Code || cell == Name || cell == Unit || cell == ClientCode || cell == Description;
    }
};
