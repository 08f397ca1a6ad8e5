#pragma once

struct ShellModules;

// Hands the shell the stock reports it opens from the main frame.
void AddStockReportsModule(ShellModules& modules);
