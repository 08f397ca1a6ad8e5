// The document's options kept in the profile: section "Settings" (operator options) and section
// "SessionData" (remembered state). Every accessor goes to the profile anew, so a change made by a
// settings page is seen by the next reader at once.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/OptionKeys.h"

#include "platform/Profile.h"

#include <initializer_list>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {

using namespace OptionKeys;

// The remembered tab of each report view that has tabs.
struct ReportTab {
    // Report view number that FindReportTab compares with the number the caller passes.
    int report;
    // SessionData key for this report's tab, and the tab answered when that key is missing.
    IntOption option;
};
// Only these seven reports remember a tab; for any other number, GetReportLastTab answers 0 and
// SetReportLastTab writes nothing.
constexpr ReportTab kReportTabs[] = {
    {0, {"RptLastSelectedTab0"_L1, 0}}, {2, {"RptLastSelectedTab2"_L1, 1}},
    {3, {"RptLastSelectedTab3"_L1, 1}}, {4, {"RptLastSelectedTab4"_L1, 1}},
    {7, {"RptLastSelectedTab7"_L1, 1}}, {8, {"RptLastSelectedTab8.1"_L1, 0}},
    {9, {"RptLastSelectedTab9"_L1, 0}},
};

// Linear search that returns the first entry with this number, or null when the report has no
// tabs.
const ReportTab* FindReportTab(int report) {
    for (const ReportTab& tab : kReportTabs)
        if (tab.report == report)
            return &tab;
    return nullptr;
}

// The modules that may be switched off, and the key of each.
constexpr int kLastNumberedModule = 12;
// Accepted by IsKnownModule although it lies outside 0 to 12, so CountEnabledModules, which walks
// only 0 to 12, never counts it.
constexpr int kAlwaysKnownModule = 99;

bool IsKnownModule(int module) {
    return (module >= 0 && module <= kLastNumberedModule) || module == kAlwaysKnownModule;
}

// %.2d pads to at least two digits: module 7 gives "EnableModule07", 12 gives "EnableModule12" and
// 99 gives "EnableModule99".
QString ModuleKey(int module) {
    return QString::asprintf("EnableModule%.2d", module);
}

// Modules 7 to 11 are off until the operator switches them on.
int ModuleDefault(int module) {
    // Module 8 defaults to 0, while 6, 12 and 99 default to 1; the default applies only while the
    // module's key is missing.
    return module >= 7 && module <= 11 ? 0 : 1;
}

// The option's fallback is answered while its key is missing from "Settings".
int ReadSetting(const IntOption& option) {
    return Profile::GetInt(Profile::Settings, option.key, option.fallback);
}

void WriteSetting(const IntOption& option, int value) {
    Profile::WriteInt(Profile::Settings, option.key, value);
}

QString ReadSetting(const TextOption& option) {
    return Profile::GetString(Profile::Settings, option.key, option.fallback);
}

// The same reading and writing as ReadSetting and WriteSetting, but in section "SessionData",
// whose values record what the operator last used.
int ReadSession(const IntOption& option) {
    return Profile::GetInt(Profile::SessionData, option.key, option.fallback);
}

void WriteSession(const IntOption& option, int value) {
    Profile::WriteInt(Profile::SessionData, option.key, value);
}

QString ReadSession(const TextOption& option) {
    return Profile::GetString(Profile::SessionData, option.key, option.fallback);
}

void WriteSession(const TextOption& option, const QString& value) {
    Profile::WriteString(Profile::SessionData, option.key, value);
}

// After removal, readers get the option's fallback again.
void RemoveSetting(const IntOption& option) {
    Profile::RemoveValue(Profile::Settings, option.key);
}

// The stored value when it is one of the allowed ones, else the given answer.
int OneOf(int value, std::initializer_list<int> allowed, int otherwise) {
    // The first match is returned. For example, OneOf(2, {0, 2}, 1) gives 2, while OneOf(5, {0,
    // 2}, 1) gives 1.
    for (int candidate : allowed)
        if (value == candidate)
            return value;
    return otherwise;
}

// Auto-completion modes: only a stored 0 switches them off.
int OnUnlessZero(const IntOption& option) {
    // Any nonzero value, such as -1 or 7, reads as 1; a missing key reads as 1 unless the option's
    // fallback is 0.
    return ReadSetting(option) == 0 ? 0 : 1;
}

const QString kCsvLocaleFallback = u";"_s;
// Offered by GetLastVATReason outside mode 1 whenever no reason is stored or the stored one is
// empty.
const QString kDefaultVATReason = u"чл.113 ал.9 от ЗДДС"_s;

} // namespace

// The options whose getter answers the stored value and whose setter writes it.
#define BV_STORED_SETTING(Name)                                                                              \
    int CBrinvastelDoc::Get##Name() {                                                                        \
        return ReadSetting(k##Name);                                                                         \
    }                                                                                                        \
    void CBrinvastelDoc::Set##Name(int value) {                                                              \
        WriteSetting(k##Name, value);                                                                        \
    }

// The setter of an option whose getter applies a rule of its own.
#define BV_SETTING_WRITER(Name)                                                                              \
    void CBrinvastelDoc::Set##Name(int value) {                                                              \
        WriteSetting(k##Name, value);                                                                        \
    }

// ---- Settings: stored as they are ----------------------------------------------------------

BV_STORED_SETTING(EconomicPrintMode)
BV_STORED_SETTING(ShowHiddenItems)
BV_STORED_SETTING(ShowHiddenPartners)
BV_STORED_SETTING(NoStockNotePrices)
BV_STORED_SETTING(AutoSetPrintOrientation)
BV_STORED_SETTING(AllowStockNotesWithoutCodes)
BV_STORED_SETTING(AllowInvoicesWithoutCodes)
BV_STORED_SETTING(AllowOffersWithoutCodes)
BV_STORED_SETTING(AllowGKWithoutCodes)
BV_STORED_SETTING(AllowPricelistsWithoutCodes)
BV_STORED_SETTING(LeftMarginEnabled)
BV_STORED_SETTING(DirectSearchMode)
BV_STORED_SETTING(DirectContragentSearchMode)
BV_STORED_SETTING(AutoCompleteOsnovanieMode)
BV_STORED_SETTING(CsvExportCompatibilityMode)
BV_STORED_SETTING(WarnOnMissingSupplyName)
BV_STORED_SETTING(WarnOnMissingSellName)
BV_STORED_SETTING(PrintPartnerFullData)
BV_STORED_SETTING(AutoHideZeroQttyItems)
BV_STORED_SETTING(AutoCoverCustomerDebts)
BV_STORED_SETTING(PrintReportDbPath)
BV_STORED_SETTING(AllowPrintingOfStockNoteNumber)
BV_STORED_SETTING(AutoUpdateCheck)
BV_STORED_SETTING(CashRegisterAutoSaldo)
BV_STORED_SETTING(DefaultSellOp)
BV_STORED_SETTING(PrintPaymentDate)
BV_STORED_SETTING(AutoJoinEqualItems)
BV_STORED_SETTING(RememberLastSellItemType)
BV_STORED_SETTING(SkipQttyForMultiItemSelection)
BV_STORED_SETTING(SkipPriceForMultiItemSelection)
BV_STORED_SETTING(SearchOnEveryKeyPress)

// ---- Settings: getters with a rule -----------------------------------------------------------

int CBrinvastelDoc::GetItemsFontSize() {
    // Stored 0 and 2 are kept; every other value, including a missing key whose fallback is
    // neither, reads as 1.
    return OneOf(ReadSetting(kItemsFontSize), {0, 2}, 1);
}
// The writer stores any value unfiltered, so a stored 5 reads back as 1.
BV_SETTING_WRITER(ItemsFontSize)

int CBrinvastelDoc::GetAutoCompletePlaceMode() {
    return OnUnlessZero(kAutoCompletePlaceMode);
}
BV_SETTING_WRITER(AutoCompletePlaceMode)

int CBrinvastelDoc::GetAutoCompleteStoreNameMode() {
    return OnUnlessZero(kAutoCompleteStoreNameMode);
}
BV_SETTING_WRITER(AutoCompleteStoreNameMode)

int CBrinvastelDoc::GetAutoCompleteCompNameMode() {
    return OnUnlessZero(kAutoCompleteCompNameMode);
}
BV_SETTING_WRITER(AutoCompleteCompNameMode)

int CBrinvastelDoc::GetAutoCompleteNameMode() {
    return OnUnlessZero(kAutoCompleteNameMode);
}
BV_SETTING_WRITER(AutoCompleteNameMode)

int CBrinvastelDoc::GetDefaultCsvEncodingForImport() {
    // Only 0 and 1 are known encodings; anything else reads as 0.
    return OneOf(ReadSetting(kDefaultCsvEncodingForImport), {0, 1}, 0);
}
BV_SETTING_WRITER(DefaultCsvEncodingForImport)

int CBrinvastelDoc::GetDefaultCsvEncodingForExport() {
    return OneOf(ReadSetting(kDefaultCsvEncodingForExport), {0, 1}, 0);
}
BV_SETTING_WRITER(DefaultCsvEncodingForExport)

int CBrinvastelDoc::GetItemSortMode() {
    // Only a stored 1 counts; 2 or -1 read as 0.
    return ReadSetting(kItemSortMode) == 1 ? 1 : 0;
}
BV_SETTING_WRITER(ItemSortMode)

int CBrinvastelDoc::GetDocListShowMode() {
    // Three list modes; any other stored value falls back to 0.
    return OneOf(ReadSetting(kDocListShowMode), {0, 1, 2}, 0);
}
BV_SETTING_WRITER(DocListShowMode)

int CBrinvastelDoc::GetAutoCoverOurDebts() {
    // Also 0 while customer debts are not auto-covered, so switching that option off turns this
    // one off without rewriting its key.
    return GetAutoCoverCustomerDebts() == 1 && ReadSetting(kAutoCoverOurDebts) == 1 ? 1 : 0;
}
BV_SETTING_WRITER(AutoCoverOurDebts)

int CBrinvastelDoc::GetAutoCoverDebtsPrompt() {
    // Shares the rule above: the prompt applies only while customer debts are auto-covered.
    return GetAutoCoverCustomerDebts() == 1 && ReadSetting(kAutoCoverDebtsPrompt) == 1 ? 1 : 0;
}
BV_SETTING_WRITER(AutoCoverDebtsPrompt)

int CBrinvastelDoc::GetDefaultPaymentMethod() {
    // Modes 0 to 3 are kept, and anything else reads as 1; SaveStartupWizardData stores the
    // wizard's choice through the setter, unfiltered.
    return OneOf(ReadSetting(kDefaultPaymentMethod), {0, 1, 2, 3}, 1);
}
BV_SETTING_WRITER(DefaultPaymentMethod)

int CBrinvastelDoc::GetAutoSetLastVATReason() {
    // kVATReasonNeverSet marks that the operator has not chosen yet; any other stored value,
    // including 0, is answered as it stands.
    const int stored = ReadSetting(kAutoSetLastVATReason);
    if (stored != kVATReasonNeverSet)
        return stored;
    // Never chosen: a firm outside VAT needs its exemption ground on every document.
    return IsVATRegistered() == 0 ? 1 : 0;
}
BV_SETTING_WRITER(AutoSetLastVATReason)

// ---- Settings: setters with a rule ---------------------------------------------------------

int CBrinvastelDoc::GetAutoSelectLastCustomer() {
    return ReadSetting(kAutoSelectLastCustomer);
}

// Switching the option off also clears the remembered customer to 0; GetLastAutoSelectCustomerId
// meanwhile answers -1.
void CBrinvastelDoc::SetAutoSelectLastCustomer(int value) {
    WriteSetting(kAutoSelectLastCustomer, value);
    if (value == 0)
        WriteSession(kLastAutoSelectCustomerId, 0);
}

int CBrinvastelDoc::GetManualInvCodeColWidth() {
    return ReadSetting(kManualInvCodeColWidth);
}

// Only 100 to 500 is stored. A width of 50 or 600 removes the key instead, so the option's
// fallback is read afterwards.
void CBrinvastelDoc::SetManualInvCodeColWidth(int width) {
    if (width >= 100 && width <= 500)
        WriteSetting(kManualInvCodeColWidth, width);
    else
        RemoveSetting(kManualInvCodeColWidth);
}

// kind picks one of two keys in kSalePricesShowMode; any other kind writes nothing.
void CBrinvastelDoc::SetSalePricesShowMode(int kind, int on) {
    if (kind == 0 || kind == 1)
        Profile::WriteInt(Profile::Settings, kSalePricesShowMode[kind], on);
}

// Reads the same key that SetTopMargin writes.
int CBrinvastelDoc::GetLogoHeight() {
    return ReadSetting(kTopMargin);
}

void CBrinvastelDoc::SetTopMargin(int value) {
    WriteSetting(kTopMargin, value);
}

// documentKind indexes kPrintLogo, and an index outside the array answers 0 rather than reading
// past its end.
int CBrinvastelDoc::GetPrintLogo(int documentKind) {
    if (documentKind < 0 || documentKind >= int(std::size(kPrintLogo)))
        return 0;
    return ReadSetting(kPrintLogo[documentKind]);
}

// Out-of-range kinds are ignored, mirroring GetPrintLogo.
void CBrinvastelDoc::SetPrintLogo(int documentKind, int value) {
    if (documentKind >= 0 && documentKind < int(std::size(kPrintLogo)))
        WriteSetting(kPrintLogo[documentKind], value);
}

int CBrinvastelDoc::GetUsePartnerCodes() {
    return ReadSetting(kUsePartnerCodes);
}

// Always 1: the profile write reports no failure here.
int CBrinvastelDoc::SetUsePartnerCodes(int value) {
    WriteSetting(kUsePartnerCodes, value);
    return 1;
}

void CBrinvastelDoc::SetDBPath2(const QString& folder) {
    Profile::WriteString(Profile::Settings, kDBPath2, folder);
}

QString CBrinvastelDoc::GetLogoFilePath() {
    return ReadSetting(kLogoFilePath);
}

// Writes the key directly, as ReadSetting(kLogoFilePath) reads it.
void CBrinvastelDoc::SetLogoFilePath(const QString& path) {
    Profile::WriteString(Profile::Settings, kLogoFilePath.key, path);
}

// ---- Settings: derived answers -------------------------------------------------------------

int CBrinvastelDoc::UseDirectItemSearch() {
    // Stored 0 or 1 is obeyed; any other mode chooses by size. For example, 101 items give direct
    // search and 100 do not.
    const int mode = GetDirectSearchMode();
    if (mode == 0 || mode == 1)
        return mode;
    return CountItems() > 100 ? 1 : 0;
}

// Same rule as UseDirectItemSearch, with a threshold of more than 50 partners.
int CBrinvastelDoc::UseDirectPartnerSearch() {
    const int mode = GetDirectContragentSearchMode();
    if (mode == 0 || mode == 1)
        return mode;
    return CountPartners() > 50 ? 1 : 0;
}

// ---- Settings: modules ---------------------------------------------------------------------

int CBrinvastelDoc::IsModuleEnabled(int module) {
    // An unknown module, such as 13 or -1, answers 0 without any profile read.
    if (!IsKnownModule(module))
        return 0;
    return Profile::GetInt(Profile::Settings, ModuleKey(module), ModuleDefault(module));
}

// Writes the key for any number, including ones IsKnownModule rejects and IsModuleEnabled then
// never reads.
void CBrinvastelDoc::SetModuleEnabled(int module, int on) {
    Profile::WriteInt(Profile::Settings, ModuleKey(module), on);
}

// Each read goes through IsModuleEnabled, so a module without a key counts by its default. With no
// keys stored, this gives 13 minus modules 7 to 11, which is 8.
int CBrinvastelDoc::CountEnabledModules() {
    int count = 0;
    for (int module = 0; module <= kLastNumberedModule; ++module)
        if (IsModuleEnabled(module) != 0)
            ++count;
    return count;
}

// ---- Settings: CSV separator ---------------------------------------------------------------

void CBrinvastelDoc::GetCsvSeparator(QString* out, int localeOnly) {
    *out = localeOnly == 1 ? QString() : ReadSetting(kCsvSep);
    // The locale offers no list separator on this platform; ";" is what a locale that cannot be
    // read gives, and what spreadsheets of decimal-comma locales expect.
    if (out->isEmpty())
        *out = kCsvLocaleFallback;
}

// 1 while no separator is stored, which is when GetCsvSeparator falls back to ";".
int CBrinvastelDoc::IsCsvSeparatorFromWindows() {
    return ReadSetting(kCsvSep).isEmpty() ? 1 : 0;
}

void CBrinvastelDoc::SetCsvSeparator(const QString& separator) {
    Profile::WriteString(Profile::Settings, kCsvSep.key, separator);
}

// ---- SessionData ---------------------------------------------------------------------------

QString CBrinvastelDoc::GetSellCity() {
    // The remembered city is offered only while place auto-completion is on; the setter below
    // stores it regardless.
    return GetAutoCompletePlaceMode() == 1 ? ReadSession(kSellCity) : QString();
}

void CBrinvastelDoc::SetSellCity(const QString& city) {
    WriteSession(kSellCity, city);
}

QString CBrinvastelDoc::GetSellObject() {
    return GetAutoCompleteStoreNameMode() == 1 ? ReadSession(kSellObject) : QString();
}

void CBrinvastelDoc::SetSellObject(const QString& object) {
    WriteSession(kSellObject, object);
}

// Kinds 1, 2 and 4 have their own remembered names; kind 3 and all others answer empty.
QString CBrinvastelDoc::GetLastAutoCompleteCompName(int kind) {
    if (GetAutoCompleteCompNameMode() == 0)
        return {};
    switch (kind) {
    case 1:
        return ReadSession(kSellsLastAutoCompleteCompName);
    case 2:
        return ReadSession(kRequestsLastAutoCompleteCompName);
    case 4:
        return ReadSession(kOffersLastAutoCompleteCompName);
    default:
        return {};
    }
}

// Only kinds 0 and 1 remember a name.
QString CBrinvastelDoc::GetLastAutoCompleteName(int kind) {
    if (GetAutoCompleteNameMode() == 0)
        return {};
    switch (kind) {
    case 0:
        return ReadSession(kSuppliesLastAutoCompleteName);
    case 1:
        return ReadSession(kSellsLastAutoCompleteName);
    default:
        return {};
    }
}

// -1 means that auto-selection is off, which is distinct from the 0 that SetAutoSelectLastCustomer
// writes when switching it off.
int CBrinvastelDoc::GetLastAutoSelectCustomerId() {
    return GetAutoSelectLastCustomer() == 0 ? -1 : ReadSession(kLastAutoSelectCustomerId);
}

// A negative id is ignored, so the previous customer stays remembered.
void CBrinvastelDoc::SetLastAutoSelectCustomerId(int id) {
    if (id >= 0)
        WriteSession(kLastAutoSelectCustomerId, id);
}

QString CBrinvastelDoc::GetLastAutoCompleteOsnovanie() {
    return GetAutoCompleteOsnovanieMode() != 0 ? ReadSession(kLastAutoCompleteOsnovanie) : QString();
}

// Unlike SetSellCity, this write is skipped while the mode is 0, so nothing is remembered during
// that time.
void CBrinvastelDoc::SetLastAutoCompleteOsnovanie(const QString& osnovanie) {
    if (GetAutoCompleteOsnovanieMode() != 0)
        WriteSession(kLastAutoCompleteOsnovanie, osnovanie);
}

int CBrinvastelDoc::GetReportLastTab(int report) {
    const ReportTab* tab = FindReportTab(report);
    return tab == nullptr ? 0 : ReadSession(tab->option);
}

void CBrinvastelDoc::SetReportLastTab(int report, int tab) {
    if (const ReportTab* entry = FindReportTab(report))
        WriteSession(entry->option, tab);
}

// Gated by the raw stored value: any nonzero value applies the last unit.
QString CBrinvastelDoc::GetLastUsedUnit() {
    return ReadSetting(kAutoApplyLastUsedUnit) != 0 ? ReadSession(kLastUsedUnit) : QString();
}

// An empty unit is ignored, so the last non-empty one stays.
void CBrinvastelDoc::SetLastUsedUnit(const QString& unit) {
    if (!unit.isEmpty())
        WriteSession(kLastUsedUnit, unit);
}

// The raw value is read here, not GetAutoSetLastVATReason, so kVATReasonNeverSet stays
// distinguishable from a chosen 1.
QString CBrinvastelDoc::GetLastVATReason(int mode) {
    const int autoSet = ReadSetting(kAutoSetLastVATReason);
    if (autoSet == 0)
        return {};
    // Outside mode 1, a never-set option still offers the stored reason or kDefaultVATReason.
    if (mode == 1) {
        // A VAT-registered firm is offered a ground only when the operator asked for it.
        if (autoSet == kVATReasonNeverSet)
            return {};
        return Profile::GetString(Profile::SessionData, kLastVATReason);
    }
    const QString reason = Profile::GetString(Profile::SessionData, kLastVATReason, kDefaultVATReason);
    return reason.isEmpty() ? kDefaultVATReason : reason;
}
