/*
 * Builds the offer print options from stored settings. Three switches come from the Settings
 * profile, the condensed switch from the session data and the code-column limit from the Settings
 * profile, with the rest taken from the document. Every on/off option is true only when its stored
 * value is exactly 1.
 */
#include "app/purchasing/OfferPrintDocument.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"
#include "platform/Profile.h"

using namespace Qt::StringLiterals;

namespace {

// Used as the code column limit's fallback instead of the option key's own fallback when no width
// is stored.
constexpr int DefaultCodeColumnMax = 235;

bool SettingOn(const OptionKeys::IntOption& option) {
    return Profile::GetInt(Profile::Settings, option.key, option.fallback) == 1;
}

} // namespace

OfferPrintOptions OfferPrintOptions::FromProfile() {
    OfferPrintOptions options;
    options.supplierName = SettingOn(OptionKeys::kPrintSupplierNameInOffers);
    options.pictures = SettingOn(OptionKeys::kPrintImagesInOffers);
    options.grossPricesInPricelists = SettingOn(OptionKeys::kPrintGrossPricesInPricelists);
    options.offersWithoutCodes = CBrinvastelDoc::GetAllowOffersWithoutCodes() == 1;
    options.pricelistsWithoutCodes = CBrinvastelDoc::GetAllowPricelistsWithoutCodes() == 1;
    options.leftMargin = CBrinvastelDoc::GetLeftMarginEnabled() == 1;
    options.economic = CBrinvastelDoc::GetEconomicPrintMode() == 1;
    options.condensed = Profile::GetInt(Profile::SessionData, OptionKeys::kCondensedPrint.key,
                                        OptionKeys::kCondensedPrint.fallback) == 1;
    options.itemsFontSize = CBrinvastelDoc::GetItemsFontSize();
    options.codeColumnMax =
        Profile::GetInt(Profile::Settings, OptionKeys::kManualInvCodeColWidth.key, DefaultCodeColumnMax);
    return options;
}
