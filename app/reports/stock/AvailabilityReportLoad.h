#pragma once

#include <QByteArray>

class AvailabilityRowFormat;
class CBrinvastelDoc;
class ListRowStore;

// The availability report's totals over its listed rows.
struct AvailabilityTotals {
    double quantity = 0.0; // the quantity cells
    double value = 0.0;    // the value-at-cost cells
};

// Reading the availability report on the user-interface thread: the statement's rows go one by one
// through the row format into the row store, while the windows keep painting.
namespace AvailabilityReportLoad {

// Empties the store, then runs the statement on the document's connection and appends the rows it
// keeps. False after a failure, which is reported (shown without the statement, and logged); the
// store is then empty.
bool Run(CBrinvastelDoc& doc, const QByteArray& sql, const AvailabilityRowFormat& format,
         ListRowStore* store);

// The sums of the quantity and of the value-at-cost cells over the stored rows; texts that are no
// number ("-", "скрито") count 0.
AvailabilityTotals Totals(const ListRowStore& store);

} // namespace AvailabilityReportLoad
