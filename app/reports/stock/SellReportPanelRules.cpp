/*
 * Holds the sales panel's decisions that need no controls: the data source a user starts on, and
 * whether the payment boxes set any condition.
 */
#include "app/reports/stock/SellReportPanelRules.h"

namespace SellReportPanelRules {

int AllowedDataSource(bool mayReadStockNotes, bool mayReadInvoices) {
    if (mayReadStockNotes)
        return StockNotes;
    return mayReadInvoices ? Invoices : NoDataSource;
}

int IsPaymentFilterOff(const PaymentKinds& kinds) {
    const bool all = kinds.cash && kinds.bankTransfer && kinds.cashOnDelivery && kinds.card;
    const bool none = !kinds.cash && !kinds.bankTransfer && !kinds.cashOnDelivery && !kinds.card;
    // For example, only cash ticked makes both all and none false, so the answer is 0 and a
    // payment condition is needed.
    return all || none ? 1 : 0;
}

} // namespace SellReportPanelRules
