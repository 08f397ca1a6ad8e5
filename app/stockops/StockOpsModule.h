#pragma once

struct ShellModules;

// Hands the shell what the stock operations subsystem (production, stock counts) opens from the
// main frame.
void AddStockOpsModule(ShellModules& modules);
