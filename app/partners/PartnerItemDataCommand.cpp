#include "app/partners/PartnerItemDataCommand.h"

#include "app/items/CReportItemsAndContragentsDlg.h"

void OpenPartnerItemData(CBrinvastelDoc& doc, int mode, int partnerId, QWidget* /*parent*/) {
    // The list belongs to the main window, whoever opens it.
    CReportItemsAndContragentsDlg list(&doc, mode, partnerId);
    list.DoModal();
}
