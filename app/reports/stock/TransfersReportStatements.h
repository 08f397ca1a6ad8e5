#pragma once

#include "app/reports/stock/QuantityValueRowMaker.h"

#include <QByteArray>

struct TransfersConditions;

// The statement of the transfers report over the lines of the transfer documents (transfers_items):
// one row per line with its source and target store, or one per item code with summed quantity and
// value, for the store and direction chosen. A line whose group or store was deleted is still listed.
namespace TransfersReportStatements {

enum DetailedColumn {
    DocumentNumber,
    DocumentDate,
    Code,
    Name,
    GroupName,
    Units,
    Quantity,
    CostPrice,
    Value,
    StoreFromName,
    StoreToName,
    DetailedColumnCount
};
enum SummaryColumn { SumCode, SumName, SumGroupName, SumUnits, SumQuantity, SumValue, SummaryColumnCount };

// The statement for the conditions, in code page 1251; empty when a date of the period is invalid.
QByteArray Build(const TransfersConditions& conditions);

// Where the report's list columns come from in the statement's result.
const QuantityValueRowMaker::Layout& RowLayout();

} // namespace TransfersReportStatements
