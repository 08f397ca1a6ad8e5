/*
 * Tests the options that CBrinvastelDoc keeps in the Settings and SessionData profile sections,
 * and the options it keeps in the document's database tables. For each option the tests check its
 * key, its default while nothing is stored, and how its getter maps or gates stored values.
 * SettingsProfileTest sets up state and checks setters by going straight to Profile, passing
 * kMissing as the fallback so an absent key can be told apart from a stored 0.
 * SettingsDatabaseTest edits tables through DatabaseFixture's exec, rows and intValue helpers, and
 * counts reported statement failures with recorder(). Many tests loop over tables of cases and
 * trace each row, so a failure names the row it came from.
 */
#include "app/data/CBrinvastelDoc.h"
#include "platform/Profile.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <optional>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// What a profile read answers for a value that is not there.
constexpr int kMissing = -12345;

// Reads an int from the Settings section. The kMissing fallback lets a test tell a key that was
// never written from a real stored value such as 0.
int StoredSetting(QLatin1StringView key) {
    return Profile::GetInt(Profile::Settings, key, kMissing);
}

// Does the same as StoredSetting for the SessionData section, which holds the remembered values
// such as report tabs and the last customer id.
int StoredSession(QLatin1StringView key) {
    return Profile::GetInt(Profile::SessionData, key, kMissing);
}

// The ground text that GetLastVATReason is expected to preset in several cases below. It is only
// compared by value.
const QString kDefaultVATReason = u"чл.113 ал.9 от ЗДДС"_s;

} // namespace

// ---- Profile options -------------------------------------------------------------------------

class SettingsProfileTest : public TestEnvironment {};

// Options read as stored: each reads its default while missing, and its setter writes its own key.
TEST_F(SettingsProfileTest, StoredOptionsHaveTheirKeysAndDefaults) {
    // Each row holds one option: its key in Settings, its static getter and setter, and the value
    // read while the key is absent.
    struct Case {
        QLatin1StringView key;
        int (*get)();
        void (*set)(int);
        int fallback;
    };
    // The fallbacks differ between options (0, 1 or 2), so each row carries its own. For example,
    // DirectSearchMode reads 2 while nothing is stored.
    const Case cases[] = {
        {"EconomicPrintMode"_L1, CBrinvastelDoc::GetEconomicPrintMode, CBrinvastelDoc::SetEconomicPrintMode,
         0},
        {"ShowHiddenItems"_L1, CBrinvastelDoc::GetShowHiddenItems, CBrinvastelDoc::SetShowHiddenItems, 0},
        {"ShowHiddenPartners"_L1, CBrinvastelDoc::GetShowHiddenPartners,
         CBrinvastelDoc::SetShowHiddenPartners, 0},
        {"NoStockNotePrices"_L1, CBrinvastelDoc::GetNoStockNotePrices, CBrinvastelDoc::SetNoStockNotePrices,
         0},
        {"AutoSetPrintOrientation"_L1, CBrinvastelDoc::GetAutoSetPrintOrientation,
         CBrinvastelDoc::SetAutoSetPrintOrientation, 1},
        {"AllowStockNotesWithoutCodes"_L1, CBrinvastelDoc::GetAllowStockNotesWithoutCodes,
         CBrinvastelDoc::SetAllowStockNotesWithoutCodes, 0},
        {"AllowInvoicesWithoutCodes"_L1, CBrinvastelDoc::GetAllowInvoicesWithoutCodes,
         CBrinvastelDoc::SetAllowInvoicesWithoutCodes, 0},
        {"AllowOffersWithoutCodes"_L1, CBrinvastelDoc::GetAllowOffersWithoutCodes,
         CBrinvastelDoc::SetAllowOffersWithoutCodes, 1},
        {"AllowGKWithoutCodes"_L1, CBrinvastelDoc::GetAllowGKWithoutCodes,
         CBrinvastelDoc::SetAllowGKWithoutCodes, 1},
        {"AllowPricelistsWithoutCodes"_L1, CBrinvastelDoc::GetAllowPricelistsWithoutCodes,
         CBrinvastelDoc::SetAllowPricelistsWithoutCodes, 0},
        {"LeftMarginEnabled"_L1, CBrinvastelDoc::GetLeftMarginEnabled, CBrinvastelDoc::SetLeftMarginEnabled,
         1},
        {"DirectSearchMode"_L1, CBrinvastelDoc::GetDirectSearchMode, CBrinvastelDoc::SetDirectSearchMode, 2},
        {"DirectContragentSearchMode"_L1, CBrinvastelDoc::GetDirectContragentSearchMode,
         CBrinvastelDoc::SetDirectContragentSearchMode, 2},
        {"AutoCompleteOsnovanieMode"_L1, CBrinvastelDoc::GetAutoCompleteOsnovanieMode,
         CBrinvastelDoc::SetAutoCompleteOsnovanieMode, 0},
        {"CsvExportCompatibilityMode"_L1, CBrinvastelDoc::GetCsvExportCompatibilityMode,
         CBrinvastelDoc::SetCsvExportCompatibilityMode, 0},
        {"AutoSelectLastCustomer"_L1, CBrinvastelDoc::GetAutoSelectLastCustomer,
         CBrinvastelDoc::SetAutoSelectLastCustomer, 0},
        {"WarnOnMissingSupplyName"_L1, CBrinvastelDoc::GetWarnOnMissingSupplyName,
         CBrinvastelDoc::SetWarnOnMissingSupplyName, 0},
        {"WarnOnMissingSellName"_L1, CBrinvastelDoc::GetWarnOnMissingSellName,
         CBrinvastelDoc::SetWarnOnMissingSellName, 1},
        {"PrintPartnerFullData"_L1, CBrinvastelDoc::GetPrintPartnerFullData,
         CBrinvastelDoc::SetPrintPartnerFullData, 1},
        {"AutoHideZeroQttyItems"_L1, CBrinvastelDoc::GetAutoHideZeroQttyItems,
         CBrinvastelDoc::SetAutoHideZeroQttyItems, 0},
        {"AutoCoverCustomerDebts"_L1, CBrinvastelDoc::GetAutoCoverCustomerDebts,
         CBrinvastelDoc::SetAutoCoverCustomerDebts, 0},
        {"PrintReportDbPath"_L1, CBrinvastelDoc::GetPrintReportDbPath, CBrinvastelDoc::SetPrintReportDbPath,
         0},
        {"AllowPrintingOfStockNoteNumber"_L1, CBrinvastelDoc::GetAllowPrintingOfStockNoteNumber,
         CBrinvastelDoc::SetAllowPrintingOfStockNoteNumber, 0},
        {"AutoUpdateCheck"_L1, CBrinvastelDoc::GetAutoUpdateCheck, CBrinvastelDoc::SetAutoUpdateCheck, 1},
        {"CashRegisterAutoSaldo"_L1, CBrinvastelDoc::GetCashRegisterAutoSaldo,
         CBrinvastelDoc::SetCashRegisterAutoSaldo, 1},
        {"DefaultSellOp"_L1, CBrinvastelDoc::GetDefaultSellOp, CBrinvastelDoc::SetDefaultSellOp, 0},
        {"PrintPaymentDate"_L1, CBrinvastelDoc::GetPrintPaymentDate, CBrinvastelDoc::SetPrintPaymentDate, 0},
        {"AutoJoinEqualItems"_L1, CBrinvastelDoc::GetAutoJoinEqualItems,
         CBrinvastelDoc::SetAutoJoinEqualItems, 1},
        {"RememberLastSellItemType"_L1, CBrinvastelDoc::GetRememberLastSellItemType,
         CBrinvastelDoc::SetRememberLastSellItemType, 0},
        {"SkipQttyForMultiItemSelection"_L1, CBrinvastelDoc::GetSkipQttyForMultiItemSelection,
         CBrinvastelDoc::SetSkipQttyForMultiItemSelection, 0},
        {"SkipPriceForMultiItemSelection"_L1, CBrinvastelDoc::GetSkipPriceForMultiItemSelection,
         CBrinvastelDoc::SetSkipPriceForMultiItemSelection, 0},
        {"SearchOnEveryKeyPress"_L1, CBrinvastelDoc::GetSearchOnEveryKeyPress,
         CBrinvastelDoc::SetSearchOnEveryKeyPress, 1},
    };
    // No fallback in the table is 7. Reading 7 back therefore proves that the setter wrote this
    // option's key and that the getter reads that same key.
    for (const Case& c : cases) {
        // Puts the key in the failure output, since every row runs the same three checks.
        SCOPED_TRACE(c.key.data());
        // Relies on the key being absent when the test starts, because the default is read before
        // anything is set.
        EXPECT_EQ(c.get(), c.fallback);
        c.set(7);
        // The check reads the profile directly instead of using the getter. A getter and setter
        // that agreed on the wrong key would still fail here.
        EXPECT_EQ(StoredSetting(c.key), 7);
        EXPECT_EQ(c.get(), 7);
    }
}

// Options whose getter maps the stored value: (key, stored value or missing) -> value read.
TEST_F(SettingsProfileTest, ClampingGettersMapStoredValues) {
    // An empty stored value means the key is removed and not written. expected is what the getter
    // returns after its range mapping.
    struct Case {
        QLatin1StringView key;
        std::optional<int> stored;
        int (*get)();
        int expected;
    };
    // Out-of-range values read as the option's default, not as the nearest bound. For example,
    // DefaultPaymentMethod passes 0 and 3 through, while 4 and -1 read 1, the same as a missing
    // key. ItemsFontSize stored 5 likewise reads 1.
    const Case cases[] = {
        {"DocListShowMode"_L1, {}, CBrinvastelDoc::GetDocListShowMode, 0},
        {"DocListShowMode"_L1, 2, CBrinvastelDoc::GetDocListShowMode, 2},
        {"DocListShowMode"_L1, 3, CBrinvastelDoc::GetDocListShowMode, 0},
        {"DocListShowMode"_L1, -1, CBrinvastelDoc::GetDocListShowMode, 0},
        {"DefaultPaymentMethod"_L1, {}, CBrinvastelDoc::GetDefaultPaymentMethod, 1},
        {"DefaultPaymentMethod"_L1, 0, CBrinvastelDoc::GetDefaultPaymentMethod, 0},
        {"DefaultPaymentMethod"_L1, 3, CBrinvastelDoc::GetDefaultPaymentMethod, 3},
        {"DefaultPaymentMethod"_L1, 4, CBrinvastelDoc::GetDefaultPaymentMethod, 1},
        {"DefaultPaymentMethod"_L1, -1, CBrinvastelDoc::GetDefaultPaymentMethod, 1},
        {"DefaultCsvEncodingForImport"_L1, {}, CBrinvastelDoc::GetDefaultCsvEncodingForImport, 0},
        {"DefaultCsvEncodingForImport"_L1, 1, CBrinvastelDoc::GetDefaultCsvEncodingForImport, 1},
        {"DefaultCsvEncodingForImport"_L1, 2, CBrinvastelDoc::GetDefaultCsvEncodingForImport, 0},
        {"DefaultCsvEncodingForExport"_L1, 1, CBrinvastelDoc::GetDefaultCsvEncodingForExport, 1},
        {"DefaultCsvEncodingForExport"_L1, -1, CBrinvastelDoc::GetDefaultCsvEncodingForExport, 0},
        {"ItemsFontSize"_L1, {}, CBrinvastelDoc::GetItemsFontSize, 1},
        {"ItemsFontSize"_L1, 0, CBrinvastelDoc::GetItemsFontSize, 0},
        {"ItemsFontSize"_L1, 2, CBrinvastelDoc::GetItemsFontSize, 2},
        {"ItemsFontSize"_L1, 5, CBrinvastelDoc::GetItemsFontSize, 1},
        {"ItemSortMode"_L1, {}, CBrinvastelDoc::GetItemSortMode, 0},
        {"ItemSortMode"_L1, 1, CBrinvastelDoc::GetItemSortMode, 1},
        {"ItemSortMode"_L1, 2, CBrinvastelDoc::GetItemSortMode, 0},
        {"AutoCompletePlaceMode"_L1, {}, CBrinvastelDoc::GetAutoCompletePlaceMode, 1},
        {"AutoCompletePlaceMode"_L1, 0, CBrinvastelDoc::GetAutoCompletePlaceMode, 0},
        {"AutoCompletePlaceMode"_L1, 7, CBrinvastelDoc::GetAutoCompletePlaceMode, 1},
        {"AutoCompleteStoreNameMode"_L1, 0, CBrinvastelDoc::GetAutoCompleteStoreNameMode, 0},
        {"AutoCompleteStoreNameMode"_L1, -3, CBrinvastelDoc::GetAutoCompleteStoreNameMode, 1},
        {"AutoCompleteCompNameMode"_L1, 0, CBrinvastelDoc::GetAutoCompleteCompNameMode, 0},
        {"AutoCompleteCompNameMode"_L1, 2, CBrinvastelDoc::GetAutoCompleteCompNameMode, 1},
        {"AutoCompleteNameMode"_L1, 0, CBrinvastelDoc::GetAutoCompleteNameMode, 0},
        {"AutoCompleteNameMode"_L1, 9, CBrinvastelDoc::GetAutoCompleteNameMode, 1},
        {"ManualInvCodeColWidth"_L1, {}, CBrinvastelDoc::GetManualInvCodeColWidth, 0},
    };
    for (const Case& c : cases) {
        // The trace prints the stored value, or "nothing", so that rows sharing a key can still be
        // told apart.
        SCOPED_TRACE(testing::Message() << c.key.data() << " stored "
                                        << (c.stored ? std::to_string(*c.stored) : std::string("nothing")));
        // Each case starts from a profile without the key.
        Profile::RemoveValue(Profile::Settings, c.key);
        // Writing only when a value is given lets the same loop cover the missing-key default
        // after the removal above.
        if (c.stored)
            Profile::WriteInt(Profile::Settings, c.key, *c.stored);
        EXPECT_EQ(c.get(), c.expected);
    }
}

// The setters of the mapping getters write what they are given; the mapping is the getter's.
TEST_F(SettingsProfileTest, MappedOptionSettersWriteTheGivenValue) {
    // The getters would map 4 (payment method) and 7 (place mode) back to 1. Finding them
    // unchanged in the profile shows that the setters do no clamping.
    CBrinvastelDoc::SetDefaultPaymentMethod(4);
    CBrinvastelDoc::SetItemsFontSize(0);
    CBrinvastelDoc::SetAutoCompletePlaceMode(7);
    EXPECT_EQ(StoredSetting("DefaultPaymentMethod"_L1), 4);
    EXPECT_EQ(StoredSetting("ItemsFontSize"_L1), 0);
    EXPECT_EQ(StoredSetting("AutoCompletePlaceMode"_L1), 7);
}

TEST_F(SettingsProfileTest, AutoCoverOptionsNeedCustomerDebtsCovered) {
    struct Case {
        int customerDebts, ourDebts, prompt;
        int expectedOurDebts, expectedPrompt;
    };
    // Each row is (customer debts, our debts, prompt) as stored, followed by what the our-debts
    // and prompt getters read. Each of these getters answers its stored value only when customer
    // debts are stored as 1, and only a stored 1 passes. A stored 2 in either place reads 0, and a
    // customer-debts value of 2 turns both off.
    const Case cases[] = {
        {0, 1, 1, 0, 0}, {1, 1, 1, 1, 1}, {1, 0, 0, 0, 0}, {1, 2, 2, 0, 0}, {2, 1, 1, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.customerDebts << "/" << c.ourDebts << "/" << c.prompt);
        // All three are written before reading, because the two getters depend on the
        // customer-debts value written first.
        CBrinvastelDoc::SetAutoCoverCustomerDebts(c.customerDebts);
        CBrinvastelDoc::SetAutoCoverOurDebts(c.ourDebts);
        CBrinvastelDoc::SetAutoCoverDebtsPrompt(c.prompt);
        EXPECT_EQ(CBrinvastelDoc::GetAutoCoverOurDebts(), c.expectedOurDebts);
        EXPECT_EQ(CBrinvastelDoc::GetAutoCoverDebtsPrompt(), c.expectedPrompt);
    }
    // Nothing stored: customer debts are not covered, so neither is on.
    Profile::RemoveValue(Profile::Settings, u"AutoCoverCustomerDebts"_s);
    EXPECT_EQ(CBrinvastelDoc::GetAutoCoverDebtsPrompt(), 0);
}

TEST_F(SettingsProfileTest, RememberedTextsFollowTheirAutoCompleteModes) {
    // The values go straight into SessionData, so the mode gating of the getters is tested apart
    // from their setters.
    Profile::WriteString(Profile::SessionData, u"SellCity"_s, u"Пловдив"_s);
    Profile::WriteString(Profile::SessionData, u"SellObject"_s, u"Склад 2"_s);
    // Place mode 7 is mapped to 1 by its getter (see the cases above), so the city is still
    // returned.
    CBrinvastelDoc::SetAutoCompletePlaceMode(7);
    EXPECT_EQ(CBrinvastelDoc::GetSellCity(), u"Пловдив"_s);
    // Mode 0 hides the city but not the object. The object follows its own store-name mode, which
    // is switched off next.
    CBrinvastelDoc::SetAutoCompletePlaceMode(0);
    EXPECT_EQ(CBrinvastelDoc::GetSellCity(), QString());
    EXPECT_EQ(CBrinvastelDoc::GetSellObject(), u"Склад 2"_s);
    CBrinvastelDoc::SetAutoCompleteStoreNameMode(0);
    EXPECT_EQ(CBrinvastelDoc::GetSellObject(), QString());
    // The place mode is still 0 here, yet the setter writes the city, as the direct SessionData
    // read shows.
    CBrinvastelDoc::SetSellCity(u"Русе"_s);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"SellCity"_s), u"Русе"_s);

    // kind -> the value it reads; other kinds read nothing.
    const std::pair<int, QString> compNames[] = {{1, u"SellsLastAutoCompleteCompName"_s},
                                                 {2, u"RequestsLastAutoCompleteCompName"_s},
                                                 {4, u"OffersLastAutoCompleteCompName"_s}};
    // Each key gets its own distinct value, so a getter that read the wrong key for a kind would
    // fail.
    for (const auto& [kind, key] : compNames)
        Profile::WriteString(Profile::SessionData, key, key + u" име"_s);
    for (const auto& [kind, key] : compNames)
        EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteCompName(kind), key + u" име"_s) << kind;
    // Kind 3 lies between the mapped kinds 2 and 4 and reads empty, even with the mode on.
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteCompName(3), QString());
    // Mode 0 blanks kind 1, although its key still holds a value.
    CBrinvastelDoc::SetAutoCompleteCompNameMode(0);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteCompName(1), QString());

    // Kinds 0 and 1 each read their own key, and kind 2 reads empty.
    Profile::WriteString(Profile::SessionData, u"SuppliesLastAutoCompleteName"_s, u"Иван"_s);
    Profile::WriteString(Profile::SessionData, u"SellsLastAutoCompleteName"_s, u"Мария"_s);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteName(0), u"Иван"_s);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteName(1), u"Мария"_s);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteName(2), QString());
    CBrinvastelDoc::SetAutoCompleteNameMode(0);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteName(1), QString());
}

TEST_F(SettingsProfileTest, GroundIsRememberedOnlyWhileItsModeIsOn) {
    // The mode starts at its default 0, so this write stores nothing. The "none" fallback shows
    // that the key stayed absent.
    CBrinvastelDoc::SetLastAutoCompleteOsnovanie(u"договор 1"_s);
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastAutoCompleteOsnovanie"_s, u"none"_s), u"none"_s);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteOsnovanie(), QString());

    // With the mode on, the setter stores the ground and the getter returns it. Switching the mode
    // off then hides it on read.
    CBrinvastelDoc::SetAutoCompleteOsnovanieMode(1);
    CBrinvastelDoc::SetLastAutoCompleteOsnovanie(u"договор 2"_s);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteOsnovanie(), u"договор 2"_s);
    CBrinvastelDoc::SetAutoCompleteOsnovanieMode(0);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoCompleteOsnovanie(), QString());
}

TEST_F(SettingsProfileTest, LastCustomerIsForgottenWhenTheOptionGoesOff) {
    // While the option is off, the id reads -1.
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoSelectCustomerId(), -1);
    CBrinvastelDoc::SetAutoSelectLastCustomer(1);
    // Once the option is on and nothing is remembered, the id reads 0.
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoSelectCustomerId(), 0);
    CBrinvastelDoc::SetLastAutoSelectCustomerId(42);
    // The write of -1 does not replace the stored 42, as the direct SessionData read shows.
    CBrinvastelDoc::SetLastAutoSelectCustomerId(-1);
    EXPECT_EQ(StoredSession("LastAutoSelectCustomerId"_L1), 42);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoSelectCustomerId(), 42);

    // Switching the option off writes 0 into the remembered id, and the getter answers -1 while
    // the option is off.
    CBrinvastelDoc::SetAutoSelectLastCustomer(0);
    EXPECT_EQ(StoredSession("LastAutoSelectCustomerId"_L1), 0);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoSelectCustomerId(), -1);
    // Switching it on keeps what was remembered.
    CBrinvastelDoc::SetLastAutoSelectCustomerId(5);
    // The id 5 was written while the option was off, and it reads back once the option is on. So
    // the id setter writes whatever the option's state, and switching the option on does not reset
    // the id.
    CBrinvastelDoc::SetAutoSelectLastCustomer(1);
    EXPECT_EQ(CBrinvastelDoc::GetLastAutoSelectCustomerId(), 5);
}

TEST_F(SettingsProfileTest, ColumnWidthOutsideItsRangeRemovesTheValue) {
    // width given -> what the profile holds afterwards
    const std::pair<int, int> cases[] = {{500, 500}, {501, kMissing}, {100, 100},    {99, kMissing},
                                         {250, 250}, {0, kMissing},   {-5, kMissing}};
    for (const auto& [width, stored] : cases) {
        CBrinvastelDoc::SetManualInvCodeColWidth(width);
        EXPECT_EQ(StoredSetting("ManualInvCodeColWidth"_L1), stored) << width;
        // After a removal the getter reads 0, the same as when nothing was ever stored.
        EXPECT_EQ(CBrinvastelDoc::GetManualInvCodeColWidth(), stored == kMissing ? 0 : stored) << width;
    }
    // The removal touches nothing else of the section.
    CBrinvastelDoc::SetEconomicPrintMode(1);
    CBrinvastelDoc::SetManualInvCodeColWidth(300);
    CBrinvastelDoc::SetManualInvCodeColWidth(1000);
    EXPECT_EQ(CBrinvastelDoc::GetEconomicPrintMode(), 1);
}

TEST_F(SettingsProfileTest, ModulesHaveTheirDefaultsAndNumberedKeys) {
    // Eight modules count as enabled from their defaults alone.
    EXPECT_EQ(CBrinvastelDoc::CountEnabledModules(), 8);
    // module -> enabled while nothing is stored
    const std::pair<int, int> defaults[] = {{0, 1},  {6, 1},  {7, 0},  {11, 0}, {12, 1},
                                            {99, 1}, {13, 0}, {-1, 0}, {98, 0}};
    for (const auto& [module, enabled] : defaults)
        EXPECT_EQ(CBrinvastelDoc::IsModuleEnabled(module), enabled) << module;

    // Keys use two digits with a leading zero, for example EnableModule07. The count stays 8 after
    // one module is switched on and another off.
    CBrinvastelDoc::SetModuleEnabled(7, 1);
    CBrinvastelDoc::SetModuleEnabled(3, 0);
    EXPECT_EQ(StoredSetting("EnableModule07"_L1), 1);
    EXPECT_EQ(StoredSetting("EnableModule03"_L1), 0);
    EXPECT_EQ(CBrinvastelDoc::IsModuleEnabled(7), 1);
    EXPECT_EQ(CBrinvastelDoc::CountEnabledModules(), 8);

    // Module 13 is no module: a stored value is not even read; module 99 counts for nothing.
    Profile::WriteInt(Profile::Settings, u"EnableModule13"_s, 1);
    // Module 99 can be written and read, yet switching it off leaves the count at 8.
    CBrinvastelDoc::SetModuleEnabled(99, 0);
    EXPECT_EQ(StoredSetting("EnableModule99"_L1), 0);
    EXPECT_EQ(CBrinvastelDoc::IsModuleEnabled(13), 0);
    EXPECT_EQ(CBrinvastelDoc::CountEnabledModules(), 8);
}

TEST_F(SettingsProfileTest, ReportTabsUseTheirOwnKeys) {
    struct Case {
        int report;
        QLatin1StringView key;
        int fallback;
    };
    // Report 8 stores under a key with a ".1" suffix. Reports 2, 3, 4 and 7 default to 1, and
    // reports 0, 8 and 9 default to 0.
    const Case cases[] = {{0, "RptLastSelectedTab0"_L1, 0}, {2, "RptLastSelectedTab2"_L1, 1},
                          {3, "RptLastSelectedTab3"_L1, 1}, {4, "RptLastSelectedTab4"_L1, 1},
                          {7, "RptLastSelectedTab7"_L1, 1}, {8, "RptLastSelectedTab8.1"_L1, 0},
                          {9, "RptLastSelectedTab9"_L1, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(c.report), c.fallback) << c.report;
        // The written value 10 + report differs for each report, so two reports sharing a key
        // would be caught.
        CBrinvastelDoc::SetReportLastTab(c.report, 10 + c.report);
        EXPECT_EQ(StoredSession(c.key), 10 + c.report) << c.report;
        EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(c.report), 10 + c.report) << c.report;
    }
    // Report 8's plain key stays absent, so its write went only to the suffixed key.
    EXPECT_EQ(StoredSession("RptLastSelectedTab8"_L1), kMissing);
    // Other reports: nothing written, 0 read.
    for (int report : {1, 5, 6, 10, -1}) {
        CBrinvastelDoc::SetReportLastTab(report, 3);
        // The key is built the same way as the handled reports' keys, so a stray write under that
        // pattern would show up.
        EXPECT_EQ(
            StoredSession(QLatin1StringView(QByteArray("RptLastSelectedTab") + QByteArray::number(report))),
            kMissing);
        // Reports with no key read 0, whatever was passed to the setter.
        EXPECT_EQ(CBrinvastelDoc::GetReportLastTab(report), 0) << report;
    }
}

TEST_F(SettingsProfileTest, LastUsedUnitNeedsItsOptionAndIsNeverEmptied) {
    CBrinvastelDoc::SetLastUsedUnit(u"кг"_s);
    // The empty write leaves the stored unit in place.
    CBrinvastelDoc::SetLastUsedUnit(QString());
    EXPECT_EQ(Profile::GetString(Profile::SessionData, u"LastUsedUnit"_s), u"кг"_s);
    EXPECT_EQ(CBrinvastelDoc::GetLastUsedUnit(), u"кг"_s);
    // The option is written directly, without a setter. Stored as 0, it hides the unit on read.
    // The earlier read returned the unit while this option had not been written.
    Profile::WriteInt(Profile::Settings, u"AutoApplyLastUsedUnit"_s, 0);
    EXPECT_EQ(CBrinvastelDoc::GetLastUsedUnit(), QString());
}

// (AutoSetLastVATReason stored, LastVATReason stored, mode) -> the ground preset.
TEST_F(SettingsProfileTest, LastVATReasonRules) {
    struct Case {
        std::optional<int> autoSet;
        std::optional<QString> remembered;
        int mode;
        QString expected;
    };
    // While AutoSetLastVATReason is absent, mode 0 returns the remembered ground, or the default
    // when that is missing or empty, and mode 1 returns empty. Stored 0 returns empty in both
    // modes. Stored 1 with mode 1 returns the remembered ground, and stored 1 with mode 2 and
    // nothing remembered returns the default.
    const Case cases[] = {
        {{}, {}, 0, kDefaultVATReason},
        {{}, {}, 1, QString()},
        {{}, u"чл.45"_s, 1, QString()},
        {{}, u"чл.45"_s, 0, u"чл.45"_s},
        {{}, QString(), 0, kDefaultVATReason},
        {0, u"чл.45"_s, 0, QString()},
        {0, u"чл.45"_s, 1, QString()},
        {1, u"чл.45"_s, 1, u"чл.45"_s},
        {1, {}, 1, QString()},
        {1, {}, 2, kDefaultVATReason},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "auto " << (c.autoSet ? *c.autoSet : -99) << ", remembered "
                     << (c.remembered ? c.remembered->toStdString() : "nothing") << ", mode " << c.mode);
        // Both keys are removed first, so each row sees only its own stored values.
        Profile::RemoveValue(Profile::Settings, u"AutoSetLastVATReason"_s);
        Profile::RemoveValue(Profile::SessionData, u"LastVATReason"_s);
        // autoSet goes through the setter, while the remembered ground is written straight into
        // SessionData.
        if (c.autoSet)
            CBrinvastelDoc::SetAutoSetLastVATReason(*c.autoSet);
        if (c.remembered)
            Profile::WriteString(Profile::SessionData, u"LastVATReason"_s, *c.remembered);
        EXPECT_EQ(CBrinvastelDoc::GetLastVATReason(c.mode), c.expected);
    }
}

TEST_F(SettingsProfileTest, CsvSeparatorFallsBackToTheLocale) {
    // Starts from a value the getter must overwrite, so a getter that left its output untouched
    // would fail.
    QString separator = u"x"_s;
    // With nothing stored, the separator comes from the locale and the flag answers 1. The test
    // expects the locale to give ";".
    CBrinvastelDoc::GetCsvSeparator(&separator, 0);
    EXPECT_EQ(separator, u";"_s);
    EXPECT_EQ(CBrinvastelDoc::IsCsvSeparatorFromWindows(), 1);

    CBrinvastelDoc::SetCsvSeparator(u"\t"_s);
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"CsvSep"_s), u"\t"_s);
    // A stored separator takes over, and the flag answers 0.
    CBrinvastelDoc::GetCsvSeparator(&separator, 0);
    EXPECT_EQ(separator, u"\t"_s);
    EXPECT_EQ(CBrinvastelDoc::IsCsvSeparatorFromWindows(), 0);
    // A second argument of 1 ignores the stored tab and answers the locale separator again.
    CBrinvastelDoc::GetCsvSeparator(&separator, 1);
    EXPECT_EQ(separator, u";"_s);
}

TEST_F(SettingsProfileTest, SmallWritersUseTheirKeys) {
    // Only indices 0 and 1 are written. Index 2 leaves its key absent, and the getter answers 0
    // here even though index 0 holds 1.
    CBrinvastelDoc::SetSalePricesShowMode(0, 1);
    CBrinvastelDoc::SetSalePricesShowMode(1, 2);
    CBrinvastelDoc::SetSalePricesShowMode(2, 3);
    EXPECT_EQ(StoredSetting("SalePricesShowMode0"_L1), 1);
    EXPECT_EQ(StoredSetting("SalePricesShowMode1"_L1), 2);
    EXPECT_EQ(StoredSetting("SalePricesShowMode2"_L1), kMissing);
    EXPECT_EQ(CBrinvastelDoc::GetSalePricesShowMode(), 0);

    CBrinvastelDoc::SetTopMargin(40);
    EXPECT_EQ(StoredSetting("TopMargin"_L1), 40);

    CBrinvastelDoc::SetDBPath2(u"/srv/данни/"_s);
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"DBPath2"_s), u"/srv/данни/"_s);

    // The logo path reads "./logo.bmp" while nothing is stored, and the stored path afterwards.
    EXPECT_EQ(CBrinvastelDoc::GetLogoFilePath(), u"./logo.bmp"_s);
    CBrinvastelDoc::SetLogoFilePath(u"/home/лого.png"_s);
    EXPECT_EQ(Profile::GetString(Profile::Settings, u"LogoFilePath"_s), u"/home/лого.png"_s);
    EXPECT_EQ(CBrinvastelDoc::GetLogoFilePath(), u"/home/лого.png"_s);
}

// The logo's height on a pre-printed form, the documents the logo is printed on and the partner
// codes are kept in "Settings", and their getters answer what was stored.
TEST_F(SettingsProfileTest, LogoAndPartnerCodeOptionsAnswerWhatIsStored) {
    // Every value here reads 0 while nothing is stored, including each logo kind from -1 to 5.
    EXPECT_EQ(CBrinvastelDoc::GetLogoHeight(), 0);
    EXPECT_EQ(CBrinvastelDoc::GetUsePartnerCodes(), 0);
    for (int kind = -1; kind <= 5; ++kind)
        EXPECT_EQ(CBrinvastelDoc::GetPrintLogo(kind), 0) << kind;

    // The logo height reads the same value as the TopMargin key, so setting the top margin changes
    // it.
    CBrinvastelDoc::SetTopMargin(60);
    EXPECT_EQ(CBrinvastelDoc::GetLogoHeight(), 60);
    // The setter returns 1 here, and the value lands under UsePartnerCodes.
    EXPECT_EQ(CBrinvastelDoc::SetUsePartnerCodes(1), 1);
    EXPECT_EQ(StoredSetting("UsePartnerCodes"_L1), 1);
    EXPECT_EQ(CBrinvastelDoc::GetUsePartnerCodes(), 1);
    // The two named kinds store as PrintLogo1 and PrintLogo4, which matches the expected reads of
    // indices 1 and 4 below.
    CBrinvastelDoc::SetPrintLogo(CBrinvastelDoc::LogoOnStockNotes, 1);
    CBrinvastelDoc::SetPrintLogo(CBrinvastelDoc::LogoOnRequests, 1);
    // Kind 5 is outside the stored kinds: nothing is written, and it reads 0.
    CBrinvastelDoc::SetPrintLogo(5, 1);
    EXPECT_EQ(StoredSetting("PrintLogo1"_L1), 1);
    EXPECT_EQ(StoredSetting("PrintLogo4"_L1), 1);
    EXPECT_EQ(StoredSetting("PrintLogo5"_L1), kMissing);
    const int expected[] = {0, 1, 0, 0, 1};
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(CBrinvastelDoc::GetPrintLogo(kind), expected[kind]) << kind;
    EXPECT_EQ(CBrinvastelDoc::GetPrintLogo(5), 0);
}

TEST_F(SettingsProfileTest, FixedAnswers) {
    int first = 0, second = 0;
    // Without any setup, both outputs are filled with 2 and the call returns 1.
    EXPECT_EQ(CBrinvastelDoc::GetAmountPrecisions(&first, &second), 1);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(CBrinvastelDoc::GetBarcodeSelectManual(), 1);
    // Both precisions read 2, here and after the database setters below store a request for 4 or
    // 5.
    EXPECT_EQ(CBrinvastelDoc::GetCostPricePrecision(), 2);
    EXPECT_EQ(CBrinvastelDoc::GetSellPricePrecision(), 2);
    // Only mode 1 gives the first title. The modes -1, 0 and 2 all give the same second title.
    EXPECT_EQ(CBrinvastelDoc::GetSaleDocTitle(1), u"ПРИЕМО-ПРЕДАВАТЕЛЕН ПРОТОКОЛ"_s);
    for (int mode : {-1, 0, 2})
        EXPECT_EQ(CBrinvastelDoc::GetSaleDocTitle(mode), u"СТОКОВА РАЗПИСКА"_s) << mode;
}

// ---- Options that need the document and its database ----------------------------------------

class SettingsDatabaseTest : public DatabaseFixture {
protected:
    // Replaces every firmdata row with a single firm whose vat_registered is the given flag, so
    // the document reads exactly that flag.
    void setFirmVATRegistered(int registered) {
        exec("DELETE FROM firmdata;");
        exec(QByteArrayLiteral(
                 "INSERT INTO firmdata (firm_name, firm_name_lat, vat_registered) VALUES('Фирма', '', ") +
             QByteArray::number(registered) + ");");
    }
};

TEST_F(SettingsDatabaseTest, LastVATReasonOptionFollowsTheFirmUntilChosen) {
    setFirmVATRegistered(1);
    // With nothing chosen, the option reads the inverse of the firm's VAT registration: a
    // registered firm gives 0 and an unregistered one gives 1.
    EXPECT_EQ(doc().GetAutoSetLastVATReason(), 0);
    setFirmVATRegistered(0);
    EXPECT_EQ(doc().GetAutoSetLastVATReason(), 1);
    EXPECT_EQ(CBrinvastelDoc::GetLastVATReason(0), kDefaultVATReason);

    // Once a value is chosen, it wins over the firm. A stored 0 stays 0 while the firm is
    // unregistered, and a stored 1 stays 1 once it is registered.
    CBrinvastelDoc::SetAutoSetLastVATReason(0);
    EXPECT_EQ(doc().GetAutoSetLastVATReason(), 0);
    setFirmVATRegistered(1);
    CBrinvastelDoc::SetAutoSetLastVATReason(1);
    EXPECT_EQ(doc().GetAutoSetLastVATReason(), 1);
    // No statement failed during these reads.
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SettingsDatabaseTest, DirectPartnerSearchSwitchesAboveFiftyPartners) {
    // Adds partners until there are exactly 50, whatever the fixture's database already held.
    while (intValue("SELECT COUNT(partner_id) FROM partners;") < 50)
        TestPartner(u"Партньор"_s).Insert(db());
    ASSERT_EQ(intValue("SELECT COUNT(partner_id) FROM partners;"), 50);

    // mode -> answer with 50 partners
    const std::pair<int, int> atFifty[] = {{0, 0}, {1, 1}, {2, 0}, {5, 0}};
    for (const auto& [mode, expected] : atFifty) {
        CBrinvastelDoc::SetDirectContragentSearchMode(mode);
        EXPECT_EQ(doc().UseDirectPartnerSearch(), expected) << mode;
    }
    TestPartner(u"Партньор"_s).Insert(db());
    // One more partner changes the answer: at 51, every mode except 0 gives 1. Mode 5 acts like
    // mode 2 at both counts.
    const std::pair<int, int> atFiftyOne[] = {{0, 0}, {1, 1}, {2, 1}, {5, 1}};
    for (const auto& [mode, expected] : atFiftyOne) {
        CBrinvastelDoc::SetDirectContragentSearchMode(mode);
        EXPECT_EQ(doc().UseDirectPartnerSearch(), expected) << mode;
    }
}

TEST_F(SettingsDatabaseTest, DirectItemSearchSwitchesAboveOneHundredItems) {
    // Clears stock so that the count is exactly the 100 inserted items.
    exec("DELETE FROM stocks;");
    for (int item = 1; item <= 100; ++item)
        TestItem(QString::number(item)).Insert(db());
    EXPECT_EQ(doc().UseDirectItemSearch(), 0); // automatic while nothing is stored
    CBrinvastelDoc::SetDirectSearchMode(1);
    EXPECT_EQ(doc().UseDirectItemSearch(), 1);
    // With 101 items, mode 0 still turns direct search off and mode 2 turns it on.
    TestItem(u"101"_s).Insert(db());
    CBrinvastelDoc::SetDirectSearchMode(0);
    EXPECT_EQ(doc().UseDirectItemSearch(), 0);
    CBrinvastelDoc::SetDirectSearchMode(2);
    EXPECT_EQ(doc().UseDirectItemSearch(), 1);
}

// Each getter reads its default while its row is missing; each setter stores its row.
TEST_F(SettingsDatabaseTest, DatabaseOptionsRoundTrip) {
    struct Case {
        const char* table;
        const char* key;
        // These are pointers to non-static members, so each call goes through the fixture's
        // document. The setter's result is checked as 1 on success.
        int (CBrinvastelDoc::*get)();
        int (CBrinvastelDoc::*set)(int);
        int fallback;
    };
    const Case cases[] = {
        {"settings", "sells_on_zero", &CBrinvastelDoc::GetSellsOnZero, &CBrinvastelDoc::SetSellsOnZero, 0},
        {"settings", "itemcodes_mode", &CBrinvastelDoc::GetItemCodesMode, &CBrinvastelDoc::SetItemCodesMode,
         0},
        {"settings", "sale_doc_title_mode", &CBrinvastelDoc::GetSaleDocTitleMode,
         &CBrinvastelDoc::SetSaleDocTitleMode, 0},
        {"gk_settings", "cond_placement", &CBrinvastelDoc::GetGKCondPlacement,
         &CBrinvastelDoc::SetGKCondPlacement, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The delete and the check share this WHERE clause, so both target the one row of the
        // option's key.
        const QByteArray where = QByteArray(" WHERE key_name = '") + c.key + "';";
        // Deleting the row first makes the getter fall back to its default.
        exec(QByteArray("DELETE FROM ") + c.table + where);
        EXPECT_EQ((doc().*c.get)(), c.fallback);
        EXPECT_EQ((doc().*c.set)(1), 1);
        // After the setter runs, the query finds exactly one row for the key, holding 1.
        EXPECT_EQ(rows(QByteArray("SELECT key_value FROM ") + c.table + where), QStringList{u"1"_s});
        EXPECT_EQ((doc().*c.get)(), 1);
    }
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SettingsDatabaseTest, SaleDocTitleModeReadsOnlyItsThreeValues) {
    // stored -> read
    const std::pair<int, int> cases[] = {{5, 0}, {-1, -1}, {1, 1}, {0, 0}, {-2, 0}};
    for (const auto& [stored, expected] : cases) {
        exec(
            QByteArrayLiteral("REPLACE INTO settings (key_name, key_value) VALUES('sale_doc_title_mode', '") +
            QByteArray::number(stored) + "');");
        EXPECT_EQ(doc().GetSaleDocTitleMode(), expected) << stored;
    }
    // Mode -1, read back from the database, gives the same title as mode 0 in the static title
    // lookup.
    exec("REPLACE INTO settings (key_name, key_value) VALUES('sale_doc_title_mode', '-1');");
    EXPECT_EQ(CBrinvastelDoc::GetSaleDocTitle(doc().GetSaleDocTitleMode()), u"СТОКОВА РАЗПИСКА"_s);
}

TEST_F(SettingsDatabaseTest, PrecisionSettersStoreTwoAndCostMarksProducts) {
    exec("DELETE FROM stocks;");
    // One recipe item and one plain item, both clean, so the cost setter's marking can be checked
    // per item.
    TestItem(u"R1"_s).Recipe(1).Dirty(0).Insert(db());
    TestItem(u"M1"_s).Recipe(0).Dirty(0).Insert(db());

    // The requested 4 is not stored: the setting holds 2, and the setter returns 1.
    EXPECT_EQ(doc().SetCostPricePrecision(4), 1);
    EXPECT_EQ(intValue("SELECT key_value FROM settings WHERE key_name = 'cost_price_precision';"), 2);
    // Only R1, the recipe item, becomes dirty. M1 stays 0.
    EXPECT_EQ(rows("SELECT code, is_dirty FROM stocks ORDER BY code;"), (QStringList{u"M1|0"_s, u"R1|1"_s}));
    EXPECT_EQ(CBrinvastelDoc::GetCostPricePrecision(), 2);

    // The sell precision also stores 2, here for a requested 5.
    EXPECT_EQ(doc().SetSellPricePrecision(5), 1);
    EXPECT_EQ(intValue("SELECT key_value FROM settings WHERE key_name = 'sell_price_precision';"), 2);
    EXPECT_EQ(CBrinvastelDoc::GetSellPricePrecision(), 2);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SettingsDatabaseTest, WarrantyTermAndConditions) {
    exec("DELETE FROM gk_settings WHERE key_name IN ('gk_term', 'cond_text');");
    // With both rows missing, the term reads 12 and the text reads empty.
    EXPECT_EQ(doc().GetGKTerm(), 12);
    EXPECT_EQ(doc().GetGKCondText(), QString());
    // A NULL term reads the same 12 as a missing row.
    exec("INSERT INTO gk_settings (key_name, key_value) VALUES('gk_term', NULL);");
    EXPECT_EQ(doc().GetGKTerm(), 12);
    exec("REPLACE INTO gk_settings (key_name, key_value) VALUES('gk_term', '24');");
    EXPECT_EQ(doc().GetGKTerm(), 24);

    // The conditions are kept in code page 1251.
    exec("REPLACE INTO gk_settings (key_name, key_value) VALUES('cond_text', "
         "'\xC3\xE0\xF0\xE0\xED\xF6\xE8\xFF');");
    // The getter must turn the stored bytes into this QString, and the comparison fails otherwise.
    EXPECT_EQ(doc().GetGKCondText(), u"Гаранция"_s);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(SettingsDatabaseTest, FailingStatementsAreReportedAndAnswerDefaults) {
    exec("REPLACE INTO settings (key_name, key_value) VALUES('itemcodes_mode', '1');");
    exec("REPLACE INTO gk_settings (key_name, key_value) VALUES('gk_term', '24');");
    // Dropping both tables makes every later statement on them fail, even for keys that had rows
    // just before.
    exec("DROP TABLE settings;");
    exec("DROP TABLE gk_settings;");

    // Each failing read reports exactly once to the recorder and returns the same default as a
    // missing row: 0, 12 and empty.
    EXPECT_EQ(doc().GetItemCodesMode(), 0);
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(doc().GetGKTerm(), 12);
    EXPECT_EQ(recorder().count(), 2);
    EXPECT_EQ(doc().GetGKCondText(), QString());
    EXPECT_EQ(recorder().count(), 3);
    // A failing write returns 0 and also reports once.
    EXPECT_EQ(doc().SetSellsOnZero(1), 0);
    EXPECT_EQ(recorder().count(), 4);
    // The marking of products is not run after the precision could not be stored.
    EXPECT_EQ(doc().SetCostPricePrecision(2), 0);
    EXPECT_EQ(recorder().count(), 5);
}
