#include "app/reports/stock/SellReportPanelRules.h"

namespace SellReportPanelRules {

int AllowedDataSource(bool mayReadStockNotes, bool mayReadInvoices) {
    if (mayReadStockNotes)
        return StockNotes;
    return mayReadInvoices ? Invoices : NoDataSource;
}

int IsPaymentFilterOff(const PaymentKinds& kinds) {
    return kinds.cash && kinds.bankTransfer && kinds.cashOnDelivery && kinds.card ? 1 : 0;
}

} // namespace SellReportPanelRules
