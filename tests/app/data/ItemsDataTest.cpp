// Items: storing a new item, existence and kind tests, sale prices without VAT, hiding, and the
// damaged-item message.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/records/st_stock_item.h"
#include "tests/app/data/DataOpsFixture.h"
#include "tests/support/TestRecords.h"

using namespace Qt::StringLiterals;

namespace {

// An item with every field away from its reset value.
st_stock_item FullItem(const QString& code) {
    st_stock_item item;
    item.code = code;
    item.stock_name = u"Захар кристална"_s;
    item.stock_group = 2;
    item.units = u"кг"_s;
    item.quantity = 12.0;
    item.total_quantity = 12.0;
    item.min_quantity = 1.5;
    item.cost_price = 1.25;
    item.price_1 = 2.4;
    item.price_2 = 2.1;
    item.last_price = 1.3;
    item.is_material = 1;
    item.is_hidden = 1;
    item.is_dirty = 0;
    item.barcode = u"3800001"_s;
    item.use_secondary_unit = 1;
    item.secondary_unit = u"чувал"_s;
    item.unit_conv_coef = 25.0;
    item.location = u"Рафт 3"_s;
    item.price1_vat = 1;
    item.price2_vat = 1;
    item.description = u"бяла, 'фина'"_s;
    return item;
}

class ItemsDataTest : public DataOpsFixture {
protected:
    // Stores 1 to count are added beside the main store 0; a count of 0 adds none.
    void addStores(int count) {
        for (int id = 1; id <= count; ++id)
            TestStore(id, u"Склад %1"_s.arg(id)).Insert(db());
    }
};

} // namespace

// AddItem writes the item's own quantity to the item row, yet gives each of stores 0, 1 and 2 a
// row of 0, and a coefficient of 0 is stored as 1.
TEST_F(ItemsDataTest, AddItemWritesTheItemAndAZeroRowInEveryStore) {
    addStores(2); // with the main store 0: three stores
    st_stock_item item = FullItem(u"A-1"_s);
    item.unit_conv_coef = 0.0; // as a reset record leaves it
    ASSERT_EQ(doc().AddItem(item), 1);

    EXPECT_EQ(value("SELECT quantity FROM stocks WHERE code = 'A-1';").toDouble(), 12.0);
    EXPECT_EQ(value("SELECT unit_conv_coef FROM stocks WHERE code = 'A-1';").toDouble(), 1.0);
    EXPECT_EQ(rows("SELECT store_id, code, quantity FROM stores_qtty ORDER BY store_id;"),
              (QStringList{u"0|A-1|0"_s, u"1|A-1|0"_s, u"2|A-1|0"_s}));
    // The item's unit and secondary unit join the units table, which then lists them beside бр.
    EXPECT_EQ(rows("SELECT unit FROM units ORDER BY unit;"), (QStringList{u"бр."_s, u"кг"_s, u"чувал"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

// A second AddItem with a taken code answers 0 without a message: the first name stays and no
// further store row appears, store 0's row being the only one.
TEST_F(ItemsDataTest, AddItemOfATakenCodeChangesNothing) {
    ASSERT_EQ(doc().AddItem(FullItem(u"A-1"_s)), 1);
    st_stock_item again = FullItem(u"A-1"_s);
    again.stock_name = u"друго"_s;
    EXPECT_EQ(doc().AddItem(again), 0);
    EXPECT_EQ(value("SELECT stock_name FROM stocks;"), u"Захар кристална"_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stores_qtty;"), 1);
    EXPECT_EQ(recorder().count(), 0);
}

// Each case breaks one table and checks that AddItem answers 0, shows one message and leaves no
// item row, so a row written before the failure is undone.
TEST_F(ItemsDataTest, AddItemKeepsNothingWhenAStatementFails) {
    struct Case {
        const char* breakIt;
    } const cases[] = {
        {"DROP TABLE stores_qtty;"}, // the store rows fail after the item row was written
        {"DROP TABLE stores;"},      // the stores cannot be listed: no row could be given
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.breakIt);
        // Dropping stores in the second case is not undone; the recreation below brings back
        // stores_qtty alone.
        exec(c.breakIt);
        EXPECT_EQ(doc().AddItem(FullItem(u"A-1"_s)), 0);
        expectReportedOnce();
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks;"), 0);
        // The store rows' table back for the next case.
        exec("CREATE TABLE IF NOT EXISTS stores_qtty (store_id INTEGER NOT NULL DEFAULT 0, code VARCHAR (50) "
             "NOT "
             "NULL, quantity NUMERIC(13,3) NOT NULL DEFAULT 0);");
    }
}

// An is_recipe of 2 does not count as a recipe, so G is plain goods; codes match with case, so "s"
// finds nothing. An unknown code is expected to count as a service but not a recipe.
TEST_F(ItemsDataTest, ItemCodeExistsAndKindTests) {
    TestItem(u"S"_s).Name(u"услуга"_s).Service(1).Recipe(0).Insert(db());
    TestItem(u"R"_s).Name(u"изделие"_s).Service(0).Recipe(1).Insert(db());
    TestItem(u"G"_s).Name(u"стока"_s).Service(0).Recipe(2).Insert(db());
    struct Case {
        QString code;
        int exists, service, recipe;
    } const cases[] = {
        {u"S"_s, 1, 1, 0}, {u"R"_s, 1, 0, 1}, {u"G"_s, 1, 0, 0}, {u"няма"_s, 0, 1, 0}, {u"s"_s, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString());
        EXPECT_EQ(doc().ItemCodeExists(c.code), c.exists);
        EXPECT_EQ(doc().IsService(c.code), c.service);
        EXPECT_EQ(doc().IsRecipe(c.code), c.recipe);
    }
    EXPECT_EQ(recorder().count(), 0);

    // When the database cannot be asked, a code counts as taken, a service and a recipe.
    exec("DROP TABLE stocks;");
    // Each of the three calls answers 1 and shows its own message.
    EXPECT_EQ(doc().ItemCodeExists(u"G"_s), 1);
    expectReportedOnce();
    EXPECT_EQ(doc().IsService(u"G"_s), 1);
    expectReportedOnce();
    EXPECT_EQ(doc().IsRecipe(u"G"_s), 1);
    expectReportedOnce();
}

TEST_F(ItemsDataTest, SalePriceWithoutVAT) {
    // The expected 100 for a price of 120 with VAT is 120 / 1.2; price 2, stored without VAT,
    // comes back as 50 unchanged.
    exec("INSERT INTO firmdata VALUES('F', '', '', '', '', '', '', '', '', '', '1', '20');");
    TestItem(u"V"_s).Price1(120).Price1Vat(1).Price2(50).Price2Vat(0).Insert(db());
    struct Case {
        QString code;
        int priceNumber;
        double expected;
    } const cases[] = {
        {u"V"_s, 1, 100.0}, {u"V"_s, 2, 50.0},   {u"V"_s, 3, 0.0},
        {u"V"_s, 0, 0.0},   {QString(), 1, 0.0}, {u"X"_s, 1, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code.toStdString() + " " + std::to_string(c.priceNumber));
        // Price numbers other than 1 and 2, an empty code and an unknown code all give 0.
        EXPECT_DOUBLE_EQ(doc().GetItemSalePriceNoVAT(c.code, c.priceNumber), c.expected);
    }
    EXPECT_EQ(recorder().count(), 0);

    // A price with VAT whose rate cannot be read is not given at all.
    exec("DROP TABLE firmdata;");
    EXPECT_EQ(doc().GetItemSalePriceNoVAT(u"V"_s, 1), 0.0);
    expectReportedOnce();
    exec("DROP TABLE stocks;");
    // Price 2 needs no rate, so this failure comes from the dropped stocks table.
    EXPECT_EQ(doc().GetItemSalePriceNoVAT(u"V"_s, 2), 0.0);
    expectReportedOnce();
}

TEST_F(ItemsDataTest, SetItemHidden) {
    TestItem(u"H"_s).Insert(db());
    // Each call answers 1 and the stored flag follows; once the table is gone the call answers 0
    // and shows a message.
    EXPECT_EQ(doc().SetItemHidden(u"H"_s, 1), 1);
    EXPECT_EQ(intValue("SELECT is_hidden FROM stocks;"), 1);
    EXPECT_EQ(doc().SetItemHidden(u"H"_s, 0), 1);
    EXPECT_EQ(intValue("SELECT is_hidden FROM stocks;"), 0);
    exec("DROP TABLE stocks;");
    EXPECT_EQ(doc().SetItemHidden(u"H"_s, 1), 0);
    expectReportedOnce();
}

TEST_F(ItemsDataTest, DamagedItemMessage) {
    // Every expected text shares this tail; the cases differ in the head, with or without the
    // code, and in a detail appended after a blank line.
    const QString common =
        u" е повреден.\r\n\r\nПрепоръчваме незабавно да прекратите работата с програмата и да се свържете с "
        u"представител на Варниск ЕООД за извършване на диагностика на базата данни и отстраняване на "
        u"проблема.\r\n\r\nИгнорирането на това съобщение може да доведе до непредвидени последствия за данните."_s;
    struct Case {
        QString code;
        QString detail;
        int mode;
        int answer; // queued; -1 none
        QString text;
        unsigned flags;
        int result;
    } const cases[] = {
        {u"A-1"_s, u"без значение"_s, 0, -1, u"Грешка: Артикулът с номенклатурен код A-1"_s + common,
         mb::Ok | mb::IconError, -1},
        {QString(), QString(), 0, -1, u"Грешка: Артикулът"_s + common, mb::Ok | mb::IconError, -1},
        {u"B"_s, u"Ред 4"_s, 1, mb::IdNo,
         u"Грешка: Артикулът с номенклатурен код B"_s + common + u"\r\n\r\nРед 4"_s,
         mb::YesNo | mb::IconError, mb::IdNo},
        {u"B"_s, QString(), 1, mb::IdYes, u"Грешка: Артикулът с номенклатурен код B"_s + common,
         mb::YesNo | mb::IconError, mb::IdYes},
        {u"B"_s, u"Ред 4"_s, 2, mb::IdYes, u"Грешка: Артикулът с номенклатурен код B"_s + common,
         mb::YesNo | mb::IconError, mb::IdYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        // Cleared for each case so that the single recorded message is this case's own.
        recorder().clear();
        // An answer is queued for the cases that ask Yes or No; mode 0 shows OK alone and the call
        // answers -1.
        if (c.answer != -1)
            recorder().pushAnswer(c.answer);
        // Mode 1 appends a non-empty detail, mode 2 drops it even when given, and mode 0 ignores
        // it; an empty code leaves out the words naming the code.
        EXPECT_EQ(CBrinvastelDoc::ReportDamagedItem(c.code, c.detail, c.mode), c.result);
        ASSERT_EQ(recorder().count(), 1);
        EXPECT_EQ(recorder().last().text, c.text);
        EXPECT_EQ(recorder().last().caption, u"Грешка в БД"_s);
        // Only the button and icon bits are compared, so other flags set on the message do not
        // matter.
        EXPECT_EQ(recorder().last().flags & (mb::ButtonsMask | mb::IconMask), c.flags);
    }
}
