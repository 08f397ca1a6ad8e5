#pragma once

struct ShellModules;

// Hands the shell the settings sheet and the tools it opens from the main frame.
void AddSettingsModule(ShellModules& modules);
