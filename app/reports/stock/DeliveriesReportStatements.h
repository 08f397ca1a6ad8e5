#pragma once

#include <QByteArray>

struct DeliveriesConditions;

// The statement of the deliveries report: the lines of the stored deliveries of the period with
// their amounts, the supplier and the document's VAT.
namespace DeliveriesReportStatements {

// The result columns, the same for either report (the store's name only in the detailed one).
enum Column {
    DocumentDate,
    DocumentNumber,
    Code,
    Name,
    GroupId,
    GroupName,
    Units,
    Quantity,
    Price,
    LineDiscountPercent,
    LineDiscountAmount,
    LineAmount,
    DocumentDiscountPercent,
    DocumentDiscountShare, // the line's share of the document's discount
    Vat,
    Total,
    TransportCosts,
    SupplierName,
    InvoiceNumber,
    StoreId,
    StoreName,
    ColumnCount
};

// The statement for the conditions, in code page 1251; empty when a date of the period is invalid.
QByteArray Build(const DeliveriesConditions& conditions);

} // namespace DeliveriesReportStatements
