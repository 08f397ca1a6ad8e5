#include "app/reports/stock/StockReportsModule.h"

#include "app/shell/ShellModules.h"

void AddStockReportsModule(ShellModules& modules) {
    // Each report view joins here once it works; until then the frame opens its placeholder.
    (void)modules;
}
