// The recipe card's plain units: component rules, totals, the cycle rule and both saves.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "app/data/records/st_store.h"
#include "app/items/RecipeComponents.h"
#include "app/items/RecipeSave.h"
#include "app/items/RecipeTotals.h"
#include "sqlite2/sqlite.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture for the plain units RecipeComponents, RecipeTotals and RecipeSave, run against the
// fixture's document and database.
class RecipeDataTest : public DatabaseFixture {
protected:
    // An item row with the columns the recipe rules read.
    void item(const char* code, double cost, int isMaterial, int isRecipe, int isService,
              double workCosts = 0, double lastPrice = 0, int isDirty = 0) {
        // Flags are ints, so callers pass 0 or 1 for material, recipe, service and dirty. The name
        // is "name " followed by the code.
        TestItem(QString::fromLatin1(code))
            .Name(u"name "_s + QString::fromLatin1(code))
            .Group(1)
            .Units(u"pcs"_s)
            .CostPrice(cost)
            .WorkCosts(workCosts)
            .LastPrice(lastPrice)
            .Material(isMaterial)
            .Recipe(isRecipe)
            .Service(isService)
            .Dirty(isDirty)
            .Insert(db());
    }
    void component(const char* owner, const char* code, double quantity, double overage) {
        TestComponent(QString::fromLatin1(owner), QString::fromLatin1(code), quantity, overage).Insert(db());
    }
    // The store row and the document's active store both carry id 1. SaveNew stores its quantity
    // in stores_qtty under that id.
    void activateStore() {
        TestStore(1, u"main"_s).City(u"x"_s).Mol(u"y"_s).Insert(db());
        st_store store;
        store.id = 1;
        store.description = u"main"_s;
        doc().SetActiveStore(store);
    }
    // sum_qtty comes from SumQuantity, so each entry matches what the card would build: quantity 2
    // with overage 10 gives 2.2.
    static st_recipe_component_entry entry(double quantity, double overage, double cost, int type) {
        st_recipe_component_entry e;
        e.quantity = quantity;
        e.randeman = overage;
        e.sum_qtty = RecipeComponents::SumQuantity(quantity, overage);
        e.cost_price = cost;
        e.material_type = type;
        return e;
    }
};

// Main is 2 x 1.1 x 3.33 = 7.326, rounded to 7.33, and auxiliary is 0.5 x 4 = 2. All materials
// come to 9.33, and adding the work costs gives 10.33.
TEST_F(RecipeDataTest, TotalsOfTheWorkedExample) {
    // Work costs 1.00; A: 2 x (1 + 10 %) at 3.33; B: 0.5 at 4 (auxiliary).
    const RecipeTotals::Sums sums =
        RecipeTotals::Compute({entry(2, 10, 3.33, 1), entry(0.5, 0, 4, 2)}, 1.0, 2, 2);
    EXPECT_DOUBLE_EQ(sums.mainMaterials, 7.33);
    EXPECT_DOUBLE_EQ(sums.auxiliaryMaterials, 2.0);
    EXPECT_DOUBLE_EQ(sums.allMaterials, 9.33);
    EXPECT_DOUBLE_EQ(sums.productionCost, 10.33);
    // Without components the production cost is the work costs alone.
    EXPECT_DOUBLE_EQ(RecipeTotals::Compute({}, 1.234, 2, 2).productionCost, 1.23);
}

// The card's material sum and production cost are one figure, the one the data layer stores: each
// line is the quantity with its overage times the unit cost, rounded to the cost precision.
TEST_F(RecipeDataTest, CardSumsAndStoredCostFollowOneRoundingRule) {
    // A name, one component line, the precision c, then the expected material sum and production
    // cost.
    struct Case {
        const char* name;
        double quantity, overage, cost, workCosts;
        int c;
        double materials, productionCost;
    };
    // In the third case the cost is rounded first: 3 x 3.33 = 9.99, where 3 x 3.333 = 9.999 would
    // have rounded to 10.00. In the fourth, 0.5 x 1.125 x 1.111 = 0.6249375 gives 0.625 at three
    // decimals.
    const Case cases[] = {
        {"12.5 % overage", 1, 12.5, 10.0, 0, 2, 11.25, 11.25},
        {"with work costs", 1, 12.5, 10.0, 0.5, 2, 11.25, 11.75},
        {"line rounded once", 3, 0, 3.333, 0, 2, 9.99, 9.99},
        {"three decimals", 0.5, 12.5, 1.111, 0, 3, 0.625, 0.625},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RecipeTotals::Sums sums =
            RecipeTotals::Compute({entry(c.quantity, c.overage, c.cost, 1)}, c.workCosts, c.c, 2);
        EXPECT_DOUBLE_EQ(sums.allMaterials, c.materials);
        EXPECT_DOUBLE_EQ(sums.productionCost, c.productionCost);
        // The tables are emptied for each case, so M and R are inserted afresh with this case's
        // cost and work costs.
        exec("DELETE FROM stocks; DELETE FROM stocks_cmp;");
        item("M", c.cost, 1, 0, 0);
        // R is marked dirty, so the data layer computes its cost from its components instead of
        // reading last_price.
        item("R", 0, 0, 1, 0, c.workCosts, 0, 1);
        component("R", "M", c.quantity, c.overage);
        // For every case the data layer must give the same figure as the card's totals above.
        EXPECT_DOUBLE_EQ(doc().ComputeRecipeCostPrice(u"R"_s, 1, c.c, 0), c.productionCost);
    }
}

TEST_F(RecipeDataTest, TwoLevelRecipeCostIsTheDataLayersFigure) {
    item("M1", 3.333, 1, 0, 0);
    item("M2", 4, 0, 0, 0);
    // SUB's cost is 0.5 work costs plus 1 x 3.33 from M1, that is 3.83, as checked below.
    item("SUB", 0, 0, 1, 0, 0.5, 0, 1); // stale: its cost must be computed afresh
    component("SUB", "M1", 1, 0);
    item("TOP", 0, 0, 1, 0, 1.0, 0, 1);
    component("TOP", "SUB", 2, 10);
    component("TOP", "M2", 0.5, 0);

    // The third value is the VAT registration and 20.0 the rate that NetPrice uses. The fifth
    // value turns on the location shown by DisplayName, as EntryRules shows.
    RecipeComponents components({2, 2, 1, 20.0, 0});
    ASSERT_EQ(components.Load(doc(), u"TOP"_s), 1);
    ASSERT_EQ(components.Count(), 2);
    st_recipe_component_entry sub;
    ASSERT_EQ(components.FindByCode(u"SUB"_s, sub), 1);
    EXPECT_DOUBLE_EQ(sub.cost_price, 3.83); // 0.50 + 1 x 3.33
    EXPECT_EQ(sub.material_type, 1);
    // 2 x (1 + 10 %) = 2.2.
    EXPECT_DOUBLE_EQ(sub.sum_qtty, 2.2);

    const double cardCost = RecipeTotals::Compute(components.Entries(), 1.0, 2, 2).productionCost;
    EXPECT_DOUBLE_EQ(cardCost, 11.43); // 1 + 2 x 3.83 x 1.10 + 0.5 x 4
    // TOP is marked dirty, so the data layer recomputes it rather than answering its stored
    // last_price of 0.
    exec("UPDATE stocks SET is_dirty = 1 WHERE code = 'TOP';");
    EXPECT_DOUBLE_EQ(doc().ComputeRecipeCostPrice(u"TOP"_s, 1, 2, 0), cardCost);
}

TEST_F(RecipeDataTest, EntryRules) {
    struct NetCase {
        int vatRegistered;
        int withVat;
        double expected;
    };
    // Only a VAT-registered firm takes the VAT out of a price that includes it: 12 / 1.20 = 10. In
    // the other two cases 12 is kept.
    for (const NetCase& c : {NetCase{1, 1, 10.0}, NetCase{0, 1, 12.0}, NetCase{1, 0, 12.0}}) {
        RecipeComponents components({2, 2, c.vatRegistered, 20.0, 0});
        EXPECT_DOUBLE_EQ(components.NetPrice(12.0, c.withVat), c.expected) << c.vatRegistered << c.withVat;
    }
    struct TypeCase {
        int material, recipe, service, expected;
    };
    // A material, or a recipe that is not a service, is type 1. A service recipe, or an item that
    // is neither material nor recipe, is type 2.
    for (const TypeCase& c :
         {TypeCase{1, 0, 0, 1}, TypeCase{0, 1, 0, 1}, TypeCase{0, 1, 1, 2}, TypeCase{0, 0, 0, 2}})
        EXPECT_EQ(RecipeComponents::MaterialType(c.material, c.recipe, c.service), c.expected);

    // With the fifth value set, a location is shown in parentheses after the name, and an empty
    // location adds nothing.
    RecipeComponents withLocation({2, 2, 1, 20.0, 1});
    EXPECT_EQ(withLocation.DisplayName(u"Лепило"_s, u"A1"_s), u"Лепило (A1)"_s);
    EXPECT_EQ(withLocation.DisplayName(u"Лепило"_s, QString()), u"Лепило"_s);
}

TEST_F(RecipeDataTest, ListKeepsIdsAndReplacesByCode) {
    RecipeComponents list;
    st_recipe_component_entry a;
    a.code = u"A"_s;
    // Ids start at 1, so A gets 1 and B gets 2.
    const int first = list.Append(a);
    a.code = u"B"_s;
    const int second = list.Append(a);
    list.Remove(first);
    a.code = u"C"_s;
    EXPECT_EQ(list.Append(a), 3); // ids are never given twice
    st_recipe_component_entry found;
    ASSERT_EQ(list.FindByCode(u"B"_s, found), 1);
    EXPECT_EQ(found.id, second);
    // A failed lookup answers 0 and sets the id of its out entry to -1.
    EXPECT_EQ(list.FindById(first, found), 0);
    EXPECT_EQ(found.id, -1);
    found.code = u"B"_s;
    found.quantity = 5;
    // Update replaces the entry with that id in place, so the count stays at 2: B and C.
    EXPECT_EQ(list.Update(second, found), 1);
    EXPECT_EQ(list.Count(), 2);
}

// A component taken from an item is found by the item's row whatever code it shows: after two items
// swapped codes, the item now under "A" is not the component that shows "A", and the component's own
// item, now under "B", is.
TEST_F(RecipeDataTest, AComponentIsFoundByItsItemsRowWhateverCodeItShows) {
    RecipeComponents list;
    st_recipe_component_entry a;
    a.code = u"A"_s;
    // itemRow ties the component to its item's row, and lookups that pass a row compare rows, not
    // codes.
    a.itemRow = 11;
    const int id = list.Append(a);
    st_recipe_component_entry found;
    // Code A matches but row 12 does not, so no component is found.
    EXPECT_EQ(list.FindByCode(u"A"_s, found, 12), 0);
    // Found by row 11, though its code still reads A.
    ASSERT_EQ(list.FindByCode(u"B"_s, found, 11), 1);
    EXPECT_EQ(found.id, id);
    // A component that knows no row is found by its code.
    a.code = u"C"_s;
    a.itemRow = 0;
    const int free = list.Append(a);
    ASSERT_EQ(list.FindByCode(u"C"_s, found, 13), 1);
    EXPECT_EQ(found.id, free);
}

TEST_F(RecipeDataTest, CycleRule) {
    // The chain is TOP holds MID, MID holds R and R holds M. OTHER holds only M.
    item("M", 1, 1, 0, 0);
    item("R", 0, 0, 1, 0);
    component("R", "M", 1, 0);
    item("MID", 0, 0, 1, 0);
    component("MID", "R", 1, 0);
    item("TOP", 0, 0, 1, 0);
    component("TOP", "MID", 1, 0);
    item("OTHER", 0, 0, 1, 0);
    component("OTHER", "M", 1, 0);

    struct Case {
        const char16_t* candidate;
        int checkOwnCode;
        int expected;
    };
    // MID is refused even with checkOwnCode 0, because it holds R directly. TOP holds R two levels
    // down and is refused as well.
    const Case cases[] = {
        {u"R", 1, 0},     // the recipe itself
        {u"TOP", 1, 0},   // holds the recipe two levels down
        {u"MID", 0, 0},   // holds it directly
        {u"OTHER", 1, 1}, // a recipe of its own, without this one
        {u"M", 1, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecipeComponents::IsValidComponent(doc(), u"R"_s, QString::fromUtf16(c.candidate),
                                                     c.checkOwnCode),
                  c.expected)
            << QString::fromUtf16(c.candidate).toStdString();
}

// A trigger aborts the insert of component BAD, so the first save fails partway. It must leave no
// trace of NEW in any of the four tables.
TEST_F(RecipeDataTest, NewRecipeIsStoredWholeOrNotAtAll) {
    activateStore();
    item("M1", 2, 1, 0, 0);
    exec("CREATE TRIGGER refuse_bad BEFORE INSERT ON stocks_cmp WHEN NEW.code = 'BAD' "
         "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    st_stock_item record;
    record.code = u"NEW"_s;
    record.stock_name = u"Изделие"_s;
    record.stock_group = 1;
    record.units = u"бр."_s;
    record.is_recipe = 1;
    st_recipe_component_entry good = entry(1, 0, 2, 1);
    good.code = u"M1"_s;
    good.itemName = u"name M1"_s;
    st_recipe_component_entry bad = entry(1, 0, 2, 1);
    bad.code = u"BAD"_s;

    EXPECT_EQ(RecipeSave::SaveNew(doc(), record, {good, bad}, 5.0), RecipeSave::NewResult::ItemFailed);
    EXPECT_EQ(recorder().count(), 1); // the failed statement was reported
    for (const char* query : {"SELECT COUNT(*) FROM stocks WHERE code = 'NEW';",
                              "SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = 'NEW';",
                              "SELECT COUNT(*) FROM stores_qtty WHERE code = 'NEW';",
                              "SELECT COUNT(*) FROM revisions_cmp WHERE item_code = 'NEW';"})
        EXPECT_EQ(intValue(query), 0) << query;

    // The same record saves once BAD is left out. The 5.0 passed becomes the quantity of the item
    // and of its row for store 1.
    EXPECT_EQ(RecipeSave::SaveNew(doc(), record, {good}, 5.0), RecipeSave::NewResult::Saved);
    // ROUND keeps stored floating-point error out of the text that is compared.
    EXPECT_EQ(rows("SELECT code, is_recipe, is_dirty, ROUND(quantity, 5) FROM stocks WHERE code = 'NEW';"),
              QStringList{u"NEW|1|0|5"_s});
    EXPECT_EQ(rows("SELECT owner_code, code, quantity, randeman FROM stocks_cmp WHERE owner_code = 'NEW';"),
              QStringList{u"NEW|M1|1|0"_s});
    EXPECT_EQ(value("SELECT quantity FROM stores_qtty WHERE code = 'NEW' AND store_id = 1;"), u"5"_s);
}

TEST_F(RecipeDataTest, ANewRecipesCodeStoredMeanwhileElsewhereIsTaken) {
    item("M1", 2, 1, 0, 0);
    // Another copy of the program stores the code in its own transaction and commits while this
    // one waits to write.
    sqlite* other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
    ASSERT_NE(other, nullptr);
    ASSERT_EQ(sqlite_exec(other, "BEGIN; INSERT INTO stocks (code, stock_name) VALUES ('NEW', 'other');",
                          nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The commit runs only when the event loop turns, which happens while SaveNew waits for the
    // lock, so by then the code is taken.
    QTimer::singleShot(0, [other] { sqlite_exec(other, "COMMIT;", nullptr, nullptr, nullptr); });
    st_stock_item record;
    record.code = u"NEW"_s;
    record.stock_name = u"Изделие"_s;
    record.stock_group = 1;
    record.units = u"бр."_s;
    record.is_recipe = 1;
    st_recipe_component_entry good = entry(1, 0, 2, 1);
    good.code = u"M1"_s;

    EXPECT_EQ(RecipeSave::SaveNew(doc(), record, {good}, 0.0), RecipeSave::NewResult::CodeTaken);
    // A taken code is answered with CodeTaken and no message, not reported as a failed statement.
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u" / ").toStdString();
    // The other connection's row stays, and no component was stored under NEW.
    EXPECT_EQ(rows("SELECT stock_name FROM stocks WHERE code = 'NEW';"), QStringList{u"other"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks_cmp WHERE owner_code = 'NEW';"), 0);
    sqlite_close(other);
}

TEST_F(RecipeDataTest, EditKeepsWhatTheCardDoesNotShow) {
    TestItem(u"P"_s)
        .Name(u"Product"_s)
        .Group(1)
        .Units(u"pcs"_s)
        .CostPrice(1.23456)
        .LastPrice(2)
        .Recipe()
        .Dirty(0)
        .SecondaryUnit(u"kg"_s, 2.5)
        .Price1Vat()
        .Price2Vat()
        .Quantity(3)
        .Insert(db());
    st_stock_item record;
    // LoadItem fills the record from the stored row, so values the card does not set stay as
    // stored.
    ASSERT_EQ(doc().LoadItem(u"P"_s, &record, 0, 2, 2, -1), 1);
    RecipeSave::CardValues values;
    values.code = u"P"_s;
    values.name = u"Renamed"_s;
    values.units = u"pcs"_s;
    values.type = 0;
    values.productionCost = 2;
    // With no cost typed, StoredCostPrice answers the stored cost 1.23456, and FillRecord keeps it
    // unrounded.
    values.storedCostPrice = RecipeSave::StoredCostPrice(doc(), u"P"_s, nullptr);
    RecipeSave::FillRecord(record, values, 2);
    RecipeSave::Opened opened;
    // Open must succeed before SaveEdit, which takes what it filled in.
    ASSERT_TRUE(RecipeSave::Open(doc(), u"P"_s, &opened));
    // SaveEdit answers 1 on success, here with an empty component list.
    ASSERT_EQ(RecipeSave::SaveEdit(doc(), record, opened, {}, 2, 2), 1);
    EXPECT_EQ(
        rows("SELECT stock_name, cost_price, use_secondary_unit, secondary_unit, unit_conv_coef, price1_vat, "
             "price2_vat, quantity FROM stocks WHERE code = 'P';"),
        QStringList{u"Renamed|1.23456|1|kg|2.5|1|1|3"_s});

    // A cost the operator typed is stored at the cost precision.
    values.costChanged = true;
    // 1.987 at two decimals is 1.99.
    values.typedCostPrice = 1.987;
    RecipeSave::FillRecord(record, values, 2);
    ASSERT_EQ(RecipeSave::SaveEdit(doc(), record, opened, {}, 2, 2), 1);
    EXPECT_EQ(value("SELECT cost_price FROM stocks WHERE code = 'P';"), u"1.99"_s);
}

TEST_F(RecipeDataTest, AnEditedPriceItsColumnCannotHoldIsRefused) {
    item("P", 1, 0, 1, 0);
    st_stock_item record;
    ASSERT_EQ(doc().LoadItem(u"P"_s, &record, 0, 2, 2, -1), 1);
    const QStringList before = rows("SELECT * FROM stocks;");
    RecipeSave::Opened opened;
    ASSERT_TRUE(RecipeSave::Open(doc(), u"P"_s, &opened));
    // 1e20 is more than the price column takes. SaveEdit answers 0, reports one message and leaves
    // the table as it was.
    record.price_1 = 1e20;
    EXPECT_EQ(RecipeSave::SaveEdit(doc(), record, opened, {}, 2, 2), 0);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, TooLargeNumberMessage(u"100000000000000000000"_s, 11));
    EXPECT_EQ(rows("SELECT * FROM stocks;"), before);
}

TEST_F(RecipeDataTest, CodeOrGroupChangeRunsTheSharedCascade) {
    item("OLD", 0, 0, 1, 0, 0, 1.0);
    item("M", 1, 1, 0, 0);
    component("OLD", "M", 1, 0);
    item("PARENT", 0, 0, 1, 0, 0, 5.0, 0);
    component("PARENT", "OLD", 1, 0);
    // Rows in other tables name OLD, so it can be seen whether a rename reaches them. soldmat's
    // group 99 differs from the item's group 1.
    exec("INSERT INTO stock_prices (stock_code, partner_id, partner_price) VALUES ('OLD', 1, 2);");
    exec("INSERT INTO soldmat (code, group_id) VALUES ('OLD', 99);");
    exec(
        "INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units) VALUES "
        "(1, '2024-03-01', 1, 1, 'OLD', 'name OLD', 'pcs');");

    st_stock_item record;
    ASSERT_EQ(doc().LoadItem(u"OLD"_s, &record, 0, 2, 2, -1), 1);
    RecipeSave::CardValues values;
    values.code = u"OLD"_s;
    values.name = u"name OLD"_s;
    values.units = u"pcs"_s;
    values.type = 0;
    values.productionCost = 1.0;
    RecipeSave::FillRecord(record, values, 2);
    st_recipe_component_entry m = entry(1, 0, 1, 1);
    m.code = u"M"_s;
    m.itemName = u"name M"_s;
    RecipeSave::Opened opened;
    ASSERT_TRUE(RecipeSave::Open(doc(), u"OLD"_s, &opened));
    // Same code and group: nothing outside the item's own rows changes.
    ASSERT_EQ(RecipeSave::SaveEdit(doc(), record, opened, {m}, 2, 2), 1);
    // With the same code, soldmat keeps 99 and PARENT stays clean.
    EXPECT_EQ(value("SELECT group_id FROM soldmat WHERE code = 'OLD';"), u"99"_s);
    EXPECT_EQ(intValue("SELECT is_dirty FROM stocks WHERE code = 'PARENT';"), 0);

    // A new code and work costs: the cost moves.
    values.code = u"NEW"_s;
    values.workCosts = 1.0;
    RecipeSave::FillRecord(record, values, 2);
    // The Opened filled under OLD before the first save is passed again for the save under the new
    // code.
    ASSERT_EQ(RecipeSave::SaveEdit(doc(), record, opened, {m}, 2, 2), 1);
    // OLD is gone, and every row shown that named it now names NEW, both as owner in stocks_cmp
    // and as PARENT's component.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'OLD';"), 0);
    EXPECT_EQ(value("SELECT stock_code FROM stock_prices;"), u"NEW"_s);
    // soldmat's row takes the item's group 1 along with the new code.
    EXPECT_EQ(value("SELECT group_id FROM soldmat WHERE code = 'NEW';"), u"1"_s);
    EXPECT_EQ(value("SELECT item_code FROM gk_items;"), u"NEW"_s);
    EXPECT_EQ(rows("SELECT owner_code, code FROM stocks_cmp ORDER BY owner_code;"),
              (QStringList{u"NEW|M"_s, u"PARENT|NEW"_s}));
    // Its cost moved: the recipe that uses it is stale now.
    EXPECT_EQ(intValue("SELECT is_dirty FROM stocks WHERE code = 'PARENT';"), 1);
}

} // namespace
