/*
 * Builds one list row of a yearly customer pivot, from the customer's name and the month cells
 * that follow it in the result, dropping rows the search does not match.
 */
#include "app/reports/sales/PivotCustomerRows.h"

#include "app/data/SqlTable.h"
#include "app/reports/sales/PivotMonthCells.h"
#include "helperfunc/SmallHelpers.h"

namespace PivotCustomerRows {

std::optional<QStringList> Make(const SqlTable& table, int row, int nameCell, const QString& search) {
    const QString name = table.text(row, nameCell);
    // The search is checked before any month cell is built, so a row that does not match costs
    // only its name.
    if (!search.isEmpty() && !FindStringMatch(search, AddSearchToken(name), 0))
        return std::nullopt;
    QStringList cells;
    cells.reserve(ColumnCount);
    cells.append(name);
    // The months start in the cell right after the name. AppendMonths adds twelve months and the
    // year total, so the row has ColumnCount cells.
    PivotMonthCells::AppendMonths(table, row, nameCell + 1, &cells);
    return cells;
}

} // namespace PivotCustomerRows
