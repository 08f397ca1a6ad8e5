// The data purge's choice: which boxes each mode ticks and opens, which registers the chosen
// documents allow, and the statements a choice makes.
#include "app/settings/DataPurgeRules.h"
#include "app/settings/DataPurgeStatements.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using Choice = DataPurgeChoice;
using DataPurgeRules::Enabled;

// The stock-moving kinds: the previous-period preset ticks and locks them, and zeroing the stock
// needs every one of them.
constexpr Choice::Document kStockMoving[] = {Choice::Supplies,  Choice::StockNotes, Choice::SoldMaterials,
                                             Choice::Revisions, Choice::Production, Choice::Transfers};
// The other document kinds, which the previous-period preset ticks but leaves open to change.
constexpr Choice::Document kOthers[] = {Choice::Invoices, Choice::Proformas,    Choice::Offers,
                                        Choice::Requests, Choice::CashRegister, Choice::Warranty};

// Sets backupFirst off and zeroStock on before the preset runs, so the tests can see which of the
// two the preset overrides; Full turns the backup on.
Choice Preset(int mode) {
    Choice choice;
    choice.purgeMode = mode;
    choice.backupFirst = false;
    choice.zeroStock = true;
    DataPurgeRules::ApplyModePreset(&choice);
    return choice;
}

// Starts from a default choice and ticks only the given kinds; the registers keep their defaults.
Choice SelectiveWith(const std::vector<Choice::Document>& kinds, int dateMode = Choice::AllDates) {
    Choice choice;
    choice.dateMode = dateMode;
    for (const Choice::Document kind : kinds)
        choice.documents[kind] = true;
    return choice;
}

// Every kind but one (DocumentCount: every kind).
std::vector<Choice::Document> AllBut(Choice::Document left) {
    std::vector<Choice::Document> kinds;
    // Walks the kind indices as ints and converts each one back to Document.
    for (int kind = 0; kind < Choice::DocumentCount; ++kind)
        if (kind != left)
            kinds.push_back(Choice::Document(kind));
    return kinds;
}

} // namespace

TEST(PurgeChoice, FullModeTicksEveryDocumentAndTheRegistersWhichStayOpen) {
    Choice choice = Preset(Choice::Full);
    EXPECT_TRUE(choice.backupFirst);
    // ApplyControlRules changes the choice itself and returns which controls stay open. Both
    // results are checked, because a ticked but locked box differs from a ticked open one.
    const Enabled enabled = DataPurgeRules::ApplyControlRules(&choice);
    EXPECT_EQ(choice.dateMode, Choice::AllDates);
    EXPECT_TRUE(enabled.allDates);
    EXPECT_FALSE(enabled.upToDate);
    EXPECT_FALSE(enabled.inPeriod);
    // Full locks every document kind ticked.
    for (int kind = 0; kind < Choice::DocumentCount; ++kind) {
        EXPECT_TRUE(choice.documents[size_t(kind)]) << kind;
        EXPECT_FALSE(enabled.documents[size_t(kind)]) << kind;
    }
    // These five registers are ticked but stay open, so the operator may keep any of them.
    for (const Choice::Register kept :
         {Choice::Partners, Choice::Items, Choice::Groups, Choice::Banks, Choice::Units}) {
        EXPECT_TRUE(choice.registers[kept]) << kept;
        EXPECT_TRUE(enabled.registers[kept]) << kept;
    }
    // Virtual stores are neither ticked nor open in full mode.
    EXPECT_FALSE(choice.registers[Choice::VirtualStores]);
    EXPECT_FALSE(enabled.registers[Choice::VirtualStores]);
    // With the items register going, zeroing their stock is no choice; without it, it is.
    EXPECT_FALSE(enabled.zeroStock);
    EXPECT_FALSE(choice.zeroStock);
    // Unticking the items register and applying the rules again opens the zeroing, and also drops
    // groups and units, which go only together with the items.
    choice.registers[Choice::Items] = false;
    EXPECT_TRUE(DataPurgeRules::ApplyControlRules(&choice).zeroStock);
    EXPECT_FALSE(choice.registers[Choice::Groups]);
    EXPECT_FALSE(choice.registers[Choice::Units]);
}

TEST(PurgeChoice, PreviousPeriodFixesTheDayModeAndTheStockMovingKinds) {
    Choice choice = Preset(Choice::PreviousPeriod);
    // Partners is ticked before the rules run, so the cleared register checked below comes from
    // the rules.
    choice.registers[Choice::Partners] = true; // whatever was ticked goes
    const Enabled enabled = DataPurgeRules::ApplyControlRules(&choice);
    // The preset fixes the date mode at "up to a day": only the cut date is open, not a period.
    EXPECT_EQ(choice.dateMode, Choice::UpToDate);
    EXPECT_FALSE(enabled.allDates);
    EXPECT_TRUE(enabled.upToDate);
    EXPECT_TRUE(enabled.cutDate);
    EXPECT_FALSE(enabled.inPeriod);
    EXPECT_FALSE(enabled.period);
    for (const Choice::Document kind : kStockMoving) {
        EXPECT_TRUE(choice.documents[kind]) << kind;
        EXPECT_FALSE(enabled.documents[kind]) << kind;
    }
    for (const Choice::Document kind : kOthers) {
        EXPECT_TRUE(choice.documents[kind]) << kind;
        EXPECT_TRUE(enabled.documents[kind]) << kind;
    }
    // No register may be purged in this mode, and none can be ticked.
    for (int kind = 0; kind < Choice::RegisterCount; ++kind) {
        EXPECT_FALSE(choice.registers[size_t(kind)]) << kind;
        EXPECT_FALSE(enabled.registers[size_t(kind)]) << kind;
    }
    EXPECT_FALSE(choice.zeroStock);
    EXPECT_FALSE(enabled.zeroStock);
}

// Starts from Full so the Selective preset has ticks and locks to clear.
TEST(PurgeChoice, SelectiveModeClearsEverything) {
    Choice choice = Preset(Choice::Full);
    choice.purgeMode = Choice::Selective;
    DataPurgeRules::ApplyModePreset(&choice);
    EXPECT_FALSE(choice.HasDocumentKind());
    EXPECT_EQ(choice.dateMode, Choice::AllDates);
    const Enabled enabled = DataPurgeRules::ApplyControlRules(&choice);
    // After a selective preset, all three date modes and every document kind are open.
    EXPECT_TRUE(enabled.allDates && enabled.upToDate && enabled.inPeriod);
    for (int kind = 0; kind < Choice::DocumentCount; ++kind)
        EXPECT_TRUE(enabled.documents[size_t(kind)]) << kind;
}

// Which documents each register needs before it may go, whatever their date.
TEST(PurgeChoice, RegistersNeedTheDocumentsThatNameThem) {
    // One set of documents, with the expected state of the partners, items and banks registers
    // after the rules run.
    struct Case {
        const char* what;
        Choice choice;
        bool partners, items, banks;
    };
    // With every kind ticked but a date limit, no register is allowed, so a register needs its
    // documents gone over all dates.
    const Case cases[] = {
        {"all but the cash register", SelectiveWith(AllBut(Choice::CashRegister)), false, true, false},
        {"partner documents only",
         SelectiveWith({Choice::Supplies, Choice::StockNotes, Choice::Invoices, Choice::Proformas,
                        Choice::SoldMaterials, Choice::Requests, Choice::CashRegister, Choice::Warranty}),
         true, false, true},
        {"all but the warranty cards", SelectiveWith(AllBut(Choice::Warranty)), false, false, true},
        {"all kinds up to a day", SelectiveWith(AllBut(Choice::DocumentCount), Choice::UpToDate), false,
         false, false},
        {"all kinds of a period", SelectiveWith(AllBut(Choice::DocumentCount), Choice::InPeriod), false,
         false, false},
    };
    for (const Case& test : cases) {
        Choice choice = test.choice;
        // Every register is ticked first, so the rules themselves must untick any register that is
        // not allowed.
        choice.registers.fill(true);
        const Enabled enabled = DataPurgeRules::ApplyControlRules(&choice);
        EXPECT_EQ(enabled.registers[Choice::Partners], test.partners) << test.what;
        EXPECT_EQ(choice.registers[Choice::Partners], test.partners) << test.what;
        EXPECT_EQ(enabled.registers[Choice::Items], test.items) << test.what;
        EXPECT_EQ(choice.registers[Choice::Items], test.items) << test.what;
        // Only the stored banks value is checked here, because the banks box can be open while its
        // tick is refused, as the next test shows.
        EXPECT_EQ(choice.registers[Choice::Banks], test.banks) << test.what;
        // Groups and units go only with the items.
        EXPECT_EQ(choice.registers[Choice::Groups], test.items) << test.what;
        EXPECT_EQ(choice.registers[Choice::Units], test.items) << test.what;
        EXPECT_EQ(enabled.registers[Choice::Groups], test.items) << test.what;
        // Virtual stores stay off even when every register was ticked.
        EXPECT_FALSE(choice.registers[Choice::VirtualStores]) << test.what;
    }
}

TEST(PurgeChoice, BankAccountsOpenWithoutSoldMaterialsButStayOnlyWithThem) {
    Choice choice = SelectiveWith(
        {Choice::Supplies, Choice::StockNotes, Choice::Invoices, Choice::Proformas, Choice::CashRegister});
    choice.registers[Choice::Banks] = true;
    // The banks box opens without sold materials, but the rules untick it; once sold materials are
    // ticked too, the tick stays.
    EXPECT_TRUE(DataPurgeRules::ApplyControlRules(&choice).registers[Choice::Banks]);
    EXPECT_FALSE(choice.registers[Choice::Banks]);
    choice.documents[Choice::SoldMaterials] = true;
    choice.registers[Choice::Banks] = true;
    EXPECT_TRUE(DataPurgeRules::ApplyControlRules(&choice).registers[Choice::Banks]);
    EXPECT_TRUE(choice.registers[Choice::Banks]);
}

// The stock is zeroed only by a purge of its whole history.
TEST(PurgeChoice, ZeroingTheStockNeedsEveryStockMovingKindOfAllDays) {
    // A date mode, whether the transfers are ticked along with the other stock-moving kinds, and
    // whether zeroing is allowed.
    struct Case {
        int dateMode;
        bool allStockMoving;
        bool allowed;
    };
    const Case cases[] = {{Choice::AllDates, true, true},
                          {Choice::AllDates, false, false},
                          {Choice::UpToDate, true, false},
                          {Choice::InPeriod, true, false}};
    for (const Case& test : cases) {
        Choice choice = SelectiveWith({}, test.dateMode);
        for (const Choice::Document kind : kStockMoving)
            choice.documents[kind] = true;
        // Every stock-moving kind is ticked first; this line then leaves only the transfers out
        // when allStockMoving is false.
        choice.documents[Choice::Transfers] = test.allStockMoving;
        choice.zeroStock = true;
        EXPECT_EQ(DataPurgeRules::ApplyControlRules(&choice).zeroStock, test.allowed) << test.dateMode;
        EXPECT_EQ(choice.zeroStock, test.allowed) << test.dateMode;
        // Build is given no opening statements. The zeroing UPDATE appears only when the rules
        // kept zeroStock.
        EXPECT_EQ(DataPurgeStatements::Build(choice, {}).contains("UPDATE stores_qtty SET quantity = '0';"),
                  test.allowed)
            << test.dateMode;
    }
}

TEST(PurgeChoice, StatementsFollowTheRegistersTheKindsAndTheDays) {
    Choice choice = Preset(Choice::Full);
    // Banks and zeroing are turned off, so neither the bank table nor the stock UPDATE can be
    // among the statements.
    choice.registers[Choice::Banks] = false;
    choice.zeroStock = false;
    QList<QByteArray> statements = DataPurgeStatements::Build(choice, {"opening"});
    // Registers first, then the people, the partner-specific item data and the documents.
    ASSERT_GE(statements.size(), 15);
    EXPECT_EQ(statements.mid(0, 12),
              (QList<QByteArray>{"DELETE FROM partners;", "DELETE FROM stocks;", "DELETE FROM stores_qtty;",
                                 "DELETE FROM stocks_cmp;", "DELETE FROM similar_items;",
                                 "DELETE FROM stocks_extended;", "DELETE FROM groups;", "DELETE FROM units;",
                                 "DELETE FROM personnel;", "DELETE FROM stock_codes;",
                                 "DELETE FROM stock_discounts;", "DELETE FROM stock_prices;"}));
    EXPECT_EQ(statements[12], "DELETE FROM stokovi_main;");
    EXPECT_TRUE(statements.contains("DELETE FROM cash_register;"));
    // Over all dates, the cash register's cmp rows are deleted straight after its main rows.
    EXPECT_EQ(statements.indexOf("DELETE FROM cash_register;") + 1,
              statements.indexOf("DELETE FROM cash_register_cmp;"));
    EXPECT_EQ(statements.last(), "DELETE FROM transfers_items;");
    EXPECT_FALSE(statements.contains("opening")); // opening counts belong to a previous-period purge

    // Up to 31 December 2025, a cash register row goes only when both doc_dt and pay_to_dt are on
    // or before that day. The cmp rows are deleted first, because their subquery reads
    // cash_register, which would already be empty of those rows.
    choice = SelectiveWith({Choice::CashRegister, Choice::Transfers}, Choice::UpToDate);
    choice.cutDate = QDate(2025, 12, 31);
    EXPECT_EQ(
        DataPurgeStatements::Build(choice, {}),
        (QList<QByteArray>{
            "DELETE FROM cash_register_cmp WHERE rec_id IN ( SELECT rec_id FROM cash_register WHERE doc_dt "
            "<= '2025-12-31' AND pay_to_dt <= '2025-12-31' );",
            "DELETE FROM cash_register WHERE doc_dt <= '2025-12-31'  AND pay_to_dt <= '2025-12-31';",
            "DELETE FROM transfers_main WHERE doc_dt <= '2025-12-31';",
            "DELETE FROM transfers_items WHERE doc_dt <= '2025-12-31';"}));

    // In a period both ends are included, here from 1 January to 31 March 2025. mid(1) skips the
    // cmp statement, which is not compared here.
    choice.dateMode = Choice::InPeriod;
    choice.periodFrom = QDate(2025, 1, 1);
    choice.periodTo = QDate(2025, 3, 31);
    EXPECT_EQ(DataPurgeStatements::Build(choice, {}).mid(1),
              (QList<QByteArray>{"DELETE FROM cash_register WHERE doc_dt >= '2025-01-01' AND doc_dt <= "
                                 "'2025-03-31' AND pay_to_dt >= '2025-01-01' AND pay_to_dt <= '2025-03-31';",
                                 "DELETE FROM transfers_main WHERE (doc_dt >= '2025-01-01' AND doc_dt <= "
                                 "'2025-03-31');",
                                 "DELETE FROM transfers_items WHERE (doc_dt >= '2025-01-01' AND doc_dt <= "
                                 "'2025-03-31');"}));

    choice = Preset(Choice::PreviousPeriod);
    // A previous-period purge appends the opening statements last, in the order they were given.
    statements = DataPurgeStatements::Build(choice, {"opening 1", "opening 2"});
    EXPECT_EQ(statements.mid(statements.size() - 2), (QList<QByteArray>{"opening 1", "opening 2"}));
}
