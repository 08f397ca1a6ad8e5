#pragma once

struct ShellModules;

// Hands the shell what the purchasing subsystem opens from the main frame.
void AddPurchasingModule(ShellModules& modules);
