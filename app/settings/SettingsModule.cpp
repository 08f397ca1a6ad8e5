#include "app/settings/SettingsModule.h"

#include "app/shell/ShellModules.h"

void AddSettingsModule(ShellModules& modules) {
    (void)modules;
}
