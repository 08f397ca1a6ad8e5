#pragma once

struct ShellModules;

// Hands the shell the sales reports it opens from the main frame.
void AddSalesReportsModule(ShellModules& modules);
