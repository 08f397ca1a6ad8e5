// An item deleted after it was put on a document, before or while the document is saved: every save
// that moves stock refuses the document naming the item's code, and stores nothing. A sale line typed
// as free text is no item's line and stays free text.
#include "tests/app/saves/DocumentSaves.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DeletedItemSaveTest;

struct DeletedItemCase {
    const char* name;
    // The item deleted after it was put on the document.
    const char* code;
    // Saves a new document with a line of the item among others.
    std::function<bool(DeletedItemSaveTest&)> save;
    // Queries that must find nothing afterwards: no row of the document.
    QList<QByteArray> nothingStored;
};

void PrintTo(const DeletedItemCase& c, std::ostream* os) {
    *os << c.name;
}

class DeletedItemSaveTest : public DocumentSavesFixture {};

std::vector<DeletedItemCase> StockMovingSaves() {
    using T = DeletedItemSaveTest;
    std::vector<DeletedItemCase> cases;
    for (const auto& sale : kStockMovingSaleKinds) {
        const int kind = sale.kind;
        cases.push_back(
            {sale.name, "B", [kind](T& t) { return t.saveSale(kind, T::SaleLine(2, u"B"_s, 1)); }, kNoSale});
    }
    cases.push_back({"delivery",
                     "B",
                     [](T& t) { return t.saveDelivery(); },
                     {"SELECT doc_id FROM supplies_main;", "SELECT doc_id FROM supplies_items;",
                      "SELECT doc_id FROM supplies_partners;", "SELECT doc_id FROM supplies_firmdata;"}});
    cases.push_back({"production_material",
                     "M",
                     [](T& t) { return t.saveProduction(); },
                     {"SELECT doc_id FROM production;", "SELECT doc_id FROM production_cmp;",
                      "SELECT doc_id FROM production_cmp_entries;"}});
    cases.push_back({"production_product",
                     "P",
                     [](T& t) { return t.saveProduction(); },
                     {"SELECT doc_id FROM production;", "SELECT doc_id FROM production_cmp;",
                      "SELECT doc_id FROM production_cmp_entries;"}});
    cases.push_back({"transfer",
                     "B",
                     [](T& t) { return t.saveTransfer(); },
                     {"SELECT doc_id FROM transfers_main;", "SELECT doc_id FROM transfers_items;"}});
    cases.push_back(
        {"stock_count",
         "B",
         [](T& t) { return t.saveStockCount(); },
         {"SELECT doc_id FROM revisions;", "SELECT doc_id FROM revisions_cmp WHERE doc_id > 0;"}});
    return cases;
}

class DeletedItemEverySaveTest : public DeletedItemSaveTest,
                                 public ::testing::WithParamInterface<std::tuple<DeletedItemCase, Deleted>> {
};

TEST_P(DeletedItemEverySaveTest, TheSaveIsRefusedNamingTheCodeAndNothingIsStored) {
    const auto& [c, when] = GetParam();
    const QByteArray code(c.code);
    const QByteArray deletion = "DELETE FROM stocks WHERE code = '" + code +
                                "'; DELETE FROM stores_qtty WHERE code = '" + code +
                                "'; DELETE FROM stocks_cmp WHERE owner_code = '" + code + "';";
    const QString stockBefore = stockBeside(c.code);
    if (when == Deleted::BeforeTheSave)
        exec(deletion);
    else
        ASSERT_TRUE(storeMeanwhile(deletion));
    EXPECT_FALSE(c.save(*this));
    EXPECT_EQ(
        recorder().texts(),
        QStringList{u"Артикулът с код \"%1\" вече не съществува в базата данни (изтрит е междувременно).\n\n"
                    u"Операцията не е извършена."_s.arg(QString::fromLatin1(code))});
    EXPECT_EQ(rowsOf(c.nothingStored), QStringList());
    EXPECT_EQ(stockBeside(c.code), stockBefore);
}

INSTANTIATE_TEST_SUITE_P(EveryStockMovingSave, DeletedItemEverySaveTest,
                         ::testing::Combine(::testing::ValuesIn(StockMovingSaves()),
                                            ::testing::Values(Deleted::BeforeTheSave, Deleted::WhileSaving)),
                         [](const ::testing::TestParamInfo<std::tuple<DeletedItemCase, Deleted>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Deleted::BeforeTheSave ? "_before"
                                                                                       : "_while_saving");
                         });

// A free-text line names no item from the start: it is stored as it was typed, moving no stock,
// beside the item lines, which move theirs.
TEST_F(DeletedItemSaveTest, ALineTypedAsFreeTextIsStillStoredAsFreeText) {
    const struct {
        int kind;
        const char* stockOfA;
    } cases[] = {{SaleKind::StockNote, "9.0"}, {SaleKind::Invoice, "8.0"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        exec("DELETE FROM stokovi_main; DELETE FROM stokovi_items;");
        ASSERT_TRUE(saveSale(c.kind, SaleLine(2, u"Монтаж"_s, 0)));
        EXPECT_EQ(recorder().count(), 0);
        EXPECT_EQ(
            rows(
                "SELECT seq_id || ':' || item_group || ':' || ROUND(quantity, 5) FROM stokovi_items ORDER BY "
                "seq_id;"),
            (QStringList{u"1:1:1.0"_s, u"2:0:1.0"_s}));
        EXPECT_EQ(value("SELECT ROUND(quantity, 5) || '' FROM stocks WHERE code = 'A';"),
                  QString::fromLatin1(c.stockOfA));
        EXPECT_EQ(intValue("SELECT COUNT(*) FROM stocks;"), 4);
    }
}

} // namespace
