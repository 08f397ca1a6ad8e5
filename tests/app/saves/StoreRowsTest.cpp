// Every item has its row in every store from the moment the item or the store comes into being,
// whichever way it comes (a store of the stores dialog, an item or recipe card, a CSV import, a
// recipe turned back into an item), also when another copy adds a store meanwhile; and a database
// that already lacks rows gets them when it opens.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/StoresData.h"
#include "app/data/records/st_stock_item.h"
#include "app/data/records/st_store.h"
#include "app/items/CardMode.h"
#include "app/items/ItemCardSave.h"
#include "app/items/ItemMassChanges.h"
#include "app/items/ItemsCsvImport.h"
#include "app/items/RecipeSave.h"
#include "app/shell/CsvImport.h"
#include "helperfunc/TextConversion.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// What another copy of the program stores while the routine waits for the write lock.
const QByteArray kStoreAddedMeanwhile =
    "INSERT INTO stores (id, description, city, mol) VALUES (7, 'Sklad Sever', '', '');";

class StoreRowsTest;

struct CreationCase {
    const char* name;
    // Whether another copy adds store 7 while the routine waits for the database.
    bool storeMeanwhile;
    // Makes the new item or store; true when it was stored.
    std::function<bool(StoreRowsTest&)> create;
    // The rows the new item or store must have afterwards ("store|code|quantity").
    QStringList newRows;
};

void PrintTo(const CreationCase& c, std::ostream* os) {
    *os << c.name;
}

st_stock_item NewItem(const QString& code) {
    st_stock_item item;
    item.code = code;
    item.stock_name = u"Нов артикул "_s + code;
    item.stock_group = 41;
    item.units = u"бр."_s;
    return item;
}

// Two stores (0 and 1) and two items in both, one of them a service; item СК-1 holds 5 in store 0.
class StoreRowsTest : public DatabaseFixture, public ::testing::WithParamInterface<CreationCase> {
public:
    using DatabaseFixture::doc;

protected:
    void SetUp() override {
        exec("DELETE FROM stores;");
        TestStore(0, u"Основен склад"_s).Insert(doc());
        TestStore(1, u"Магазин"_s).Insert(doc());
        exec(ToAnsi(u"INSERT INTO groups VALUES (41, 'Стоки', 0);"_s));
        TestItem(u"СК-1"_s).Name(u"Сок"_s).Group(41).Quantity(5).InStore(0, 5).InStore(1, 0).Insert(doc());
        TestItem(u"У-1"_s).Group(41).Service().InStore(0, 0).InStore(1, 0).Insert(doc());
    }

    // Every pair of an item and a store without its row ("store:code").
    QStringList missingPairs() {
        return rows("SELECT st.id || ':' || s.code FROM stocks AS s, stores AS st WHERE NOT EXISTS (SELECT 1 "
                    "FROM stores_qtty AS q WHERE q.store_id = st.id AND q.code = s.code) ORDER BY st.id, "
                    "s.code;");
    }
    // Every row ("store|code|quantity").
    QStringList storeRows() {
        return rows("SELECT store_id, code, ROUND(quantity, 5) FROM stores_qtty ORDER BY store_id, code;");
    }
};

const CreationCase kCreationCases[] = {
    {"StoreOfTheStoresDialog",
     false,
     [](StoreRowsTest& t) {
         st_store store;
         store.description = u"Sklad Sever"_s;
         StoresData::Range range = StoresData::Range::Valid;
         QString other;
         return StoresData::Store(t.doc(), store, st_store(), &range, &other) == 2;
     },
     {u"2|СК-1|0"_s, u"2|У-1|0"_s}},
    {"ItemCard",
     true,
     [](StoreRowsTest& t) {
         st_stock_item item = NewItem(u"Н-1"_s);
         return ItemCardSave::Save(t.doc(), CardMode::New, &item, st_stock_item(), 0.0, 2) ==
                ItemCardSave::Outcome::Stored;
     },
     {u"0|Н-1|0"_s, u"1|Н-1|0"_s, u"7|Н-1|0"_s}},
    {"NewItemOfTheDataLayer",
     true,
     [](StoreRowsTest& t) { return t.doc().AddItem(NewItem(u"Н-4"_s)) == 1; },
     {u"0|Н-4|0"_s, u"1|Н-4|0"_s, u"7|Н-4|0"_s}},
    {"RecipeCard",
     true,
     [](StoreRowsTest& t) {
         st_stock_item recipe = NewItem(u"Р-1"_s);
         recipe.is_recipe = 1;
         st_recipe_component_entry component;
         component.code = u"СК-1"_s;
         component.itemName = u"Сок"_s;
         component.quantity = 2;
         return RecipeSave::SaveNew(t.doc(), recipe, {component}, 0.0) == RecipeSave::NewResult::Saved;
     },
     {u"0|Р-1|0"_s, u"1|Р-1|0"_s, u"7|Р-1|0"_s}},
    {"CsvImportOfNewItems",
     true,
     [](StoreRowsTest& t) {
         QList<CCsvField> fields = ItemsCsvImport::Fields(ItemsCsvImport::Kind::NewItems);
         for (int at = 0; at < 3; ++at)
             fields[at].column = at + 1;
         const CsvChosenLines lines(QList<QStringList>{{u"1"_s, u"Н-2"_s, u"Внос 2"_s, u"бр."_s},
                                                       {u"2"_s, u"Н-3"_s, u"Внос 3"_s, u"кг"_s}});
         return ItemsCsvImport::Run(t.doc(), ItemsCsvImport::Kind::NewItems, fields, lines, {}, 41).stored;
     },
     {u"0|Н-2|0"_s, u"0|Н-3|0"_s, u"1|Н-2|0"_s, u"1|Н-3|0"_s, u"7|Н-2|0"_s, u"7|Н-3|0"_s}},
    {"RecipeTurnedIntoAnItem",
     true,
     [](StoreRowsTest& t) {
         // A product stored without its rows by an older copy.
         TestItem(u"Р-2"_s).Group(41).Recipe().Insert(t.doc());
         return ItemMassChanges::ChangeKind(t.doc(), u"Р-2"_s, ItemMassChanges::KindChange::ToGoods) ==
                ItemMassChanges::KindResult::Changed;
     },
     {u"0|Р-2|0"_s, u"1|Р-2|0"_s, u"7|Р-2|0"_s}},
};

} // namespace

TEST_P(StoreRowsTest, EveryItemHasItsRowInEveryStoreFromTheMomentEitherIsMade) {
    const CreationCase& c = GetParam();
    const QStringList before = storeRows();
    if (c.storeMeanwhile) {
        ASSERT_TRUE(storeMeanwhile(kStoreAddedMeanwhile));
    }
    ASSERT_TRUE(c.create(*this));
    EXPECT_EQ(storedMeanwhile(), c.storeMeanwhile);
    EXPECT_EQ(recorder().texts(), QStringList());
    // The store added meanwhile lacks only the rows of the items made before it: the open-time repair
    // gives it those, not the routine under test.
    QStringList expectedMissing;
    if (c.storeMeanwhile)
        expectedMissing = QStringList{u"7:СК-1"_s, u"7:У-1"_s};
    EXPECT_EQ(missingPairs(), expectedMissing);
    QStringList expected = before + c.newRows;
    expected.sort();
    QStringList after = storeRows();
    after.sort();
    EXPECT_EQ(after, expected);
}

INSTANTIATE_TEST_SUITE_P(EveryWayOfCreation, StoreRowsTest, ::testing::ValuesIn(kCreationCases),
                         [](const ::testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

// A database that lacks rows (written by a copy that added a store after its items) gets the missing
// ones, with quantity 0, when it opens; the rows it has keep their quantities.
class StoreRowsOpenTest : public DatabaseFixture {};

TEST_F(StoreRowsOpenTest, ADatabaseThatLacksStoreRowsGetsThemWhenItOpens) {
    exec("DELETE FROM stores;");
    TestStore(0, u"Основен склад"_s).Insert(doc());
    TestStore(5, u"Sklad Sever"_s).Insert(doc());
    TestItem(u"СК-1"_s).Quantity(5).InStore(0, 5).Insert(doc());
    TestItem(u"СК-2"_s).Service().Insert(doc());
    TestItem(u"СК-3"_s).Quantity(2).InStore(0, 2).InStore(5, 0).Insert(doc());
    const QByteArray storeRows =
        "SELECT store_id, code, ROUND(quantity, 5) FROM stores_qtty ORDER BY store_id, code;";
    for (int open = 1; open <= 2; ++open) {
        SCOPED_TRACE(open);
        closeDoc();
        ASSERT_NE(doc().GetDB(1), nullptr);
        EXPECT_EQ(rows(storeRows), (QStringList{u"0|СК-1|5"_s, u"0|СК-2|0"_s, u"0|СК-3|2"_s, u"5|СК-1|0"_s,
                                                u"5|СК-2|0"_s, u"5|СК-3|0"_s}));
        EXPECT_EQ(recorder().texts(), QStringList());
    }
}
