#pragma once

struct ShellModules;

// Hands the shell what the cash register opens from the main frame.
void AddCashModule(ShellModules& modules);
