// The offer view's print options menu and its help page.
#include "app/purchasing/COffersDlg.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "app/shell/UpdateCheck.h"
#include "app/shell/widgets/CommandMenu.h"
#include "platform/Profile.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// Entry ids are also the command ids that HandleCommand receives when an entry is picked.
constexpr CommandMenu::Entry OfferOptionsEntries[] = {
    {COffersDlg::IdPrintSupplierName, u"Отпечатвай името на доставчика"},
    {COffersDlg::IdPricelistCodes, u"Отпечатвай номенклатурния код на артикулите в ценовите листи"},
    {COffersDlg::IdOfferCodes, u"Отпечатвай номенклатурния код на артикулите в офертите"},
    {COffersDlg::IdPricelistGrossPrices,
     u"Отпечатвай размера на отстъпката и цената преди отстъпка в ценовите листи"},
};

// Reads the gross-price setting, using the option's fallback when it is absent.
int GrossPricesInPricelists() {
    return Profile::GetInt(Profile::Settings, OptionKeys::kPrintGrossPricesInPricelists.key,
                           OptionKeys::kPrintGrossPricesInPricelists.fallback);
}

} // namespace

// Builds the menu afresh on each open. checkState returns 1 for checked, 0 for unchecked and -1
// for ids it does not know. The two code entries read as checked when the matching "allow without
// codes" setting is 0, the reverse of that setting.
void COffersDlg::OnOptionsMenu() {
    CommandMenu::Rules rules;
    rules.checkState = [this](int id) {
        switch (id) {
        case IdPrintSupplierName:
            return m_printSupplierName == 1 ? 1 : 0;
        case IdPricelistCodes:
            return CBrinvastelDoc::GetAllowPricelistsWithoutCodes() == 0 ? 1 : 0;
        case IdOfferCodes:
            return CBrinvastelDoc::GetAllowOffersWithoutCodes() == 0 ? 1 : 0;
        case IdPricelistGrossPrices:
            return GrossPricesInPricelists() == 1 ? 1 : 0;
        default:
            return -1;
        }
    };
    // The built menu is kept in m_optionsMenu.
    m_optionsMenu = CommandMenu::Build(
        OfferOptionsEntries, rules, [this](int id) { HandleCommand(id); }, this);
    QWidget* button = Control(IdOptions);
    CommandMenu::Popup(m_optionsMenu, button->mapToGlobal(button->rect().bottomLeft()));
}

// Each entry flips its setting. The supplier name lives in the member and the profile. Code
// printing goes to the document settings. Gross prices go to the profile only.
void COffersDlg::OnOptionChosen(int id) {
    switch (id) {
    case IdPrintSupplierName:
        m_printSupplierName = m_printSupplierName == 1 ? 0 : 1;
        Profile::WriteInt(Profile::Settings, OptionKeys::kPrintSupplierNameInOffers.key, m_printSupplierName);
        break;
    case IdPricelistCodes:
        CBrinvastelDoc::SetAllowPricelistsWithoutCodes(
            CBrinvastelDoc::GetAllowPricelistsWithoutCodes() == 0 ? 1 : 0);
        break;
    case IdOfferCodes:
        CBrinvastelDoc::SetAllowOffersWithoutCodes(CBrinvastelDoc::GetAllowOffersWithoutCodes() == 0 ? 1 : 0);
        break;
    case IdPricelistGrossPrices:
        Profile::WriteInt(Profile::Settings, OptionKeys::kPrintGrossPricesInPricelists.key,
                          GrossPricesInPricelists() == 1 ? 0 : 1);
        break;
    default:
        break;
    }
}

void COffersDlg::OnHelp() {
    UpdateCheck::OpenGuide(u"offers"_s);
}
