#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class SqlTable;

// The rows of the yearly pivots by customer as the list shows them: the customer's name, the
// twelve months and the year.
namespace PivotCustomerRows {

// The list's columns.
enum Column { Name, FirstMonth, Total = FirstMonth + 12, ColumnCount };

// The row of result row `row` (1 on), whose name is in result cell `nameCell` and whose months
// follow it; nothing when a search text is given and does not occur in the name, case ignored.
std::optional<QStringList> Make(const SqlTable& table, int row, int nameCell, const QString& search);

} // namespace PivotCustomerRows
