/*
 * Converts between a delivery line's cell texts and its numbers. It parses cells, writes the line
 * dialog's figures back as rounded texts and reads them out again. It also computes the value cell
 * by one rounding rule shared by every caller. The secondary-unit cells are written or cleared as
 * a group of four, decided by the shared SecondaryUnitLine rule.
 */
#include "app/purchasing/DeliveryLineCells.h"

#include "app/data/records/SecondaryUnitLine.h"
#include "helperfunc/CNumericEdit.h"
#include "helperfunc/Numbers.h"

namespace DeliveryLineCells {

using Cell = st_supply_line_cells;

double CellNumber(const QString& text) {
    return CNumericEdit::ValueOf(text);
}

QString LineValueText(const QString& price, const QString& quantity, const QString& discount, int precision) {
    const double p = CellNumber(price);
    const double q = CellNumber(quantity);
    // The discount amount passes through a rounded text before it is subtracted, so the value
    // matches the discount as it would be shown. Price 3.33, 10 %, quantity 3 gives 0.999, rounded
    // to 1.00, so the value is 9.99 - 1.00 = 8.99.
    const double amount = CellNumber(RoundNumberAsStr(p * CellNumber(discount) / 100.0 * q, precision, 0));
    return RoundNumberAsStr(p * q - amount, precision, 2);
}

bool InSecondaryUnit(const st_supply_line_cells& line) {
    return SecondaryUnitLine::Counts(line[Cell::SecondaryUnit], CellNumber(line[Cell::ConversionFactor]));
}

bool InSecondaryUnit(const st_supply_line_values& values) {
    // The dialog's flag must be set as well. Figures with a unit name and factor but the flag
    // cleared count as base-unit figures.
    return values.secondaryUnit != 0 &&
           SecondaryUnitLine::Counts(values.secondaryUnitName, values.conversionFactor);
}

void WriteLineValues(st_supply_line_cells& line, const st_supply_line_values& values, int precision) {
    line[Cell::Quantity] = RoundNumberAsStr(values.quantity, 5, 0);
    line[Cell::Price] = RoundNumberAsStr(values.unitPrice, precision, 2);
    line[Cell::Discount] = RoundNumberAsStr(values.lineDiscount, 2, 0);
    line[Cell::Value] =
        LineValueText(line[Cell::Price], line[Cell::Quantity], line[Cell::Discount], precision);
    if (InSecondaryUnit(values)) {
        line[Cell::SecondaryUnit] = values.secondaryUnitName;
        line[Cell::SecondaryQuantity] = RoundNumberAsStr(values.secondaryQuantity, 5, 0);
        line[Cell::SecondaryPrice] = RoundNumberAsStr(values.secondaryUnitPrice, precision, 2);
        line[Cell::ConversionFactor] = RoundNumberAsStr(values.conversionFactor, 5, 0);
    } else {
        // Leaving a secondary unit clears all four cells, so no stale factor makes
        // InSecondaryUnit(line) true later.
        for (const int cell :
             {Cell::SecondaryUnit, Cell::SecondaryQuantity, Cell::SecondaryPrice, Cell::ConversionFactor})
            line[cell].clear();
    }
}

st_supply_line_values ReadLineValues(const st_supply_line_cells& line) {
    st_supply_line_values values;
    values.quantity = CellNumber(line[Cell::Quantity]);
    values.unitPrice = CellNumber(line[Cell::Price]);
    values.lineDiscount = CellNumber(line[Cell::Discount]);
    // Only a line that passes the cell rule sets the flag. For any other line the secondary fields
    // keep the defaults of st_supply_line_values.
    if (InSecondaryUnit(line)) {
        values.secondaryUnit = 1;
        values.secondaryUnitName = line[Cell::SecondaryUnit];
        values.secondaryQuantity = CellNumber(line[Cell::SecondaryQuantity]);
        values.secondaryUnitPrice = CellNumber(line[Cell::SecondaryPrice]);
        values.conversionFactor = CellNumber(line[Cell::ConversionFactor]);
    }
    return values;
}

} // namespace DeliveryLineCells
