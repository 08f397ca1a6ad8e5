#include "app/browser/BrowserModule.h"

#include "app/shell/ShellModules.h"

void AddBrowserModule(ShellModules& /*modules*/) {}
