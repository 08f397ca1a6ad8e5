#pragma once

struct ShellModules;

// Hands the shell what the items subsystem opens from the main frame: the groups editor.
void AddItemsModule(ShellModules& modules);
