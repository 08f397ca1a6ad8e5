#pragma once

struct ShellModules;

// Hands the shell what the partners and company-data subsystem opens from the main frame: the
// firm data, bank accounts and stores dialogs.
void AddPartnersModule(ShellModules& modules);
