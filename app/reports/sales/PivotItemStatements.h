#pragma once

#include <QByteArray>

struct PivotItemConditions;

// The statements of the yearly pivots by items: one row per item sold on stock notes in the year,
// with its sums in each of the twelve months, computed by the engine in one statement.
namespace PivotItemStatements {

// The result columns, by position; the months follow the group name.
enum Column { ItemCode, ItemName, GroupName, FirstMonth, ColumnCount = FirstMonth + 12 };

// The value of the lines after their note's discount, per item and month.
QByteArray Turnover(const PivotItemConditions& conditions);
// That value less the lines' cost (their quantity, taken as positive, times the line's cost price).
QByteArray Profit(const PivotItemConditions& conditions);

} // namespace PivotItemStatements
