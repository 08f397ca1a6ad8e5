#pragma once

struct ShellModules;

// Hands the shell what the sales subsystem opens from the main frame.
void AddSalesModule(ShellModules& modules);
