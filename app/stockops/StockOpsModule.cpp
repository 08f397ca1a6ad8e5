#include "app/stockops/StockOpsModule.h"

#include "app/shell/ShellModules.h"

void AddStockOpsModule(ShellModules& modules) {
    // The production and stock count views join here as they are built.
    (void)modules;
}
