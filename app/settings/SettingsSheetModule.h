#pragma once

struct ShellModules;

// The settings sheet: the frame's command opens it on its first page, the other views through
// SettingsSheetHook on the page they ask for.
void AddSettingsSheet(ShellModules& modules);
