#include "app/settings/SettingsModule.h"

#include "app/settings/CCsvImportDlg.h"
#include "app/settings/DataPurgeModule.h"
#include "app/settings/SettingsSheetModule.h"
#include "app/settings/StartupWizardModule.h"

#include "app/shell/ShellModules.h"

void AddSettingsModule(ShellModules& modules) {
    AddSettingsSheet(modules);
    AddDataPurge(modules);
    AddStartupWizard(modules);
    // The registers' CSV imports show their files in this module's dialog.
    CCsvImportDlg::Install();
}
