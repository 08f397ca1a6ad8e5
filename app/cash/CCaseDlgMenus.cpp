// The cash register view's menus, the module's settings and the summary's recalculation button.
#include "app/cash/CCaseDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "app/shell/widgets/CommandMenu.h"
#include "platform/Profile.h"

#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace {

using CommandMenu::Entry;

// The operations menu: the list's right click.
constexpr Entry OperationsMenu[] = {
    {CCaseDlg::IdQuickSettle, u"Бързо закриване на задълженията по избраните операции"},
    {CCaseDlg::IdSettleByDistributing,
     u"Бързо закриване на задълженията по избраните операции чрез разпределяне на въведена сума..."},
    {CCaseDlg::IdQuickPayment, u"Бързо въвеждане на плащане..."},
    {CommandMenu::Separator, nullptr},
    {CCaseDlg::IdPartnerDebts, u"Калкулирай задълженията на (и към) контрагента по избраните операции"},
    {CommandMenu::Separator, nullptr},
    {CCaseDlg::IdMenuFilter, u"Филтър...\tF2"},
    {CCaseDlg::IdMenuSearch, u"Търсене\tF3"},
    {CCaseDlg::IdMenuRefresh, u"Опресни\tF4"},
    {CommandMenu::Separator, nullptr},
    {CCaseDlg::IdMenuNew, u"Нова операция...\tF5"},
    {CCaseDlg::IdMenuEdit, u"Промяна...\tF6"},
    {CCaseDlg::IdMenuDelete, u"Изтрий\tDel"},
    {CommandMenu::Separator, nullptr},
    {CCaseDlg::IdPreviewBasedOn, u"Преглед на стоковата / складовата разписка..."},
    {CCaseDlg::IdPreviewInvoice, u"Преглед на фактурата..."},
    {CommandMenu::Separator, nullptr},
    {CCaseDlg::IdMenuPrint, u"Печат...\tF9"},
};

// "ОЩЕ ДЕЙСТВИЯ" (F8): the operations menu without the commands the view's buttons and keys run.
constexpr Entry MoreActionsMenu[] = {
    {CCaseDlg::IdQuickSettle, u"Бързо закриване на задълженията по избраните операции"},
    {CCaseDlg::IdSettleByDistributing,
     u"Бързо закриване на задълженията по избраните операции чрез разпределяне на въведена сума..."},
    {CCaseDlg::IdQuickPayment, u"Бързо въвеждане на плащане..."},
    {CommandMenu::Separator, nullptr},
    {CCaseDlg::IdPartnerDebts, u"Калкулирай задълженията на (и към) контрагента по избраните операции"},
    {CommandMenu::Separator, nullptr},
    {CCaseDlg::IdPreviewBasedOn, u"Преглед на стоковата / складовата разписка..."},
    {CCaseDlg::IdPreviewInvoice, u"Преглед на фактурата..."},
    {CommandMenu::Separator, nullptr},
    {CCaseDlg::IdMenuPrint, u"Печат...\tF9"},
};

// "Настройки на модула" (the settings button).
constexpr Entry SettingsMenu[] = {
    {CCaseDlg::IdAutoSaldo, u"Автоматично преизчисляване на салдата"},
    {CommandMenu::PopupBegin, u"Размер на шрифта при печат"},
    {CCaseDlg::IdFontLarge, u"Голям шрифт"},
    {CCaseDlg::IdFontNormal, u"Нормален"},
    {CCaseDlg::IdFontSmall, u"Малък шрифт"},
    {CommandMenu::PopupEnd, nullptr},
    {CCaseDlg::IdPrintedColumns, u"Отпечатвани колони"},
};

// The print font size each entry stores.
int FontSizeOf(int commandId) {
    // Large stores 2 and Small stores 0. Every other id, Normal included, stores 1.
    switch (commandId) {
    case CCaseDlg::IdFontLarge:
        return 2;
    case CCaseDlg::IdFontSmall:
        return 0;
    default:
        return 1;
    }
}

// This is the print font size stored in the settings profile, with the key's fallback when none is
// stored.
int StoredFontSize() {
    return Profile::GetInt(Profile::Settings, OptionKeys::kRepCaseFontSize.key,
                           OptionKeys::kRepCaseFontSize.fallback);
}

} // namespace

// `shortened` chooses the F8 table over the right-click table. Both menus take their enablement
// from IsCommandEnabled and run every entry through HandleCommand.
QMenu* CCaseDlg::BuildOperationsMenu(bool shortened) {
    CommandMenu::Rules rules;
    rules.isEnabled = [this](int id) { return IsCommandEnabled(id); };
    const auto run = [this](int id) { HandleCommand(id); };
    if (shortened)
        return CommandMenu::Build(MoreActionsMenu, rules, run, this);
    return CommandMenu::Build(OperationsMenu, rules, run, this);
}

// checkState returns 1 for checked, 0 for unchecked and -1 for entries without a check mark, such
// as the printed columns.
QMenu* CCaseDlg::BuildSettingsMenu() {
    CommandMenu::Rules rules;
    rules.checkState = [this](int id) {
        if (id == IdAutoSaldo)
            return m_autoBalance != 0 ? 1 : 0;
        // A font entry is checked when the size it stores equals the stored one. A stored value of
        // 0, 1 or 2 therefore checks exactly one of the three entries.
        if (id == IdFontLarge || id == IdFontNormal || id == IdFontSmall)
            return FontSizeOf(id) == StoredFontSize() ? 1 : 0;
        return -1;
    };
    return CommandMenu::Build(
        SettingsMenu, rules, [this](int id) { HandleCommand(id); }, this);
}

// The button is found by its object name, the text of its command id. The menu opens under the
// button's bottom-left corner, mapped to screen coordinates.
void CCaseDlg::OnMoreActions() {
    QWidget* button = findChild<QWidget*>(QString::number(IdMoreActions));
    CommandMenu::Popup(BuildOperationsMenu(true), button->mapToGlobal(button->rect().bottomLeft()));
}

void CCaseDlg::OnSettingsMenu() {
    QWidget* button = findChild<QWidget*>(QString::number(IdSettingsMenu));
    CommandMenu::Popup(BuildSettingsMenu(), button->mapToGlobal(button->rect().bottomLeft()));
}

// Only the profile is written here; nothing on screen changes.
void CCaseDlg::OnFontSize(int commandId) {
    Profile::WriteInt(Profile::Settings, OptionKeys::kRepCaseFontSize.key, FontSizeOf(commandId));
}

// This returns early only when the stored option matches `m_autoBalance` and the button is already
// in the matching state, hidden while the option is on. Otherwise it takes the option and shows
// the button only when the option is 0. It does not recalculate the summary.
void CCaseDlg::ReadBalanceOption() {
    const int option = CBrinvastelDoc::GetCashRegisterAutoSaldo();
    if (option == m_autoBalance && m_recalculateButton->isHidden() == (option != 0))
        return;
    m_autoBalance = option;
    PlaceSummaryList(option == 0);
}

// The toggle starts from the stored option, not from `m_autoBalance`. For example, a stored 1
// writes 0, sets `m_autoBalance` to 0 and shows the recalculation button.
void CCaseDlg::OnAutoSaldo() {
    const int old = CBrinvastelDoc::GetCashRegisterAutoSaldo();
    CBrinvastelDoc::SetCashRegisterAutoSaldo(old != 0 ? 0 : 1);
    m_autoBalance = old != 0 ? 0 : 1;
    PlaceSummaryList(old != 0);
    // Switched on: the summary follows the conditions at once.
    if (m_autoBalance != 0)
        RecalculateSummary();
}

// The recalculation button is visible only while automatic balances are off.
void CCaseDlg::PlaceSummaryList(bool showButton) {
    // The layout gives the summary the row's width less the button's when the button shows.
    m_recalculateButton->setVisible(showButton);
}
