#pragma once

#include <QByteArray>

// The statement of the yearly turnover by months and customers (code page 1251 text).
namespace PivotCustomerStatements {

// The result columns, by position.
enum Column { CustomerName, FirstMonth, ColumnCount = FirstMonth + 12 };

// The taxable sums of each customer's stock notes in each month of the year, rounded to
// `precision` decimals (NULL for a month without notes), one row per customer with notes in the
// year, ordered by name. A customer deleted since keeps its notes under the name stored with its
// latest note of the year. With a store (other than -1) only that store's notes count, and a
// customer without notes there is not listed.
QByteArray Turnover(int year, int precision, int storeId);

} // namespace PivotCustomerStatements
