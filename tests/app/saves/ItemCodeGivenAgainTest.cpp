// Item codes are given again (an automatic code is the largest + 1): an item deleted after a line was
// begun with it may pass its code to a newcomer, of another name or of the same. Every save that
// writes lines naming an item by code checks, inside its transaction, that the item under each line's
// code is still the one the line was begun with: a newcomer, put there before the save or by another
// copy while the save waits, is refused naming the code and the line's item, with nothing stored. A
// save whose items are untouched stores as before, and so does one whose item the operator renamed on
// its card after the line was begun.
#include "app/items/PartnerItemData.h"
#include "app/stockops/WarrantyCard.h"
#include "app/stockops/WarrantyCardStorage.h"
#include "tests/app/saves/DocumentSaves.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace item_code_given_again {

class ItemCodeGivenAgainTest;

struct GivenAgainCase {
    const char* name;
    // The item whose code passes to a newcomer, and the name the document's line was begun with.
    const char* code;
    const char* begunWith;
    // Stores the document (or the record) with a line of the item among others.
    std::function<bool(ItemCodeGivenAgainTest&)> save;
    // What the save writes when it stores: found after an untouched save.
    QByteArray stored;
    // Opens the stored document in its window before the item is replaced, where the save is a save
    // again.
    std::function<void(ItemCodeGivenAgainTest&)> open = {};
    // The line knows its item by the item's row; a record that knows only the name it was picked with
    // (a moment before its save) cannot tell a newcomer of the same name, nor its item renamed.
    bool knowsTheRow = true;
};

void PrintTo(const GivenAgainCase& c, std::ostream* os) {
    *os << c.name;
}

enum class Meanwhile {
    Untouched,
    ReplacedBefore,
    ReplacedWhileSaving,
    ReplacedBySameName, // the newcomer takes the name the line was begun with
    RenamedOnItsCard    // the operator renames the item itself on its card
};

class ItemCodeGivenAgainTest : public DocumentSavesFixture {
public:
    // A warranty card for client 7 with a line of A, its code taken from the item as the card's base
    // document gave it.
    WarrantyCard Card() {
        WarrantyCard card;
        card.number = 12;
        card.date = SaleDay();
        card.customerId = 7;
        card.customerName = u"Контрагент ООД"_s;
        WarrantyCardLine line{u"A"_s,    u"Стока A"_s,           u"бр."_s, 1,
                              u"SN-1"_s, WarrantyTerm::CardTerm, QString()};
        line.ofItem = true;
        line.itemName = u"Стока A"_s;
        line.itemRow = itemRow(u"A"_s);
        card.lines = {line};
        return card;
    }
    bool saveCard() {
        WarrantyCard card = Card();
        return WarrantyCardStorage::Store(doc(), &card, true);
    }
    // The card stored by SetUp, loaded by its window, then saved again with a second line.
    void openCard() {
        ASSERT_TRUE(WarrantyCardStorage::Load(doc(), 5, &m_loadedCard));
        m_loadedRow = WarrantyCardStorage::StoredRow(5);
        ASSERT_TRUE(m_loadedRow.Read(db()));
    }
    bool saveCardAgain() {
        WarrantyCard card = m_loadedCard;
        card.lines.append(card.lines.first());
        card.lines.last().serial = u"SN-2"_s;
        return WarrantyCardStorage::Store(doc(), &card, false, m_loadedCard, m_loadedRow);
    }
    // The recipe P opened by its card (its material M read with it), then saved again with another
    // quantity of M.
    void openRecipe() { ASSERT_TRUE(RecipeSave::Open(doc(), u"P"_s, 2, 2, &m_openedRecipe)); }
    bool saveRecipeAgain() {
        QList<st_recipe_component_entry> components = m_openedRecipe.components;
        if (components.size() != 1)
            return false;
        components[0].quantity = 2;
        return RecipeSave::SaveEdit(doc(), m_openedRecipe.item, m_openedRecipe, components, 2, 2) == 1;
    }
    // Client 7's special price of B, B picked from the item list.
    bool savePartnerPrice() {
        PartnerItemData::Value value;
        value.number = 4.5;
        return PartnerItemData::Add(doc(), PartnerItemData::Prices, u"B"_s, u"Стока B"_s, 7, value);
    }

    // Every table as it stands, but the rows of the item with the code (the newcomer's place).
    QStringList everyTableBeside(const char* code) {
        const QByteArray c(code);
        QStringList all;
        for (const QString& table :
             rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY "
                  "name;")) {
            QByteArray query = "SELECT * FROM " + table.toLatin1();
            if (table == u"stocks"_s || table == u"stores_qtty"_s)
                query += " WHERE code <> '" + c + "'";
            else if (table == u"settings"_s) // the largest item row kept as the newcomer is stored
                query += " WHERE key_name <> 'stocks_last_rowid'";
            else if (table == u"stocks_cmp"_s)
                query += " WHERE code <> '" + c + "' AND owner_code <> '" + c + "'";
            for (const QString& row : rows(query + " ORDER BY 1;"))
                all.append(table + u": "_s + row);
        }
        return all;
    }

protected:
    WarrantyCard m_loadedCard;
    LoadedRecord m_loadedRow;
    RecipeSave::Opened m_openedRecipe;

    void SetUp() override {
        DocumentSavesFixture::SetUp();
        // The card saved again, as stored before.
        WarrantyCard stored = Card();
        stored.number = 5;
        ASSERT_TRUE(WarrantyCardStorage::Store(doc(), &stored, true));
    }
};

std::vector<GivenAgainCase> SavesOfLinesByCode() {
    using T = ItemCodeGivenAgainTest;
    std::vector<GivenAgainCase> cases;
    for (const auto& sale : kStockMovingSaleKinds) {
        const int kind = sale.kind;
        cases.push_back(
            {sale.name, "B", "Стока B", [kind](T& t) { return t.saveSale(kind, T::SaleLine(2, u"B"_s, 1)); },
             "SELECT item_code FROM stokovi_items WHERE item_code = 'B' UNION ALL SELECT item_code "
             "FROM invoices_items WHERE item_code = 'B';"});
    }
    cases.push_back({"proforma", "B", "Стока B",
                     [](T& t) { return t.saveSale(SaleKind::Proforma, T::SaleLine(2, u"B"_s, 1)); },
                     "SELECT item_code FROM proforms_items WHERE item_code = 'B';"});
    cases.push_back({"delivery", "B", "Стока B", [](T& t) { return t.saveDelivery(); },
                     "SELECT item_code FROM supplies_items WHERE item_code = 'B';"});
    cases.push_back({"production_material", "M", "Дъска", [](T& t) { return t.saveProduction(); },
                     "SELECT code FROM production_cmp_entries WHERE code = 'M';"});
    cases.push_back({"production_product", "P", "Маса", [](T& t) { return t.saveProduction(); },
                     "SELECT code FROM production_cmp WHERE code = 'P';"});
    cases.push_back({"transfer", "B", "Стока B", [](T& t) { return t.saveTransfer(); },
                     "SELECT item_code FROM transfers_items WHERE item_code = 'B';"});
    cases.push_back({"stock_count", "B", "Стока B", [](T& t) { return t.saveStockCount(); },
                     "SELECT item_code FROM revisions_cmp WHERE item_code = 'B' AND doc_id > 0;"});
    cases.push_back({"request", "A", "Стока A", [](T& t) { return t.saveRequest(); },
                     "SELECT code FROM requests_items WHERE code = 'A';"});
    cases.push_back({"offer", "A", "Стока A", [](T& t) { return t.saveOffer(); },
                     "SELECT item_code FROM offers_cmp WHERE item_code = 'A';"});
    cases.push_back({"warranty_card", "A", "Стока A", [](T& t) { return t.saveCard(); },
                     "SELECT item_code FROM gk_items WHERE doc_id = 12;"});
    cases.push_back({"warranty_card_saved_again", "A", "Стока A", [](T& t) { return t.saveCardAgain(); },
                     "SELECT item_serial FROM gk_items WHERE doc_id = 5 AND item_serial = 'SN-2';",
                     [](T& t) { t.openCard(); }});
    cases.push_back({"new_recipe", "M", "Дъска", [](T& t) { return t.saveRecipe(); },
                     "SELECT code FROM stocks_cmp WHERE owner_code = 'R';"});
    cases.push_back({"recipe_saved_again", "M", "Дъска", [](T& t) { return t.saveRecipeAgain(); },
                     "SELECT code FROM stocks_cmp WHERE owner_code = 'P' AND ROUND(quantity, 5) = 2;",
                     [](T& t) { t.openRecipe(); }});
    cases.push_back({"partner_item_price",
                     "B",
                     "Стока B",
                     [](T& t) { return t.savePartnerPrice(); },
                     "SELECT stock_code FROM stock_prices WHERE stock_code = 'B' AND partner_id = 7;",
                     {},
                     false});
    return cases;
}

class ItemCodeGivenAgainEverySaveTest
    : public ItemCodeGivenAgainTest,
      public ::testing::WithParamInterface<std::tuple<GivenAgainCase, Meanwhile>> {};

TEST_P(ItemCodeGivenAgainEverySaveTest, ANewcomerUnderTheLineCodeIsRefusedAndNothingIsStored) {
    const auto& [c, meanwhile] = GetParam();
    const QByteArray code(c.code);
    if (c.open) {
        c.open(*this);
        ASSERT_FALSE(HasFatalFailure());
    }
    if (meanwhile == Meanwhile::Untouched || meanwhile == Meanwhile::RenamedOnItsCard) {
        if (meanwhile == Meanwhile::RenamedOnItsCard) {
            renameOnItsCard(code, u"Преименуван"_s);
            ASSERT_FALSE(HasFatalFailure());
            recorder().clear();
        }
        EXPECT_TRUE(c.save(*this)) << recorder().texts().join(u'\n').toStdString();
        EXPECT_EQ(recorder().count(), 0);
        EXPECT_FALSE(rows(c.stored).isEmpty());
        return;
    }
    const QString before = everyTableBeside(c.code).join(u'\n');
    const QString newcomerName =
        meanwhile == Meanwhile::ReplacedBySameName ? QString::fromUtf8(c.begunWith) : u"Bolt"_s;
    const QByteArray newcomer = NewcomerUnderCode(code, newcomerName);
    if (meanwhile == Meanwhile::ReplacedWhileSaving)
        ASSERT_TRUE(storeMeanwhile(newcomer));
    else
        exec(newcomer);
    EXPECT_FALSE(c.save(*this));
    if (meanwhile == Meanwhile::ReplacedWhileSaving) {
        EXPECT_TRUE(storedMeanwhile());
    }
    EXPECT_EQ(
        recorder().texts(),
        QStringList{u"Артикулът с код \"%1\" вече не е \"%2\", с който е започнат документът (изтрит или "
                    u"преименуван е междувременно).\n\nОперацията не е извършена."_s.arg(
                        QString::fromLatin1(code), QString::fromUtf8(c.begunWith))});
    EXPECT_EQ(everyTableBeside(c.code).join(u'\n'), before);
    EXPECT_EQ(rows("SELECT stock_name || '|' || ROUND(quantity, 5) FROM stocks WHERE code = '" + code + "';"),
              QStringList{newcomerName + u"|50.0"_s});
    EXPECT_EQ(
        rows("SELECT store_id || '|' || ROUND(quantity, 5) FROM stores_qtty WHERE code = '" + code + "';"),
        QStringList{u"3|50.0"_s});
}

std::vector<std::tuple<GivenAgainCase, Meanwhile>> EveryCase() {
    std::vector<std::tuple<GivenAgainCase, Meanwhile>> cases;
    for (const GivenAgainCase& c : SavesOfLinesByCode())
        for (Meanwhile meanwhile :
             {Meanwhile::Untouched, Meanwhile::ReplacedBefore, Meanwhile::ReplacedWhileSaving,
              Meanwhile::ReplacedBySameName, Meanwhile::RenamedOnItsCard})
            if (c.knowsTheRow ||
                (meanwhile != Meanwhile::ReplacedBySameName && meanwhile != Meanwhile::RenamedOnItsCard))
                cases.emplace_back(c, meanwhile);
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EverySaveOfLinesByCode, ItemCodeGivenAgainEverySaveTest,
                         ::testing::ValuesIn(EveryCase()),
                         [](const ::testing::TestParamInfo<std::tuple<GivenAgainCase, Meanwhile>>& info) {
                             const Meanwhile meanwhile = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) +
                                    (meanwhile == Meanwhile::Untouched             ? "_untouched"
                                     : meanwhile == Meanwhile::ReplacedBefore      ? "_replaced_before"
                                     : meanwhile == Meanwhile::ReplacedWhileSaving ? "_replaced_while_saving"
                                     : meanwhile == Meanwhile::ReplacedBySameName  ? "_replaced_by_same_name"
                                                                                   : "_renamed_on_its_card");
                         });

} // namespace item_code_given_again
