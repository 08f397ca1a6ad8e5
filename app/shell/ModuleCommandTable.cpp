#include "app/shell/ModuleCommandTable.h"

#include "app/shell/CommandIds.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

const std::array<ModuleCommand, 26>& Table() {
    static const std::array<ModuleCommand, 26> table{{
        {cmd::Items, 10, 0, 3, u"Номенклатура на артикулите"_s},
        {cmd::ItemsAccelerator, 10, 0, 3, u"Номенклатура на артикулите"_s},
        {cmd::Partners, 20, 0, 29, u"Контрагенти"_s},
        {cmd::Deliveries, 30, 0, 4, u"Доставки"_s},
        {cmd::Sales, 50, 0, 6, u"Продажби и фактуриране"_s, false, true},
        {cmd::Production, 40, 0, 15, u"Производство"_s},
        {cmd::Transfers, 160, 0, 30, u"Прехвърляне на стоки между обекти"_s},
        {cmd::CashRegister, 100, 0, 20, u"Приходи и Разходи"_s},
        {cmd::StockCounts, 110, 0, 14, u"Ревизии"_s, true},
        {cmd::Requests, 90, 0, 5, u"Заявки към доставчици"_s},
        {cmd::Offers, 80, 0, 16, u"Оферти и ценови листи"_s},
        {cmd::WarrantyCards, 120, 0, 28, u"Гаранционни Карти"_s},
        {cmd::ReportQuantities, 130, 0, 7, u"Справка за наличностите"_s},
        {cmd::ReportStockCard, 144, 0, 32, u"Картон на стока"_s},
        {cmd::ReportDeliveries, 131, 0, 9, u"Справка за доставките"_s},
        {cmd::ReportProduction, 132, 0, 18, u"Справка за произведените изделия"_s},
        {cmd::ReportConsumables, 133, 0, 10, u"Справка за материалите, вложени в производство и услуги"_s},
        {cmd::ReportTransfers, 143, 0, 31, u"Справка за стоките, прехвърлени към други обекти"_s},
        {cmd::ReportStockMovement, 134, 0, 17,
         u"Обобщена количествена справка за движението на артикулите"_s},
        {cmd::ReportSalesByItem, 136, 135, 8, u"Справка за продажбите по артикули"_s},
        {cmd::ReportTurnoverByMonthsAndItems, 137, 0, 23,
         u"Годишна справка за стокооборота по месеци и артикули"_s},
        {cmd::ReportTurnoverByCustomer, 138, 0, 21, u"Справка за стокооборота по клиенти"_s},
        {cmd::ReportTurnoverByMonthsAndCustomers, 139, 0, 24,
         u"Годишна справка за стокооборота по месеци и клиенти"_s},
        {cmd::ReportProfitByMonthsAndItems, 140, 0, 27,
         u"Годишна справка за печалбата по месеци и артикули"_s},
        {cmd::ReportProfitByMonthsAndCustomers, 141, 0, 26,
         u"Годишна справка за печалбата по месеци и клиенти"_s},
        {cmd::ReportIncomeExpensesDiagram, 142, 0, 11,
         u"Годишна диаграма на приходите и разходите по месеци"_s},
    }};
    return table;
}

} // namespace

std::span<const ModuleCommand> ModuleCommands() {
    return Table();
}

const ModuleCommand* FindModuleCommand(int commandId) {
    const auto& table = Table();
    const auto it = std::find_if(table.begin(), table.end(), [commandId](const ModuleCommand& row) {
        return row.commandId == commandId;
    });
    return it == table.end() ? nullptr : &*it;
}

bool IsKnownViewId(int viewId) {
    if (viewId == 1)
        return true;
    const auto& table = Table();
    return std::any_of(table.begin(), table.end(),
                       [viewId](const ModuleCommand& row) { return row.viewId == viewId; });
}

QString ModuleNameOfView(int viewId) {
    if (viewId == 1)
        return u"Начален екран"_s;
    for (const ModuleCommand& row : Table()) {
        if (row.viewId == viewId)
            return row.menuText;
    }
    return {};
}
