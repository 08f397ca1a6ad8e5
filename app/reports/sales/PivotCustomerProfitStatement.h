#pragma once

#include <QByteArray>

// The statement of the yearly profit by customers: one row per customer with a profit other than
// zero in at least one month of the year, with its profit in each month, computed by the engine in
// one statement.
namespace PivotCustomerProfitStatement {

// The result columns, by position.
enum Column { PartnerId, PartnerName, FirstMonth, ColumnCount = FirstMonth + 12 };

// The lines' value after their note's discount less their cost (the quantity, taken as positive,
// times the line's cost price), per customer and month; only the lines of the store `storeId`
// count, unless it is -1. A customer deleted since keeps its notes under the name stored with them.
QByteArray Build(int year, int precision, int storeId);

} // namespace PivotCustomerProfitStatement
