#include "app/partners/PartnerReportCommands.h"

#include "app/data/UserRight.h"
#include "app/shell/DocumentBrowserHook.h"
#include "app/shell/PartnerDebtsHook.h"

namespace PartnerReportCommands {

void ShowDebts(CBrinvastelDoc& doc, int partnerId, QWidget* parent) {
    PartnerDebtsHook::Show(doc, partnerId, parent);
}

void ShowDocuments(CBrinvastelDoc& doc, Documents kind, int partnerId, const QString& partnerName,
                   QWidget* parent) {
    const bool deliveries = kind == Documents::Deliveries;
    if (RefuseWithoutRight(doc,
                           deliveries ? UserRight::DeliveriesReport : UserRight::SalesByItemFromStockNotes))
        return;
    // The browser's quick reports of the deliveries from the partner (22) or the sales to it (19).
    DocumentBrowserHook::Show(
        doc, {.mode = deliveries ? 22 : 19, .partnerId = partnerId, .text = partnerName}, parent);
}

} // namespace PartnerReportCommands
