// The items register's item commands: the row texts of a card's result, the delete and hide
// statements on a real database, and the commands driven in the register as an operator drives them.
#include "app/data/CBrinvastelDoc.h"
#include "app/items/CGroupSelectDlg.h"
#include "app/items/CNewRecipe.h"
#include "app/items/CNewStockDlg.h"
#include "app/items/CNomenclaturesDlg.h"
#include "app/items/ItemDeletion.h"
#include "app/items/ItemsRegisterRowBuilder.h"
#include "app/shell/CommandIds.h"
#include "app/shell/widgets/CSortedListCtrl.h"
#include "helperfunc/TextConversion.h"
#include "platform/Profile.h"
#include "tests/app/items/ItemCardTestData.h"
#include "tests/app/items/ItemsRegisterFixture.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/ModalDriver.h"
#include "tests/support/Waiting.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using Builder = ItemsRegisterRowBuilder;
using Card = Builder::Card;
using Command = Builder::Command;

// ---- The row texts of a card's result ----------------------------------------------------------

// A stored item with every shown field set apart from the others.
st_stock_item ShownItem() {
    // Each field gets a value no other field has, so a text in the wrong cell shows up. With the
    // options of the row test, cost_price 1.23456 becomes "1.235" at cost precision 3, price_1 2.5
    // becomes "2.50", and price_2 3.6, stored with VAT (price2_vat = 1), is listed without VAT at
    // 20% as 3.6 / 1.2 = "3.00".
    st_stock_item item;
    item.code = u"A1"_s;
    item.stock_name = u"Болт"_s;
    item.units = u"бр."_s;
    item.min_quantity = 2.0;
    item.cost_price = 1.23456;
    item.last_price = 1.1;
    item.price_1 = 2.5;
    item.price_2 = 3.6;
    item.price2_vat = 1;
    item.is_material = 2;
    item.barcode = u"380"_s;
    item.secondary_unit = u"кашон"_s;
    item.location = u"рафт"_s;
    item.description = u"опис"_s;
    return item;
}

// One call of Builder::Build: card and command choose the branch, the numbers go into the card
// result and costRights into the options, and the two texts are the cells Build is expected to
// write.
struct RowCase {
    const char* name;
    Card card;
    Command command;
    int isService;
    // A record's quantity is only for the store being shown; totalQuantity is for the whole firm,
    // and the cases below use it to tell "in stock elsewhere" from "without stock".
    double quantity;      // the record's quantity (of the store shown)
    double totalQuantity; // the whole firm's
    double opening;       // entered in the card
    int costRights;
    // Cells 4 to 12 and 14 as expected; "-" for a cell the command leaves as it was.
    QStringList middle;
    // Cell 14's expected text, which sits between the barcode (cell 13) and the location (cell
    // 15); it is K where Build leaves the cell alone, as for a changed recipe.
    QString secondaryUnit;
};

// S is the text shown in place of a cost the operator may not see, and M is the mark in the
// product and service flag cells. K stands for any cell Build did not write: the row test turns
// each such cell into K before it compares.
const QString S = u"скрито"_s;
const QString M = u"✔"_s;
const QString K = u"-"_s;

const RowCase kRowCases[] = {
    {"new good",
     Card::Item,
     Command::New,
     0,
     0,
     0,
     3.5,
     1,
     {u"3.5"_s, u"2"_s, u"2.50"_s, u"3.00"_s, u"1.235"_s, u"1.10"_s, u"СМ"_s, u""_s, u""_s},
     u"кашон"_s},
    // A new item shows what it was stored with, also to an operator who may not see costs.
    {"new good without cost rights",
     Card::Item,
     Command::New,
     0,
     0,
     0,
     0,
     0,
     {u"0"_s, u"2"_s, u"2.50"_s, u"3.00"_s, u"1.235"_s, u"1.10"_s, u"СМ"_s, u""_s, u""_s},
     u"кашон"_s},
    {"copied good without cost rights",
     Card::Item,
     Command::Copy,
     0,
     0,
     0,
     0,
     0,
     {u"0"_s, u"2"_s, u"2.50"_s, u"3.00"_s, S, S, u"СМ"_s, u""_s, u""_s},
     u"кашон"_s},
    {"changed good",
     Card::Item,
     Command::Change,
     0,
     7,
     7,
     0,
     1,
     {K, u"2"_s, u"2.50"_s, u"3.00"_s, u"1.235"_s, u"1.10"_s, u"СМ"_s, K, K},
     u"кашон"_s},
    {"changed good with an opening quantity",
     Card::Item,
     Command::Change,
     0,
     7,
     9,
     2.5,
     0,
     {u"9.5"_s, u"2"_s, u"2.50"_s, u"3.00"_s, S, S, u"СМ"_s, K, K},
     u"кашон"_s},
    {"new product",
     Card::Recipe,
     Command::New,
     0,
     0,
     0,
     0,
     1,
     {u"0"_s, u"2.00"_s, u"2.50"_s, u"3.00"_s, u"1.235"_s, u""_s, u""_s, M, u""_s},
     u""_s},
    {"new service without cost rights",
     Card::Recipe,
     Command::New,
     1,
     0,
     0,
     0,
     0,
     {u""_s, u""_s, u"2.50"_s, u"3.00"_s, S, u""_s, u""_s, u""_s, M},
     u""_s},
    {"copied product with an opening quantity",
     Card::Recipe,
     Command::Copy,
     0,
     0,
     0,
     1.5,
     1,
     {u"1.50"_s, u"2.00"_s, u"2.50"_s, u"3.00"_s, u"1.235"_s, u""_s, u""_s, M, u""_s},
     u""_s},
    {"copied product without stock",
     Card::Recipe,
     Command::Copy,
     0,
     0,
     0,
     0,
     1,
     {u"0"_s, u"2.00"_s, u"2.50"_s, u"3.00"_s, u"1.10"_s, u""_s, u""_s, M, u""_s},
     u""_s},
    {"copied service",
     Card::Recipe,
     Command::Copy,
     1,
     0,
     0,
     0,
     1,
     {u""_s, u""_s, u"2.50"_s, u"3.00"_s, u"1.10"_s, u""_s, u""_s, u""_s, M},
     u""_s},
    // The store shows none, the firm has some: valued at the cost price.
    {"changed product in stock elsewhere",
     Card::Recipe,
     Command::Change,
     0,
     0,
     4,
     0,
     1,
     {u"0"_s, u"2"_s, u"2.50"_s, u"3.00"_s, u"1.235"_s, u""_s, K, M, u""_s},
     K},
    {"changed product without stock",
     Card::Recipe,
     Command::Change,
     0,
     0,
     0,
     0,
     1,
     {u"0"_s, u"2"_s, u"2.50"_s, u"3.00"_s, u"1.10"_s, u""_s, K, M, u""_s},
     K},
    {"changed product with an opening quantity",
     Card::Recipe,
     Command::Change,
     0,
     0,
     0,
     1,
     1,
     {u"1"_s, u"2"_s, u"2.50"_s, u"3.00"_s, u"1.235"_s, u""_s, K, M, u""_s},
     K},
    {"changed service",
     Card::Recipe,
     Command::Change,
     1,
     0,
     5,
     0,
     0,
     {u""_s, u""_s, u"2.50"_s, u"3.00"_s, S, u""_s, K, u""_s, M},
     K},
};

// Fixed options for every case: cost precision 3, sale precision 2, a VAT-registered firm at 20%
// whose prices are listed without VAT. Only the cost right changes from case to case.
TEST(ItemsRegisterCommandsRowTexts, FollowTheCardAndTheCommand) {
    Builder::Options options;
    options.costPrecision = 3;
    options.sellPrecision = 2;
    options.vatRegistered = 1;
    options.pricesWithVat = 0;
    options.vatRate = 20.0;
    // Each case starts again from ShownItem, so nothing a case sets on the item reaches the next
    // case. Only options.costRights is reassigned.
    for (const RowCase& c : kRowCases) {
        Builder::CardResult result;
        result.item = ShownItem();
        // The card kind is stored in the item's recipe flag as well, so Build sees it both from
        // its argument and from the item.
        result.item.is_recipe = c.card == Card::Recipe ? 1 : 0;
        result.item.is_service = c.isService;
        result.item.quantity = c.quantity;
        result.item.total_quantity = c.totalQuantity;
        result.groupName = u"Група 1"_s;
        result.openingQuantity = c.opening;
        options.costRights = c.costRights;
        // Build gives back the full row texts together with the set of cell indexes it actually
        // wrote. Both are checked below.
        const Builder::RowTexts texts = Builder::Build(c.card, c.command, result, options);

        // The cells that are the same in every case: code, name, group name and units in cells 0
        // to 3, then, after the case's middle cells, the barcode, the secondary unit, the location
        // and the description.
        QStringList expected{u"A1"_s, u"Болт"_s, u"Група 1"_s, u"бр."_s};
        expected << c.middle << u"380"_s << c.secondaryUnit << u"рафт"_s << u"опис"_s;
        QStringList got;
        // A cell missing from texts.cells reads as K. This makes the test check which cells a
        // command touches as well as their text.
        for (int cell = 0; cell < st_items_register_row::CellCount; ++cell)
            got << (texts.cells.contains(cell) ? texts.row[cell] : K);
        EXPECT_EQ(got, expected) << c.name;
    }
}

// A case for ListedPrice: the firm's VAT settings, whether the stored price already has VAT in it,
// the stored price and the sale precision, plus the text expected in the list.
struct ListedCase {
    int vatRegistered;
    int pricesWithVat;
    int storedWithVat;
    double price;
    int sellPrecision;
    const char16_t* listed;
};

// Traced: a VAT firm listing without VAT divides a price stored with VAT, 12 / 1.2 = "10.00".
// Listing with VAT multiplies a price stored without it, 10 × 1.2 = "12.00", and 1.2345 × 1.2 =
// 1.4814 gives "1.481" at precision 3. At precision 4, 1.2 is shown as "1.20", not "1.2000". A
// firm without VAT lists the stored number whatever the flags say.
const ListedCase kListedCases[] = {
    {0, 1, 0, 10.0, 2, u"10.00"},                                 // a firm without VAT lists what it stored
    {0, 0, 1, 12.0, 2, u"12.00"},   {1, 0, 1, 12.0, 2, u"10.00"}, // stored with VAT, listed without
    {1, 1, 0, 10.0, 2, u"12.00"},                                 // stored without VAT, listed with
    {1, 1, 1, 12.0, 2, u"12.00"},   {1, 0, 0, 10.0, 2, u"10.00"},
    {1, 1, 0, 1.2345, 3, u"1.481"}, {1, 1, 0, 1.0, 4, u"1.20"}, // at least two decimals kept
};

// A fresh Options for each case, so the cost precision and the cost right keep their defaults and
// only the VAT settings and the sale precision change.
TEST(ItemsRegisterCommandsRowTexts, ListSalePricesWithOrWithoutVat) {
    for (const ListedCase& c : kListedCases) {
        Builder::Options options;
        options.vatRegistered = c.vatRegistered;
        options.pricesWithVat = c.pricesWithVat;
        options.sellPrecision = c.sellPrecision;
        options.vatRate = 20.0;
        EXPECT_EQ(Builder::ListedPrice(c.price, c.storedWithVat, options), QString::fromUtf16(c.listed))
            << c.vatRegistered << c.pricesWithVat << c.storedWithVat << " " << c.price;
    }
}

// ---- Deleting and hiding on the database -------------------------------------------------------

class ItemsRegisterCommandsDeletion : public DatabaseFixture {
protected:
    // AddItem returns 1 on success. X1 is the item the tests delete; KEEP is the neighbour whose
    // rows must survive.
    void SetUp() override {
        ASSERT_EQ(doc().AddItem(ItemCardTestData::Good(u"X1"_s)), 1);
        ASSERT_EQ(doc().AddItem(ItemCardTestData::Good(u"KEEP"_s)), 1);
    }
    // Every row of the tables a delete touches that names the code.
    QStringList traces(const QString& code) {
        // The code is turned into the database's byte encoding and pasted straight into the SQL.
        // The codes these tests pass in contain no quote.
        const QByteArray c = ToAnsi(code);
        QStringList out;
        // Each query selects only the table name, once for each matching row (for revisions_cmp
        // the document id is added too). The result is therefore a count of rows per table,
        // written as repeated names.
        const QByteArray queries[] = {
            "SELECT 'stocks' FROM stocks WHERE code = '" + c + "'",
            "SELECT 'stocks_cmp' FROM stocks_cmp WHERE owner_code = '" + c + "'",
            "SELECT 'stores_qtty' FROM stores_qtty WHERE code = '" + c + "'",
            "SELECT 'stock_discounts' FROM stock_discounts WHERE stock_code = '" + c + "'",
            "SELECT 'stock_prices' FROM stock_prices WHERE stock_code = '" + c + "'",
            "SELECT 'stock_codes' FROM stock_codes WHERE stock_code = '" + c + "'",
            "SELECT 'similar_items' FROM similar_items WHERE item_code = '" + c + "' OR similar_code = '" +
                c + "'",
            "SELECT 'stocks_extended' FROM stocks_extended WHERE item_code = '" + c + "'",
            "SELECT 'revisions_cmp ' || doc_id FROM revisions_cmp WHERE item_code = '" + c + "'",
        };
        // The lists come out in the fixed order of these queries. Two trace lists are equal only
        // when each table holds the same number of rows naming the code.
        for (const QByteArray& query : queries)
            out << rows(query + " ORDER BY 1;");
        return out;
    }
    // Rows that belong to the item alone: they go with it.
    void addOwnRows(const QByteArray& code, const QByteArray& other) {
        // Puts one row into each table that a delete empties for the item: a recipe line that uses
        // `other` as a component, a discount, a price and a partner code for partner 1, a pair of
        // substitutes, an extra parameter and an opening quantity.
        exec("INSERT INTO stocks_cmp (owner_code, code, quantity) VALUES ('" + code + "', '" + other +
             "', 1);");
        exec("INSERT INTO stock_discounts (stock_code, partner_id, discount) VALUES ('" + code + "', 1, 5);");
        exec("INSERT INTO stock_prices (stock_code, partner_id, partner_price) VALUES ('" + code +
             "', 1, 2);");
        exec("INSERT INTO stock_codes (stock_code, partner_id, partner_code) VALUES ('" + code +
             "', 1, 'P');");
        // The substitute pair is written both ways. The reversed row names `code` in similar_code,
        // so traces of either item see both rows.
        exec("INSERT INTO similar_items VALUES ('" + code + "', '" + other + "'), ('" + other + "', '" +
             code + "');");
        exec("INSERT INTO stocks_extended (item_code, param_type, param_value_n) VALUES ('" + code +
             "', 1, 2);");
        // Document id 0 is the opening quantity. As the "opening quantity" use case shows, such a
        // row is not a use, so it is deleted with the item.
        exec("INSERT INTO revisions_cmp (doc_id, item_code, actual_quantity, store_id) VALUES (0, '" + code +
             "', 4, 0);");
    }
};

// row is an INSERT that names X1 as a quoted literal; used tells whether CheckUse must find that
// row as a use of the item.
struct UseCase {
    const char* name;
    const char* row; // a row that names X1
    bool used;
};

// One row for each document table that counts as a use, with a no-group variant for tables that
// store the item group. The "stock count" and "opening quantity" cases differ only in document id
// 3 against 0. The last case checks that codes must match exactly: in case 19 the row reads 'U190'
// while the item is U19.
const UseCase kUseCases[] = {
    {"recipe component", "INSERT INTO stocks_cmp (owner_code, code, quantity) VALUES ('KEEP', 'X1', 1)",
     true},
    {"delivery", "INSERT INTO supplies_items (doc_id, item_code) VALUES (5, 'X1')", true},
    {"stock note", "INSERT INTO stokovi_items (doc_id, item_code, item_group) VALUES (5, 'X1', 1)", true},
    {"stock note of an item without a group",
     "INSERT INTO stokovi_items (doc_id, item_code, item_group) VALUES (5, 'X1', 0)", true},
    {"invoice", "INSERT INTO invoices_items (doc_id, item_code, item_group) VALUES (5, 'X1', 2)", true},
    {"invoice of an item without a group",
     "INSERT INTO invoices_items (doc_id, item_code, item_group) VALUES (5, 'X1', 0)", true},
    {"proforma", "INSERT INTO proforms_items (doc_id, item_code, item_group) VALUES (5, 'X1', 1)", true},
    {"proforma of an item without a group",
     "INSERT INTO proforms_items (doc_id, item_code, item_group) VALUES (5, 'X1', 0)", true},
    {"warranty card",
     "INSERT INTO gk_items (doc_id, doc_dt, customer_id, seq_id, item_code, item_name, item_units) "
     "VALUES (5, '2024-01-01', 1, 1, 'X1', 'n', 'u')",
     true},
    {"offer", "INSERT INTO offers_cmp (doc_id, item_code) VALUES (5, 'X1')", true},
    {"production product", "INSERT INTO production_cmp (doc_id, doc_dt, code) VALUES (5, '2024-01-01', 'X1')",
     true},
    {"production material",
     "INSERT INTO production_cmp_entries (doc_id, doc_dt, owner_id, code) VALUES (5, '2024-01-01', 1, 'X1')",
     true},
    {"request", "INSERT INTO requests_items (doc_id, code) VALUES (5, 'X1')", true},
    {"stock count", "INSERT INTO revisions_cmp (doc_id, item_code, actual_quantity) VALUES (3, 'X1', 1)",
     true},
    {"opening quantity", "INSERT INTO revisions_cmp (doc_id, item_code, actual_quantity) VALUES (0, 'X1', 1)",
     false},
    {"material of a sold service", "INSERT INTO soldmat (doc_id, part_of_code, code) VALUES (5, 'S', 'X1')",
     true},
    {"sold service", "INSERT INTO soldmat (doc_id, part_of_code, code) VALUES (5, 'X1', 'M')", true},
    {"transfer",
     "INSERT INTO transfers_items (doc_id, id, item_code, item_name, item_units, store_from, store_to) "
     "VALUES (5, 1, 'X1', 'n', 'u', 0, 1)",
     true},
    {"another item's document", "INSERT INTO supplies_items (doc_id, item_code) VALUES (5, 'X10')", false},
};

// Each case's row is inserted after its own item exists, and then both the check and the delete
// must agree with `used`.
TEST_F(ItemsRegisterCommandsDeletion, EveryRecordedUseKeepsTheItem) {
    int number = 0;
    for (const UseCase& c : kUseCases) {
        // Each case on an item of its own, so that the uses of earlier cases do not count.
        const QString code = u"U%1"_s.arg(++number);
        ASSERT_EQ(doc().AddItem(ItemCardTestData::Good(code)), 1);
        // Only "'X1" with its leading quote is replaced. KEEP in the recipe case stays the owner,
        // and 'X10' becomes '<code>0'.
        exec(QByteArray(c.row).replace("'X1", "'" + ToAnsi(code)) + ";");
        // Delete makes the same check on its own: it returns Used and keeps the row where CheckUse
        // finds a use, and it removes the item otherwise.
        EXPECT_EQ(ItemDeletion::CheckUse(doc(), code),
                  c.used ? ItemDeletion::Use::Used : ItemDeletion::Use::NotUsed)
            << c.name;
        const ItemDeletion::Result result = ItemDeletion::Delete(doc(), code);
        EXPECT_EQ(result, c.used ? ItemDeletion::Result::Used : ItemDeletion::Result::Deleted) << c.name;
        // Because a used item is kept, the stocks count is 1 for used and 0 for deleted.
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = '" + ToAnsi(code) + "';"),
                  c.used ? 1 : 0)
            << c.name;
    }
    // Across all the cases, neither a refused delete nor a completed one shows any message.
    EXPECT_EQ(recorder().count(), 0) << recorder().texts().join(u'\n').toStdString();
}

// X1 is paired with KEEP, and KEEP is paired with Z9. Before the delete, KEEP's traces therefore
// hold four similar_items rows. KEEP's snapshot is taken before the delete for comparison.
TEST_F(ItemsRegisterCommandsDeletion, DeleteTakesEveryOwnRowAndNothingElse) {
    addOwnRows("X1", "KEEP");
    addOwnRows("KEEP", "Z9");
    QStringList kept = traces(u"KEEP"_s);
    ASSERT_EQ(ItemDeletion::Delete(doc(), u"X1"_s), ItemDeletion::Result::Deleted);
    EXPECT_EQ(traces(u"X1"_s), QStringList());
    // Only the two substitute rows that paired KEEP with X1 went with it.
    kept.removeOne(u"similar_items"_s);
    kept.removeOne(u"similar_items"_s);
    EXPECT_EQ(traces(u"KEEP"_s), kept);
    // rows joins the columns with '|'. Only the KEEP–Z9 pair is left, in both directions.
    EXPECT_EQ(rows("SELECT item_code, similar_code FROM similar_items ORDER BY 1;"),
              (QStringList{u"KEEP|Z9"_s, u"Z9|KEEP"_s}));
    EXPECT_EQ(recorder().count(), 0);
}

// The trigger makes any delete from stocks_extended fail. Since X1's traces afterwards equal those
// from before, every statement that ran before the failing one was undone too.
TEST_F(ItemsRegisterCommandsDeletion, FailedStatementRollsEverythingBack) {
    addOwnRows("X1", "KEEP");
    const QStringList before = traces(u"X1"_s);
    exec("CREATE TRIGGER refuse BEFORE DELETE ON stocks_extended BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    EXPECT_EQ(ItemDeletion::Delete(doc(), u"X1"_s), ItemDeletion::Result::Failed);
    EXPECT_EQ(traces(u"X1"_s), before);
    ASSERT_EQ(recorder().count(), 1); // the database error, reported once
    // Masking with IconMask compares only the icon bits of the message flags.
    EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
}

// With transfers_items dropped, the use check's query fails. CheckUse reports CheckFailed, and
// Delete treats that as a failure and keeps X1. The two calls leave two messages between them.
TEST_F(ItemsRegisterCommandsDeletion, FailedCheckCountsAsUsed) {
    exec("DROP TABLE transfers_items;");
    EXPECT_EQ(ItemDeletion::CheckUse(doc(), u"X1"_s), ItemDeletion::Use::CheckFailed);
    EXPECT_EQ(ItemDeletion::Delete(doc(), u"X1"_s), ItemDeletion::Result::Failed);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'X1';"), 1);
    EXPECT_EQ(recorder().count(), 2);
}

// The two extra codes test quoting: a quote is doubled and a non-ASCII code is converted to the
// database encoding before the codes are joined with commas.
TEST_F(ItemsRegisterCommandsDeletion, HidesAndShowsByQuotedCodes) {
    ASSERT_EQ(doc().AddItem(ItemCardTestData::Good(u"O'Brien"_s)), 1);
    ASSERT_EQ(doc().AddItem(ItemCardTestData::Good(u"Ш1"_s)), 1);
    EXPECT_EQ(ItemDeletion::QuotedCodeList({u"O'Brien"_s, u"Ш1"_s}), "'O''Brien','" + ToAnsi(u"Ш1"_s) + "'");

    const QStringList codes{u"O'Brien"_s, u"Ш1"_s, u"X1"_s};
    // SetHidden returns 1 on success and changes only the listed codes; KEEP stays at 0.
    EXPECT_EQ(ItemDeletion::SetHidden(doc(), codes, 1), 1);
    EXPECT_EQ(rows("SELECT code, is_hidden FROM stocks ORDER BY code;"),
              (QStringList{u"KEEP|0"_s, u"O'Brien|1"_s, u"X1|1"_s, u"Ш1|1"_s}));
    EXPECT_EQ(ItemDeletion::SetHidden(doc(), {u"X1"_s}, 0), 1);
    EXPECT_EQ(rows("SELECT code FROM stocks WHERE is_hidden = 1 ORDER BY code;"),
              (QStringList{u"O'Brien"_s, u"Ш1"_s}));
    // An empty list still returns 1 and shows no message.
    EXPECT_EQ(ItemDeletion::SetHidden(doc(), {}, 1), 1);
    EXPECT_EQ(recorder().count(), 0);
}

// ---- The commands in the register --------------------------------------------------------------

class ItemsRegisterCommandsView : public ItemsRegisterFixture {
protected:
    // Leaves the operator without the given rights.
    void DenyRights(std::initializer_list<int> positions) {
        // One '1' per rights position. Positions are counted from 1, so position 4 clears the
        // fourth character.
        QString rights(st_user::kRightsPositions, u'1');
        for (int position : positions)
            rights[position - 1] = u'0';
        // The limited user is not an admin. Setting it as the current user makes every later
        // command check these rights.
        exec(ToAnsi(
            u"INSERT INTO users (username, password, is_admin, permissions) VALUES ('limited', '', 0, '%1');"_s
                .arg(rights)));
        doc().SetCurrentUser(u"limited"_s);
    }
    // Loads the store with id 0 and makes it the active store, for the tests that rely on a store
    // being chosen.
    void useMainStore() {
        st_store store;
        doc().LoadStore(0, &store);
        doc().SetActiveStore(store);
    }
    // Stores a good through the data layer, so that it has its store rows.
    void storeGood(const QString& code, const QString& name) {
        st_stock_item item = ItemCardTestData::Good(code);
        item.stock_name = name;
        ASSERT_EQ(doc().AddItem(item), 1);
    }
    // rowOf gives -1 for a code that is not listed, and select then fails the test at once.
    int rowOf(const QString& code) { return listedCodes().indexOf(code); }
    void select(const QString& code) {
        const int row = rowOf(code);
        ASSERT_GE(row, 0) << code.toStdString();
        view().SelectOnlyRow(row);
    }
    // Runs the command with the operator's actions on the card it opens (the card is cancelled
    // when the actions leave it open).
    void runWithCard(int command, const std::function<void(QDialog*)>& actions) {
        // The handler must be registered before HandleCommand, because the card runs modally and
        // HandleCommand does not return until the card closes. Waiting for exposure and activating
        // the window lets the synthetic key and mouse events reach the card. Rejecting a card the
        // actions left open lets HandleCommand return.
        bool opened = false;
        OnNextModal([&](QWidget* widget) {
            auto* dialog = qobject_cast<QDialog*>(widget);
            ASSERT_NE(dialog, nullptr);
            opened = true;
            EXPECT_TRUE(WaitForExposed(dialog));
            dialog->activateWindow();
            actions(dialog);
            if (dialog->isVisible())
                dialog->reject();
        });
        view().HandleCommand(command);
        EXPECT_TRUE(opened) << "no card for command " << command;
    }
    // A combo box is typed into through its line edit. Select-all plus Delete empties the box
    // first.
    static void retype(QWidget* box, const QString& text) {
        auto* edit = qobject_cast<QLineEdit*>(box);
        if (auto* combo = qobject_cast<QComboBox*>(box))
            edit = combo->lineEdit();
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        // Every character is sent as a key event that carries its text, so the box reacts to
        // typing and not to a programmatic setText. This works for Cyrillic even with Key_unknown.
        for (const QChar ch : text)
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
    static void click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }
    QStringList messageTexts() { return recorder().texts(); }
};

// A new good goes through the whole card: typed fields, a group picked in a nested dialog, then
// OK.
TEST_F(ItemsRegisterCommandsView, NewGoodIsAppendedSelected) {
    storeGood(u"A1"_s, u"Болт"_s);
    storeGood(u"A2"_s, u"Винт"_s);
    openRegister();
    ASSERT_EQ(listedCodes(), (QStringList{u"A1"_s, u"A2"_s}));
    view().SelectOnlyRow(0);
    runWithCard(CNomenclaturesDlg::IDC_NEW_GOODS, [&](QDialog* dialog) {
        auto& card = *qobject_cast<CNewStockDlg*>(dialog);
        retype(card.Control(CNewStockDlg::IdCode), u"0N"_s);
        retype(card.Control(CNewStockDlg::IdName), u"Гайка"_s);
        retype(card.Control(CNewStockDlg::IdUnit), u"кг"_s);
        retype(card.Control(CNewStockDlg::IdPrice1), u"4.5"_s);
        retype(card.Control(CNewStockDlg::IdCostEdit), u"1.2"_s);
        retype(card.Control(CNewStockDlg::IdMinQuantity), u"3"_s);
        // Registered inside the card's handler, so it catches the group picker that the next click
        // opens. That click blocks until the picker has chosen.
        OnNextModal([](QWidget* dialog) {
            auto* picker = qobject_cast<CGroupSelectDlg*>(dialog);
            ASSERT_NE(picker, nullptr);
            const QList<QTreeWidgetItem*> found =
                picker->Tree()->findItems(u"Група 2"_s, Qt::MatchExactly | Qt::MatchRecursive);
            ASSERT_FALSE(found.isEmpty());
            picker->Tree()->setCurrentItem(found.first());
            click(picker->ChooseButton());
        });
        click(card.Control(CNewStockDlg::IdChooseGroup));
        click(card.Control(CNewStockDlg::IdOk));
    });
    ASSERT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = '0N';"), 1)
        << messageTexts().join(u'\n').toStdString();
    // Appended at the end, not at its sorted place, and made the only selection.
    ASSERT_EQ(listedCodes(), (QStringList{u"A1"_s, u"A2"_s, u"0N"_s}));
    EXPECT_EQ(view().SelectedRows(), QList<int>{2});
    // Traced: quantity "0", minimum "3", price 1 "4.50", price 2 "0.00", the typed cost "1.20" in
    // cell 8 and last price "0.00"; the other optional cells stay empty.
    EXPECT_EQ(shownRow(2),
              (QStringList{u"0N"_s, u"Гайка"_s, u"Група 2"_s, u"кг"_s, u"0"_s, u"3"_s, u"4.50"_s, u"0.00"_s,
                           u"1.20"_s, u"0.00"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(view().CountText(), u"3 показани артикула "_s);
}

// A change keeps the row where it is and rewrites only the edited cells: the name in cell 1 and
// the location in cell 15.
TEST_F(ItemsRegisterCommandsView, ChangeRewritesTheRowInPlace) {
    storeGood(u"A1"_s, u"Болт"_s);
    storeGood(u"A2"_s, u"Винт"_s);
    useMainStore();
    openRegister();
    select(u"A2"_s);
    const QStringList before = shownRow(rowOf(u"A2"_s));
    runWithCard(CNomenclaturesDlg::IDC_CHANGE, [&](QDialog* dialog) {
        auto& card = *qobject_cast<CNewStockDlg*>(dialog);
        EXPECT_EQ(card.windowTitle(), u"Промяна на артикул"_s);
        retype(card.Control(CNewStockDlg::IdName), u"Винт М6"_s);
        retype(card.Control(CNewStockDlg::IdLocation), u"склад 2"_s);
        click(card.Control(CNewStockDlg::IdOk));
    });
    EXPECT_EQ(value("SELECT stock_name FROM stocks WHERE code = 'A2';"), u"Винт М6"_s);
    QStringList expected = before;
    expected[1] = u"Винт М6"_s;
    expected[15] = u"склад 2"_s;
    EXPECT_EQ(shownRow(rowOf(u"A2"_s)), expected);
    EXPECT_EQ(listedCodes(), (QStringList{u"A1"_s, u"A2"_s}));
}

TEST_F(ItemsRegisterCommandsView, ChangeOfARecipeOpensTheRecipeCard) {
    // Inserted directly rather than through AddItem, as a recipe with a quantity of 3 and cost
    // price 1.5.
    item(u"P"_s)
        .Name(u"Product"_s)
        .Group(1)
        .Units(u"pcs"_s)
        .CostPrice(1.5)
        .LastPrice(0.75)
        .Recipe()
        .Dirty(0)
        .Quantity(3)
        .Insert(db());
    openRegister();
    select(u"P"_s);
    recorder().pushAnswer(mb::IdYes); // saved without components
    runWithCard(CNomenclaturesDlg::IDC_CHANGE, [&](QDialog* dialog) {
        auto* card = qobject_cast<CNewRecipe*>(dialog);
        ASSERT_NE(card, nullptr);
        retype(card->Control(CNewRecipe::IDC_NAME), u"Торта"_s);
        click(card->Control(CNewRecipe::IDOK_BUTTON));
    });
    // The recipe card's result refreshes the row: the new name, quantity "3", the cost price
    // "1.50" because the item is in stock, and the product mark in cell 11.
    const QStringList row = shownRow(rowOf(u"P"_s));
    EXPECT_EQ(row[1], u"Торта"_s);
    EXPECT_EQ(row[4], u"3"_s);
    EXPECT_EQ(row[8], u"1.50"_s); // in stock: its cost price
    EXPECT_EQ(row[11], u"✔"_s);
}

// Without right 4, the copy's cost cells 8 and 9 show the hidden-cost text. The row still shows
// the copied name and secondary unit, and A0 is added after B1 even though it sorts first.
TEST_F(ItemsRegisterCommandsView, CopyIsAppendedAndHidesCostsWithoutTheRight) {
    storeGood(u"A1"_s, u"Болт"_s);
    storeGood(u"B1"_s, u"Шайба"_s);
    DenyRights({4});
    openRegister();
    select(u"A1"_s);
    runWithCard(CNomenclaturesDlg::IDC_COPY, [&](QDialog* dialog) {
        auto& card = *qobject_cast<CNewStockDlg*>(dialog);
        EXPECT_EQ(card.windowTitle(), u"Дублиране на артикул"_s);
        retype(card.Control(CNewStockDlg::IdCode), u"A0"_s);
        click(card.Control(CNewStockDlg::IdOk));
    });
    ASSERT_EQ(listedCodes(), (QStringList{u"A1"_s, u"B1"_s, u"A0"_s}))
        << messageTexts().join(u'\n').toStdString();
    EXPECT_EQ(view().SelectedRows(), QList<int>{2});
    const QStringList row = shownRow(2);
    EXPECT_EQ(row[1], u"Болт"_s);
    EXPECT_EQ(row[8], u"скрито"_s);
    EXPECT_EQ(row[9], u"скрито"_s);
    EXPECT_EQ(row[14], u"кашон"_s);
}

// Without right 12, the change card opens as a view: OK does not close it, runWithCard then
// cancels it, and neither the row nor the database changes.
TEST_F(ItemsRegisterCommandsView, ChangeWithoutTheRightIsViewOnly) {
    storeGood(u"A1"_s, u"Болт"_s);
    DenyRights({12});
    openRegister();
    select(u"A1"_s);
    const QStringList before = shownRow(0);
    bool stayedOpen = false;
    runWithCard(CNomenclaturesDlg::IDC_CHANGE, [&](QDialog* dialog) {
        auto& card = *qobject_cast<CNewStockDlg*>(dialog);
        EXPECT_EQ(card.windowTitle(), u"Преглед на артикул"_s);
        click(card.Control(CNewStockDlg::IdOk));
        stayedOpen = card.isVisible();
    });
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(shownRow(0), before);
    EXPECT_EQ(value("SELECT stock_name FROM stocks WHERE code = 'A1';"), u"Болт"_s);
}

struct RefusedCase {
    int command;
    int position;
};

// Each command below needs one of the withheld rights 11, 12 or 13. Each one shows exactly one
// error message, opens nothing and changes nothing; the recorder is cleared on each pass so that
// the count covers one command.
TEST_F(ItemsRegisterCommandsView, RefusedCommandsChangeNothing) {
    storeGood(u"A1"_s, u"Болт"_s);
    DenyRights({11, 12, 13});
    openRegister();
    const RefusedCase cases[] = {
        {CNomenclaturesDlg::IDC_NEW_GOODS, 11},    {CNomenclaturesDlg::IDC_NEW_RECIPE, 11},
        {CNomenclaturesDlg::IDC_COPY, 11},         {CNomenclaturesDlg::ID_DELETE, 13},
        {CNomenclaturesDlg::ID_HIDE_SELECTED, 12}, {CNomenclaturesDlg::ID_UNHIDE_SELECTED, 12},
    };
    for (const RefusedCase& c : cases) {
        recorder().clear();
        select(u"A1"_s);
        view().HandleCommand(c.command);
        ASSERT_EQ(recorder().count(), 1) << c.command;
        EXPECT_EQ(
            recorder().last().text,
            u"Вашият администратор не Ви е разрешил достъп до тази функция или до тази част на програмата."_s)
            << c.command;
        EXPECT_EQ(recorder().last().flags & mb::IconMask, unsigned(mb::IconError));
    }
    EXPECT_EQ(listedCodes(), QStringList{u"A1"_s});
    EXPECT_EQ(rows("SELECT code, is_hidden FROM stocks;"), QStringList{u"A1|0"_s});
}

// The opening quantity of 5 in store 1 makes the item count as having stock, so a single warning
// question replaces the plain one. Since an opening quantity is not a use, Yes deletes the item
// together with its opening and store rows.
TEST_F(ItemsRegisterCommandsView, DeleteOfAnItemWithOnlyAnOpeningQuantity) {
    useMainStore();
    storeGood(u"A1"_s, u"Болт"_s);
    storeGood(u"A2"_s, u"Винт"_s);
    ASSERT_EQ(doc().SetInitialQuantity(u"A1"_s, 1, 5.0), 1);
    openRegister();
    select(u"A1"_s);
    recorder().pushAnswer(mb::IdYes);
    view().HandleCommand(CNomenclaturesDlg::ID_DELETE);
    ASSERT_EQ(recorder().count(), 1) << messageTexts().join(u'\n').toStdString();
    const UserMessage question = recorder().last();
    EXPECT_EQ(question.text, u"Артикулът има положителна наличност в поне един от складовите обекти.\r\n\r\n"
                             u"Сигурни ли сте, че желаете да го изтриете?"_s);
    EXPECT_EQ(question.caption, u"Потвърдете"_s);
    EXPECT_EQ(question.flags, unsigned(mb::YesNo | mb::IconWarning));
    EXPECT_EQ(listedCodes(), QStringList{u"A2"_s});
    EXPECT_EQ(view().CountText(), u"1 показани артикула "_s);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'A1';"), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM revisions_cmp WHERE item_code = 'A1';"), 0);
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stores_qtty WHERE code = 'A1';"), 0);
}

// When the item has no stock, the plain question is asked, and No keeps both the row and the item.
TEST_F(ItemsRegisterCommandsView, DeleteAnsweredNoKeepsTheItem) {
    storeGood(u"A1"_s, u"Болт"_s);
    openRegister();
    select(u"A1"_s);
    recorder().pushAnswer(mb::IdNo);
    view().HandleCommand(CNomenclaturesDlg::ID_DELETE);
    ASSERT_EQ(recorder().count(), 1);
    EXPECT_EQ(recorder().last().text, u"Изтриване на избрания артикул?"_s);
    EXPECT_EQ(recorder().last().caption, u"Изтриване?"_s);
    EXPECT_EQ(listedCodes(), QStringList{u"A1"_s});
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE code = 'A1';"), 1);
}

// Delivery 7 makes A1 used. The first answer (Yes) confirms the delete, and the second answers the
// offer to hide it instead. The No pass must run first, since it leaves A1 listed and visible,
// which the Yes pass needs.
TEST_F(ItemsRegisterCommandsView, UsedItemIsOfferedForHiding) {
    storeGood(u"A1"_s, u"Болт"_s);
    storeGood(u"A2"_s, u"Винт"_s);
    TestDocument::Delivery(7).WithoutHead().Line(TestDocumentLine(u"A1"_s)).Insert(db());
    openRegister();
    for (const int answer : {mb::IdNo, mb::IdYes}) {
        recorder().clear();
        select(u"A1"_s);
        recorder().pushAnswer(mb::IdYes);
        recorder().pushAnswer(answer);
        view().HandleCommand(CNomenclaturesDlg::ID_DELETE);
        ASSERT_EQ(recorder().count(), 2) << messageTexts().join(u'\n').toStdString();
        EXPECT_EQ(recorder().last().caption, u"Участва в операция"_s);
        EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconQuestion));
        EXPECT_TRUE(recorder().last().text.startsWith(u"Артикулът е част от предишна складова операция"_s));
        EXPECT_EQ(intValue("SELECT is_hidden FROM stocks WHERE code = 'A1';"), answer == mb::IdYes ? 1 : 0);
        EXPECT_EQ(listedCodes(),
                  answer == mb::IdYes ? QStringList{u"A2"_s} : (QStringList{u"A1"_s, u"A2"_s}));
    }
}

// Two more items than are selected, so the first and last rows stay unselected. With 49 hidden,
// the rows are removed in place without a load; with 50, the register reloads in the background,
// and the rows stay until that load has finished.
TEST_F(ItemsRegisterCommandsView, HidingFewRemovesRowsAtOnceAndManyReloads) {
    for (const int count : {49, 50}) {
        exec("DELETE FROM stocks;");
        addManyItems(count + 2);
        openRegister();
        ASSERT_EQ(view().Rows().RowCount(), count + 2);
        const QStringList all = listedCodes();
        const QStringList ends{all.first(), all.last()};
        // Every row but the first and the last.
        view().List()->selectionModel()->clearSelection();
        for (int row = 1; row <= count; ++row)
            view().List()->selectionModel()->select(view().List()->model()->index(row, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        recorder().clear();
        recorder().pushAnswer(mb::IdYes);
        // The count of finished loads tells whether hiding started a reload.
        const int loadsBefore = loadsFinished();
        view().HandleCommand(CNomenclaturesDlg::ID_HIDE_SELECTED);
        ASSERT_EQ(recorder().count(), 2) << count;
        EXPECT_EQ(recorder().messages().first().text, u"Скриване на избраните %1 артикула?"_s.arg(count));
        EXPECT_EQ(recorder().messages().first().caption, u"Скриване"_s);
        EXPECT_EQ(recorder().last().text, u"Командата е изпълнена успешно."_s);
        EXPECT_EQ(recorder().last().caption, u"Изпълнено"_s);
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE is_hidden = 1;"), count);
        if (count < 50) {
            EXPECT_EQ(listedCodes(), ends);
            EXPECT_TRUE(view().SelectedRows().isEmpty());
            EXPECT_EQ(view().CountText(), u"2 показани артикула "_s);
            EXPECT_TRUE(nothingMoreToLoad());
            EXPECT_EQ(loadsFinished(), loadsBefore);
        } else {
            EXPECT_EQ(view().Rows().RowCount(), count + 2); // until the reload
            ASSERT_TRUE(waitForLoads(loadsBefore + 1));
            EXPECT_EQ(listedCodes(), ends);
        }
    }
}

// While hidden items are being shown, the success message also asks whether to stop showing them:
// No keeps the option at 1 and Yes sets it to 0. A1 is hidden on the first pass and A2 on the
// second.
TEST_F(ItemsRegisterCommandsView, HidingWhileHiddenItemsAreShownOffersToStop) {
    storeGood(u"A1"_s, u"Болт"_s);
    storeGood(u"A2"_s, u"Винт"_s);
    CBrinvastelDoc::SetShowHiddenItems(1);
    openRegister();
    for (const int answer : {mb::IdNo, mb::IdYes}) {
        recorder().clear();
        select(answer == mb::IdNo ? u"A1"_s : u"A2"_s);
        recorder().pushAnswer(mb::IdYes);
        recorder().pushAnswer(answer);
        view().HandleCommand(CNomenclaturesDlg::ID_HIDE_SELECTED);
        ASSERT_EQ(recorder().count(), 2);
        EXPECT_EQ(recorder().messages().first().text, u"Скриване на избрания артикул?"_s);
        EXPECT_EQ(recorder().last().caption, u"Изпълнено"_s);
        EXPECT_EQ(recorder().last().flags, unsigned(mb::YesNo | mb::IconQuestion));
        EXPECT_TRUE(recorder().last().text.startsWith(u"Командата е изпълнена успешно, но в настройките"_s));
        EXPECT_EQ(CBrinvastelDoc::GetShowHiddenItems(), answer == mb::IdYes ? 0 : 1);
    }
    // Removed from the list at once, whatever the option says.
    EXPECT_EQ(listedCodes(), QStringList());
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE is_hidden = 1;"), 2);
}

// Unhiding both selected rows changes none of their cells, keeps the selection, and sets is_hidden
// back to 0 after one question and one information message.
TEST_F(ItemsRegisterCommandsView, UnhideChangesNoRow) {
    storeGood(u"A1"_s, u"Болт"_s);
    storeGood(u"A2"_s, u"Винт"_s);
    exec("UPDATE stocks SET is_hidden = 1;");
    CBrinvastelDoc::SetShowHiddenItems(1);
    openRegister();
    ASSERT_EQ(listedCodes(), (QStringList{u"A1"_s, u"A2"_s}));
    view().List()->selectAll();
    const QStringList before = shownRow(0) + shownRow(1);
    recorder().pushAnswer(mb::IdYes);
    view().HandleCommand(CNomenclaturesDlg::ID_UNHIDE_SELECTED);
    ASSERT_EQ(recorder().count(), 2);
    EXPECT_EQ(recorder().messages().first().text, u"Отмяна на скриването на 2 артикула?"_s);
    EXPECT_EQ(recorder().messages().first().caption, u"Промяна на видимостта"_s);
    EXPECT_EQ(recorder().last().text, u"Командата е изпълнена успешно."_s);
    EXPECT_EQ(recorder().last().flags, unsigned(mb::Ok | mb::IconInformation));
    EXPECT_EQ(shownRow(0) + shownRow(1), before);
    EXPECT_EQ(view().SelectedRows(), (QList<int>{0, 1}));
    EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks WHERE is_hidden = 0;"), 2);
}

// Back asks the host to switch to view 1 and leaves no register worker running.
TEST_F(ItemsRegisterCommandsView, BackGoesToTheHomeView) {
    storeGood(u"A1"_s, u"Болт"_s);
    openRegister();
    view().HandleCommand(cmd::Back);
    EXPECT_EQ(m_host.switches, QList<int>{1});
    EXPECT_FALSE(view().AreWorkersRunning());
}

} // namespace
