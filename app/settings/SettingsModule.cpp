#include "app/settings/SettingsModule.h"

#include "app/settings/DataPurgeModule.h"

#include "app/shell/ShellModules.h"

void AddSettingsModule(ShellModules& modules) {
    AddDataPurge(modules);
}
