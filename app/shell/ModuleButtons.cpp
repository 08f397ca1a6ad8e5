/*
 * Splits the thirteen modules of one fixed table between the module toolbar and the popup of the
 * "more operations" button, asking the caller's test about each module: ToolbarButtons takes those
 * the test calls enabled, PopupItems those it calls disabled, so for the same answers each module
 * lands in exactly one of the two lists. Module 99 never comes from the table; only ToolbarButtons
 * adds it, as the last button.
 */
#include "app/shell/ModuleButtons.h"

#include "app/shell/CommandIds.h"

using namespace Qt::StringLiterals;

namespace {

// Rows of Modules, indexed by module number 0 to 12.
constexpr int ModuleCount = 13;
// The module number the caller's test is asked about for the "more operations" button.
constexpr int MoreOperationsModule = 99;
constexpr int MoreOperationsImage = 13;

struct ModuleEntry {
    int command;
    int image;
    const char16_t* buttonText;
    const char16_t* popupText;
};

// Modules 0 to 12: the toolbar button and the item of the 178 popup.
const ModuleEntry Modules[ModuleCount] = {
    {cmd::Groups, 0, u"Групи", u"Групи"},
    {cmd::Items, 1, u"Стоки", u"Стоки"},
    {cmd::Partners, 2, u"Контрагенти", u"Контрагенти"},
    {cmd::Deliveries, 3, u"Доставки", u"Доставки"},
    {cmd::Production, 4, u"Производство", u"Производство"},
    {cmd::Transfers, 5, u"Прехвърляне", u"Прехвърляне"},
    {cmd::Sales, 6, u"Продажби", u"Продажби"},
    {cmd::CashRegister, 14, u"Приходи и разх.", u"Приходи и Разходи"},
    {cmd::StockCounts, 16, u"Ревизии", u"Ревизии"},
    {cmd::Requests, 18, u"Заявки", u"Заявки към доставчици"},
    {cmd::Offers, 17, u"Оферти", u"Оферти"},
    {cmd::WarrantyCards, 15, u"Гар. карти", u"Гаранционни Карти"},
    {cmd::ReportsPopup, 7, u"Справки", u"Справки..."},
};

} // namespace

QList<ModuleButtons::Button> ModuleButtons::ToolbarButtons(const EnabledTest& isEnabled) {
    QList<Button> buttons;
    for (int module = 0; module < ModuleCount; ++module) {
        if (isEnabled(module)) {
            const ModuleEntry& entry = Modules[module];
            // The toolbar takes the short text; the popup item of the same module takes popupText,
            // e.g. "Заявки" against "Заявки към доставчици".
            buttons.append({module, entry.command, entry.image, QString::fromUtf16(entry.buttonText)});
        }
    }
    // Worked cases: 10 modules enabled and 99 on give 11 buttons ending in "Още операции"; all 13
    // enabled give no extra button even with 99 on; none enabled with 99 on gives only "Още
    // операции"; none enabled with 99 off gives only "Операции".
    const qsizetype enabled = buttons.size();
    const bool moreOn = isEnabled(MoreOperationsModule);
    if (enabled < ModuleCount && moreOn)
        buttons.append(
            {MoreOperationsModule, cmd::MoreOperationsPopup, MoreOperationsImage, u"Още операции"_s});
    else if (enabled == 0 && !moreOn)
        buttons.append({MoreOperationsModule, cmd::MoreOperationsPopup, MoreOperationsImage, u"Операции"_s});
    return buttons;
}

QList<ModuleButtons::Button> ModuleButtons::PopupItems(const EnabledTest& isEnabled) {
    QList<Button> items;
    for (int module = 0; module < ModuleCount; ++module) {
        if (!isEnabled(module)) {
            const ModuleEntry& entry = Modules[module];
            items.append({module, entry.command, entry.image, QString::fromUtf16(entry.popupText)});
        }
    }
    return items;
}
