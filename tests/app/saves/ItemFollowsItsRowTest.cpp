// An item is its row: renamed, given a new code, or both on its card (whose own transaction carries a
// new code into every stored document), it is the same item in every open document. Every save of a
// document with item lines, of a new document with its lines and of a stored one with a header field
// changed, stores each line under the code its item has at the save, with the name the line shows,
// and moves stock under it. An item really gone, or a newcomer under its code, is refused naming what
// happened where the save writes the line; a save that writes no line stores its header change. A
// stored document whose line's quantity its operator changed is stored so: the card's carrying the
// new code into its stored lines is no change to them by another window.
#include "app/data/RequiredItem.h"
#include "app/items/ItemCardSave.h"
#include "tests/app/saves/LoadedDocuments.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace item_follows_its_row {

class ItemFollowsFixture;
using F = ItemFollowsFixture;

// What happens to the line's item on its card (or to the item itself) after the line was begun.
enum class Change { Renamed, CodeChanged, Both, Deleted, Newcomer };

// One save of a document holding a line of the item `code`, begun with the item named `begunWith`.
struct FollowCase {
    const char* name;
    const char* code;
    const char* begunWith;
    // Stores and loads the document as its window holds it (a save again); empty for a new document.
    std::function<void(F&)> open;
    // The window's save: a new document with its lines, or the stored one with one header field
    // changed.
    std::function<bool(F&)> save;
    // The code the document's line of the item holds, and the name it keeps.
    QByteArray line;
    // Whether the save moves the item's stock.
    bool movesStock = false;
    // Whether the line keeps its own name (else it copies the item's name as it stands at the save).
    bool keepsItsName = true;
    // For a stored document whose line's quantity its operator changed to 7: the query that finds
    // the line of the item with that quantity (one row, "1"); empty where the lines are left alone.
    QByteArray changedLine = {};
    // Another window's change to the stored lines (another figure of the item's line, or its name),
    // made after the card's: still a change, refused as one.
    QByteArray meanwhile = {};
};

void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

constexpr const char* kNewName = "Ново име";

class ItemFollowsFixture : public LoadedRecordSaveTest {
public:
    RecipeSave::Opened m_recipe; // the recipe P as its card opened it

    // The change made on the item's card through the card's own save, as its OK stores it.
    void changeOnItsCard(const QByteArray& code, const QString& newCode, const QString& newName) {
        const QString opened = QString::fromLatin1(code);
        if (intValue("SELECT is_recipe FROM stocks WHERE code = '" + code + "';") == 1) {
            RecipeSave::Opened recipe;
            ASSERT_TRUE(RecipeSave::Open(doc(), opened, &recipe));
            st_stock_item record = recipe.item;
            record.code = newCode;
            record.stock_name = newName;
            ASSERT_EQ(RecipeSave::SaveEdit(doc(), record, recipe, recipe.components, 2, 2), 1);
        } else {
            st_stock_item loaded;
            ASSERT_EQ(doc().LoadItem(opened, &loaded, 0, 5, 5, -1), 1);
            st_stock_item record = loaded;
            record.code = newCode;
            record.stock_name = newName;
            ASSERT_EQ(ItemCardSave::StoreEdited(doc(), record, loaded, 5), 1);
        }
        ASSERT_EQ(rows("SELECT code || '|' || stock_name FROM stocks WHERE rowid = " +
                       QByteArray::number(itemRow(opened)) + ";"),
                  QStringList{newCode + u"|"_s + newName});
    }
    // The item and its store rows deleted, as a purge or another copy leaves them.
    void deleteItem(const QByteArray& code) {
        exec("DELETE FROM stocks WHERE code = '" + code + "'; DELETE FROM stores_qtty WHERE code = '" + code +
             "'; DELETE FROM stocks_cmp WHERE owner_code = '" + code + "';");
    }
};

class ItemFollowsItsRowTest : public ItemFollowsFixture,
                              public ::testing::WithParamInterface<std::tuple<FollowCase, Change>> {};

// The stored documents' lines, by the item changed: `%1` stands for the document's own line query.
std::vector<FollowCase> EveryDocument() {
    std::vector<FollowCase> cases;
    // New documents, their lines taken from the items as the views take them.
    for (const auto& sale : kStockMovingSaleKinds) {
        const int kind = sale.kind;
        cases.push_back({sale.name,
                         "B",
                         "Стока B",
                         {},
                         [kind](F& t) { return t.saveSale(kind, F::SaleLine(2, u"B"_s, 1)); },
                         "SELECT item_code || '|' || item_name FROM stokovi_items WHERE seq_id = 2 UNION ALL "
                         "SELECT item_code || '|' || item_name FROM invoices_items WHERE seq_id = 2;",
                         true});
    }
    cases.push_back({"proforma",
                     "B",
                     "Стока B",
                     {},
                     [](F& t) { return t.saveSale(SaleKind::Proforma, F::SaleLine(2, u"B"_s, 1)); },
                     "SELECT item_code || '|' || item_name FROM proforms_items WHERE seq_id = 2;"});
    cases.push_back({"delivery",
                     "B",
                     "Стока B",
                     {},
                     [](F& t) { return t.saveDelivery(); },
                     "SELECT item_code || '|' || item_name FROM supplies_items WHERE seq_id = 2;",
                     true,
                     false});
    cases.push_back({"request",
                     "A",
                     "Стока A",
                     {},
                     [](F& t) { return t.saveRequest(); },
                     "SELECT code || '|' || name FROM requests_items;"});
    cases.push_back({"offer",
                     "A",
                     "Стока A",
                     {},
                     [](F& t) { return t.saveOffer(); },
                     "SELECT item_code || '|' || item_name FROM offers_cmp WHERE item_code <> '';"});
    cases.push_back({"production_material",
                     "M",
                     "Дъска",
                     {},
                     [](F& t) { return t.saveProduction(); },
                     "SELECT code || '|' || stock_name FROM production_cmp_entries;",
                     true,
                     false});
    cases.push_back({"production_product",
                     "P",
                     "Маса",
                     {},
                     [](F& t) { return t.saveProduction(); },
                     "SELECT code || '|' || stock_name FROM production_cmp;",
                     true,
                     false});
    cases.push_back({"transfer",
                     "B",
                     "Стока B",
                     {},
                     [](F& t) { return t.saveTransfer(); },
                     "SELECT item_code || '|' || item_name FROM transfers_items WHERE id = 2;",
                     true,
                     false});
    cases.push_back(
        {"stock_count",
         "B",
         "Стока B",
         {},
         [](F& t) { return t.saveStockCount(); },
         "SELECT item_code || '|' || item_name FROM revisions_cmp WHERE rowid = (SELECT MAX(rowid) "
         "FROM revisions_cmp);",
         true,
         false});
    cases.push_back({"warranty_card",
                     "A",
                     "Стока A",
                     {},
                     [](F& t) {
                         WarrantyCard card;
                         card.number = 12;
                         card.date = F::SaleDay();
                         card.customerId = 7;
                         card.customerName = u"Контрагент ООД"_s;
                         WarrantyCardLine line{u"A"_s,    u"Стока A"_s,           u"бр."_s, 1,
                                               u"SN-1"_s, WarrantyTerm::CardTerm, QString()};
                         line.ofItem = true;
                         line.itemName = u"Стока A"_s;
                         line.itemRow = t.itemRow(u"A"_s);
                         card.lines = {line};
                         return WarrantyCardStorage::Store(t.doc(), &card, true);
                     },
                     "SELECT item_code || '|' || item_name FROM gk_items WHERE doc_id = 12;"});
    cases.push_back({"recipe",
                     "M",
                     "Дъска",
                     {},
                     [](F& t) { return t.saveRecipe(); },
                     "SELECT code FROM stocks_cmp WHERE owner_code = 'R';"});

    // Stored documents open in their windows, one header field changed.
    const auto stored = [&cases](const char* name, const char* code, const char* begunWith,
                                 std::function<void(F&)> open, std::function<bool(F&)> save,
                                 const char* line) {
        cases.push_back({name, code, begunWith, std::move(open), std::move(save), line});
    };
    for (const auto& [name, kind] :
         {std::pair{"stored_stock_note", SaleKind::StockNote}, std::pair{"stored_invoice", SaleKind::Invoice},
          std::pair{"stored_debit_note", SaleKind::DebitNote},
          std::pair{"stored_credit_note", SaleKind::CreditNote},
          std::pair{"stored_proforma", SaleKind::Proforma}}) {
        const int k = kind;
        stored(
            name, "A", "Стока A", [k](F& t) { t.storeAndLoadSale(k); },
            [](F& t) {
                t.m_sale.notes = u"Бележка"_s;
                return t.saveSaleAgain();
            },
            k == SaleKind::Proforma    ? "SELECT item_code FROM proforms_items WHERE doc_id = 20;"
            : k == SaleKind::StockNote ? "SELECT item_code FROM stokovi_items WHERE doc_id = 20;"
                                       : "SELECT item_code FROM invoices_items WHERE doc_id = 20;");
    }
    stored(
        "stored_delivery", "B", "Стока B", [](F& t) { t.storeAndLoadDelivery(); },
        [](F& t) {
            t.heldDelivery().given_by = u"Иван"_s;
            return t.saveDeliveryAgain();
        },
        "SELECT item_code FROM supplies_items WHERE seq_id = 2;");
    stored(
        "stored_request", "A", "Стока A", [](F& t) { t.storeAndLoadRequest(); },
        [](F& t) {
            t.m_request.notes = u"Бележка"_s;
            return t.saveRequestAgain();
        },
        "SELECT code FROM requests_items WHERE seq_id = 1;");
    stored(
        "stored_offer", "A", "Стока A", [](F& t) { t.storeAndLoadOffer(); },
        [](F& t) {
            t.m_offer.note = u"Бележка"_s;
            return t.saveOfferAgain();
        },
        "SELECT item_code FROM offers_cmp WHERE item_code <> '';");
    stored(
        "stored_production", "M", "Дъска", [](F& t) { t.storeAndLoadProduction(); },
        [](F& t) {
            t.m_producer = u"Цех 2"_s;
            return t.saveProductionAgain();
        },
        "SELECT code FROM production_cmp_entries;");
    stored(
        "stored_stock_count", "B", "Стока B", [](F& t) { t.storeAndLoadCount(); },
        [](F& t) {
            t.m_countNotes = u"Бележка"_s;
            return t.saveCountAgain();
        },
        "SELECT item_code FROM revisions_cmp WHERE rowid = (SELECT MAX(rowid) FROM revisions_cmp);");
    stored(
        "stored_warranty_card", "A", "Стока A", [](F& t) { t.storeAndLoadCard(); },
        [](F& t) {
            t.m_card.receivedBy = u"Иван"_s;
            return t.saveCardAgain();
        },
        "SELECT item_code FROM gk_items WHERE doc_id = 11;");
    stored(
        "stored_recipe", "M", "Дъска",
        [](F& t) { ASSERT_TRUE(RecipeSave::Open(t.doc(), u"P"_s, &t.m_recipe)); },
        [](F& t) {
            st_stock_item record = t.m_recipe.item;
            record.price_1 = 9;
            return RecipeSave::SaveEdit(t.doc(), record, t.m_recipe, t.m_recipe.components, 2, 2) == 1;
        },
        "SELECT code FROM stocks_cmp WHERE owner_code = 'P';");

    // Stored documents open in their windows, the quantity of the item's line changed to 7.
    const auto changed = [&cases](const char* name, const char* code, const char* begunWith,
                                  std::function<void(F&)> open, std::function<bool(F&)> save,
                                  const char* line, const char* changedLine, const char* meanwhile) {
        cases.push_back({name, code, begunWith, std::move(open), std::move(save), line, false, true,
                         changedLine, meanwhile});
    };
    changed(
        "stored_request_quantity", "A", "Стока A", [](F& t) { t.storeAndLoadRequest(); },
        [](F& t) {
            t.changeRequestLine(0, 7);
            return t.saveRequestAgain();
        },
        "SELECT code FROM requests_items WHERE seq_id = 1;",
        "SELECT qtty = 7 FROM requests_items WHERE seq_id = 1;",
        "UPDATE requests_items SET name = 'Other' WHERE doc_id = 8 AND seq_id = 1;");
    changed(
        "stored_offer_quantity", "A", "Стока A", [](F& t) { t.storeAndLoadOffer(); },
        [](F& t) {
            t.m_offerLines[0][st_offer_line::Quantity] = u"7"_s;
            t.m_offerLines[0].UpdateValue(2);
            return t.saveOfferAgain();
        },
        "SELECT item_code FROM offers_cmp WHERE item_code <> '';",
        "SELECT quantity = 7 FROM offers_cmp WHERE item_code <> '';",
        "UPDATE offers_cmp SET price = 9 WHERE doc_id = 11 AND item_code <> '';");
    changed(
        "stored_stock_count_quantity", "B", "Стока B", [](F& t) { t.storeAndLoadCount(); },
        [](F& t) {
            t.m_count.components[1].actual_quantity = 7;
            return t.saveCountAgain();
        },
        "SELECT item_code FROM revisions_cmp WHERE doc_id = 9 AND item_code LIKE 'B%';",
        "SELECT actual_quantity = 7 FROM revisions_cmp WHERE doc_id = 9 AND item_code LIKE 'B%';",
        "UPDATE revisions_cmp SET projected_quantity = 11 WHERE doc_id = 9 AND item_code LIKE 'B%';");
    changed(
        "stored_warranty_card_quantity", "A", "Стока A", [](F& t) { t.storeAndLoadCard(); },
        [](F& t) {
            t.m_card.lines[0].quantity = 7;
            return t.saveCardAgain();
        },
        "SELECT item_code FROM gk_items WHERE doc_id = 11;",
        "SELECT item_qtty = 7 FROM gk_items WHERE doc_id = 11;",
        "UPDATE gk_items SET item_serial = 'SN-9' WHERE doc_id = 11;");
    return cases;
}

TEST_P(ItemFollowsItsRowTest, TheLineIsStoredUnderTheItemsPresentCodeOrRefusedInTrueWords) {
    const auto& [c, change] = GetParam();
    const QByteArray code(c.code);
    const QString oldCode = QString::fromLatin1(code);
    const QString newCode = oldCode + u"-N"_s;
    const bool stored = c.open != nullptr;
    if (stored) {
        c.open(*this);
        ASSERT_FALSE(HasFatalFailure());
    }
    const QString stockBefore = allStock();
    switch (change) {
    case Change::Renamed:
        changeOnItsCard(code, oldCode, QString::fromUtf8(kNewName));
        break;
    case Change::CodeChanged:
        changeOnItsCard(code, newCode, QString::fromUtf8(c.begunWith));
        break;
    case Change::Both:
        changeOnItsCard(code, newCode, QString::fromUtf8(kNewName));
        break;
    case Change::Deleted:
        deleteItem(code);
        break;
    case Change::Newcomer:
        exec(NewcomerUnderCode(code, u"Bolt"_s));
        break;
    }
    ASSERT_FALSE(HasFatalFailure());
    recorder().clear();
    const bool saved = c.save(*this);

    const bool gone = change == Change::Deleted || change == Change::Newcomer;
    if (gone && !stored) {
        EXPECT_FALSE(saved);
        EXPECT_EQ(recorder().texts(),
                  QStringList{change == Change::Deleted
                                  ? RequiredItem::MissingText(oldCode)
                                  : RequiredItem::ReplacedText(oldCode, QString::fromUtf8(c.begunWith))});
        return;
    }
    // Stored, without a word: a save that writes no line looks at none of its items.
    EXPECT_TRUE(saved) << recorder().texts().join(u'\n').toStdString();
    EXPECT_EQ(recorder().texts(), QStringList());
    const bool codeChanged = change == Change::CodeChanged || change == Change::Both;
    const QString present = codeChanged ? newCode : oldCode;
    const QStringList line = rows(c.line);
    ASSERT_FALSE(line.isEmpty());
    for (const QString& row : line) {
        EXPECT_EQ(row.section(u'|', 0, 0), present) << row.toStdString();
    }
    if (!stored) {
        for (const QString& row : line) {
            if (row.contains(u'|')) {
                EXPECT_EQ(row.section(u'|', 1),
                          QString::fromUtf8(c.keepsItsName || change == Change::CodeChanged ? c.begunWith
                                                                                            : kNewName))
                    << row.toStdString();
            }
        }
    }
    if (!c.changedLine.isEmpty()) {
        EXPECT_EQ(rows(c.changedLine), QStringList{u"1"_s});
    }
    if (codeChanged) {
        // Nothing is left under the old code: no item, no stock row.
        EXPECT_EQ(rows("SELECT code FROM stocks WHERE code = '" + code +
                       "' UNION ALL SELECT code FROM stores_qtty WHERE code = '" + code + "';"),
                  QStringList());
    }
    // The item's stock moved under the code it has: the item's row holds it, every store its row.
    if (c.movesStock && !stored) {
        EXPECT_NE(allStock(), stockBefore);
    }
}

// The stored documents whose lines their operator changed, the item's code changed on its card and
// the lines changed meanwhile by another window too: refused naming the lines, nothing written.
class RealChangeMeanwhileTest : public ItemFollowsFixture,
                                public ::testing::WithParamInterface<std::tuple<FollowCase, Change>> {};

TEST_P(RealChangeMeanwhileTest, IsStillRefusedNamingTheLines) {
    const auto& [c, change] = GetParam();
    const QByteArray code(c.code);
    c.open(*this);
    ASSERT_FALSE(HasFatalFailure());
    changeOnItsCard(code, QString::fromLatin1(code) + u"-N"_s,
                    QString::fromUtf8(change == Change::Both ? kNewName : c.begunWith));
    ASSERT_FALSE(HasFatalFailure());
    exec(c.meanwhile);
    recorder().clear();

    EXPECT_FALSE(c.save(*this));
    EXPECT_EQ(recorder().texts(), QStringList{LoadedRecord::ChangedText(u"Артикули"_s)});
    EXPECT_EQ(rows(c.changedLine), QStringList{u"0"_s});
}

std::vector<std::tuple<FollowCase, Change>> ChangedLinesCases() {
    std::vector<std::tuple<FollowCase, Change>> cases;
    for (const FollowCase& c : EveryDocument())
        if (!c.meanwhile.isEmpty())
            for (Change change : {Change::CodeChanged, Change::Both})
                cases.emplace_back(c, change);
    return cases;
}

std::vector<std::tuple<FollowCase, Change>> EveryCase() {
    std::vector<std::tuple<FollowCase, Change>> cases;
    for (const FollowCase& c : EveryDocument())
        for (Change change :
             {Change::Renamed, Change::CodeChanged, Change::Both, Change::Deleted, Change::Newcomer})
            // a line written again of an item gone is refused in its words (the saves' own tests)
            if (c.changedLine.isEmpty() || change < Change::Deleted)
                cases.emplace_back(c, change);
    return cases;
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<FollowCase, Change>>& info) {
    static const char* const changes[] = {"renamed", "code_changed", "both", "deleted", "newcomer"};
    return std::string(std::get<0>(info.param).name) + "_" +
           changes[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryDocumentWithItemLines, ItemFollowsItsRowTest, ::testing::ValuesIn(EveryCase()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(StoredDocumentsWithLinesChanged, RealChangeMeanwhileTest,
                         ::testing::ValuesIn(ChangedLinesCases()), CaseName);

} // namespace item_follows_its_row
