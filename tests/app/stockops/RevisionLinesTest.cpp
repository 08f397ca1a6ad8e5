/*
 * Tests how a stock count's lines are built from the database: which items a new count lists, and
 * what expected quantity each gets. They also cover how movements dated after the count are backed
 * out, how an existing count's stored lines are read back, when an item may still be changed, and
 * how failures are reported. Each test seeds rows with the fixture's builders, then calls
 * RevisionLineBuilder, RevisionLineStatements or RevisionLookups. It then checks the lines
 * returned and the recorder's count of reported errors.
 */
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/CDBRevisionComponent.h"
#include "app/stockops/RevisionLineBuilder.h"
#include "app/stockops/RevisionLineStatements.h"
#include "app/stockops/RevisionLookups.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ScopedLocale.h"
#include "tests/support/TestRecords.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int Store = 2;
constexpr int OtherStore = 5;
// The count stands in the afternoon of its day; the tests check that movements of that day are
// already in the expected quantity and movements of the next day are backed out.
const QDateTime CountDay(QDate(2026, 3, 10), QTime(15, 0));

class RevisionLinesTest : public DatabaseFixture {
protected:
    void SetUp() override {
        // Groups 1 and 2 are deleted first so the two inserts with these fixed ids cannot clash
        // with rows already in the database.
        exec("DELETE FROM groups WHERE id IN (1, 2);");
        TestRow("groups").Set("id", 1).Set("name", "Инструменти").Set("parent_id", 0).Insert(doc());
        TestRow("groups").Set("id", 2).Set("name", "Крепежи").Set("parent_id", 0).Insert(doc());
    }

    // A new count of Store on CountDay; tests adjust groupIds, skipSameDate or number on the
    // returned copy.
    RevisionBuildInput input(bool isNew = true) const {
        RevisionBuildInput in;
        in.isNew = isNew;
        in.date = CountDay;
        in.storeId = Store;
        return in;
    }
    QList<CDBRevisionComponent> build(const RevisionBuildInput& in) {
        QList<CDBRevisionComponent> lines;
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failed Build is
        // marked here and the test still compares the lines it got.
        EXPECT_TRUE(RevisionLineBuilder::Build(doc(), in, &lines));
        return lines;
    }
    // "code=expected" of every line, in order.
    QStringList expected(const RevisionBuildInput& in) {
        QStringList out;
        for (const CDBRevisionComponent& line : build(in))
            out << line.item_code + u'=' + QString::number(line.projected_quantity);
        return out;
    }
    // Inserts one movement row of document 1 into table, with the column names passed in because
    // each table names its code, quantity and store columns differently.
    void line(const char* table, const char* codeColumn, const char* quantityColumn, const QString& code,
              double quantity, const char* day, const char* storeColumn = "store_id", int store = Store) {
        TestRow row(table);
        row.Set("doc_id", 1)
            .Set("doc_dt", day)
            .Set(codeColumn, code)
            .Set(quantityColumn, quantity)
            .Set(storeColumn, store);
        // Rows of this table are also given an owner_id.
        if (QByteArray(table) == "production_cmp_entries")
            row.Set("owner_id", 1);
        // A transfer line also gets an id, empty name and units, and store 9 on the opposite side,
        // so only the side under test names the store.
        if (QByteArray(table) == "transfers_items")
            row.Set("id", 1)
                .Set("item_name", "")
                .Set("item_units", "")
                .Set(QByteArray(storeColumn) == "store_from" ? "store_to" : "store_from", 9);
        row.Insert(doc());
    }
};

// Only A and B are listed: C has stock only in OtherStore, S is a service and H is hidden. With no
// later documents, both expected and counted start at the store quantity. The cost 1.234 comes
// back as 1.23, and nothing is applied yet.
TEST_F(RevisionLinesTest, WithoutLaterDocumentsTheExpectedQuantityIsTheStoreQuantity) {
    TestItem(u"B"_s)
        .Name(u"Болт"_s)
        .Group(2)
        .Units(u"бр."_s)
        .CostPrice(1.234)
        .InStore(Store, 12.5)
        .Insert(doc());
    TestItem(u"A"_s).Name(u"Ангел"_s).Group(1).InStore(Store, 3).InStore(OtherStore, 40).Insert(doc());
    TestItem(u"C"_s).Name(u"Само другаде"_s).Group(1).InStore(OtherStore, 9).Insert(doc());
    TestItem(u"S"_s).Name(u"Услуга"_s).Group(1).Service().InStore(Store, 1).Insert(doc());
    TestItem(u"H"_s).Name(u"Скрит"_s).Group(1).Hidden().InStore(Store, 1).Insert(doc());
    // Movements of the count's own day and of other stores are not backed out.
    line("supplies_items", "item_code", "quantity", u"A"_s, 100, "2026-03-10");
    line("supplies_items", "item_code", "quantity", u"A"_s, 100, "2026-03-11", "store_id", OtherStore);
    EXPECT_FALSE(RevisionLineBuilder::HasLaterDocuments(doc(), CountDay, Store));

    const QList<CDBRevisionComponent> lines = build(input());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].item_code, u"A"_s); // by name
    EXPECT_EQ(lines[1].item_name, u"Болт"_s);
    EXPECT_EQ(lines[1].group_name, u"Крепежи"_s);
    EXPECT_EQ(lines[1].group_id, 2);
    EXPECT_EQ(lines[1].item_units, u"бр."_s);
    EXPECT_DOUBLE_EQ(lines[1].projected_quantity, 12.5);
    EXPECT_DOUBLE_EQ(lines[1].actual_quantity, 12.5);
    EXPECT_DOUBLE_EQ(lines[1].GetCostPrice(), 1.23);
    EXPECT_DOUBLE_EQ(lines[1].GetAppliedQuantity(), 0.0);
    EXPECT_EQ(recorder().count(), 0);
}

// Each case gives its own item 50 in Store, a later movement of 4 and a same-day movement of 1000.
// Receipts are subtracted (50 − 4 = 46), and outflows are added back (50 + 4 = 54). The 1000 must
// show up in no result.
TEST_F(RevisionLinesTest, LaterMovementsOfTheStoreAreBackedOutOfTheCurrentQuantity) {
    struct Case {
        const char* table;
        const char* codeColumn;
        const char* quantityColumn;
        const char* storeColumn;
        double expected; // from a store quantity of 50 and a later movement of 4
    };
    const Case cases[] = {
        {"supplies_items", "item_code", "quantity", "store_id", 46},     // delivered later
        {"stokovi_items", "item_code", "quantity", "store_id", 54},      // sold later
        {"production_cmp", "code", "quantity", "store_id", 46},          // produced later
        {"production_cmp_entries", "code", "quantity", "store_id", 54},  // consumed later
        {"soldmat", "code", "quantity", "store_id", 54},                 // sold as a material later
        {"transfers_items", "item_code", "item_qtty", "store_from", 54}, // sent away later
        {"transfers_items", "item_code", "item_qtty", "store_to", 46},   // received later
    };
    int number = 0;
    QStringList want;
    for (const Case& c : cases) {
        // Codes I1 to I7 give each case its own item; names equal codes, so the lines come out in
        // case order.
        const QString code = u"I%1"_s.arg(++number);
        TestItem(code).Name(code).Group(1).InStore(Store, 50).Insert(doc());
        line(c.table, c.codeColumn, c.quantityColumn, code, 4, "2026-03-11", c.storeColumn);
        // Before the day and on it: part of the expected quantity already.
        line(c.table, c.codeColumn, c.quantityColumn, code, 1000, "2026-03-10", c.storeColumn);
        want << code + u'=' + QString::number(c.expected);
    }
    // A delivery header dated later is what tells the store has later documents.
    TestDocument::Delivery(77).Date(u"2026-03-11"_s).Store(Store).Insert(doc());
    ASSERT_TRUE(RevisionLineBuilder::HasLaterDocuments(doc(), CountDay, Store));

    EXPECT_EQ(expected(input()), want);
    EXPECT_EQ(recorder().count(), 0);
}

TEST_F(RevisionLinesTest, LaterCountCorrectionsAreBackedOutLikeReceipts) {
    // Columns: deliveries, sales, produced, consumed, sold materials, sent, received, corrections.
    const double corrections[8] = {0, 0, 0, 0, 0, 0, 0, 3};
    // Only the corrections column is set: 50 − 3 = 47, so a later correction is subtracted as a
    // delivery is.
    EXPECT_DOUBLE_EQ(RevisionLineStatements::ExpectedQuantity(50, corrections), 47);
    const double all[8] = {1, 2, 4, 8, 16, 32, 64, 0.123456};
    // Deliveries, produced and received are subtracted, and the rest are added back. The
    // correction 0.123456 enters rounded to five decimals as 0.12346.
    EXPECT_NEAR(RevisionLineStatements::ExpectedQuantity(100, all),
                100 - 1 + 2 - 4 + 8 + 16 + 32 - 64 - 0.12346, 1e-9);
}

TEST_F(RevisionLinesTest, LaterDocumentsOfEachKindAreFoundInTheStoreOnly) {
    // Empty document tables: no later documents for Store.
    EXPECT_FALSE(RevisionLineBuilder::HasLaterDocuments(doc(), CountDay, Store));
    // A transfer into store 2 (object_to) dated the day after the count counts for Store but not
    // for store 7.
    exec("INSERT INTO transfers_main (doc_id, doc_dt, object_from, object_to, given_by, received_by, "
         "transported_by, reason, total_value) VALUES (1, '2026-03-11', 5, 2, '', '', '', '', 0);");
    EXPECT_TRUE(RevisionLineBuilder::HasLaterDocuments(doc(), CountDay, Store));
    EXPECT_FALSE(RevisionLineBuilder::HasLaterDocuments(doc(), CountDay, 7));
    exec("INSERT INTO production (doc_id, doc_dt, produced_by, store_id) VALUES (1, '2026-03-11', '', 7);");
    EXPECT_TRUE(RevisionLineBuilder::HasLaterDocuments(doc(), CountDay, 7));
    TestDocument::StockNote(3).Date(u"2026-03-11"_s).Store(8).Insert(doc());
    EXPECT_TRUE(RevisionLineBuilder::HasLaterDocuments(doc(), CountDay, 8));
    // A failed look-up is reported and counts as later documents.
    exec("DROP TABLE supplies_main;");
    // Store 9 has no documents, so the true result here comes only from the failed look-up on the
    // dropped table.
    EXPECT_TRUE(RevisionLineBuilder::HasLaterDocuments(doc(), CountDay, 9));
    EXPECT_EQ(recorder().count(), 1);
}

// A is counted in Store on the count's day, and B on a later day. C is counted only in OtherStore,
// and D on an earlier day. By default, counts of the same day or later in the same store leave an
// item out, so only C and D remain.
TEST_F(RevisionLinesTest, ItemsCountedOnTheSameDayOrLaterAreLeftOut) {
    for (const char* code : {"A", "B", "C", "D"})
        TestItem(QString::fromLatin1(code))
            .Name(QString::fromLatin1(code))
            .Group(1)
            .InStore(Store, 1)
            .Insert(doc());
    const auto counted = [this](const char* code, const char* day, int store) {
        TestRow("revisions_cmp")
            .Set("doc_id", 4)
            .Set("doc_dt", day)
            .Set("item_code", code)
            .Set("store_id", store)
            .Insert(doc());
    };
    counted("A", "2026-03-10", Store);
    counted("B", "2026-03-11", Store);
    counted("C", "2026-03-11", OtherStore);
    counted("D", "2026-03-09", Store);
    RevisionBuildInput in = input();
    EXPECT_EQ(expected(in), (QStringList{u"C=1"_s, u"D=1"_s}));
    // With skipSameDate off, only B's later count still leaves it out.
    in.skipSameDate = false;
    EXPECT_EQ(expected(in), (QStringList{u"A=1"_s, u"C=1"_s, u"D=1"_s}));
}

TEST_F(RevisionLinesTest, CheckedGroupsLimitTheItems) {
    TestItem(u"A"_s).Name(u"A"_s).Group(1).InStore(Store, 1).Insert(doc());
    TestItem(u"B"_s).Name(u"B"_s).Group(2).InStore(Store, 2).Insert(doc());
    RevisionBuildInput in = input();
    // groupIds is comma-separated text; spaces after the commas are accepted.
    in.groupIds = "2";
    EXPECT_EQ(expected(in), QStringList{u"B=2"_s});
    in.groupIds = "1, 2";
    EXPECT_EQ(expected(in), (QStringList{u"A=1"_s, u"B=2"_s}));
}

TEST_F(RevisionLinesTest, PricesIncludingVatAreTakenWithoutItForAVatRegisteredFirm) {
    exec("UPDATE firmdata SET vat_registered = 1, vat_value = 20;");
    ASSERT_EQ(doc().IsVATRegistered(), 1);
    // Price1 12 is marked as including 20% VAT, so it is taken as 12 / 1.2 = 10; Price2 has no VAT
    // mark and stays 10.
    TestItem(u"A"_s).Name(u"A"_s).Group(1).Price1(12).Price1Vat().Price2(10).InStore(Store, 1).Insert(doc());
    const QList<CDBRevisionComponent> lines = build(input());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_DOUBLE_EQ(lines[0].price_1, 10.0);
    EXPECT_DOUBLE_EQ(lines[0].price_2, 10.0);
}

// Reading count 6 back (isNew false) returns its stored rows rather than the current items, even
// for an item that no longer exists.
TEST_F(RevisionLinesTest, StoredLinesCountAsPostedAndKeepTheirValuesWhenTheItemIsGone) {
    TestItem(u"A"_s).Name(u"Ново име"_s).Group(1).Price1(3).Price2(4).InStore(Store, 1).Insert(doc());
    const auto stored = [this](const char* code, const char* name, double projected, double actual) {
        TestRow("revisions_cmp")
            .Set("doc_id", 6)
            .Set("doc_dt", "2026-03-10")
            .Set("item_code", code)
            .Set("item_name", name)
            .Set("group_id", 1)
            .Set("group_name", "Инструменти")
            .Set("item_units", "кг")
            .Set("projected_quantity", projected)
            .Set("actual_quantity", actual)
            .Set("cost_price", 1.5)
            .Set("store_id", Store)
            .Insert(doc());
    };
    stored("A", "Старо име", 5, 7.25);
    stored("Z", "Изтрит", 2, 1);
    RevisionBuildInput in = input(false);
    in.number = 6;
    const QList<CDBRevisionComponent> lines = build(in);
    ASSERT_EQ(lines.size(), 2);
    // Sorted by name, Z's row comes first. Its item is gone, so its prices are 0, and its applied
    // quantity equals its stored counted quantity of 1.
    EXPECT_EQ(lines[0].item_name, u"Изтрит"_s);
    EXPECT_DOUBLE_EQ(lines[0].price_1, 0.0);
    EXPECT_DOUBLE_EQ(lines[0].GetAppliedQuantity(), 1.0);
    EXPECT_EQ(lines[1].item_name, u"Старо име"_s);
    EXPECT_EQ(lines[1].item_units, u"кг"_s);
    EXPECT_DOUBLE_EQ(lines[1].projected_quantity, 5.0);
    EXPECT_DOUBLE_EQ(lines[1].actual_quantity, 7.25);
    // A stored line counts as already posted: applied equals counted.
    EXPECT_DOUBLE_EQ(lines[1].GetAppliedQuantity(), 7.25);
    EXPECT_DOUBLE_EQ(lines[1].GetCostPrice(), 1.5);
    // price_2 is taken from the current item, while name, units, quantities and cost come from the
    // stored row.
    EXPECT_DOUBLE_EQ(lines[1].price_2, 4.0);
    EXPECT_EQ(lines[1].IsChanged(), 0);
}

TEST_F(RevisionLinesTest, AFailedQueryIsReportedAndLeavesNoLines) {
    TestItem(u"A"_s).Name(u"A"_s).Group(1).InStore(Store, 1).Insert(doc());
    exec("DROP TABLE groups;");
    // Seeded with one line so the check shows that a failed Build empties the list.
    QList<CDBRevisionComponent> lines{CDBRevisionComponent()};
    EXPECT_FALSE(RevisionLineBuilder::Build(doc(), input(), &lines));
    EXPECT_TRUE(lines.isEmpty());
    EXPECT_EQ(recorder().count(), 1);
}

TEST_F(RevisionLinesTest, AnItemIsLockedByALaterCountOfTheSameStore) {
    const auto counted = [this](qint64 number, const char* day, int store) {
        TestRow("revisions_cmp")
            .Set("doc_id", number)
            .Set("doc_dt", day)
            .Set("item_code", "A")
            .Set("store_id", store)
            .Insert(doc());
    };
    // A store's count on the same day with a higher number, or on a later day, locks the item.
    // Number 0 means not yet numbered and is locked by any count of that day in that store.
    const auto canChange = [this](qint64 number, int store = Store) {
        return RevisionLookups::CanChangeItem(doc(), u"A"_s, CountDay, number, store);
    };
    EXPECT_EQ(canChange(5), std::optional<bool>(true));
    counted(9, "2026-03-12", OtherStore);
    EXPECT_EQ(canChange(5), std::optional<bool>(true));
    counted(4, "2026-03-10", Store); // same day, lower number
    EXPECT_EQ(canChange(5), std::optional<bool>(true));
    EXPECT_EQ(canChange(0), std::optional<bool>(false)); // not numbered yet: any count of that day
    counted(6, "2026-03-10", Store);                     // same day, higher number
    EXPECT_EQ(canChange(5), std::optional<bool>(false));
    // The count numbered 6 does not lock itself.
    EXPECT_EQ(canChange(6), std::optional<bool>(true));
    counted(2, "2026-03-11", Store); // later day
    EXPECT_EQ(canChange(6), std::optional<bool>(false));
    // With store −1 the result is also false here.
    EXPECT_EQ(canChange(6, -1), std::optional<bool>(false));
    exec("DROP TABLE revisions_cmp;");
    // A failed query gives no answer (nullopt) rather than true or false, and is reported once.
    EXPECT_EQ(canChange(6), std::nullopt);
    EXPECT_EQ(recorder().count(), 1);
}

// A database carried from the old engine may keep a quantity as text: the count reads it with its
// decimals on a Bulgarian desktop (decimal comma) as on any other.
class RevisionLinesInLocale : public RevisionLinesTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(RevisionLinesInLocale, AQuantityKeptAsTextKeepsItsDecimals) {
    const ScopedLocale locale(GetParam());
    // A locale missing on the machine fails the test instead of letting it pass without checking
    // that locale.
    ASSERT_TRUE(locale.IsSet()) << GetParam()
                                << " is not generated on this machine (scripts/setup.sh does it)";
    TestItem(u"B"_s).Name(u"Болт"_s).Group(2).Insert(doc());
    // stores_qtty is recreated with a TEXT quantity holding 12.5 with a decimal point, whatever
    // the locale's separator.
    exec("DROP TABLE stores_qtty;"
         "CREATE TABLE stores_qtty (store_id INTEGER, code VARCHAR(50), quantity TEXT);"
         "INSERT INTO stores_qtty VALUES(2, 'B', '12.5');");
    EXPECT_EQ(expected(input()), QStringList{u"B=12.5"_s});

    // A later delivery is backed out of the quantity read.
    line("supplies_items", "item_code", "quantity", u"B"_s, 0.25, "2026-03-11");
    TestDocument::Delivery(77).Date(u"2026-03-11"_s).Store(Store).Insert(doc());
    // 12.5 − 0.25 = 12.25: the text quantity is backed out like any other.
    EXPECT_EQ(expected(input()), QStringList{u"B=12.25"_s});
    EXPECT_EQ(recorder().count(), 0);
}

// The locale test runs once for each entry of kTestedLocales.
INSTANTIATE_TEST_SUITE_P(Locales, RevisionLinesInLocale, ::testing::ValuesIn(kTestedLocales));

} // namespace
