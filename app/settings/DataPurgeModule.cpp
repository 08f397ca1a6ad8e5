/*
 * Installs the shell's purge entry: it runs the dialog modally, returns its result and reports
 * whether the virtual stores register was left ticked.
 */
#include "app/settings/DataPurgeModule.h"

#include "app/settings/CPeriodFinalizationDlg.h"
#include "app/shell/ShellModules.h"

void AddDataPurge(ShellModules& modules) {
    modules.dataPurge = [](CBrinvastelDoc& doc, QWidget* parent, bool& virtualStores) {
        CPeriodFinalizationDlg dialog(doc, parent);
        const int result = dialog.DoModal();
        virtualStores = dialog.Choice().registers[DataPurgeChoice::VirtualStores];
        return result;
    };
}
