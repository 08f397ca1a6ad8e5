#pragma once

#include "app/shell/widgets/ListRow.h"

#include <QString>
#include <QStringList>
#include <array>

// One row of the item picker: eleven texts. Cells 0 to 8 are the list's columns; cell 9 is the
// mark ("1" marked, "0" not) shown as the row's check box; cell 10 the minimum quantity, used to
// colour rows short of stock.
struct st_item_picker_row {
    enum Cell : int {
        Code = 0,
        Name = 1,
        Units = 2,
        Quantity = 3,
        Price1 = 4,
        Price1Vat = 5,
        Price2 = 6,
        Price2Vat = 7,
        LastPrice = 8,
        Mark = 9,
        MinQuantity = 10,
        CellCount = 11,
    };

    std::array<QString, CellCount> cells;

    st_item_picker_row() { Reset(); }
    // The cells of a row as a loader made it (missing cells empty).
    explicit st_item_picker_row(const ListRow& row) {
        for (int cell = 0; cell < CellCount; ++cell)
            cells[cell] = row.Cell(cell).toString();
    }
    // Cells 0 to 2 empty, 3 to 10 "0".
    void Reset() {
        for (int cell = 0; cell < CellCount; ++cell)
            cells[cell] = cell <= Units ? QString() : QStringLiteral("0");
    }
    QString& operator[](int cell) { return cells[cell]; }
    const QString& operator[](int cell) const { return cells[cell]; }
    // The cells as a list, in cell order.
    QStringList ToList() const { return QStringList(cells.begin(), cells.end()); }
};
