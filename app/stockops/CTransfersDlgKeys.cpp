// The transfer view's key map, its button menus, tooltips and button icons.
#include "app/stockops/CTransfersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/shell/widgets/ButtonIcons.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/DocumentHeaderRow.h"
#include "app/shell/widgets/ViewKeyMap.h"

#include <QMenu>
#include <QPushButton>
#include <QStyle>

namespace {

// F10 (back) is every module view's own key.
const ViewKey TransferKeys[] = {
    {QKeyCombination(Qt::Key_F7), CTransfersDlg::IdNewTransfer},
    {QKeyCombination(Qt::Key_F6), CTransfersDlg::IdLoadTransfers},
    {QKeyCombination(Qt::Key_F2), CTransfersDlg::IdAddItems},
    {Qt::KeypadModifier | Qt::Key_Plus, CTransfersDlg::IdAddItems},
    {QKeyCombination(Qt::Key_Equal), CTransfersDlg::IdAddItems},
    {QKeyCombination(Qt::Key_F3), CTransfersDlg::IdChangeQuantity},
    {QKeyCombination(Qt::Key_F9), CTransfersDlg::IdSave},
    // What a click on the number does; its tooltip shows the key.
    {DocumentNumberKey, CTransfersDlg::IdcNumberLabel},
};

// The tab in the first entry's text puts F6 beside it; OnMenuButton makes this first entry the
// menu's default. The separator entry carries no text.
constexpr CommandMenu::Entry LoadMenu[] = {
    {CTransfersDlg::IdLoadTransfers, u"Зареждане на трансфери от и към текущия обект\tF6"},
    {CommandMenu::Separator, nullptr},
    {CTransfersDlg::IdLoadTransfersToOthers, u"Зареждане на трансфери към други обекти"},
    {CTransfersDlg::IdLoadTransfersToHere, u"Зареждане на трансфери към този обект"},
};

// Both import entries are always enabled by OnMenuButton's rule; the id chosen goes back through
// HandleCommand like any other command.
constexpr CommandMenu::Entry ImportMenu[] = {
    {CTransfersDlg::IdImportDelivery, u"Импорт на артикули от съхранена доставка..."},
    {CTransfersDlg::IdImportRequest, u"Импорт на артикули от съхранена заявка..."},
};

// Pairs a control id from either enum with its tooltip text, kept as UTF-16 and turned into a
// QString only when it is set.
struct TransferToolTip {
    int id;
    const char16_t* text;
};

// An entry whose control is not found in the view is skipped by SetToolTips.
const TransferToolTip TransferToolTips[] = {
    {CTransfersDlg::IdNewTransfer,
     u"(F7) Създава нова празна трансферна операция и изчиства данните от екрана"},
    {CTransfersDlg::IdLoadMenu, u"(F6) Зарежда за преглед и корекция вече съхранена операия по прехвърляне"},
    {CTransfersDlg::IdcTargetStore, u"Списък за избор на обект-получател на стоките"},
    {CTransfersDlg::IdAddItems, u"(F2) Избор и добавяне на съществуваща стока към трансферната операция"},
    {CTransfersDlg::IdChangeQuantity, u"Промяна на прехвърленото количество за избрания ред от документа"},
    {CTransfersDlg::IdcHelp, u"Зарежда ръководството за работа с модула"},
};

} // namespace

// The map gets the view as its first argument and no pointer to it is kept here; every key
// combination in TransferKeys is handed to HandleCommand as its command id.
void CTransfersDlg::InstallKeyMap() {
    new ViewKeyMap(this, TransferKeys, [this](int commandId) { HandleCommand(commandId); });
}

// Button 1359 gets the load menu; every other id gets the import menu.
void CTransfersDlg::OnMenuButton(int buttonId) {
    const bool loads = buttonId == IdLoadMenu;
    CommandMenu::Rules rules;
    // The modes about the active store need one.
    rules.isEnabled = [this](int id) {
        return (id != IdLoadTransfersToOthers && id != IdLoadTransfersToHere) ||
               m_doc.GetActiveStore().id != -1;
    };
    QMenu* menu = CommandMenu::Build(
        loads ? std::span<const CommandMenu::Entry>(LoadMenu)
              : std::span<const CommandMenu::Entry>(ImportMenu),
        rules, [this](int id) { HandleCommand(id); }, this);
    // Only the load menu has a default entry, the F6 load of transfers from and to the current
    // store.
    if (loads && !menu->actions().isEmpty())
        CommandMenu::SetDefault(menu, menu->actions().constFirst());
    QWidget* button = Control(buttonId);
    // The menu opens at the button's bottom-left corner, mapped to global coordinates, so it drops
    // down just under the button.
    CommandMenu::Popup(menu, button->mapToGlobal(button->rect().bottomLeft()));
}

void CTransfersDlg::SetToolTips() {
    for (const TransferToolTip& tip : TransferToolTips)
        if (QWidget* control = Control(tip.id); control != nullptr)
            control->setToolTip(QString::fromUtf16(tip.text));
}

// Each id in this table is looked up among the view's controls; qobject_cast leaves out any
// control that is not a QPushButton.
void CTransfersDlg::SetButtonIcons() {
    const struct {
        int id;
        QStyle::StandardPixmap icon;
    } icons[] = {
        {IdNewTransfer, QStyle::SP_FileIcon},
        {IdLoadMenu, QStyle::SP_DialogOpenButton},
        {IdAddItems, QStyle::SP_FileDialogNewFolder},
        {IdChangeQuantity, QStyle::SP_FileDialogDetailedView},
        {IdOtherActions, QStyle::SP_ToolBarHorizontalExtensionButton},
        {IdSave, QStyle::SP_DialogSaveButton},
        {IdPrintMenu, QStyle::SP_ComputerIcon},
        {IdcHelp, QStyle::SP_DialogHelpButton},
    };
    for (const auto& entry : icons)
        if (auto* button = qobject_cast<QPushButton*>(Control(entry.id)); button != nullptr)
            button->setIcon(ButtonIcons::Standard(style(), entry.icon));
}
