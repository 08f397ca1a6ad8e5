#pragma once

#include <QLatin1StringView>

// The keys of the options kept in the profile, each with the value a missing key reads as,
// declared once: every reader and writer of an option takes its key and default from here.

namespace OptionKeys {

using namespace Qt::StringLiterals;

// One integer value of the profile: its key and the value a missing key reads as.
struct IntOption {
    QLatin1StringView key;
    int fallback;
};

// One text value of the profile.
struct TextOption {
    QLatin1StringView key;
    QLatin1StringView fallback;
};

// ---- Section "Settings" --------------------------------------------------------------------
inline constexpr IntOption kEconomicPrintMode{"EconomicPrintMode"_L1, 0};
inline constexpr IntOption kShowHiddenItems{"ShowHiddenItems"_L1, 0};
inline constexpr IntOption kShowHiddenPartners{"ShowHiddenPartners"_L1, 0};
inline constexpr IntOption kNoStockNotePrices{"NoStockNotePrices"_L1, 0};
inline constexpr IntOption kAutoSetPrintOrientation{"AutoSetPrintOrientation"_L1, 1};
inline constexpr IntOption kAllowStockNotesWithoutCodes{"AllowStockNotesWithoutCodes"_L1, 0};
inline constexpr IntOption kAllowInvoicesWithoutCodes{"AllowInvoicesWithoutCodes"_L1, 0};
inline constexpr IntOption kAllowOffersWithoutCodes{"AllowOffersWithoutCodes"_L1, 1};
inline constexpr IntOption kAllowGKWithoutCodes{"AllowGKWithoutCodes"_L1, 1};
inline constexpr IntOption kAllowPricelistsWithoutCodes{"AllowPricelistsWithoutCodes"_L1, 0};
// Warranty cards titled as commercial documents; read only, the program never writes it.
inline constexpr IntOption kGKCommercialDocumentMode{"GKCommercialDocumentMode"_L1, 0};
// The offer view's printout: the supplier line, item pictures, prices before the discount.
inline constexpr IntOption kPrintSupplierNameInOffers{"PrintSupplierNameInOffers"_L1, 1};
inline constexpr IntOption kPrintImagesInOffers{"PrintImagesInOffers"_L1, 0};
inline constexpr IntOption kPrintGrossPricesInPricelists{"PrintGrossPricesInPricelists"_L1, 1};
inline constexpr TextOption kLogoFilePath{"LogoFilePath"_L1, "./logo.bmp"_L1};
inline constexpr IntOption kLeftMarginEnabled{"LeftMarginEnabled"_L1, 1};
// The height in millimetres of a logo pre-printed on the form: 0 none, else 20 to 100.
inline constexpr IntOption kTopMargin{"TopMargin"_L1, 0};
// Whether the firm's logo is printed, one value per kind of document (CBrinvastelDoc::LogoDocument).
inline constexpr IntOption kPrintLogo[] = {{"PrintLogo0"_L1, 0},
                                           {"PrintLogo1"_L1, 0},
                                           {"PrintLogo2"_L1, 0},
                                           {"PrintLogo3"_L1, 0},
                                           {"PrintLogo4"_L1, 0}};
// Sale documents and requests print the partner's own code of an item that has one.
inline constexpr IntOption kUsePartnerCodes{"UsePartnerCodes"_L1, 0};
inline constexpr IntOption kItemsFontSize{"ItemsFontSize"_L1, 1};
inline constexpr IntOption kRevisionPrintOrientation{"RevisionPrintOrientation"_L1, 1};
inline constexpr IntOption kOrdersIsPrintingVAT{"OrdersIsPrintingVAT"_L1, 0};
inline constexpr IntOption kOrdersPrnLang{"OrdersPrnLang"_L1, 0};
inline constexpr IntOption kDirectSearchMode{"DirectSearchMode"_L1, 2};
inline constexpr IntOption kDirectContragentSearchMode{"DirectContragentSearchMode"_L1, 2};
inline constexpr IntOption kAutoCompletePlaceMode{"AutoCompletePlaceMode"_L1, 1};
inline constexpr IntOption kAutoCompleteStoreNameMode{"AutoCompleteStoreNameMode"_L1, 1};
inline constexpr IntOption kAutoCompleteCompNameMode{"AutoCompleteCompNameMode"_L1, 1};
inline constexpr IntOption kAutoCompleteNameMode{"AutoCompleteNameMode"_L1, 1};
inline constexpr IntOption kAutoCompleteOsnovanieMode{"AutoCompleteOsnovanieMode"_L1, 0};
inline constexpr TextOption kCsvSep{"CsvSep"_L1, ""_L1};
inline constexpr IntOption kCsvExportCompatibilityMode{"CsvExportCompatibilityMode"_L1, 0};
inline constexpr IntOption kDefaultCsvEncodingForImport{"DefaultCsvEncodingForImport"_L1, 0};
inline constexpr IntOption kDefaultCsvEncodingForExport{"DefaultCsvEncodingForExport"_L1, 0};
inline constexpr IntOption kAutoSelectLastCustomer{"AutoSelectLastCustomer"_L1, 0};
inline constexpr IntOption kWarnOnMissingSupplyName{"WarnOnMissingSupplyName"_L1, 0};
inline constexpr IntOption kWarnOnMissingSellName{"WarnOnMissingSellName"_L1, 1};
inline constexpr IntOption kPrintPartnerFullData{"PrintPartnerFullData"_L1, 1};
inline constexpr IntOption kAutoHideZeroQttyItems{"AutoHideZeroQttyItems"_L1, 0};
inline constexpr IntOption kItemSortMode{"ItemSortMode"_L1, 0};
inline constexpr QLatin1StringView kSalePricesShowMode[] = {"SalePricesShowMode0"_L1,
                                                            "SalePricesShowMode1"_L1};
inline constexpr IntOption kDocListShowMode{"DocListShowMode"_L1, 0};
inline constexpr IntOption kAutoCoverCustomerDebts{"AutoCoverCustomerDebts"_L1, 0};
inline constexpr IntOption kAutoCoverOurDebts{"AutoCoverOurDebts"_L1, 0};
inline constexpr IntOption kAutoCoverDebtsPrompt{"AutoCoverDebtsPrompt"_L1, 1};
inline constexpr IntOption kPrintReportDbPath{"PrintReportDbPath"_L1, 0};
inline constexpr IntOption kAutoApplyLastUsedUnit{"AutoApplyLastUsedUnit"_L1, 1};
inline constexpr int kVATReasonNeverSet = -1;
inline constexpr IntOption kAutoSetLastVATReason{"AutoSetLastVATReason"_L1, kVATReasonNeverSet};
inline constexpr IntOption kDefaultPaymentMethod{"DefaultPaymentMethod"_L1, 1};
inline constexpr IntOption kAllowPrintingOfStockNoteNumber{"AllowPrintingOfStockNoteNumber"_L1, 0};
inline constexpr IntOption kAutoUpdateCheck{"AutoUpdateCheck"_L1, 1};
inline constexpr IntOption kCashRegisterAutoSaldo{"CashRegisterAutoSaldo"_L1, 1};
inline constexpr IntOption kDefaultSellOp{"DefaultSellOp"_L1, 0};
inline constexpr IntOption kPrintPaymentDate{"PrintPaymentDate"_L1, 0};
inline constexpr IntOption kAutoJoinEqualItems{"AutoJoinEqualItems"_L1, 1};
inline constexpr IntOption kRememberLastSellItemType{"RememberLastSellItemType"_L1, 0};
inline constexpr IntOption kManualInvCodeColWidth{"ManualInvCodeColWidth"_L1, 0};
inline constexpr IntOption kSkipQttyForMultiItemSelection{"SkipQttyForMultiItemSelection"_L1, 0};
inline constexpr IntOption kSkipPriceForMultiItemSelection{"SkipPriceForMultiItemSelection"_L1, 0};
inline constexpr IntOption kSearchOnEveryKeyPress{"SearchOnEveryKeyPress"_L1, 1};
inline constexpr IntOption kRememberLastSellNote{"RememberLastSellNote"_L1, 0};
inline constexpr IntOption kPrintSellNotes{"PrintSellNotes"_L1, 0};
inline constexpr QLatin1StringView kDBPath2 = "DBPath2"_L1;
// The archive folder: "md" the user's documents folder, empty the database folder, else a path.
inline constexpr TextOption kBackupDir{"BackupDir"_L1, "md"_L1};

// ---- Section "Settings": the program's own addresses and screen -----------------------------
inline constexpr QLatin1StringView kUpdateBaseUrl = "UpdateBaseUrl"_L1;
inline constexpr QLatin1StringView kMakerSiteUrl = "MakerSiteUrl"_L1;
inline constexpr IntOption kAutoDPI{"AutoDPI"_L1, 1};

// ---- Section "Settings": the items register ------------------------------------------------
inline constexpr IntOption kRepNomFontSize{"RepNomFontSize"_L1, 1};
inline constexpr IntOption kRepNomSaveLastTab{"RepNomSaveLastTab"_L1, 0};
inline constexpr IntOption kEnableCalculatedCostPrice{"EnableCalculatedCostPrice"_L1, 0};
inline constexpr IntOption kItemsSalePricesInclVAT{"ItemsSalePricesInclVAT"_L1, 0};
inline constexpr QLatin1StringView kRepNomCols = "RepNomCols-v2"_L1;

// ---- Section "Settings": the partners register ---------------------------------------------
inline constexpr IntOption kRepContrFontSize{"RepContrFontSize"_L1, 1};
inline constexpr QLatin1StringView kRepContrCols = "RepContrCols-v2"_L1;

// ---- Section "Settings": the cash register -------------------------------------------------
inline constexpr IntOption kRepCaseFontSize{"RepCaseFontSize"_L1, 1};
inline constexpr QLatin1StringView kRepCaseCols = "RepCaseCols-v2"_L1;

// ---- Section "Settings": the availability report ------------------------------------------
inline constexpr IntOption kRptQttysDoNotShowNegativeVals{"RptQttysDoNotShowNegativeVals"_L1, 0};
inline constexpr IntOption kRptQttysInitialPromptForGroupFiltering{
    "RptQttysInitialPromptForGroupFiltering"_L1, 0};
inline constexpr IntOption kRptQttysShowItemWeight{"RptQttysShowItemWeight"_L1, 0};
inline constexpr QLatin1StringView kRepQttysCols = "RepQttysCols-v2"_L1;

// ---- Section "Settings": the stock movement report -----------------------------------------
inline constexpr QLatin1StringView kRepMovementCols = "RepMovementCols-v2"_L1;
inline constexpr IntOption kRepMovementFontSize{"RepMovementFontSize"_L1, 1};

// ---- Section "Settings": the sales report ------------------------------------------------
inline constexpr QLatin1StringView kRepSellsCols = "RepSellsCols-v2"_L1;
inline constexpr IntOption kRepSellsFontSize{"RepSellsFontSize"_L1, 1};

// ---- Section "Settings": the consumption report --------------------------------------------
inline constexpr QLatin1StringView kRepConsumativesCols = "RepConsumativesCols-v2"_L1;
inline constexpr IntOption kRepConsumativesFontSize{"RepConsumativesFontSize"_L1, 1};

// ---- Section "Settings": the production and transfers reports -----------------------------
inline constexpr QLatin1StringView kRepProductionCols = "RepProductionCols-v2"_L1;
inline constexpr IntOption kRepProductionFontSize{"RepProductionFontSize"_L1, 1};
inline constexpr QLatin1StringView kRepTransfersCols = "RepTransfersCols-v2"_L1;
inline constexpr IntOption kRepTransfersFontSize{"RepTransfersFontSize"_L1, 1};

// ---- Section "Settings": the deliveries report ---------------------------------------------
inline constexpr QLatin1StringView kRepSuppliesCols = "RepSuppliesCols-v2"_L1;
inline constexpr IntOption kRepSuppliesFontSize{"RepSuppliesFontSize"_L1, 1};

// ---- Section "SessionData" -----------------------------------------------------------------
inline constexpr TextOption kSellCity{"SellCity"_L1, ""_L1};
inline constexpr TextOption kSellObject{"SellObject"_L1, ""_L1};
inline constexpr TextOption kSellsLastAutoCompleteCompName{"SellsLastAutoCompleteCompName"_L1, ""_L1};
inline constexpr TextOption kRequestsLastAutoCompleteCompName{"RequestsLastAutoCompleteCompName"_L1, ""_L1};
inline constexpr TextOption kOffersLastAutoCompleteCompName{"OffersLastAutoCompleteCompName"_L1, ""_L1};
inline constexpr TextOption kSuppliesLastAutoCompleteName{"SuppliesLastAutoCompleteName"_L1, ""_L1};
inline constexpr TextOption kSellsLastAutoCompleteName{"SellsLastAutoCompleteName"_L1, ""_L1};
inline constexpr IntOption kLastAutoSelectCustomerId{"LastAutoSelectCustomerId"_L1, 0};
inline constexpr TextOption kLastAutoCompleteOsnovanie{"LastAutoCompleteOsnovanie"_L1, ""_L1};
inline constexpr TextOption kLastUsedUnit{"LastUsedUnit"_L1, ""_L1};
inline constexpr TextOption kLastSellNote{"LastSellNote"_L1, ""_L1};
inline constexpr QLatin1StringView kLastVATReason = "LastVATReason"_L1;
inline constexpr QLatin1StringView kLastLoginID = "LastLoginID"_L1;
// The database folders the database manager remembers besides the active one: "FavDB1" to
// "FavDB19", an empty value for a free slot.
inline constexpr QLatin1StringView kFavDBPrefix = "FavDB"_L1;
inline constexpr TextOption kMonitorDpiScale{"MonitorDpiScale"_L1, "1.0"_L1};
inline constexpr QLatin1StringView kPrintToPrinter = "PrintToPrinter"_L1;
// Invoices: the number of copies printed after the original (0 to 3).
inline constexpr IntOption kSellsPrintMode{"SellsPrintMode"_L1, 1};
inline constexpr IntOption kDirectPrint{"DirectPrint"_L1, 0};
inline constexpr IntOption kCondensedPrint{"CondensedPrint"_L1, 0};
// The replaced databases a restore kept ("tormex.db-<date and time>") that the operator has been
// told of, one path a line: each is told once.
inline constexpr TextOption kToldKeptDatabases{"ToldKeptDatabases"_L1, ""_L1};
// The stock movement report's filter panel: only items that moved in the period (the key is
// spelt with three m).
inline constexpr IntOption kRptSummaryItemsWithMovement{"RptSummmaryItemsWithMovement"_L1, 1};

} // namespace OptionKeys
