#pragma once

#include <QByteArray>

struct ConsumptionConditions;

// The statement of the consumption report: the materials of sold recipe items (soldmat), the
// materials consumed by production (production_cmp_entries), or both in one list.
namespace ConsumptionReportStatements {

// The result columns, the same for either data set.
enum Column {
    DocumentNumber,
    DocumentDate,
    Code,
    Name,
    GroupId,
    Units,
    Quantity,
    UnitPrice,
    Value,
    GroupName,
    RecipeCode, // the sold recipe item, or the produced item
    StoreId,
    StoreName,
    ColumnCount
};

// The statement for the conditions, in code page 1251; empty when it cannot be built (no data set
// asked for, or a period without valid dates).
QByteArray Build(const ConsumptionConditions& conditions);

} // namespace ConsumptionReportStatements
