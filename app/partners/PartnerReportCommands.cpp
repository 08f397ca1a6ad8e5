#include "app/partners/PartnerReportCommands.h"

#include "app/data/UserRight.h"
#include "app/shell/ModuleNotAvailable.h"

using namespace Qt::StringLiterals;

namespace PartnerReportCommands {

void ShowDebts(CBrinvastelDoc& /*doc*/, int /*partnerId*/, QWidget* /*parent*/) {
    // The debt summary's window is not in this build yet.
    ShowModuleNotAvailable(u"Бърза справка за задълженията на контрагент"_s);
}

void ShowDocuments(CBrinvastelDoc& doc, Documents kind, int /*partnerId*/, const QString& /*partnerName*/,
                   QWidget* /*parent*/) {
    if (RefuseWithoutRight(doc, kind == Documents::Deliveries ? UserRight::DeliveriesReport
                                                              : UserRight::SalesByItemFromStockNotes))
        return;
    // The document browser is not in this build yet.
    ShowModuleNotAvailable(u"Преглед на документи"_s);
}

} // namespace PartnerReportCommands
