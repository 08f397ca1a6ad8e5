#pragma once

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

class SqlTable;

// The month cells of the yearly pivots: twelve month sums and their total per row, and the totals
// row under the list.
namespace PivotMonthCells {

// A month sum as a cell shows it: "-" when it rounds to 0, else with two decimals.
QString MonthText(double value);
// Appends the twelve month cells read from the result's cells `firstCell` to `firstCell` + 11 of
// `row` (NULL reads as 0; each value rounded half up to two decimals) and the total of the twelve.
void AppendMonths(const SqlTable& table, int row, int firstCell, QStringList* cells);

// The twelve month totals and the grand total (the sum of the twelve) of the list's month cells
// `firstColumn` to `firstColumn` + 11 over `rows` rows; "-" reads as 0.
using CellText = std::function<QString(int row, int column)>;
std::array<double, 13> Totals(int rows, int firstColumn, const CellText& cell);
// A total written with "%.2f" (a sum that is 0 is never written with a minus).
QString TotalText(double value);

} // namespace PivotMonthCells
