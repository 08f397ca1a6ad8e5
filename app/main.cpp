#include "app/browser/BrowserModule.h"
#include "app/cash/CashModule.h"
#include "app/items/ItemsModule.h"
#include "app/partners/PartnersModule.h"
#include "app/purchasing/PurchasingModule.h"
#include "app/reports/sales/SalesReportsModule.h"
#include "app/reports/stock/StockReportsModule.h"
#include "app/resources/ProgramStrings.h"
#include "app/sales/SalesModule.h"
#include "app/settings/SettingsModule.h"
#include "app/shell/CBrinvastelApp.h"
#include "app/stockops/StockOpsModule.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <utility>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orlemund Software Solutions"));
    QApplication::setApplicationName(QStringLiteral("Brinvastel"));

    // Qt's own buttons and dialogs ("Yes", "Cancel", the file dialogs) speak Bulgarian as the
    // rest of the program does.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Bulgarian), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);

    RegisterProgramStrings();

    // The other subsystems' views and dialogs are wired in here as they join the build.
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
    CBrinvastelApp brinvastel{std::move(modules)};
    if (!brinvastel.InitInstance())
        return 0;
    return app.exec();
}
