#pragma once

// The sales report panel's rules that do not depend on its controls.
namespace SellReportPanelRules {

// Where the sales report reads its sales from.
enum DataSource { NoDataSource = -1, StockNotes = 0, Invoices = 1 };

// The data source a user starts with: the stock notes when the user may read the sales from them,
// else the invoices when the user may read those; NoDataSource when neither is allowed, so that a
// source the user may not read is never chosen.
int AllowedDataSource(bool mayReadStockNotes, bool mayReadInvoices);

// The four payment kinds a sale may have been paid by, as the panel's boxes choose them.
struct PaymentKinds {
    bool cash = true;
    bool bankTransfer = true;
    bool cashOnDelivery = true;
    bool card = true;
};

// 1 when the report needs no payment condition: all four kinds chosen, or all four cleared.
int IsPaymentFilterOff(const PaymentKinds& kinds);

} // namespace SellReportPanelRules
