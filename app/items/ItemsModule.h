#pragma once

struct ShellModules;

// Hands the shell what the items subsystem opens from the main frame: the items register (view 3), the groups
// editor, the units editor and the partner item data list for every partner.
void AddItemsModule(ShellModules& modules);
