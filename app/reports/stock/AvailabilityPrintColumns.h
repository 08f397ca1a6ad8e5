#pragma once

#include "app/data/OptionKeys.h"
#include "app/reports/stock/ReportPrintLayout.h"
#include "app/shell/widgets/ListPrintTable.h"

#include <QString>
#include <span>

struct AvailabilityTotals;

// What the availability report prints: its printed columns with their defaults, numbered by the
// list's columns, and the texts of its totals row.
namespace AvailabilityPrintColumns {

// The remembered printed columns (section "Settings") and their layout version (column 99).
inline const QString ColumnsKey = OptionKeys::kRepQttysCols;
constexpr int LayoutVersion = 2;

// The row number and the nine printable list columns in their order on paper; the name takes what
// the page leaves. The group, the secondary-unit quantity and the weight never print.
std::span<const ListPrintTable::Definition> Definitions();

// Adds the totals row's cells: the quantity total, one cell across the last-price, cost-price and
// value columns holding the value total when the value column prints (else empty), and the sums of
// the two sale-value columns.
void AddTotals(ReportPrintLayout::Setup* setup, const AvailabilityTotals& totals, double saleSum1,
               double saleSum2, int costPrecision, int salePrecision);

} // namespace AvailabilityPrintColumns
