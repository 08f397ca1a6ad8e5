/*
 * Keeps one fixed table of the 26 module commands and answers lookups over it: by command id for a
 * command's row, and by view id for whether a view is known and what its module is called. View id
 * 1, the start screen, has no row; IsKnownViewId and ModuleNameOfView treat it before searching
 * the table.
 */
#include "app/shell/ModuleCommandTable.h"

#include "app/shell/CommandIds.h"

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {

// A command that tests one right only.
constexpr std::nullopt_t NoFallback = std::nullopt;

// The table is a function-local static, built on the first call and kept for the rest of the
// program, so the span and row pointers handed out stay valid.
const std::array<ModuleCommand, 26>& Table() {
    using enum UserRight;
    // Row fields in order: command id, right, fallback right, view id, menu text, then the two
    // flags, which are false unless given. Only the stock counts row needs an active store and
    // only the sales row asks for the default sell document; only the sales-by-item report has a
    // fallback right. The two items commands share view 3 and its text.
    static const std::array<ModuleCommand, 26> table{{
        {cmd::Items, ItemsModule, NoFallback, 3, u"Номенклатура на артикулите"_s},
        {cmd::ItemsAccelerator, ItemsModule, NoFallback, 3, u"Номенклатура на артикулите"_s},
        {cmd::Partners, PartnersModule, NoFallback, 29, u"Контрагенти"_s},
        {cmd::Deliveries, DeliveriesModule, NoFallback, 4, u"Доставки"_s},
        {cmd::Sales, SalesModule, NoFallback, 6, u"Продажби и фактуриране"_s, false, true},
        {cmd::Production, ProductionModule, NoFallback, 15, u"Производство"_s},
        {cmd::Transfers, TransfersModule, NoFallback, 30, u"Прехвърляне на стоки между обекти"_s},
        {cmd::CashRegister, CashModule, NoFallback, 20, u"Приходи и Разходи"_s},
        {cmd::StockCounts, StockCountsModule, NoFallback, 14, u"Ревизии"_s, true},
        {cmd::Requests, RequestsModule, NoFallback, 5, u"Заявки към доставчици"_s},
        {cmd::Offers, OffersModule, NoFallback, 16, u"Оферти и ценови листи"_s},
        {cmd::WarrantyCards, WarrantyModule, NoFallback, 28, u"Гаранционни Карти"_s},
        {cmd::ReportQuantities, QuantitiesReport, NoFallback, 7, u"Справка за наличностите"_s},
        {cmd::ReportStockCard, StockCardReport, NoFallback, 32, u"Картон на стока"_s},
        {cmd::ReportDeliveries, DeliveriesReport, NoFallback, 9, u"Справка за доставките"_s},
        {cmd::ReportProduction, ProductionReport, NoFallback, 18, u"Справка за произведените изделия"_s},
        {cmd::ReportConsumables, ConsumablesReport, NoFallback, 10,
         u"Справка за материалите, вложени в производство и услуги"_s},
        {cmd::ReportTransfers, TransfersReport, NoFallback, 31,
         u"Справка за стоките, прехвърлени към други обекти"_s},
        {cmd::ReportStockMovement, StockMovementReport, NoFallback, 17,
         u"Обобщена количествена справка за движението на артикулите"_s},
        {cmd::ReportSalesByItem, SalesByItemFromInvoices, SalesByItemFromStockNotes, 8,
         u"Справка за продажбите по артикули"_s},
        {cmd::ReportTurnoverByMonthsAndItems, TurnoverByMonthsAndItems, NoFallback, 23,
         u"Годишна справка за стокооборота по месеци и артикули"_s},
        {cmd::ReportTurnoverByCustomer, TurnoverByCustomer, NoFallback, 21,
         u"Справка за стокооборота по клиенти"_s},
        {cmd::ReportTurnoverByMonthsAndCustomers, TurnoverByMonthsAndCustomers, NoFallback, 24,
         u"Годишна справка за стокооборота по месеци и клиенти"_s},
        {cmd::ReportProfitByMonthsAndItems, ProfitByMonthsAndItems, NoFallback, 27,
         u"Годишна справка за печалбата по месеци и артикули"_s},
        {cmd::ReportProfitByMonthsAndCustomers, ProfitByMonthsAndCustomers, NoFallback, 26,
         u"Годишна справка за печалбата по месеци и клиенти"_s},
        {cmd::ReportIncomeExpensesDiagram, IncomeExpensesDiagram, NoFallback, 11,
         u"Годишна диаграма на приходите и разходите по месеци"_s},
    }};
    return table;
}

} // namespace

std::span<const ModuleCommand> ModuleCommands() {
    return Table();
}

// Linear search; the first row with the command id is returned, as a pointer into the static
// table.
const ModuleCommand* FindModuleCommand(int commandId) {
    const auto& table = Table();
    const auto it = std::find_if(table.begin(), table.end(), [commandId](const ModuleCommand& row) {
        return row.commandId == commandId;
    });
    return it == table.end() ? nullptr : &*it;
}

// View 1 is known without being in the table; any other id is known when at least one row switches
// to it.
bool IsKnownViewId(int viewId) {
    if (viewId == 1)
        return true;
    const auto& table = Table();
    return std::any_of(table.begin(), table.end(),
                       [viewId](const ModuleCommand& row) { return row.viewId == viewId; });
}

// The first row with the view id gives the name; for view 3 both item rows carry the same text. An
// id that no row has and that is not 1 gives an empty string.
QString ModuleNameOfView(int viewId) {
    if (viewId == 1)
        return u"Начален екран"_s;
    for (const ModuleCommand& row : Table()) {
        if (row.viewId == viewId)
            return row.menuText;
    }
    return {};
}
