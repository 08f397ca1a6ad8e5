#pragma once

#include <QString>
#include <QStringList>
#include <array>

// One row of the items register: seventeen texts, cell k being the text of list column k.
struct st_items_register_row {
    enum Cell : int {
        Code = 0,
        Name = 1,
        Group = 2,
        Units = 3,
        Quantity = 4,
        MinQuantity = 5,
        Price1 = 6,
        Price2 = 7,
        CostPrice = 8,
        LastPrice = 9,
        Material = 10,
        Product = 11,
        Service = 12,
        Barcode = 13,
        SecondaryUnit = 14,
        Location = 15,
        Description = 16,
        CellCount = 17,
    };

    std::array<QString, CellCount> cells;

    st_items_register_row() { Reset(); }
    // Cells 0 to 3 empty, 4 to 9 "0", 10 to 16 empty.
    void Reset() {
        for (int cell = 0; cell < CellCount; ++cell)
            cells[cell] = cell >= Quantity && cell <= LastPrice ? QStringLiteral("0") : QString();
    }
    QString& operator[](int cell) { return cells[cell]; }
    const QString& operator[](int cell) const { return cells[cell]; }
    // The cells as a list, in cell order.
    QStringList ToList() const { return QStringList(cells.begin(), cells.end()); }
    // A recipe shows a mark in cell 11 (product) or 12 (service).
    bool IsRecipe() const { return !cells[Product].isEmpty() || !cells[Service].isEmpty(); }
    bool IsServiceRecipe() const { return !cells[Service].isEmpty(); }
};
