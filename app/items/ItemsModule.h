#pragma once

struct ShellModules;

// Hands the shell what the items subsystem opens from the main frame: the items register (view 3), the groups
// editor and the units editor.
void AddItemsModule(ShellModules& modules);
