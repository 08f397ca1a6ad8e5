#pragma once

struct ShellModules;

// Hands the shell what the document browser opens from the main frame, and installs the browser
// for the modules that open it through DocumentBrowserHook.
void AddBrowserModule(ShellModules& modules);
