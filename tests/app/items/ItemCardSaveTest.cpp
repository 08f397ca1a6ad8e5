/*
 * Tests how an item card is checked and stored against a real database: the order of field checks,
 * how shown prices turn back into stored values, and the cascade that moves a changed code or
 * group through every table that names the item. SetUp stores the good A1 from Good(), and most
 * tests edit that row, comparing a loaded copy against the original. Database triggers and a
 * second connection force failures at chosen steps, so the tests can check what a failed save
 * leaves behind. The recorder counts the messages shown to the operator, and a silent save must
 * leave it at zero.
 */
#include "app/items/ItemCardSave.h"
#include "app/items/ItemDeletion.h"
#include "app/items/RecipeSave.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/ShownFigure.h"
#include "sqlite2/sqlite.h"
#include "tests/app/items/ItemCardTestData.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/TestRecords.h"
#include "tests/support/UnstorableValues.h"

#include <QFile>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

using namespace ItemCardTestData;

namespace {

class ItemCardSaveTest : public DatabaseFixture {
protected:
    // AddItem answers 1 on success. Every test relies on A1 already existing with Good's values,
    // including its store row 0.
    void SetUp() override { ASSERT_EQ(doc().AddItem(Good(u"A1"_s)), 1); }

    // The stored good as the card opens it for an edit: every column, costs at five decimals.
    st_stock_item Loaded(const QString& code) {
        st_stock_item item;
        doc().LoadItem(code, &item, 0, 5, -1, -1);
        return item;
    }
};

// One validation case: Good("Z9") is altered by change and then checked in mode. openedCode is the
// code the card was opened with, and expected is the first failure the check must report.
struct ValidationCase {
    const char* name;
    CardMode mode;
    const char16_t* openedCode;
    void (*change)(st_stock_item&);
    ItemCardSave::Failure expected;
};

// The order matters. The "empty name before group" case also clears the group, so it passes only
// if the name is checked first. Editing with the card's own opened code passes. A copy is a new
// item, so reusing the source's code counts as taken, as does an edit opened as B2 that takes A1.
const ValidationCase kValidation[] = {
    {"empty code", CardMode::New, u"", [](st_stock_item& i) { i.code.clear(); },
     ItemCardSave::Failure::EmptyCode},
    {"empty name before group", CardMode::New, u"",
     [](st_stock_item& i) {
         i.stock_name.clear();
         i.stock_group = 0;
     },
     ItemCardSave::Failure::EmptyName},
    {"no group", CardMode::New, u"", [](st_stock_item& i) { i.stock_group = 0; },
     ItemCardSave::Failure::NoGroup},
    {"empty unit", CardMode::New, u"", [](st_stock_item& i) { i.units.clear(); },
     ItemCardSave::Failure::EmptyUnit},
    {"new item with a taken code", CardMode::New, u"", [](st_stock_item& i) { i.code = u"A1"_s; },
     ItemCardSave::Failure::CodeTaken},
    {"copy with the source's code", CardMode::Copy, u"A1", [](st_stock_item& i) { i.code = u"A1"_s; },
     ItemCardSave::Failure::CodeTaken},
    {"edit keeping its code", CardMode::Edit, u"A1", [](st_stock_item& i) { i.code = u"A1"_s; },
     ItemCardSave::Failure::None},
    {"edit taking another item's code", CardMode::Edit, u"B2", [](st_stock_item& i) { i.code = u"A1"_s; },
     ItemCardSave::Failure::CodeTaken},
    {"new item with a free code", CardMode::New, u"", [](st_stock_item&) {}, ItemCardSave::Failure::None},
};

} // namespace

TEST_F(ItemCardSaveTest, ChecksFieldsInTheCardsOrder) {
    for (const ValidationCase& c : kValidation) {
        // Z9 is not in the database, so only the case's change decides the answer.
        st_stock_item item = Good(u"Z9"_s);
        c.change(item);
        // Both New cases pass an empty opened code.
        EXPECT_EQ(ItemCardSave::Validate(doc(), item, c.mode, QString::fromUtf16(c.openedCode)), c.expected)
            << c.name;
    }
    // The title and text are compared as exact strings.
    EXPECT_EQ(ItemCardSave::FailureTitle(ItemCardSave::Failure::CodeTaken), u"Вече има артикул с този код"_s);
    EXPECT_EQ(ItemCardSave::FailureText(ItemCardSave::Failure::EmptyUnit), u"Въведете мерна единица"_s);
}

TEST_F(ItemCardSaveTest, PriceKeepsStoredDecimalsUntilChanged) {
    // The figure holds the stored value and the text it was shown as. From returns the stored
    // value while the text is unchanged, so "1.23" gives back 1.23456. Edited text is read at the
    // given decimals, so "1.236" at 2 gives 1.24.
    const ShownFigure price(1.23456, u"1.23"_s);
    EXPECT_DOUBLE_EQ(price.From(u"1.23"_s, 2), 1.23456);
    EXPECT_DOUBLE_EQ(price.From(u"1.236"_s, 2), 1.24);
    EXPECT_DOUBLE_EQ(price.From(u"0"_s, 2), 0.0);
}

TEST_F(ItemCardSaveTest, EditKeepingCodeAndGroupUpdatesOnlyTheItem) {
    // Any statement of the code cascade would hit this trigger and fail the save.
    exec("CREATE TRIGGER refuse_move BEFORE UPDATE ON stores_qtty BEGIN SELECT RAISE(ABORT, 'moved'); END;");
    // This delivery line is written with the old name, so the test can show it is not rewritten.
    TestDocument::Delivery(1)
        .WithoutHead()
        .Line(TestDocumentLine(u"A1"_s).Name(u"Болт М8"_s).Group(1))
        .Insert(db());

    st_stock_item item = Loaded(u"A1"_s);
    item.stock_name = u"Болт М8 дълъг"_s;
    // Two separate loads give the edited item and the original it is compared with. StoreEdited
    // answers 1 on success and 0 on failure.
    ASSERT_EQ(ItemCardSave::StoreEdited(doc(), item, Loaded(u"A1"_s), 5), 1);

    // The other columns of Good come back unchanged, and the cost keeps all five decimals.
    EXPECT_EQ(
        rows("SELECT stock_name, use_secondary_unit, secondary_unit, unit_conv_coef, price1_vat, price2_vat, "
             "cost_price, last_price FROM stocks WHERE code = 'A1';"),
        QStringList{u"Болт М8 дълъг|1|кашон|12|1|1|1.23456|1.11119"_s});
    // A name change alone leaves the document lines as they were written.
    EXPECT_EQ(value("SELECT item_name FROM supplies_items WHERE item_code = 'A1';"), u"Болт М8"_s);
    // A successful save shows the operator nothing.
    EXPECT_EQ(recorder().count(), 0);
}

// Changing A1 to A2 and group 1 to 3 at once must reach the stock row, its store row, recipe
// components, stock-note lines, delivery lines and partner prices.
TEST_F(ItemCardSaveTest, CodeChangeMovesEveryReferenceTogether) {
    TestComponent(u"P1"_s, u"A1"_s, 1).Insert(db());
    TestDocument::StockNote(1).WithoutHead().Line(TestDocumentLine(u"A1"_s).Group(1)).Insert(db());
    TestDocument::Delivery(1)
        .WithoutHead()
        .Line(TestDocumentLine(u"A1"_s).Name(u"x"_s).Group(1))
        .Insert(db());
    exec("INSERT INTO stock_prices (stock_code, partner_id, partner_price) VALUES ('A1', 1, 2);");

    st_stock_item item = Loaded(u"A1"_s);
    item.code = u"A2"_s;
    item.stock_group = 3;
    ASSERT_EQ(ItemCardSave::StoreEdited(doc(), item, Loaded(u"A1"_s), 5), 1);

    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'A1';"), 0);
    EXPECT_EQ(rows("SELECT stock_group FROM stocks WHERE code = 'A2';"), QStringList{u"3"_s});
    // Store 0's row comes from the AddItem in SetUp and now carries the new code.
    EXPECT_EQ(rows("SELECT store_id, code FROM stores_qtty;"), QStringList{u"0|A2"_s});
    EXPECT_EQ(value("SELECT code FROM stocks_cmp;"), u"A2"_s);
    EXPECT_EQ(value("SELECT item_code || '/' || item_group FROM stokovi_items;"), u"A2/3"_s);
    // The delivery line was written with the name "x" but ends with the item's name. The code
    // cascade therefore rewrites line names, which a name-only edit does not.
    EXPECT_EQ(value(Sql(u"SELECT item_code || '/' || item_name || '/' || item_group FROM supplies_items;"_s)),
              u"A2/Болт М8/3"_s);
    EXPECT_EQ(value("SELECT stock_code FROM stock_prices;"), u"A2"_s);
}

// A warranty card line in gk_items keeps its serial and name and only takes the new code.
TEST_F(ItemCardSaveTest, CodeChangeCarriesTheWarrantyCardLineAndTheItemStaysInUse) {
    exec(
        Sql(u"INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units, "
            u"item_qtty, item_serial) VALUES (1, '2024-03-01', 1, 1, 'A1', 'Болт М8', 'бр.', 1, 'SN-1');"_s));

    st_stock_item item = Loaded(u"A1"_s);
    item.code = u"A2"_s;
    ASSERT_EQ(ItemCardSave::StoreEdited(doc(), item, Loaded(u"A1"_s), 5), 1);

    // The card's line names the item by its new code and keeps what it was issued with.
    EXPECT_EQ(rows("SELECT item_code, item_name, item_serial FROM gk_items;"),
              QStringList{u"A2|Болт М8|SN-1"_s});
    // The card still holds the renamed item: the delete refuses it.
    EXPECT_EQ(ItemDeletion::CheckUse(doc(), u"A2"_s), ItemDeletion::Use::Used);
    // Delete answers Used and refuses. The next line confirms A2 is still stored.
    EXPECT_EQ(ItemDeletion::Delete(doc(), u"A2"_s), ItemDeletion::Result::Used);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'A2';"), 1);
    EXPECT_EQ(recorder().count(), 0);
}

// The code is unchanged, yet a new group alone still moves the stock-note line to group 2.
TEST_F(ItemCardSaveTest, GroupChangeAloneRunsTheCascade) {
    TestDocument::StockNote(1).WithoutHead().Line(TestDocumentLine(u"A1"_s).Group(1)).Insert(db());
    st_stock_item item = Loaded(u"A1"_s);
    item.stock_group = 2;
    ASSERT_EQ(ItemCardSave::StoreEdited(doc(), item, Loaded(u"A1"_s), 5), 1);
    EXPECT_EQ(value("SELECT item_group FROM stokovi_items WHERE item_code = 'A1';"), u"2"_s);
}

// offers_cmp is among the last tables the cascade updates. Its trigger aborts after the earlier
// tables are written, and StoreEdited answers 0.
TEST_F(ItemCardSaveTest, FailureInTheCascadeKeepsTheOldCodeEverywhere) {
    TestDocument::StockNote(1).WithoutHead().Line(TestDocumentLine(u"A1"_s).Group(1)).Insert(db());
    exec("INSERT INTO offers_cmp (item_code) VALUES ('A1');");
    // One of the last tables of the cascade refuses the change.
    exec("CREATE TRIGGER refuse_move BEFORE UPDATE ON offers_cmp BEGIN SELECT RAISE(ABORT, 'refused'); END;");

    st_stock_item item = Loaded(u"A1"_s);
    item.code = u"A2"_s;
    EXPECT_EQ(ItemCardSave::StoreEdited(doc(), item, Loaded(u"A1"_s), 5), 0);

    // Every earlier table still holds A1, so the whole cascade is undone together.
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'A1';"), 1);
    EXPECT_EQ(value("SELECT code FROM stores_qtty;"), u"A1"_s);
    EXPECT_EQ(value("SELECT item_code FROM stokovi_items;"), u"A1"_s);
    EXPECT_EQ(value("SELECT item_code FROM offers_cmp;"), u"A1"_s);
    // The failure was reported to the operator.
    EXPECT_EQ(recorder().count(), 1);
}

// Store 0 becomes the active store, which the opening quantity needs. The item's own quantity of 9
// and dirty flag are set only to show the save overrides them.
TEST_F(ItemCardSaveTest, NewItemWithOpeningQuantityInTheActiveStore) {
    st_store store;
    doc().LoadStore(0, &store);
    doc().SetActiveStore(store);
    st_stock_item item = Good(u"N1"_s);
    item.quantity = 9.0;
    item.is_dirty = 1;

    // The loaded item is empty for a new card. 4.5 is the opening quantity.
    EXPECT_EQ(ItemCardSave::Save(doc(), CardMode::New, &item, st_stock_item(), 4.5, 2),
              ItemCardSave::Outcome::Stored);

    // The stored quantity is the opening 4.5, not the item's 9, and the dirty flag is cleared.
    EXPECT_EQ(rows("SELECT quantity, is_dirty FROM stocks WHERE code = 'N1';"), QStringList{u"4.5|0"_s});
    EXPECT_EQ(rows("SELECT store_id, quantity FROM stores_qtty WHERE code = 'N1';"), QStringList{u"0|4.5"_s});
    // The opening quantity is booked as a revision line in store 0 with doc_id 0.
    EXPECT_EQ(rows("SELECT doc_id, doc_dt, group_id, actual_quantity, store_id FROM revisions_cmp "
                   "WHERE item_code = 'N1';"),
              QStringList{u"0|2000-01-01|1|4.5|0"_s});
    // The unit of the stored good becomes the last used unit.
    EXPECT_EQ(CBrinvastelDoc::GetLastUsedUnit(), u"бр."_s);
}

// No active store is set here, so the quantity cannot be booked. The copy is still stored, and the
// outcome reports only the quantity's failure.
TEST_F(ItemCardSaveTest, OpeningQuantityWithoutActiveStoreStillStoresTheItem) {
    st_stock_item item = Good(u"N2"_s);
    EXPECT_EQ(ItemCardSave::Save(doc(), CardMode::Copy, &item, Loaded(u"A1"_s), 3.0, 2),
              ItemCardSave::Outcome::OpeningQuantityFailed);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'N2';"), 1);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp;"), 0);
}

TEST_F(ItemCardSaveTest, OpeningQuantityRefusedByTheDatabaseUndoesOnlyItsOwnPart) {
    // The item and its opening quantity are one transaction; the quantity's failure inside it leaves
    // the item stored whole (its store rows included) and no part of the quantity.
    st_store store;
    doc().LoadStore(0, &store);
    doc().SetActiveStore(store);
    // The new row is inserted with quantity 0 and passes. Only the later update that raises it to
    // 2 hits this trigger.
    exec("CREATE TRIGGER refuse_count BEFORE UPDATE ON stocks WHEN NEW.quantity > 0 BEGIN SELECT "
         "RAISE(ABORT, 'refused'); END;");
    st_stock_item item = Good(u"N3"_s);

    EXPECT_EQ(ItemCardSave::Save(doc(), CardMode::New, &item, st_stock_item(), 2.0, 2),
              ItemCardSave::Outcome::OpeningQuantityFailed);

    // The item row and its store row stay at 0, and no revision remains.
    EXPECT_EQ(rows("SELECT quantity FROM stocks WHERE code = 'N3';"), QStringList{u"0"_s});
    EXPECT_EQ(rows("SELECT store_id, quantity FROM stores_qtty WHERE code = 'N3';"), QStringList{u"0|0"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp;"), 0);
    EXPECT_EQ(recorder().count(), 1);
}

// P1 is a current recipe that uses A1 twice. Changing A1's code and cost in one save must both
// move the component and mark P1 stale.
TEST_F(ItemCardSaveTest, CostChangeWithCodeChangeMarksTheRecipesUsingTheItem) {
    st_stock_item product = Good(u"P1"_s);
    product.is_recipe = 1;
    product.is_dirty = 0;
    ASSERT_EQ(doc().AddItem(product), 1);
    TestComponent(u"P1"_s, u"A1"_s, 2).Insert(db());

    st_stock_item item = Loaded(u"A1"_s);
    item.code = u"A2"_s;
    item.cost_price = 3.0;
    ASSERT_EQ(ItemCardSave::Save(doc(), CardMode::Edit, &item, Loaded(u"A1"_s), 0.0, 5),
              ItemCardSave::Outcome::Stored);

    EXPECT_EQ(value("SELECT is_dirty FROM stocks WHERE code = 'P1';"), u"1"_s);
    EXPECT_EQ(value("SELECT code FROM stocks_cmp WHERE owner_code = 'P1';"), u"A2"_s);
}

// Each field gets every value its column cannot hold, in both a new and an edited card. Each save
// must answer StoreFailed and show the matching refusal.
TEST_F(ItemCardSaveTest, NumbersItsColumnsCannotHoldAreRefusedAndNothingIsStored) {
    using Field = std::function<void(st_stock_item&, double)>;
    const struct {
        const char* name;
        int decimals; // of the item's column
        Field set;
    } fields[] = {
        {"price #1", 2, [](st_stock_item& i, double v) { i.price_1 = v; }},
        {"price #2", 2, [](st_stock_item& i, double v) { i.price_2 = v; }},
        {"cost price", 5, [](st_stock_item& i, double v) { i.cost_price = v; }},
        {"last delivery price", 5, [](st_stock_item& i, double v) { i.last_price = v; }},
        {"minimum quantity", 3, [](st_stock_item& i, double v) { i.min_quantity = v; }},
    };
    const QStringList before = rows("SELECT * FROM stocks;");
    for (const CardMode mode : {CardMode::New, CardMode::Edit}) {
        for (const auto& field : fields) {
            // The list of values depends on how many decimals the field's column keeps.
            QList<UnstorableValue> values = UnstorableNumbers(field.decimals);
            // The twelve digits of a price are one too many for its eleven.
            if (field.decimals == 2)
                values.append(
                    {"twelve digits", {}, 123456789012.0, TooLargeNumberMessage(u"123456789012"_s, 11)});
            for (const UnstorableValue& value : values) {
                SCOPED_TRACE(std::string(mode == CardMode::New ? "new, " : "edited, ") + field.name + ", " +
                             value.name);
                // A new card stores N1 against an empty loaded item. An edit changes A1 against
                // its own loaded copy.
                st_stock_item item = mode == CardMode::New ? Good(u"N1"_s) : Loaded(u"A1"_s);
                field.set(item, value.number);
                const st_stock_item loaded = mode == CardMode::New ? st_stock_item() : Loaded(u"A1"_s);
                EXPECT_EQ(ItemCardSave::Save(doc(), mode, &item, loaded, 0.0, 5),
                          ItemCardSave::Outcome::StoreFailed);
                // The recorder must hold the message given for this value.
                ExpectRefusal(recorder(), value.message);
            }
        }
    }
    // A full snapshot of stocks shows that no insert or update was left behind by any of the
    // failed saves.
    EXPECT_EQ(rows("SELECT * FROM stocks;"), before);
}

// Every save that gives an item a code looks the code up inside its own transaction: another copy
// of the program that stores an item B2 (with its stores' row) while this save waits to write
// leaves the save answering "taken", with no message of its own and nothing changed.
struct CodeTakenMeanwhileCase {
    const char* name;
    // Stores the good A1 as B2 and answers whether the save reported the code as taken.
    bool (*save)(CBrinvastelDoc& doc, st_stock_item item);
};

// Each case starts from a loaded A1 and gives it the code B2. The item-card cases pass a copy of
// A1 as the loaded original. The recipe case opens A1 through RecipeSave and succeeds only if
// SaveEdit answers 0 and sets taken.
const CodeTakenMeanwhileCase kCodeTakenMeanwhile[] = {
    {"item card, changed code",
     [](CBrinvastelDoc& doc, st_stock_item item) {
         const st_stock_item loaded = item;
         item.code = u"B2"_s;
         return ItemCardSave::Save(doc, CardMode::Edit, &item, loaded, 0.0, 5) ==
                ItemCardSave::Outcome::CodeTaken;
     }},
    {"item card, new item",
     [](CBrinvastelDoc& doc, st_stock_item item) {
         const st_stock_item loaded = item;
         item.code = u"B2"_s;
         return ItemCardSave::Save(doc, CardMode::New, &item, loaded, 0.0, 5) ==
                ItemCardSave::Outcome::CodeTaken;
     }},
    {"recipe card, changed code",
     [](CBrinvastelDoc& doc, st_stock_item item) {
         item.code = u"B2"_s;
         bool taken = false;
         RecipeSave::Opened opened;
         RecipeSave::Open(doc, u"A1"_s, &opened);
         // The empty component list and the two 2s are passed as given to SaveEdit.
         return RecipeSave::SaveEdit(doc, item, opened, {}, 2, 2, &taken) == 0 && taken;
     }},
};

TEST_F(ItemCardSaveTest, ACodeGivenElsewhereMeanwhileIsAnsweredAsTaken) {
    for (const CodeTakenMeanwhileCase& c : kCodeTakenMeanwhile) {
        recorder().clear();
        // A second connection to the same database file writes B2 inside an open transaction and
        // holds the write lock.
        sqlite* other = sqlite_open(QFile::encodeName(databasePath()).constData(), 0, nullptr);
        ASSERT_NE(other, nullptr);
        ASSERT_EQ(sqlite_exec(other,
                              "BEGIN; INSERT INTO stocks (code, stock_name) VALUES ('B2', 'other'); "
                              "INSERT INTO stores_qtty VALUES (0, 'B2', 0);",
                              nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << c.name;
        // The commit is posted to the event loop. It runs only while the save is already waiting
        // to write, so the save must look the code up after B2 appears.
        QTimer::singleShot(0, [other] { sqlite_exec(other, "COMMIT;", nullptr, nullptr, nullptr); });

        EXPECT_TRUE(c.save(doc(), Loaded(u"A1"_s))) << c.name;
        // The other connection is closed only after the save has answered.
        sqlite_close(other);

        EXPECT_EQ(recorder().count(), 0) << c.name << ": " << recorder().texts().join(u" / ").toStdString();
        // A1 keeps its code, and B2 is the other connection's row.
        EXPECT_EQ(rows("SELECT code, stock_name FROM stocks ORDER BY code;"),
                  (QStringList{u"A1|Болт М8"_s, u"B2|other"_s}))
            << c.name;
        EXPECT_EQ(rows("SELECT code FROM stores_qtty ORDER BY code;"), (QStringList{u"A1"_s, u"B2"_s}))
            << c.name;
        // B2 is removed so the next case starts from the same rows.
        exec("DELETE FROM stocks WHERE code = 'B2'; DELETE FROM stores_qtty WHERE code = 'B2';");
    }
}

namespace {

// A change of a cost together with what it makes stale: the recipe P1 (current, cost 5.00) uses
// the good A1 and the stale recipe R1 (cost 5.00), which uses the good BIG. Each case changes a
// cost while the database refuses one of its writes; the routine answers failure, the operator
// is told, and no recipe is left current with an old cost.
struct StaleCostCase {
    const char* name;
    // The database refuses every mark of a recipe as stale (else only what its columns cannot hold).
    bool marksRefused;
    // Runs the routine and answers whether it reported success. The first case needs no refusal:
    // 2 x 60,000,000 is more than a cost column holds.
    bool (*run)(CBrinvastelDoc& doc);
};

// The first case fails on size alone. The other four run with every stale mark refused, each
// through a different routine.
const StaleCostCase kStaleCost[] = {
    {"recomputed recipe cost its column cannot hold", false,
     [](CBrinvastelDoc& doc) {
         bool ok = true;
         // R1 uses BIG twice, so its recomputed cost is 2 x 60,000,000, which its column cannot
         // hold.
         doc.ComputeRecipeCostPrice(u"R1"_s, 1, 2, 0, &ok);
         return ok;
     }},
    {"recomputed recipe cost whose recipes above cannot be marked", true,
     [](CBrinvastelDoc& doc) {
         bool ok = true;
         doc.ComputeRecipeCostPrice(u"R1"_s, 1, 2, 0, &ok);
         return ok;
     }},
    {"cost price written for an item", true,
     [](CBrinvastelDoc& doc) { return doc.SetItemCostPrice(u"A1"_s, 0, 3.0) == 1; }},
    {"item card with a changed cost", true,
     [](CBrinvastelDoc& doc) {
         st_stock_item item;
         doc.LoadItem(u"A1"_s, &item, 0, 5, -1, -1);
         const st_stock_item loaded = item;
         item.cost_price = 3.0;
         return ItemCardSave::Save(doc, CardMode::Edit, &item, loaded, 0.0, 5) ==
                ItemCardSave::Outcome::Stored;
     }},
    {"recipe card with a changed cost", true,
     [](CBrinvastelDoc& doc) {
         st_stock_item recipe;
         doc.LoadItem(u"R1"_s, &recipe, 0, 5, -1, -1);
         // The recipe card keeps BIG x 2 as R1's only component and changes the cost to 7.
         recipe.last_price = 7.0;
         st_recipe_component_entry component;
         component.code = u"BIG"_s;
         component.quantity = 2.0;
         RecipeSave::Opened opened;
         RecipeSave::Open(doc, u"R1"_s, &opened);
         return RecipeSave::SaveEdit(doc, recipe, opened, {component}, 2, 2) == 1;
     }},
};

TEST_F(ItemCardSaveTest, ACostThatCannotBeStoredWithItsStaleRecipesIsNotStoredAndTheOperatorIsTold) {
    // BIG's cost is large enough to overflow R1's recomputed cost. R1 starts stale at 5, and P1
    // starts current at 5 using both A1 and R1.
    TestItem(u"BIG"_s).CostPrice(60000000).Insert(db());
    TestItem(u"R1"_s).Recipe(1).Dirty(1).LastPrice(5.0).Insert(db());
    TestComponent(u"R1"_s, u"BIG"_s, 2).Insert(db());
    TestItem(u"P1"_s).Recipe(1).Dirty(0).LastPrice(5.0).Insert(db());
    TestComponent(u"P1"_s, u"A1"_s, 1).Insert(db());
    TestComponent(u"P1"_s, u"R1"_s, 1).Insert(db());
    const QStringList before =
        rows("SELECT code, cost_price, last_price, is_dirty FROM stocks ORDER BY code;");

    for (const StaleCostCase& c : kStaleCost) {
        SCOPED_TRACE(c.name);
        // The temp trigger belongs to this connection only. Dropping it on each pass means only
        // cases with marksRefused run under it.
        exec("DROP TRIGGER IF EXISTS temp.refuse_marks;");
        if (c.marksRefused)
            exec("CREATE TEMP TRIGGER refuse_marks BEFORE UPDATE OF is_dirty ON stocks WHEN NEW.is_dirty = 1 "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
        recorder().clear();

        // Each routine must report failure and leave at least one message.
        EXPECT_FALSE(c.run(doc()));
        EXPECT_GE(recorder().count(), 1);
        // R1 stays stale with its old cost, P1 current with its own: nothing of the change is stored.
        EXPECT_EQ(rows("SELECT code, cost_price, last_price, is_dirty FROM stocks ORDER BY code;"), before);
    }
    exec("DROP TRIGGER IF EXISTS temp.refuse_marks;");

    // Once the cost can be stored, the recipe is current with it and the recipe above is stale.
    exec("UPDATE stocks SET cost_price = 2 WHERE code = 'BIG';");
    recorder().clear();
    // Without the ok pointer, the call answers the recomputed cost.
    EXPECT_DOUBLE_EQ(doc().ComputeRecipeCostPrice(u"R1"_s, 1, 2, 0), 4.0);
    EXPECT_EQ(rows("SELECT code, last_price, is_dirty FROM stocks WHERE code IN ('P1', 'R1') ORDER BY code;"),
              (QStringList{u"P1|5|1"_s, u"R1|4|0"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

} // namespace
