#pragma once

#include <QByteArray>
#include <QList>
#include <functional>

struct SalesReportConditions;
class WorkerConnection;

// The statement of the sales report: every sold line of the stock notes or of the invoices of a
// period, with its amounts, customer, cost and store.
namespace SalesReportStatements {

// The result columns, by position; the stock notes add the two invoice columns at the end.
enum Column {
    DocumentDate,
    DocumentNumber,
    ItemCode,
    ItemName,
    GroupId,
    GroupName, // NULL when the line's group id names no group
    Units,
    Quantity,
    UnitPrice, // NULL when the quantity is 0
    Value,     // before discounts
    Discount,
    Taxable,
    Vat,
    Total,
    PartnerName, // as stored with the document
    Cost,
    StoreId,
    StoreName,
    Description,
    DocType,   // the document's doc_type: an invoice's kind (0 invoice, 1 debit note, 2 credit note),
               // or the kind of the document a stock note was made with
    Invoiced,  // stock notes only
    InvoiceId, // stock notes only
    ColumnCount
};

// The codes of the sale-price kinds the conditions include, in the panel's order.
QList<int> PriceKindCodes(const SalesReportConditions& conditions);

// The statement for the conditions, in code page 1251; empty when nothing is to be read: no kind
// of price chosen, no data source the user may read, or a period without valid dates.
QByteArray Build(const SalesReportConditions& conditions);

// What the worker runs on its connection before the statement: over invoices, the owners of the
// period's shared lines (InvoiceFamilyLines::PrepareLineOwners); nothing otherwise.
std::function<bool(WorkerConnection&)> Preparation(const SalesReportConditions& conditions);

} // namespace SalesReportStatements
