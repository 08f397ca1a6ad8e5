#pragma once

#include <QString>
#include <QStringList>
#include <optional>

class SqlTable;

// The rows of the yearly pivots by items as the list shows them, made from the result of
// PivotItemStatements.
namespace PivotItemRows {

// The list's columns.
enum Column { Code, Name, Group, FirstMonth, Total = FirstMonth + 12, ColumnCount };

// Shown for a line whose group id names no group (free-text lines) and for its group.
inline constexpr const char16_t* FreeTextName = u"артикули в свободен текст";
inline constexpr const char16_t* NoGroup = u"без група";
// Shown for a code that is no longer in the items register.
inline constexpr const char16_t* MissingItem = u"несъществуващ артикул";

// The row of result row `row` (1 on), or nothing when a search text is given and occurs, case
// ignored, in neither the code nor the name.
std::optional<QStringList> Make(const SqlTable& table, int row, const QString& search);

} // namespace PivotItemRows
