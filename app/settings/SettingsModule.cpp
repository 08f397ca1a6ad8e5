#include "app/settings/SettingsModule.h"

#include "app/settings/CCsvImportDlg.h"
#include "app/settings/DataPurgeModule.h"

#include "app/shell/ShellModules.h"

void AddSettingsModule(ShellModules& modules) {
    AddDataPurge(modules);
    // The registers' CSV imports show their files in this module's dialog.
    CCsvImportDlg::Install();
}
