// The warranty card view's settings menu, its new customer, its help page and its list's columns.
#include "app/stockops/CGKForm.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_partner.h"
#include "app/partners/NewPartnerRecord.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/ColumnCatalogue.h"
#include "app/shell/widgets/CommandMenu.h"
#include "app/shell/widgets/ListColumnLayout.h"
#include "platform/MessageBox.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The two toggles of the settings menu. A chosen id comes back through HandleCommand, and its
// check mark comes from the rules built in OnSettingsMenu.
const CommandMenu::Entry WarrantySettingsMenu[] = {
    {CGKForm::IdTogglePrintCodes, u"Отпечатвай номенклатурния код на артикулите в гаранционните карти"},
    {CGKForm::IdTogglePlacement, u"Отпечатвай текста с общите условия под таблицата с артикулите"},
};

} // namespace

// Builds the column layout on the first call and returns the same object on each later call, so
// m_list must exist before the first call.
ListColumnLayout& CGKForm::ColumnLayout() {
    if (m_columnLayout == nullptr) {
        m_columnLayout = new ListColumnLayout(m_list, ListId::WarrantyCardLines);
        // Column commands go through the view's HandleCommand like its other commands.
        m_columnLayout->SetCommandHandler([this](int commandId) { HandleCommand(commandId); });
    }
    return *m_columnLayout;
}

void CGKForm::OnNewCustomer() {
    // Both the right to create partners and the card right are needed. The || stops at the first
    // refusal, so the second right is checked only once the first is granted.
    if (RefuseWithoutRight(m_doc, UserRight::CreatePartners) || RefuseWithoutRight(m_doc, CardRight()))
        return;
    st_partner partner;
    NewPartnerRecord(1, &partner);
    // If adding the partner fails, the card's customer stays as it was.
    if (!AddPartnerThroughCard(m_doc, &partner, this))
        return;
    // The new partner becomes the card's customer, and FillControls shows it.
    m_session.SetCustomerFromPartner(partner);
    FillControls();
}

void CGKForm::OnSettingsMenu() {
    CommandMenu::Rules rules;
    // Returns 1 for checked and 0 for unchecked. The code toggle reads as checked when the stored
    // flag is 0, which is the inverse of that flag. Any other id gets -1.
    rules.checkState = [this](int id) {
        if (id == IdTogglePrintCodes)
            return CBrinvastelDoc::GetAllowGKWithoutCodes() == 0 ? 1 : 0;
        if (id == IdTogglePlacement)
            return m_doc.GetGKCondPlacement() != 0 ? 1 : 0;
        return -1;
    };
    QMenu* menu = CommandMenu::Build(
        WarrantySettingsMenu, rules, [this](int id) { HandleCommand(id); }, this);
    QWidget* button = Control(IdSettingsMenu);
    // The menu opens under the settings button, at its bottom-left corner mapped to screen
    // coordinates.
    CommandMenu::Popup(menu, button->mapToGlobal(button->rect().bottomLeft()));
}

void CGKForm::OnTogglePrintCodes() {
    // Flips the flag on CBrinvastelDoc itself, not on m_doc: 0 becomes 1, and any nonzero value
    // becomes 0.
    CBrinvastelDoc::SetAllowGKWithoutCodes(CBrinvastelDoc::GetAllowGKWithoutCodes() == 0 ? 1 : 0);
}

void CGKForm::OnTogglePlacement() {
    // The new placement is the inverse of the stored default: 0 gives 1, and any nonzero value
    // gives 0.
    const int placement = m_doc.GetGKCondPlacement() == 0 ? 1 : 0;
    st_gk_conditions conditions = m_session.Card().conditions;
    // The open card is asked about only when its own placement differs. On No it keeps its
    // placement, while the default below still changes.
    if (conditions.placement != placement &&
        ShowMessageBox(u"Прилагане на промяната и за текущия документ?"_s, mb::YesNo | mb::IconQuestion,
                       u"Потвърдете"_s) == mb::IdYes) {
        conditions.placement = placement;
        m_session.SetConditions(conditions);
    }
    m_doc.SetGKCondPlacement(placement);
}

void CGKForm::OnHelp() {
    UpdateCheck::OpenGuide(u"warranty-cards"_s);
}
