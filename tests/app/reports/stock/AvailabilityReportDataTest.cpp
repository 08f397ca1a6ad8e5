// The availability report's data: which items each tab lists, the texts of a row, the totals, the
// search, the stock-count box, and that the quantities are those the stores hold.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/SqlGateway.h"
#include "app/reports/stock/AvailabilityReportLoad.h"
#include "app/reports/stock/AvailabilityReportQuery.h"
#include "app/reports/stock/AvailabilityRevisionChoices.h"
#include "app/reports/stock/AvailabilityRowFormat.h"
#include "app/shell/widgets/ListRowStore.h"
#include "app/shell/widgets/TypedComparer.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <QDateTime>
#include <QStringList>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Cell = AvailabilityRowFormat::Cell;

// Texts compared as UTF-8, so that a failure shows them readably.
std::string Joined(const QStringList& texts, QChar separator = u' ') {
    return texts.join(separator).toStdString();
}

// Full rights: a VAT-registered firm at a 20% rate whose user may see prices. The row cases start
// from this and switch only the two flags.
AvailabilityPricing FullRights() {
    AvailabilityPricing pricing;
    pricing.vatRegistered = true;
    pricing.vatRate = 20.0;
    pricing.maySeePrices = true;
    return pricing;
}

// SetUp replaces the groups with four top-level ones, numbered 1 to 4 in list order. Group 1 is
// therefore the "Стоки" that every row test expects in its group cell.
class AvailabilityReportDataTest : public DatabaseFixture {
protected:
    void SetUp() override {
        exec("DELETE FROM groups;");
        int id = 1;
        for (const QString& name : {u"Стоки"_s, u"Материали"_s, u"Резерви"_s, u"Други"_s})
            TestRow("groups").Set("id", id++).Set("name", name).Set("parent_id", 0).Insert(db());
    }

    // The code doubles as the name, so ordering by name lists the tab test's items in code order.
    static TestItem item(const QString& code, int group = 1) {
        return TestItem(code).Name(code).Group(group);
    }

    // Loads the report into the store; a failure fails the test.
    void load(const AvailabilityConditions& conditions, const AvailabilityPricing& pricing,
              ListRowStore* store, const QString& search = {}) {
        // The search goes into the row format, not the query, so it narrows the rows while they
        // are loaded.
        const AvailabilityRowFormat format(pricing, search);
        ASSERT_TRUE(AvailabilityReportLoad::Run(doc(), AvailabilityReportQuery::Statement(conditions), format,
                                                store));
    }

    // Loads the report with full rights and returns the Code cell of each row in the order the
    // store holds them.
    QStringList codes(const AvailabilityConditions& conditions, const QString& search = {}) {
        ListRowStore store(AvailabilityRowFormat::CellCount);
        load(conditions, FullRights(), &store, search);
        QStringList listed;
        for (int row = 0; row < store.RowCount(); ++row)
            listed.append(store.Cell(row, Cell::Code));
        return listed;
    }

    // The cells of the one listed item.
    QStringList cellsOf(const QString& code, const AvailabilityPricing& pricing) {
        ListRowStore store(AvailabilityRowFormat::CellCount);
        // The code itself is the search text, so only items whose code or name contains it load.
        // The loop still checks the code because another item could match too. An empty list comes
        // back when the item is absent, and the cell-count assertion then fails.
        load({}, pricing, &store, code);
        for (int row = 0; row < store.RowCount(); ++row) {
            if (store.Cell(row, Cell::Code) != code)
                continue;
            QStringList cells;
            for (int cell = 0; cell < AvailabilityRowFormat::CellCount; ++cell)
                cells.append(store.Cell(row, cell));
            return cells;
        }
        return {};
    }
};

// One tab case: the tab, the hide-negative flag and the codes expected on that tab, separated by
// spaces.
struct TabCase {
    int tab;
    bool hide;
    const char* listed;
};

// Names the parameter in gtest's failure output by its tab and whether it hides.
void PrintTo(const TabCase& c, std::ostream* out) {
    *out << "tab " << c.tab << (c.hide ? " hiding" : "");
}

class AvailabilityTabTest : public AvailabilityReportDataTest,
                            public ::testing::WithParamInterface<TabCase> {};

// The hidden item H and the service S appear on no tab. A and D have stock. B and E are negative.
// C and F are at zero. D, E and F are below their minimum quantity.
TEST_P(AvailabilityTabTest, ListsTheItemsOfTheTab) {
    item(u"A"_s).Quantity(3).Insert(db());
    item(u"B"_s).Quantity(-2).Insert(db());
    item(u"C"_s, 2).Quantity(0).Insert(db());
    item(u"D"_s, 2).Quantity(1).MinQuantity(5).Insert(db());
    item(u"E"_s, 3).Quantity(-1).MinQuantity(5).Insert(db());
    item(u"F"_s, 4).Quantity(0).MinQuantity(2).Insert(db());
    item(u"H"_s).Quantity(2).Hidden().Insert(db());
    item(u"S"_s).Quantity(4).Service().Insert(db());

    AvailabilityConditions conditions;
    conditions.tab = GetParam().tab;
    conditions.hideNegative = GetParam().hide;
    EXPECT_EQ(Joined(codes(conditions)), GetParam().listed);
}

// Tab 0 lists all six visible goods. Tab 1 lists positive stock and adds B and E when not hiding.
// Tab 2 lists D, E and F, below their minimum, and hiding drops E. Tab 3 lists C and F, which are
// at zero, plus the negative B and E unless hiding. Tab 4 gives B and E either way.
INSTANTIATE_TEST_SUITE_P(
    Tabs, AvailabilityTabTest,
    ::testing::Values(TabCase{0, false, "A B C D E F"}, TabCase{1, true, "A D"}, TabCase{1, false, "A B D E"},
                      TabCase{2, false, "D E F"}, TabCase{2, true, "D F"}, TabCase{3, true, "C F"},
                      TabCase{3, false, "B C E F"}, TabCase{4, false, "B E"}, TabCase{4, true, "B E"}),
    [](const ::testing::TestParamInfo<TabCase>& info) {
        // The tab and flag together name the case, and no two listed cases share both.
        return "Tab" + std::to_string(info.param.tab) + (info.param.hide ? "Hiding" : "All");
    });

TEST_F(AvailabilityReportDataTest, HiddenItemsAndChosenGroups) {
    item(u"A"_s, 1).Insert(db());
    item(u"B"_s, 2).Insert(db());
    item(u"C"_s, 3).Insert(db());
    item(u"D"_s, 4).Insert(db());
    item(u"H"_s, 1).Hidden().Insert(db());

    AvailabilityConditions conditions;
    // Showing hidden items brings H back among the others.
    conditions.showHiddenItems = true;
    EXPECT_EQ(Joined(codes(conditions)), "A B C D H");

    conditions.showHiddenItems = false;
    // The group ids are a text that the statement takes verbatim into an IN clause, as the next
    // line checks.
    conditions.groupIds = "1, 2, 4";
    EXPECT_TRUE(AvailabilityReportQuery::Statement(conditions).contains(" AND (s.stock_group IN(1, 2, 4)) "));
    EXPECT_EQ(Joined(codes(conditions)), "A B D");
}

TEST_F(AvailabilityReportDataTest, OrderFollowsTheItemSortAndCodeModes) {
    TestItem(u"9"_s).Name(u"Бета"_s).Group(1).Insert(db());
    TestItem(u"10"_s).Name(u"Алфа"_s).Group(1).Insert(db());
    TestItem(u"100"_s).Name(u"Гама"_s).Group(1).Insert(db());

    AvailabilityConditions conditions;
    // By name: Алфа (10), Бета (9), Гама (100).
    EXPECT_EQ(Joined(codes(conditions)), "10 9 100"); // by name
    conditions.itemSortMode = 1;
    // As text, "10" < "100" < "9".
    EXPECT_EQ(Joined(codes(conditions)), "10 100 9"); // by code as text
    conditions.itemCodesMode = 1;
    EXPECT_EQ(Joined(codes(conditions)), "9 10 100"); // by code as number
}

// Tabs 0 and 4 never hide negatives. Tab 1 follows its own flag. Tabs 2 and 3 follow the stored
// setting.
TEST(AvailabilityHideNegative, FlagOfEachTab) {
    using AvailabilityReportQuery::HideNegativeOnTab;
    for (const bool tab1 : {false, true}) {
        for (const bool stored : {false, true}) {
            EXPECT_FALSE(HideNegativeOnTab(0, tab1, stored));
            EXPECT_EQ(HideNegativeOnTab(1, tab1, stored), tab1);
            EXPECT_EQ(HideNegativeOnTab(2, tab1, stored), stored);
            EXPECT_EQ(HideNegativeOnTab(3, tab1, stored), stored);
            EXPECT_FALSE(HideNegativeOnTab(4, tab1, stored));
        }
    }
}

// setUp fills in the item before it is inserted. cells holds the six expected texts joined by '|'.
struct RowCase {
    const char* name;
    std::function<TestItem(TestItem)> setUp;
    bool vatRegistered;
    bool maySeePrices;
    // quantity, last delivery price, cost price, value at cost, sale values 1 and 2
    const char* cells;
};

void PrintTo(const RowCase& c, std::ostream* out) {
    *out << c.name;
}

class AvailabilityRowTest : public AvailabilityReportDataTest,
                            public ::testing::WithParamInterface<RowCase> {};

TEST_P(AvailabilityRowTest, CellTexts) {
    const RowCase& c = GetParam();
    c.setUp(item(u"X1"_s)).Insert(db());
    AvailabilityPricing pricing = FullRights();
    pricing.vatRegistered = c.vatRegistered;
    pricing.maySeePrices = c.maySeePrices;

    const QStringList cells = cellsOf(u"X1"_s, pricing);
    ASSERT_EQ(cells.size(), AvailabilityRowFormat::CellCount);
    // Code, name, group and unit. The name equals the code because the item comes from item().
    EXPECT_EQ(Joined(cells.mid(0, 4), u'|'), "X1|X1|Стоки|бр.");
    EXPECT_EQ(Joined(cells.mid(Cell::Quantity, 6), u'|'), c.cells);
    // The three cells after the sale values read zero for every case here.
    EXPECT_EQ(Joined(cells.mid(Cell::SecondaryQuantity), u'|'), "0|0|0");
}

// A quantity of zero shows "-", and so does a missing price. A negative quantity is valued at
// 0.00. Recipe items show 0.00 sale values where goods show "-". Product values its stock at the
// rounded unit cost: 4.125 shows 4.13, and 2 × 4.13 = 8.26. Without rights the three cost cells
// read "скрито", but the sale values stay. The fractional quantity shows as 1.23457.
INSTANTIATE_TEST_SUITE_P(
    Rows, AvailabilityRowTest,
    ::testing::Values(
        RowCase{"Goods",
                [](TestItem i) {
                    // Cost value 3 × 2.5 = 7.50. Price1 12 is marked as including VAT, so a
                    // registered firm shows 3 × 12 / 1.2 = 30.00. An unregistered one shows 36.00.
                    return i.Quantity(3).CostPrice(2.5).LastPrice(2.4).Price1(12).Price1Vat().Price2(10);
                },
                true, true, "3|2.40|2.50|7.50|30.00|30.00"},
        RowCase{"NotVatRegistered",
                [](TestItem i) { return i.Quantity(3).CostPrice(2.5).Price1(12).Price1Vat().Price2(10); },
                false, true, "3|-|2.50|7.50|36.00|30.00"},
        RowCase{"NoStock", [](TestItem i) { return i.Quantity(0).CostPrice(2.5).Price1(12).Price2(10); },
                true, true, "-|-|2.50|0.00|-|-"},
        RowCase{"NegativeStock",
                [](TestItem i) { return i.Quantity(-2).CostPrice(3).Price1(5).LastPrice(3); }, true, true,
                "-2|3.00|3.00|0.00|-|-"},
        RowCase{"NoCostPrice", [](TestItem i) { return i.Quantity(4).Price1(1.25); }, true, true,
                "4|-|-|-|5.00|-"},
        RowCase{"ProductWithoutStock",
                [](TestItem i) { return i.Recipe().Quantity(0).CostPrice(4).LastPrice(9); }, true, true,
                "-|-|4.00|0.00|0.00|0.00"},
        RowCase{"Product", [](TestItem i) { return i.Recipe().Quantity(2).CostPrice(4.125).Price1(6); }, true,
                true, "2|-|4.13|8.26|12.00|0.00"},
        RowCase{"WithoutRights",
                [](TestItem i) { return i.Quantity(3).CostPrice(2.5).LastPrice(2.4).Price1(12).Price2(10); },
                true, false, "3|скрито|скрито|скрито|36.00|30.00"},
        RowCase{"ProductWithoutRights",
                [](TestItem i) { return i.Recipe().Quantity(1).CostPrice(4).Price1(6); }, true, false,
                "1|скрито|скрито|скрито|6.00|0.00"},
        RowCase{"FractionalQuantity", [](TestItem i) { return i.Quantity(1.234567); }, true, true,
                "1.23457|-|-|-|-|-"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST_F(AvailabilityReportDataTest, TotalsAddTheShownQuantitiesAndValues) {
    item(u"A"_s).Quantity(3).CostPrice(2).Insert(db());
    item(u"B"_s).Quantity(-2).CostPrice(5).Insert(db());
    item(u"C"_s).Quantity(1.5).CostPrice(1).Insert(db());
    item(u"D"_s).Quantity(0).Insert(db());

    ListRowStore store(AvailabilityRowFormat::CellCount);
    // Quantity 3 − 2 + 1.5 + 0 = 2.5, so negative stock counts too. Value 3 × 2 + 1.5 × 1 = 7.5,
    // with B adding nothing because a negative quantity is valued at 0.
    load({}, FullRights(), &store);
    AvailabilityTotals totals = AvailabilityReportLoad::Totals(store);
    EXPECT_DOUBLE_EQ(totals.quantity, 2.5);
    EXPECT_DOUBLE_EQ(totals.value, 7.5);

    AvailabilityPricing withoutRights = FullRights();
    withoutRights.maySeePrices = false;
    // Loading into the same store replaces its rows, which is why the quantity stays 2.5 rather
    // than doubling. The value drops to 0 because the cost cells now read "скрито".
    load({}, withoutRights, &store);
    totals = AvailabilityReportLoad::Totals(store);
    EXPECT_DOUBLE_EQ(totals.quantity, 2.5);
    EXPECT_DOUBLE_EQ(totals.value, 0.0);
}

TEST_F(AvailabilityReportDataTest, SearchIgnoresCaseInCodesAndNames) {
    TestItem(u"AB-1"_s).Name(u"БОЛТ М8"_s).Group(1).Insert(db());
    TestItem(u"cd-2"_s).Name(u"гайка м8"_s).Group(1).Insert(db());
    TestItem(u"EF-3"_s).Name(u"Шайба"_s).Group(1).Insert(db());

    // Matching ignores case in both Latin codes and Cyrillic names. "М8" matches both bolts, and
    // no match gives an empty list.
    EXPECT_EQ(Joined(codes({}, u"ab"_s)), "AB-1");
    EXPECT_EQ(Joined(codes({}, u"болт"_s)), "AB-1");
    EXPECT_EQ(Joined(codes({}, u"CD"_s)), "cd-2");
    EXPECT_EQ(Joined(codes({}, u"ГАЙКА"_s)), "cd-2");
    EXPECT_EQ(Joined(codes({}, u"М8"_s)), "AB-1 cd-2");
    EXPECT_TRUE(codes({}, u"винт"_s).isEmpty());
}

// The quantities the report shows are the firm's, kept by the same routines as the stores' own.
TEST_F(AvailabilityReportDataTest, QuantitiesMatchTheStores) {
    // A second store, numbered 1, so the moves below spread over two stores.
    TestStore(1, u"Склад 2"_s).Insert(db());
    const struct {
        const char* code;
        int store;
        double quantity; // added when positive, taken when negative
    } moves[] = {{"P1", 0, 10}, {"P1", 1, 4.5}, {"P1", 0, -3},   {"P2", 1, 2},     {"P2", 1, -5},
                 {"P3", 0, 7},  {"P3", 0, -7},  {"P4", 0, 1.25}, {"P4", 1, 0.125}, {"P5", 1, 3}};
    // The items must exist before the stock routines below move quantities for their codes.
    for (const char* code : {"P1", "P2", "P3", "P4", "P5"})
        item(QString::fromUtf8(code)).Insert(db());
    for (const auto& move : moves) {
        const QString code = QString::fromUtf8(move.code);
        // The routines take the amount as a positive magnitude by pointer; the sign only picks
        // adding or taking.
        const double amount = move.quantity > 0 ? move.quantity : -move.quantity;
        // Each move must report 1. P1 ends at 10 + 4.5 − 3 = 11.5, P2 at 2 − 5 = −3, P3 at 0, P4
        // at 1.375 and P5 at 3.
        ASSERT_EQ(move.quantity > 0
                      ? doc().AddStockQuantity(code, &amount, move.store, 1, 0, nullptr)
                      : doc().SubtractStockQuantity(code, &amount, move.store, -1.0, 0, nullptr),
                  1);
    }

    ListRowStore store(AvailabilityRowFormat::CellCount);
    load({}, FullRights(), &store);
    ASSERT_EQ(store.RowCount(), 5);
    for (int row = 0; row < store.RowCount(); ++row) {
        const QString code = store.Cell(row, Cell::Code);
        // The total over all stores for the code, rounded to 5 decimals. TOTAL returns 0.0 for a
        // code with no store rows.
        const double inStores =
            value(SqlGateway::Format("SELECT ROUND(TOTAL(quantity), 5) FROM stores_qtty WHERE code = '%q';",
                                     code.toLatin1().constData()))
                .toDouble();
        // The shown text is parsed back to a number. For P3 the "-" cell is compared with a total
        // of 0.
        EXPECT_DOUBLE_EQ(TypedComparer::DecimalOf(store.Cell(row, Cell::Quantity)), inStores)
            << code.toStdString();
    }
    // Row 2 is P3 because rows follow the names, which equal the codes.
    EXPECT_EQ(store.Cell(2, Cell::Quantity).toStdString(), "-"); // P3: all taken again
}

TEST_F(AvailabilityReportDataTest, FailedQueryIsReportedAndLeavesNoRows) {
    item(u"A"_s).Quantity(1).Insert(db());
    ListRowStore store(AvailabilityRowFormat::CellCount);
    load({}, FullRights(), &store);
    ASSERT_EQ(store.RowCount(), 1);

    // With the groups table gone, the report statement no longer runs.
    exec("DROP TABLE groups;");
    const AvailabilityRowFormat format(FullRights(), {});
    EXPECT_FALSE(AvailabilityReportLoad::Run(doc(), AvailabilityReportQuery::Statement({}), format, &store));
    // The rows of the earlier load are cleared even though the load fails.
    EXPECT_EQ(store.RowCount(), 0);
    // The failure is reported through exactly one recorded message.
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(AvailabilityReportDataTest, StockCountBoxListsTheStoresEarlierCounts) {
    TestStore(3, u"Склад 3"_s).Insert(db());
    // Store 3 has four counts, one of them (number 11) dated on the report day. Store 0 has one.
    exec(
        "INSERT INTO revisions (doc_id, doc_dt, store_id) VALUES (7, '2026-11-02', 3), (9, '2026-12-01', 3), "
        "(8, '2026-12-01', 3), (11, '2026-12-15', 3), (12, '2026-10-01', 0);");

    QList<AvailabilityRevisionChoice> choices;
    // The placeholder comes first with number −1. Store 3's counts dated before the day follow,
    // newest date first and higher number first on the same date. Number 11, dated on the day, is
    // left out, and so is store 0's. Each text is the number padded to ten digits plus the date as
    // dd.MM.yyyy.
    ASSERT_TRUE(
        AvailabilityRevisionChoices::Load(doc(), QDateTime(QDate(2026, 12, 15), QTime(12, 0)), 3, &choices));
    QStringList texts;
    QList<qint64> numbers;
    for (const AvailabilityRevisionChoice& choice : choices) {
        texts.append(choice.text);
        numbers.append(choice.number);
    }
    EXPECT_EQ(Joined(texts, u'|'), "-- с начално салдо от ревизия --|0000000009 / 01.12.2026|"
                                   "0000000008 / 01.12.2026|0000000007 / 02.11.2026");
    EXPECT_EQ(numbers, (QList<qint64>{-1, 9, 8, 7}));

    ASSERT_TRUE(
        AvailabilityRevisionChoices::Load(doc(), QDateTime(QDate(2026, 12, 15), QTime(12, 0)), 5, &choices));
    EXPECT_EQ(choices.size(), 1);
}

} // namespace
