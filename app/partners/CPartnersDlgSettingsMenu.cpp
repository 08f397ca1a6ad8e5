// The register's module settings menu (button 1115): the payment method new partners start with
// and the printout's font size and columns.
#include "app/partners/CPartnersDlg.h"
#include "app/shell/widgets/CommandMenu.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/partners/PartnersPrintLayout.h"
#include "platform/Profile.h"

#include <QMenu>
#include <QPushButton>
#include <span>

using namespace Qt::StringLiterals;

namespace {

// The value each checkable entry stands for.
struct ValueEntry {
    int commandId;
    const char16_t* text;
    int value;
};
// Each entry's value is what SetDefaultPaymentMethod receives when the entry is chosen, and what
// GetDefaultPaymentMethod is compared with to tick it. The menu lists the entries in this order.
constexpr ValueEntry PaymentEntries[] = {
    {CPartnersDlg::IdPayCash, u"В брой", 0},
    {CPartnersDlg::IdPayBank, u"По сметка", 1},
    {CPartnersDlg::IdPayCashOnDelivery, u"Наложен платеж чрез ППП", 2},
    {CPartnersDlg::IdPayCard, u"С карта", 3},
};
// These are listed from large to small. The value chosen is written under FontSizeKey and read
// back by PrintFontSize and by the printout.
constexpr ValueEntry FontSizeEntries[] = {
    {CPartnersDlg::IdFontLarge, u"Голям шрифт", 2},
    {CPartnersDlg::IdFontNormal, u"Нормален", 1},
    {CPartnersDlg::IdFontSmall, u"Малък шрифт", 0},
};

// This is a linear search that returns the first entry carrying the command id. It returns nullptr
// when there is none, so the caller can try the next table.
const ValueEntry* FindEntry(std::span<const ValueEntry> entries, int commandId) {
    for (const ValueEntry& entry : entries)
        if (entry.commandId == commandId)
            return &entry;
    return nullptr;
}

// It uses the same key and default as OnPrint, so the ticked entry matches the size the printout
// uses.
int PrintFontSize() {
    return Profile::GetInt(Profile::Settings, PartnersPrintLayout::FontSizeKey,
                           PartnersPrintLayout::DefaultFontSize);
}

} // namespace

// Returns true when the command belongs to this menu and false to let the caller route it
// elsewhere. The button's command pops the menu up, and chosen entries come back here with their
// own ids.
bool CPartnersDlg::HandleSettingsMenuCommand(int commandId) {
    if (commandId == IdcSettings) {
        QMenu* menu = BuildSettingsMenu();
        // A new menu is built on each click. Deleting it on close keeps the old menus from piling
        // up as children of the dialog.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        // The menu opens under the button, at its bottom-left corner.
        menu->popup(m_settings->mapToGlobal(m_settings->rect().bottomLeft()));
        return true;
    }
    if (commandId == IdPrintedColumns) {
        OnPrintedColumns();
        return true;
    }
    if (const ValueEntry* payment = FindEntry(PaymentEntries, commandId)) {
        CBrinvastelDoc::SetDefaultPaymentMethod(payment->value);
        return true;
    }
    if (const ValueEntry* fontSize = FindEntry(FontSizeEntries, commandId)) {
        Profile::WriteInt(Profile::Settings, PartnersPrintLayout::FontSizeKey, fontSize->value);
        return true;
    }
    return false;
}

QMenu* CPartnersDlg::BuildSettingsMenu() {
    auto* menu = new QMenu(this);
    const auto addEntry = [this](QMenu* target, int commandId, const QString& text) {
        QAction* action = target->addAction(text);
        action->setObjectName(QString::number(commandId));
        // Choosing an entry sends its id through HandleCommand.
        CommandMenu::OnChosen(action, this, [this, commandId] { HandleCommand(commandId); });
        return action;
    };
    // Each entry is ticked when the stored value is its own.
    const auto addValueEntries = [&](QMenu* target, std::span<const ValueEntry> entries, int current) {
        for (const ValueEntry& entry : entries) {
            QAction* action = addEntry(target, entry.commandId, QString::fromUtf16(entry.text));
            action->setCheckable(true);
            // If the stored value matches no entry, nothing in that submenu is ticked.
            action->setChecked(entry.value == current);
        }
    };
    addValueEntries(menu->addMenu(u"Начин на плащане по подразбиране за нови контрагенти"_s), PaymentEntries,
                    CBrinvastelDoc::GetDefaultPaymentMethod());
    menu->addSeparator();
    addValueEntries(menu->addMenu(u"Размер на шрифта при печат"_s), FontSizeEntries, PrintFontSize());
    addEntry(menu, IdPrintedColumns, u"Отпечатвани колони"_s);
    return menu;
}
