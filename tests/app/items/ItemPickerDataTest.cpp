// The item picker's statement, loader, row store and marks on a small database.
#include "app/items/ItemPickerMarks.h"
#include "app/items/ItemPickerRowStore.h"
#include "tests/app/items/ItemPickerTestFixture.h"
#include "tests/support/Waiting.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The fixture supplies the item builder, load, codes, block, addManyItems, exec and db.
class ItemPickerDataTest : public ItemPickerFixture {
protected:
    // One item of each kind, named so that the order by name is G, M, P, S.
    void addOneOfEachKind() {
        item(u"G"_s).Name(u"а стока"_s).Quantity(2).Insert(db());
        item(u"M"_s).Name(u"б материал"_s).Quantity(3).Material(1).Insert(db());
        item(u"P"_s).Name(u"в изделие"_s).Recipe(1).Insert(db());
        item(u"S"_s).Name(u"г услуга"_s).Recipe(1).Service(1).Insert(db());
    }
};

// The cases show how the kind mask works. Bits 1 and 2 keep goods and materials, bit 4 keeps
// products and bit 8 keeps services, so mask 7 drops S and 0x1c keeps only P and S. Tab 0 lists
// every kind the mask allows. Tabs 1 to 4 narrow the list to goods and materials, materials,
// products and services.
TEST_F(ItemPickerDataTest, KindMaskAndTabChooseTheKinds) {
    addOneOfEachKind();
    struct Case {
        int kindMask;
        int tab;
        QStringList expected;
    };
    const Case cases[] = {
        {15, 0, {u"G"_s, u"M"_s, u"P"_s, u"S"_s}},
        {7, 0, {u"G"_s, u"M"_s, u"P"_s}},
        {4, 0, {u"P"_s}},
        {0x1c, 0, {u"P"_s, u"S"_s}},
        {15, 1, {u"G"_s, u"M"_s}},
        {15, 2, {u"M"_s}},
        {15, 3, {u"P"_s}},
        {15, 4, {u"S"_s}},
    };
    for (const Case& c : cases) {
        ItemPickerQueryInput input;
        input.kindMask = c.kindMask;
        input.tab = c.tab;
        EXPECT_EQ(codes(load(input)), c.expected) << "mask " << c.kindMask << " tab " << c.tab;
    }
}

// Tab 0 is always accepted. Any other tab is refused when the mask lacks its kind. With mask 0x1c,
// tabs 1 and 2 are refused because bits 1 and 2 are missing. With mask 7, tab 4 is refused because
// the service bit 8 is missing.
TEST_F(ItemPickerDataTest, TabsOutsideTheKindMaskAreRefused) {
    struct Case {
        int kindMask;
        QList<bool> accepted; // tabs 0 to 4
    };
    const Case cases[] = {
        {15, {true, true, true, true, true}},
        {0x1c, {true, false, false, true, true}},
        {4, {true, false, false, true, false}},
        {7, {true, true, true, true, false}},
    };
    for (const Case& c : cases)
        for (int tab = 0; tab < 5; ++tab)
            EXPECT_EQ(ItemPickerQuery::TabAccepted(c.kindMask, tab), c.accepted[tab])
                << "mask " << c.kindMask << " tab " << tab;
}

// S has no quantity set, yet the automatic hiding of zero quantities keeps it. Only Z, a stocked
// item with quantity 0, is dropped, together with the hidden H.
TEST_F(ItemPickerDataTest, HiddenAndZeroQuantityItems) {
    item(u"A"_s).Name(u"а"_s).Quantity(1).Insert(db());
    item(u"H"_s).Name(u"б"_s).Quantity(1).Hidden(1).Insert(db());
    item(u"Z"_s).Name(u"в"_s).Quantity(0).Barcode(u"777"_s).Insert(db());
    item(u"S"_s).Name(u"г"_s).Recipe(1).Service(1).Insert(db());
    struct Case {
        int showHiddenItems;
        int checked;
        int autoHideZero;
        QString barcode;
        QStringList expected;
    };
    const Case cases[] = {
        {0, 0, 0, {}, {u"A"_s, u"Z"_s, u"S"_s}},
        {1, 0, 0, {}, {u"A"_s, u"H"_s, u"Z"_s, u"S"_s}},
        {0, 1, 0, {}, {u"A"_s, u"H"_s, u"Z"_s, u"S"_s}},
        {0, 0, 1, {}, {u"A"_s, u"S"_s}},
        // The check box shows hidden and empty items alike.
        {0, 1, 1, {}, {u"A"_s, u"H"_s, u"Z"_s, u"S"_s}},
        // A barcode filter never hides items without stock.
        {0, 0, 1, u"777"_s, {u"Z"_s}},
    };
    for (const Case& c : cases) {
        ItemPickerQueryInput input;
        input.showHiddenItems = c.showHiddenItems;
        input.showHiddenChecked = c.checked;
        input.autoHideZeroQuantity = c.autoHideZero;
        input.barcode = c.barcode;
        EXPECT_EQ(codes(load(input)), c.expected) << c.showHiddenItems << c.checked << c.autoHideZero;
    }
}

// partial 1 matches the barcode anywhere inside. partial 0 needs the whole barcode to be equal, so
// "1" finds nothing. % and _ match only themselves: "%" finds item 1 and not every barcode, and
// "1_2" finds 91_23 but not 91x23. A backslash is matched as a plain character.
TEST_F(ItemPickerDataTest, BarcodeFilterMatchesPercentAndUnderscoreLiterally) {
    item(u"1"_s).Name(u"а"_s).Barcode(u"12%34"_s).Insert(db());
    item(u"2"_s).Name(u"б"_s).Barcode(u"12a34"_s).Insert(db());
    item(u"3"_s).Name(u"в"_s).Barcode(u"91_23"_s).Insert(db());
    item(u"4"_s).Name(u"г"_s).Barcode(u"91x23"_s).Insert(db());
    item(u"5"_s).Name(u"д"_s).Barcode(u"5\\5"_s).Insert(db());
    struct Case {
        QString barcode;
        int partial;
        QStringList expected;
    };
    const Case cases[] = {
        {u"2%3"_s, 1, {u"1"_s}},   {u"1_2"_s, 1, {u"3"_s}},   {u"%"_s, 1, {u"1"_s}},
        {u"_"_s, 1, {u"3"_s}},     {u"\\"_s, 1, {u"5"_s}},    {u"2a3"_s, 1, {u"2"_s}},
        {u"12a34"_s, 0, {u"2"_s}}, {u"12%34"_s, 0, {u"1"_s}}, {u"1"_s, 0, {}},
    };
    for (const Case& c : cases) {
        ItemPickerQueryInput input;
        input.barcode = c.barcode;
        input.barcodePartial = c.partial;
        EXPECT_EQ(codes(load(input)), c.expected) << c.barcode.toStdString();
    }
}

// Both items carry the partner code X1 under different partners. Each partner id must therefore
// find only its own item, which shows the search is joined to that partner's codes.
TEST_F(ItemPickerDataTest, PartnerCodeSearchLooksOnlyAtThatPartnersCodes) {
    item(u"A"_s).Name(u"а"_s).PartnerCode(5, u"X1"_s).Insert(db());
    item(u"B"_s).Name(u"б"_s).PartnerCode(6, u"X1"_s).Insert(db());
    for (const auto& [partner, expected] : {std::pair{5, u"A"_s}, std::pair{6, u"B"_s}}) {
        ItemPickerQueryInput input;
        input.searchMode = 1;
        input.partnerCodeSearch = true;
        input.searchText = u"X1"_s;
        input.partnerId = partner;
        EXPECT_EQ(codes(load(input, u"X1"_s, 1)), QStringList{expected}) << partner;
    }
    // Before a search in that mode has started the statement is the plain one.
    ItemPickerQueryInput plain;
    // partnerCodeSearch is left false here, so search mode 1 alone does not filter by partner
    // code.
    plain.searchMode = 1;
    EXPECT_EQ(codes(load(plain)), (QStringList{u"A"_s, u"B"_s}));
}

// InStore(3, 4) gives A 4 units in store 3. With storeId 3, only items that have a row for that
// store are listed, and the Quantity cell shows the store's 4 instead of the item's own 10.
TEST_F(ItemPickerDataTest, ActiveStoreGivesStoreQuantitiesAndOnlyItsItems) {
    item(u"A"_s).Name(u"а"_s).Quantity(10).InStore(3, 4).Insert(db());
    item(u"B"_s).Name(u"б"_s).Quantity(20).InStore(4, 5).Insert(db());
    ItemPickerQueryInput input;
    input.storeId = 3;
    const std::vector<st_item_picker_row> rows = load(input);
    ASSERT_EQ(codes(rows), QStringList{u"A"_s});
    EXPECT_EQ(rows[0][st_item_picker_row::Quantity], u"4"_s);
    input.autoHideZeroQuantity = 1;
    // After the store quantity drops to 0, automatic zero hiding judges by the store quantity, so
    // A disappears even though its own quantity is still 10.
    exec("UPDATE stores_qtty SET quantity = 0 WHERE code = 'A';");
    EXPECT_TRUE(load(input).empty());
}

TEST_F(ItemPickerDataTest, GroupsAndOrder) {
    item(u"10"_s).Name(u"в"_s).Group(2).Insert(db());
    item(u"2"_s).Name(u"б"_s).Group(1).Insert(db());
    item(u"100"_s).Name(u"а"_s).Group(2).Insert(db());
    ItemPickerQueryInput input;
    // The default order is by name: а (100), б (2), в (10).
    EXPECT_EQ(codes(load(input)), (QStringList{u"100"_s, u"2"_s, u"10"_s}));
    input.itemSortMode = 1;
    // Sort mode 1 orders by code as text, so "10" < "100" < "2".
    EXPECT_EQ(codes(load(input)), (QStringList{u"10"_s, u"100"_s, u"2"_s}));
    input.numericCodes = 1;
    // numericCodes compares the codes as numbers: 2 < 10 < 100.
    EXPECT_EQ(codes(load(input)), (QStringList{u"2"_s, u"10"_s, u"100"_s}));
    input.groupIds = "2";
    // groupIds restricts the list to group 2 and keeps the numeric order.
    EXPECT_EQ(codes(load(input)), (QStringList{u"10"_s, u"100"_s}));
}

// Mode 0 matches code, name and description without regard to case, including Cyrillic. The item
// whose code equals the search text comes first, then the rest in name order. Mode 2 finds "0012"
// only in C3's barcode 3800123. Mode 3 with any text, like an empty search, lists everything.
TEST_F(ItemPickerDataTest, SearchKeepsMatchesAndPutsTheEqualCodeFirst) {
    item(u"A1"_s).Name(u"Болт 12 мм"_s).Insert(db());
    item(u"B2"_s).Name(u"Гайка"_s).Description(u"за болт"_s).Insert(db());
    item(u"12"_s).Name(u"Шайба"_s).Insert(db());
    item(u"ab"_s).Name(u"Винт ab"_s).Insert(db());
    item(u"C3"_s).Name(u"Пирон 120"_s).Barcode(u"3800123"_s).Insert(db());
    struct Case {
        QString search;
        int mode;
        QStringList expected;
    };
    const Case cases[] = {
        // Statement order is by name: Болт, Винт, Гайка, Пирон, Шайба.
        {u"12"_s, 0, {u"12"_s, u"A1"_s, u"C3"_s}},
        {u"болт"_s, 0, {u"A1"_s, u"B2"_s}},
        {u"БОЛТ"_s, 0, {u"A1"_s, u"B2"_s}},
        // A code in lower case is never the equal code: the search text is upper-cased.
        {u"ab"_s, 0, {u"ab"_s}},
        {u"0012"_s, 2, {u"C3"_s}},
        {u"nothing"_s, 3, {u"A1"_s, u"ab"_s, u"B2"_s, u"C3"_s, u"12"_s}},
        {u""_s, 0, {u"A1"_s, u"ab"_s, u"B2"_s, u"C3"_s, u"12"_s}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codes(load(ItemPickerQueryInput{}, c.search, c.mode)), c.expected)
            << c.search.toStdString();
    item(u"AB"_s).Name(u"Щипка"_s).Insert(db());
    // "ab" is upper-cased to "AB", which now equals a code, so AB leads. ab still matches through
    // its name "Винт ab".
    EXPECT_EQ(codes(load(ItemPickerQueryInput{}, u"ab"_s, 0)), (QStringList{u"AB"_s, u"ab"_s}));
}

// The expected cells show how prices are shown. Show mode 0 puts prices without VAT in cells 4 and
// 6, mode 1 puts prices with VAT in cells 5 and 7, and mode 2 fills all four. For a VAT-registered
// user, price 1 (120, stored with VAT) shows as 100.00 without VAT, and price 2 (50, stored
// without VAT) shows as 60.00 with VAT, a factor of 1.2. Without VAT registration, mode 0 shows
// the stored prices unchanged.
TEST_F(ItemPickerDataTest, RowCellsFollowKindRightsAndVat) {
    item(u"G"_s)
        .Name(u"а"_s)
        .Quantity(1.23456789)
        .Price1(120)
        .Price2(50)
        .Price1Vat(1)
        .LastPrice(7.5)
        .MinQuantity(2.5)
        .Insert(db());
    item(u"P"_s).Name(u"б"_s).Quantity(4).Recipe(1).LastPrice(9).Insert(db());
    item(u"S"_s).Name(u"в"_s).Quantity(4).Recipe(1).Service(1).Insert(db());
    struct Case {
        int showMode;
        int vatRegistered;
        int right;
        QStringList goodsCells; // cells 3 to 8 and 10 of "G"
    };
    const Case cases[] = {
        {0, 1, 1, {u"1.23457"_s, u"100.00"_s, u"0"_s, u"50.00"_s, u"0"_s, u"7.50"_s, u"2.5"_s}},
        {0, 0, 1, {u"1.23457"_s, u"120.00"_s, u"0"_s, u"50.00"_s, u"0"_s, u"7.50"_s, u"2.5"_s}},
        {1, 1, 1, {u"1.23457"_s, u"0"_s, u"120.00"_s, u"0"_s, u"60.00"_s, u"7.50"_s, u"2.5"_s}},
        // Not VAT-registered in show mode 1: no price cell at all.
        {1, 0, 1, {u"1.23457"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"7.50"_s, u"2.5"_s}},
        {2, 1, 0, {u"1.23457"_s, u"100.00"_s, u"120.00"_s, u"50.00"_s, u"60.00"_s, u"скрито"_s, u"2.5"_s}},
    };
    for (const Case& c : cases) {
        st_item_picker_load input = block({});
        input.showMode = c.showMode;
        input.vatRegistered = c.vatRegistered;
        input.lastPriceRight = c.right;
        const std::vector<st_item_picker_row> rows = load(input);
        ASSERT_EQ(rows.size(), 3u);
        QStringList cells;
        for (int cell : {3, 4, 5, 6, 7, 8, 10})
            cells << rows[0][cell];
        EXPECT_EQ(cells, c.goodsCells) << "show mode " << c.showMode << " vat " << c.vatRegistered;
        // The product's last price shows "-" even though LastPrice(9) was set. Without the right,
        // every last price reads "скрито".
        EXPECT_EQ(rows[1][st_item_picker_row::LastPrice], c.right ? u"-"_s : u"скрито"_s);
        EXPECT_EQ(rows[1][st_item_picker_row::Quantity], u"4"_s);
        // A service has no quantity, so it shows "-". Its mark cell starts at "0".
        EXPECT_EQ(rows[2][st_item_picker_row::Quantity], u"-"_s);
        EXPECT_EQ(rows[2][st_item_picker_row::Mark], u"0"_s);
    }
}

TEST_F(ItemPickerDataTest, WorkerHandsOverTheSameRowsAsADirectLoad) {
    addManyItems(3000);
    // 3000 items and the search "5" give more than 500 rows, so the worker must hand its rows over
    // in several parts.
    const st_item_picker_load input = block({}, u"5"_s, 0);
    const std::vector<st_item_picker_row> expected = load(input);
    ASSERT_GT(expected.size(), 500u);

    int notices = 0;
    ItemPickerLoader loader(input, [&notices] { ++notices; });
    loader.Start();
    std::vector<ListRow> rows;
    // Rows are taken while waiting, and once more after the loader stops running. Rows handed over
    // between the last poll and the end would otherwise be lost from the comparison.
    EXPECT_TRUE(WaitUntil([&] {
        loader.TakeRows(&rows);
        return loader.Result() != ItemPickerLoader::Running;
    }));
    loader.TakeRows(&rows);
    EXPECT_EQ(loader.Result(), ItemPickerLoader::Done);
    EXPECT_GE(notices, 1);
    EXPECT_EQ(codes(rows), codes(expected));
    // Stop on a loader that has already finished still returns true and leaves no worker thread.
    EXPECT_TRUE(loader.Stop());
    EXPECT_EQ(ItemPickerLoader::RunningThreads(), 0);
}

TEST_F(ItemPickerDataTest, UnfilteredLoadShowsTheFirstPageFirstAndLosesNoRow) {
    // 500 items of one name: the first page and the whole list may order them differently.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
         "INSERT INTO stocks (code, stock_name, quantity) SELECT printf('E%04d', i), 'Equal', 1 FROM n;");
    addManyItems(1000);
    const st_item_picker_load input = block({});
    ItemPickerLoader loader(input, [] {});
    loader.Start();
    std::vector<ListRow> rows;
    EXPECT_TRUE(WaitUntil([&] {
        loader.TakeRows(&rows);
        return loader.Result() != ItemPickerLoader::Running;
    }));
    loader.TakeRows(&rows);
    ASSERT_EQ(loader.Result(), ItemPickerLoader::Done);
    QStringList listed = codes(rows);
    // Removing duplicates leaves all 1500 codes. So the unfiltered load, which shows a first page
    // and then the whole list, neither repeats nor drops a row where the 500 equal names could be
    // ordered differently.
    EXPECT_EQ(listed.size(), 1500);
    listed.removeDuplicates();
    EXPECT_EQ(listed.size(), 1500);
    // Sorted by name, "Equal" before "Стока": the first page holds only the equal names.
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(listed[i].startsWith(u'E')) << i;
}

// The extra rows make the cross join too slow to finish.
TEST_F(ItemPickerDataTest, StoppedLoaderEndsAtOnce) {
    addManyItems(300000);
    // A slow statement: every row is compared with every row of a second copy of the table.
    st_item_picker_load input = block({});
    input.statement =
        "SELECT a.code, a.stock_name, a.quantity, a.stock_group, a.is_service, a.price_1, a.price_2, "
        "a.last_price, a.price1_vat, a.price2_vat, a.description, a.is_recipe, a.units, a.barcode, "
        "a.min_quantity FROM stocks AS a, stocks AS b WHERE a.price_1 = b.quantity + 0.25;";
    ItemPickerLoader loader(input, [] {});
    loader.Start();
    // Stop is only called once the worker thread is running, so it has to interrupt the statement
    // itself and not a loader that has not started.
    ASSERT_TRUE(WaitUntil([] { return ItemPickerLoader::RunningThreads() > 0; }));
    // The statement alone would run for hours: only the stop ends it.
    EXPECT_TRUE(loader.Stop(Waiting::HangGuardMs));
    EXPECT_EQ(loader.Result(), ItemPickerLoader::Stopped);
    EXPECT_EQ(ItemPickerLoader::RunningThreads(), 0);
}

TEST(ItemPickerRowStoreTest, SortsTheIndexAndFindsCodes) {
    ItemPickerRowStore store;
    const QStringList codes = {u"b2"_s, u"A10"_s, u"a3"_s, u"C1"_s};
    const QStringList quantities = {u"5"_s, u"-"_s, u"10.5"_s, u"2"_s};
    for (int i = 0; i < codes.size(); ++i) {
        st_item_picker_row row;
        row[st_item_picker_row::Code] = codes[i];
        row[st_item_picker_row::Quantity] = quantities[i];
        store.AppendRow(row);
    }
    auto order = [&store] {
        QStringList out;
        for (int row = 0; row < store.RowCount(); ++row)
            out << store.GetCellText(row, st_item_picker_row::Code);
        return out;
    };
    // SortRows takes a column, a compare type and a direction. Type 2 compares codes as text
    // without regard to case, so A10 < a3 < b2 < C1.
    store.SortRows(st_item_picker_row::Code, 2, true);
    EXPECT_EQ(order(), (QStringList{u"A10"_s, u"a3"_s, u"b2"_s, u"C1"_s}));
    store.SortRows(st_item_picker_row::Code, 2, false);
    EXPECT_EQ(order(), (QStringList{u"C1"_s, u"b2"_s, u"a3"_s, u"A10"_s}));
    // Type 4 compares quantities as numbers. A10's "-" sorts first (read as 0), then 2 < 5 < 10.5,
    // where a text order would put "10.5" before "2".
    store.SortRows(st_item_picker_row::Quantity, 4, true);
    EXPECT_EQ(order(), (QStringList{u"A10"_s, u"C1"_s, u"b2"_s, u"a3"_s}));
}

TEST(ItemPickerMarksTest, MarksKeepOrderQuantitiesAndSurviveNewRows) {
    ItemPickerMarks marks;
    // Each SetMark with flag 1 appends a new entry, even for a code already marked. Quantities are
    // kept as text to six significant digits, so 2.123456 becomes "2.12346".
    marks.SetMark(1.5, u"A"_s, 1);
    marks.SetMark(2.123456, u"B"_s, 1);
    marks.SetMark(3, u"A"_s, 1);
    EXPECT_EQ(marks.Codes(), (QStringList{u"A"_s, u"B"_s, u"A"_s}));
    EXPECT_EQ(marks.Quantities(), (QStringList{u"1.5"_s, u"2.12346"_s, u"3"_s}));
    // Unmarking removes only the first entry of that code. A stays marked through its later entry
    // until a second unmark removes it too.
    marks.SetMark(0, u"A"_s, 0);
    EXPECT_EQ(marks.Codes(), (QStringList{u"B"_s, u"A"_s}));
    EXPECT_EQ(marks.Quantities(), (QStringList{u"2.12346"_s, u"3"_s}));
    EXPECT_EQ(marks.IsMarked(u"A"_s), 1);
    marks.SetMark(0, u"A"_s, 0);
    EXPECT_EQ(marks.IsMarked(u"A"_s), 0);

    ItemPickerRowStore store;
    for (const QString& code : {u"A"_s, u"B"_s}) {
        st_item_picker_row row;
        row[st_item_picker_row::Code] = code;
        store.AppendRow(row);
    }
    // Only B is still marked, so RestoreMarks ticks B's row and leaves A at "0".
    store.RestoreMarks(marks);
    EXPECT_EQ(store.GetCellText(0, st_item_picker_row::Mark), u"0"_s);
    EXPECT_EQ(store.GetCellText(1, st_item_picker_row::Mark), u"1"_s);
}

// Marks follow an item's code changed on its card: each of its entries, its quantities and its order
// kept; an item unmarked or a code kept changes nothing.
TEST(ItemPickerMarksTest, MarksFollowTheCodeTheCardGaveTheirItem) {
    ItemPickerMarks marks;
    marks.SetMark(1.5, u"A"_s, 1);
    marks.SetMark(2, u"B"_s, 1);
    marks.SetMark(3, u"A"_s, 1);
    // FollowCode(old, new) renames every entry of the old code and keeps its quantity and
    // position. Calling it for an unmarked code (C) or with the same code (B) changes nothing.
    marks.FollowCode(u"A"_s, u"T"_s);
    marks.FollowCode(u"C"_s, u"A"_s);
    marks.FollowCode(u"B"_s, u"B"_s);
    EXPECT_EQ(marks.Codes(), (QStringList{u"T"_s, u"B"_s, u"T"_s}));
    EXPECT_EQ(marks.Quantities(), (QStringList{u"1.5"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(marks.IsMarked(u"A"_s), 0);
    EXPECT_EQ(marks.IsMarked(u"B"_s), 1);
    // T holds two entries, so it takes two unmarks before it counts as unmarked.
    marks.SetMark(0, u"T"_s, 0);
    marks.SetMark(0, u"T"_s, 0);
    EXPECT_EQ(marks.IsMarked(u"T"_s), 0);
    EXPECT_EQ(marks.Codes(), QStringList{u"B"_s});
}

} // namespace
