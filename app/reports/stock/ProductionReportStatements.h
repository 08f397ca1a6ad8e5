#pragma once

#include "app/reports/stock/QuantityValueRowMaker.h"

#include <QByteArray>

struct ProductionConditions;

// The statement of the production report over the products of production operations
// (production_cmp): one row per product line, or one per item code with summed quantity and value.
namespace ProductionReportStatements {

// The result columns of the detailed statement.
enum DetailedColumn {
    DocumentNumber,
    DocumentDate,
    Code,
    Name,
    GroupId,
    Units,
    Quantity,
    CostPrice,
    Value,
    ProducedBy,
    GroupName,
    StoreId,
    StoreName,
    DetailedColumnCount
};
// The result columns of the summary statement.
enum SummaryColumn {
    SumCode,
    SumName,
    SumGroupId,
    SumUnits,
    SumQuantity,
    SumValue,
    SumProducedBy,
    SumGroupName,
    SummaryColumnCount
};

// The statement for the conditions, in code page 1251; empty when a date of the period is invalid.
// Makers' names reach it quoted, so a name with an apostrophe selects its own rows.
QByteArray Build(const ProductionConditions& conditions);

// Where the report's list columns come from in the statement's result.
const QuantityValueRowMaker::Layout& RowLayout();

} // namespace ProductionReportStatements
