#pragma once

struct ShellModules;

// Hands the shell the data purge dialog that the main frame's purge command opens.
void AddDataPurge(ShellModules& modules);
