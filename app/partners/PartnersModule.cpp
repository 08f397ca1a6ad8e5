/*
 * Registers the partners subsystem with the shell. It adds a factory for the partners view and
 * four openers that each run a modal dialog and return its exec() result. It also installs the
 * picker that chooses a partner for other modules.
 */
#include "app/partners/PartnersModule.h"

#include "app/partners/CBanksDlg.h"
#include "app/partners/CContragentSelectionDlg.h"
#include "app/partners/CFirmDataDlg.h"
#include "app/partners/CPartnersDlg.h"
#include "app/partners/CStoresDlg.h"
#include "app/partners/CUsersDlg.h"
#include "app/shell/PartnerPickerHook.h"
#include "app/shell/ShellModules.h"

void AddPartnersModule(ShellModules& modules) {
    // The view is created on demand for its view id; the shell gets it as a CModuleView.
    modules.views[CPartnersDlg::ViewIdPartners] = [](CBrinvastelDoc& doc, IViewHost& host, QWidget* parent) {
        return static_cast<CModuleView*>(new CPartnersDlg(doc, host, parent));
    };
    modules.firmData = [](CBrinvastelDoc& doc, QWidget* parent) {
        CFirmDataDlg dialog(doc, parent);
        return dialog.exec();
    };
    modules.banks = [](CBrinvastelDoc& doc, QWidget* parent) {
        CBanksDlg dialog(doc, parent);
        return dialog.exec();
    };
    modules.stores = [](CBrinvastelDoc& doc, QWidget* parent) {
        CStoresDlg dialog(doc, parent);
        return dialog.exec();
    };
    modules.users = [](CBrinvastelDoc& doc, QWidget* parent) {
        CUsersDlg dialog(doc, parent);
        return dialog.exec();
    };
    // The picker opens on the partner *partnerId already holds. Only an accepted dialog writes the
    // chosen id and name back.
    PartnerPickerHook::Install([](CBrinvastelDoc& doc, QWidget* parent, int listMode, int chooseNewPartner,
                                  int* partnerId, QString* partnerName) {
        CContragentSelectionDlg picker(&doc, *partnerId, listMode, chooseNewPartner, nullptr, parent);
        // A rejected picker returns false and leaves *partnerId and *partnerName untouched.
        if (picker.exec() != QDialog::Accepted)
            return false;
        *partnerId = picker.PartnerId();
        *partnerName = picker.PartnerName();
        return true;
    });
}
