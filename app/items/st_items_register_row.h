#pragma once

#include "app/shell/widgets/ListRow.h"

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

    // What the row is, kept beside its texts (the list's row tag) rather than read from them.
    enum Tag : quint32 {
        TagProduct = 1,   // a recipe of a product (check mark in cell 11)
        TagService = 2,   // a recipe of a service (check mark in cell 12)
        TagStaleCost = 4, // the cost cell shows a stale recipe cost ("*") for the cost worker
    };

    std::array<QString, CellCount> cells;
    quint32 tag = 0;

    st_items_register_row() { Reset(); }
    // The cells of a row as a loader made it (missing cells empty).
    explicit st_items_register_row(const ListRow& row) {
        for (int cell = 0; cell < CellCount; ++cell)
            cells[cell] = row.Cell(cell).toString();
        tag = row.tag;
    }
    // Cells 0 to 3 empty, 4 to 9 "0", 10 to 16 empty.
    void Reset() {
        for (int cell = 0; cell < CellCount; ++cell)
            cells[cell] = cell >= Quantity && cell <= LastPrice ? QStringLiteral("0") : QString();
        tag = 0;
    }
    QString& operator[](int cell) { return cells[cell]; }
    const QString& operator[](int cell) const { return cells[cell]; }
    // The cells as a list, in cell order.
    QStringList ToList() const { return QStringList(cells.begin(), cells.end()); }
    bool IsRecipe() const { return (tag & (TagProduct | TagService)) != 0; }
    bool IsServiceRecipe() const { return (tag & TagService) != 0; }
    bool HasStaleCost() const { return (tag & TagStaleCost) != 0; }
};
