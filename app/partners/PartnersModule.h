#pragma once

struct ShellModules;

// Hands the shell what the partners and company-data subsystem opens from the main frame: the
// firm data dialog and the bank accounts dialog.
void AddPartnersModule(ShellModules& modules);
