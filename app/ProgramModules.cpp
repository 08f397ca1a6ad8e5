/*
 * Builds the shell's module tables by passing one ShellModules value to each module's Add function
 * in turn and returning the filled value. The modules register their entries in the order of these
 * calls, from items through to settings.
 */
#include "app/ProgramModules.h"

#include "app/browser/BrowserModule.h"
#include "app/cash/CashModule.h"
#include "app/items/ItemsModule.h"
#include "app/partners/PartnersModule.h"
#include "app/purchasing/PurchasingModule.h"
#include "app/reports/sales/SalesReportsModule.h"
#include "app/reports/stock/StockReportsModule.h"
#include "app/sales/SalesModule.h"
#include "app/settings/SettingsModule.h"
#include "app/stockops/StockOpsModule.h"

ShellModules ProgramModules() {
    ShellModules modules;
    AddItemsModule(modules);
    AddPartnersModule(modules);
    AddSalesModule(modules);
    AddPurchasingModule(modules);
    AddBrowserModule(modules);
    AddStockOpsModule(modules);
    AddCashModule(modules);
    AddStockReportsModule(modules);
    AddSalesReportsModule(modules);
    AddSettingsModule(modules);
    return modules;
}
