#pragma once

#include "app/purchasing/st_supply_line_cells.h"
#include "app/purchasing/st_supply_line_values.h"

#include <QString>

// The arithmetic and the texts of delivery lines.
namespace DeliveryLineCells {

// A cell's text read as a plain decimal number; empty cells and texts that are no number ("скрито")
// read as 0.
double CellNumber(const QString& text);
// The value cell of a line from its price, quantity and discount texts: the discount amount is
// price x percent / 100 x quantity rounded to the precision, the value price x quantity less that
// amount, written with the precision (at least 2 decimals).
QString LineValueText(const QString& price, const QString& quantity, const QString& discount, int precision);
// True when the line counts in a secondary unit (the shared rule of SecondaryUnitLine: it names the
// unit and has a factor above 0); its secondary cells are then filled, else all four are empty.
bool InSecondaryUnit(const st_supply_line_cells& line);
// True when the dialog's figures are of a line in a secondary unit: the flag set, and the unit named
// with a factor above 0 by the shared rule.
bool InSecondaryUnit(const st_supply_line_values& values);
// Writes the dialog's figures into the line: quantity, price, discount, the value by the rule above,
// and the secondary-unit cells (emptied unless the figures are in a secondary unit). The other cells
// stay.
void WriteLineValues(st_supply_line_cells& line, const st_supply_line_values& values, int precision);
// The figures a line holds, for the line dialog: a line in a secondary unit sets the flag.
st_supply_line_values ReadLineValues(const st_supply_line_cells& line);

} // namespace DeliveryLineCells
