#include "app/sales/SalesModule.h"

#include "app/shell/ShellModules.h"

// The sale view (view 6) and its dialogs are registered here as they join the build.
void AddSalesModule(ShellModules& /*modules*/) {}
