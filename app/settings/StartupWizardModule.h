#pragma once

struct ShellModules;

// Hands the shell the startup wizard it runs after creating a database and from the frame.
void AddStartupWizard(ShellModules& modules);
