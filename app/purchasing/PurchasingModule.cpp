/*
 * Registers the three purchasing views with the shell, each under its own view id, as factories
 * that build the dialog only when the shell asks for it.
 */
#include "app/purchasing/PurchasingModule.h"

#include "app/purchasing/CDeliveryDlg.h"
#include "app/purchasing/COffersDlg.h"
#include "app/purchasing/CRequestDlg.h"
#include "app/shell/ShellModules.h"

void AddPurchasingModule(ShellModules& modules) {
    modules.views[CDeliveryDlg::ViewIdDeliveries] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                       QWidget* parent) {
        // The cast hands the dialog back as the shell's common CModuleView pointer, with the given
        // parent widget passed on to it.
        return static_cast<CModuleView*>(new CDeliveryDlg(doc, host, parent));
    };
    modules.views[COffersDlg::ViewIdOffers] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new COffersDlg(doc, host, parent));
    };
    modules.views[CRequestDlg::ViewIdRequests] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CRequestDlg(doc, host, parent));
    };
}
