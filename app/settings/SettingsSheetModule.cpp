/*
 * Opens the settings sheet modally. The shell's settings command always starts it on the basic
 * page, while callers going through SettingsSheetHook pass the page they want.
 */
#include "app/settings/SettingsSheetModule.h"

#include "app/settings/CSettingsDlg.h"
#include "app/shell/SettingsSheetHook.h"
#include "app/shell/ShellModules.h"

namespace {

int RunSettingsSheet(CBrinvastelDoc& doc, QWidget* parent, int page) {
    CSettingsDlg sheet(page, doc, parent);
    return sheet.DoModal();
}

} // namespace

void AddSettingsSheet(ShellModules& modules) {
    modules.settings = [](CBrinvastelDoc& doc, QWidget* parent) {
        return RunSettingsSheet(doc, parent, CSettingsDlg::BasicPage);
    };
    SettingsSheetHook::Install(RunSettingsSheet);
}
