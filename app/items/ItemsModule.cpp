/*
 * Registers the items subsystem with the shell by filling ShellModules slots. One slot is a view
 * factory that builds the items register for the host and returns it as a CModuleView. The others
 * are callbacks that run the groups, units and partner item data dialogs modally.
 */
#include "app/items/ItemsModule.h"

#include "app/items/CGroupsDlg.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/CReportItemsAndContragentsDlg.h"
#include "app/items/CUnitsEditorDlg.h"
#include "app/shell/ShellModules.h"

void AddItemsModule(ShellModules& modules) {
    modules.views[CNomenclaturesDlg::ViewIdItems] = [](CBrinvastelDoc& doc, IViewHost& host,
                                                       QWidget* parent) {
        return static_cast<CModuleView*>(new CNomenclaturesDlg(doc, host, parent));
    };
    modules.groups = [](CBrinvastelDoc& doc, QWidget* parent) {
        // The dialog lives on the stack, because exec() blocks until it closes; the shell gets its
        // result code.
        CGroupsDlg dialog(doc, parent);
        return dialog.exec();
    };
    modules.units = [](CBrinvastelDoc& doc, QWidget* parent) {
        CUnitsEditorDlg dialog(&doc, parent);
        return dialog.exec();
    };
    // The frame opens the partner item data list for every partner.
    modules.itemsAndPartners = [](CBrinvastelDoc& doc, QWidget* parent, int mode) {
        CReportItemsAndContragentsDlg dialog(&doc, mode, 0, parent);
        return dialog.exec();
    };
}
