// An item changed or deleted by another copy of the program after it was put on a document, while
// the document is saved: every save that keeps a copy of the item's data stores the item's name,
// group and unit as they stand at the save (where its lines take them from the item; a name the
// operator may change on a line stays the line's), or refuses the document naming the code and
// stores nothing.
#include "tests/app/saves/DocumentSaves.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class ItemCopySaveTest;

struct ItemCopyCase {
    const char* name;
    // The item another copy changes or deletes while the document is saved.
    const char* code;
    // Saves a new document with a line of the item among others.
    std::function<bool(ItemCopySaveTest&)> save;
    // What the document's rows keep of the item, and what they hold once the item has been changed
    // to the name "New", group 2 ("Second") and unit "kg".
    QByteArray copies;
    QStringList changed;
    // Queries that must find nothing after the item was deleted: no row of the document.
    QList<QByteArray> documentRows;
    // What the operator is told of the deleted item, when it is not the words every document uses.
    QString refusal = {};
    // The line checks that the item under its code is still the one it was begun with: a newcomer
    // under the code is refused.
    bool checksTheName = false;
};

void PrintTo(const ItemCopyCase& c, std::ostream* os) {
    *os << c.name;
}

// Changed: the item's name (unless the line checks it), group and unit; Replaced: the item deleted and
// a newcomer stored under its code (an automatic code is given again).
enum class Meanwhile { Changed, Deleted, Replaced };

class ItemCopySaveTest : public DocumentSavesFixture {
protected:
    void SetUp() override {
        DocumentSavesFixture::SetUp();
        exec("DELETE FROM groups WHERE id = 2; INSERT INTO groups (id, name, parent_id) VALUES (2, 'Second', "
             "0);");
        // A service made with the material.
        TestItem(u"S"_s)
            .Name(u"Монтаж"_s)
            .Group(1)
            .Service()
            .Recipe()
            .Component(u"M"_s, 2)
            .InStore(Store, 0)
            .Insert(doc());
    }
};

std::vector<ItemCopyCase> SavesKeepingItemData() {
    using T = ItemCopySaveTest;
    const QByteArray saleLinesOfB =
        "SELECT item_name || '|' || item_group || '|' || item_units FROM stokovi_items WHERE item_code = 'B' "
        "UNION ALL SELECT item_name || '|' || item_group || '|' || item_units FROM invoices_items WHERE "
        "item_code = 'B';";
    std::vector<ItemCopyCase> cases;
    for (const auto& sale : kStockMovingSaleKinds) {
        const int kind = sale.kind;
        // A stock note has its own line; an invoice's line is on its stock note too.
        const QStringList lines = kind == SaleKind::StockNote
                                      ? QStringList{u"Стока B|2|kg"_s}
                                      : QStringList{u"Стока B|2|kg"_s, u"Стока B|2|kg"_s};
        cases.push_back({sale.name,
                         "B",
                         [kind](T& t) { return t.saveSale(kind, T::SaleLine(2, u"B"_s, 1)); },
                         saleLinesOfB,
                         lines,
                         kNoSale,
                         {},
                         true});
    }
    cases.push_back({"proforma",
                     "B",
                     [](T& t) { return t.saveSale(SaleKind::Proforma, T::SaleLine(2, u"B"_s, 1)); },
                     "SELECT item_name || '|' || item_group || '|' || item_units FROM proforms_items WHERE "
                     "item_code = 'B';",
                     {u"Стока B|2|kg"_s},
                     {"SELECT doc_id FROM proforms_main;", "SELECT doc_id FROM proforms_items;"},
                     {},
                     true});
    cases.push_back({"service_material",
                     "M",
                     [](T& t) {
                         CDBStockSellEntry service = T::SaleLine(2, u"S"_s, 1);
                         service.begun_name = u"Монтаж"_s; // taken from the service of that name
                         return t.saveSale(SaleKind::StockNote, service);
                     },
                     "SELECT group_id FROM soldmat WHERE code = 'M';",
                     {u"2"_s},
                     kNoSale});
    cases.push_back({"delivery",
                     "B",
                     [](T& t) { return t.saveDelivery(); },
                     "SELECT item_name || '|' || item_group || '|' || item_units FROM supplies_items WHERE "
                     "item_code = 'B';",
                     {u"Стока B|2|kg"_s},
                     {"SELECT doc_id FROM supplies_main;", "SELECT doc_id FROM supplies_items;"},
                     {},
                     true});
    const QList<QByteArray> noProduction{"SELECT doc_id FROM production;",
                                         "SELECT doc_id FROM production_cmp;",
                                         "SELECT doc_id FROM production_cmp_entries;"};
    cases.push_back(
        {"production_material",
         "M",
         [](T& t) { return t.saveProduction(); },
         "SELECT stock_name || '|' || stock_group || '|' || units FROM production_cmp_entries WHERE "
         "code = 'M';",
         {u"Дъска|2|kg"_s},
         noProduction,
         {},
         true});
    cases.push_back(
        {"production_product",
         "P",
         [](T& t) { return t.saveProduction(); },
         "SELECT stock_name || '|' || group_id || '|' || units FROM production_cmp WHERE code = 'P';",
         {u"Маса|2|kg"_s},
         noProduction,
         {},
         true});
    cases.push_back({"transfer",
                     "B",
                     [](T& t) { return t.saveTransfer(); },
                     "SELECT item_name || '|' || item_group || '|' || item_units FROM transfers_items WHERE "
                     "item_code = 'B';",
                     {u"Стока B|2|kg"_s},
                     {"SELECT doc_id FROM transfers_main;", "SELECT doc_id FROM transfers_items;"},
                     {},
                     true});
    cases.push_back({"stock_count",
                     "B",
                     [](T& t) { return t.saveStockCount(); },
                     "SELECT item_name || '|' || group_id || '|' || group_name || '|' || item_units FROM "
                     "revisions_cmp WHERE item_code = 'B' AND doc_id > 0;",
                     {u"Стока B|2|Second|kg"_s},
                     {"SELECT doc_id FROM revisions;", "SELECT doc_id FROM revisions_cmp WHERE doc_id > 0;"},
                     {},
                     true});
    cases.push_back({"request",
                     "A",
                     [](T& t) { return t.saveRequest(); },
                     "SELECT name || '|' || units FROM requests_items WHERE code = 'A';",
                     {u"Стока A|kg"_s},
                     {"SELECT doc_id FROM requests_main;", "SELECT doc_id FROM requests_items;"},
                     {},
                     true});
    cases.push_back({"offer",
                     "A",
                     [](T& t) { return t.saveOffer(); },
                     "SELECT item_name || '|' || item_units FROM offers_cmp WHERE item_code = 'A';",
                     {u"Стока A|kg"_s},
                     {"SELECT doc_id FROM offers;", "SELECT doc_id FROM offers_cmp;"},
                     {},
                     true});
    cases.push_back(
        {"recipe",
         "M",
         [](T& t) { return t.saveRecipe(); },
         "SELECT code FROM stocks_cmp WHERE owner_code = 'R';",
         {u"M"_s},
         {"SELECT code FROM stocks WHERE code = 'R';", "SELECT code FROM stocks_cmp WHERE owner_code = 'R';"},
         {},
         true});
    // The item card's second step: the opening quantity of the item it has just stored.
    cases.push_back({"opening_quantity",
                     "B",
                     [](T& t) { return t.saveOpeningQuantity(); },
                     "SELECT group_id FROM revisions_cmp WHERE doc_id = 0 AND item_code = 'B';",
                     {u"2"_s},
                     {"SELECT item_code FROM revisions_cmp WHERE item_code = 'B';"},
                     u"Артикулът вече не съществува в базата данни (изтрит е междувременно).\n\n"
                     u"Операцията не е извършена."_s});
    return cases;
}

class ItemCopyEverySaveTest : public ItemCopySaveTest,
                              public ::testing::WithParamInterface<std::tuple<ItemCopyCase, Meanwhile>> {};

TEST_P(ItemCopyEverySaveTest, TheDocumentKeepsTheItemAsItStandsAtTheSaveOrIsRefused) {
    const auto& [c, meanwhile] = GetParam();
    const QByteArray code(c.code);
    if (meanwhile == Meanwhile::Replaced) {
        const QString stockBefore = stockBeside(c.code);
        const QString begunWith = value("SELECT stock_name FROM stocks WHERE code = '" + code + "';");
        ASSERT_TRUE(storeMeanwhile(NewcomerUnderCode(code, u"Bolt"_s)));
        EXPECT_FALSE(c.save(*this));
        EXPECT_TRUE(storedMeanwhile());
        EXPECT_EQ(
            recorder().texts(),
            QStringList{u"Артикулът с код \"%1\" вече не е \"%2\", с който е започнат документът "
                        u"(изтрит или преименуван е междувременно).\n\nОперацията не е извършена."_s.arg(
                            QString::fromLatin1(code), begunWith)});
        EXPECT_EQ(rowsOf(c.documentRows), QStringList());
        EXPECT_EQ(stockBeside(c.code), stockBefore);
        EXPECT_EQ(rows("SELECT stock_name FROM stocks WHERE code = '" + code + "';"), QStringList{u"Bolt"_s});
        return;
    }
    if (meanwhile == Meanwhile::Changed) {
        ASSERT_TRUE(
            storeMeanwhile(QByteArray(c.checksTheName ? "UPDATE stocks SET stock_group = 2, units = 'kg' "
                                                      : "UPDATE stocks SET stock_name = 'New', "
                                                        "stock_group = 2, units = 'kg' ") +
                           "WHERE code = '" + code + "';"));
        EXPECT_TRUE(c.save(*this)) << recorder().texts().join(u'\n').toStdString();
        EXPECT_TRUE(storedMeanwhile());
        EXPECT_EQ(recorder().count(), 0);
        EXPECT_EQ(rows(c.copies), c.changed);
        return;
    }
    const QString stockBefore = stockBeside(c.code);
    ASSERT_TRUE(storeMeanwhile("DELETE FROM stocks WHERE code = '" + code +
                               "'; DELETE FROM stores_qtty WHERE code = '" + code +
                               "'; DELETE FROM stocks_cmp WHERE owner_code = '" + code + "';"));
    EXPECT_FALSE(c.save(*this));
    EXPECT_TRUE(storedMeanwhile());
    const QString missing =
        u"Артикулът с код \"%1\" вече не съществува в базата данни (изтрит е междувременно).\n\n"
        u"Операцията не е извършена."_s.arg(QString::fromLatin1(code));
    EXPECT_EQ(recorder().texts(), QStringList{c.refusal.isEmpty() ? missing : c.refusal});
    EXPECT_EQ(rowsOf(c.documentRows), QStringList());
    EXPECT_EQ(stockBeside(c.code), stockBefore);
}

// Every save, its item changed and deleted; a save whose lines check their item's name, its item
// replaced by a newcomer too (the other lines take the item as it stands at the save).
std::vector<std::tuple<ItemCopyCase, Meanwhile>> EveryItemCopyCase() {
    std::vector<std::tuple<ItemCopyCase, Meanwhile>> cases;
    for (const ItemCopyCase& c : SavesKeepingItemData()) {
        cases.emplace_back(c, Meanwhile::Changed);
        cases.emplace_back(c, Meanwhile::Deleted);
        if (c.checksTheName)
            cases.emplace_back(c, Meanwhile::Replaced);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySaveKeepingItemData, ItemCopyEverySaveTest,
                         ::testing::ValuesIn(EveryItemCopyCase()),
                         [](const ::testing::TestParamInfo<std::tuple<ItemCopyCase, Meanwhile>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Meanwhile::Changed   ? "_changed"
                                     : std::get<1>(info.param) == Meanwhile::Deleted ? "_deleted"
                                                                                     : "_replaced");
                         });

} // namespace
