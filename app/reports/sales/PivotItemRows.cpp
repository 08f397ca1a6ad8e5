/*
 * Builds one list row of a yearly item pivot from a result row of PivotItemStatements: the code, a
 * shown name and group, twelve months and their total. A null group or a null name is replaced by
 * a fixed caption.
 */
#include "app/reports/sales/PivotItemRows.h"

#include "app/data/SqlTable.h"
#include "app/reports/sales/PivotItemStatements.h"
#include "app/reports/sales/PivotMonthCells.h"
#include "helperfunc/SmallHelpers.h"

namespace PivotItemRows {

using Result = PivotItemStatements::Column;

std::optional<QStringList> Make(const SqlTable& table, int row, const QString& search) {
    const QString code = table.text(row, Result::ItemCode);
    const QString name = table.text(row, Result::ItemName);
    // Code and name are searched together, so a search text found in either one keeps the row.
    if (!search.isEmpty() && !FindStringMatch(search, AddSearchToken(code) + AddSearchToken(name), 0))
        return std::nullopt;
    QStringList cells;
    cells.reserve(ColumnCount);
    cells.append(code);
    // A null group name marks a free-text line; its name and group both get fixed captions,
    // whatever the name cell holds.
    const bool noGroup = table.isNull(row, Result::GroupName);
    if (noGroup)
        cells.append(QString::fromUtf16(FreeTextName));
    else if (table.isNull(row, Result::ItemName))
        cells.append(QString::fromUtf16(MissingItem));
    else
        cells.append(name);
    cells.append(noGroup ? QString::fromUtf16(NoGroup) : table.text(row, Result::GroupName));
    // The month cells and the year total follow the three text cells, sixteen cells in all.
    PivotMonthCells::AppendMonths(table, row, Result::FirstMonth, &cells);
    return cells;
}

} // namespace PivotItemRows
