// A store deleted after a document was begun for it, before or while the document is saved: every
// save that writes the store refuses the document in the operator's words and stores nothing, no
// stock row comes back for the deleted store; and a deleted store's id is never given to a new
// store, which would otherwise take over what still names it.
#include "app/data/StoresData.h"
#include "app/data/records/st_store.h"
#include "tests/app/saves/DocumentSaves.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class DeletedStoreSaveTest;

struct DeletedStoreCase {
    const char* name;
    // The store deleted after the document was begun.
    int store;
    // Saves a new document that writes the store.
    std::function<bool(DeletedStoreSaveTest&)> save;
    // Queries that find the document's rows: none after a refusal, some after a save.
    QList<QByteArray> documentRows;
};

void PrintTo(const DeletedStoreCase& c, std::ostream* os) {
    *os << c.name;
}

const QString kStoreGone = u"Складовият обект на операцията вече не съществува в базата данни (изтрит е "
                           u"междувременно).\n\nОперацията не е извършена."_s;

class DeletedStoreSaveTest : public DocumentSavesFixture {
public:
    void SetUp() override {
        DocumentSavesFixture::SetUp();
        // The stock note that an invoice of a stock note invoices.
        exec("INSERT INTO stokovi_main (doc_id, doc_dt, invoiced, store_id) VALUES (120, '2026-03-10', 0, "
             "3);");
    }

    // The firm's stock and the stock rows of every store but `store`.
    QString stockBeside(int store) {
        return rows("SELECT code || ':' || ROUND(quantity, 5) || ':' || ROUND(cost_price, 5) FROM stocks "
                    "ORDER "
                    "BY code;")
                   .join(u' ') +
               u" / "_s +
               rows("SELECT store_id || code || ':' || ROUND(quantity, 5) FROM stores_qtty WHERE store_id "
                    "<> " +
                    QByteArray::number(store) + " ORDER BY store_id, code;")
                   .join(u' ');
    }

    // The deletion as a copy of the program that checked no saves made it: the store with its rows.
    static QByteArray Deletion(int store) {
        const QByteArray id = QByteArray::number(store);
        return "DELETE FROM stores WHERE id = " + id + "; DELETE FROM stores_qtty WHERE store_id = " + id +
               ";";
    }
};

const QList<QByteArray> kSale{"SELECT doc_id FROM stokovi_main WHERE doc_id <> 120;",
                              "SELECT doc_id FROM stokovi_items;",
                              "SELECT doc_id FROM invoices_main WHERE doc_id <> 120;",
                              "SELECT doc_id FROM invoices_items;", "SELECT doc_id FROM soldmat;"};
const QList<QByteArray> kTransfer{"SELECT doc_id FROM transfers_main;",
                                  "SELECT doc_id FROM transfers_items;"};

std::vector<DeletedStoreCase> StoreWritingSaves() {
    using T = DeletedStoreSaveTest;
    constexpr int Store = T::Store;
    std::vector<DeletedStoreCase> cases;
    for (const auto& sale : kStockMovingSaleKinds) {
        const int kind = sale.kind;
        cases.push_back(
            {sale.name, Store, [kind](T& t) { return t.saveSale(kind, T::SaleLine(2, u"B"_s, 1)); }, kSale});
    }
    cases.push_back(
        {"invoice_of_a_stock_note",
         Store,
         [](T& t) { return t.saveSale(SaleKind::InvoiceForStockNote, T::SaleLine(2, u"B"_s, 1)); },
         {"SELECT doc_id FROM invoices_main WHERE doc_id <> 120;", "SELECT doc_id FROM invoices_items;",
          "SELECT doc_id FROM stokovi_main WHERE invoiced <> 0;"}});
    cases.push_back({"delivery",
                     Store,
                     [](T& t) { return t.saveDelivery(); },
                     {"SELECT doc_id FROM supplies_main;", "SELECT doc_id FROM supplies_items;",
                      "SELECT doc_id FROM supplies_partners;", "SELECT doc_id FROM supplies_firmdata;"}});
    cases.push_back({"transfer_from_the_store", Store, [](T& t) { return t.saveTransfer(); }, kTransfer});
    cases.push_back(
        {"transfer_into_the_store", T::OtherStore, [](T& t) { return t.saveTransfer(); }, kTransfer});
    cases.push_back({"production",
                     Store,
                     [](T& t) { return t.saveProduction(); },
                     {"SELECT doc_id FROM production;", "SELECT doc_id FROM production_cmp;",
                      "SELECT doc_id FROM production_cmp_entries;"}});
    cases.push_back(
        {"stock_count",
         Store,
         [](T& t) { return t.saveStockCount(); },
         {"SELECT doc_id FROM revisions;", "SELECT doc_id FROM revisions_cmp WHERE doc_id > 0;"}});
    cases.push_back({"cash_operation",
                     Store,
                     [](T& t) { return t.saveCashOperation(); },
                     {"SELECT rec_id FROM cash_register;", "SELECT id FROM cash_register_cmp;"}});
    cases.push_back({"request",
                     Store,
                     [](T& t) { return t.saveRequest(); },
                     {"SELECT doc_id FROM requests_main;", "SELECT doc_id FROM requests_items;"}});
    cases.push_back({"opening_quantity",
                     Store,
                     [](T& t) { return t.saveOpeningQuantity(); },
                     {"SELECT item_code FROM revisions_cmp;"}});
    return cases;
}

class DeletedStoreEverySaveTest
    : public DeletedStoreSaveTest,
      public ::testing::WithParamInterface<std::tuple<DeletedStoreCase, Deleted>> {};

TEST_P(DeletedStoreEverySaveTest, TheSaveIsRefusedAndNothingIsStored) {
    const auto& [c, when] = GetParam();
    const QString stockBefore = stockBeside(c.store);
    if (when == Deleted::BeforeTheSave)
        exec(Deletion(c.store));
    else
        ASSERT_TRUE(storeMeanwhile(Deletion(c.store)));
    EXPECT_FALSE(c.save(*this));
    EXPECT_EQ(recorder().texts(), QStringList{kStoreGone});
    EXPECT_EQ(rowsOf(c.documentRows), QStringList());
    EXPECT_EQ(stockBeside(c.store), stockBefore);
    // No stock row comes back for the deleted store.
    EXPECT_EQ(rows("SELECT code FROM stores_qtty WHERE store_id = " + QByteArray::number(c.store) + ";"),
              QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreWritingSave, DeletedStoreEverySaveTest,
                         ::testing::Combine(::testing::ValuesIn(StoreWritingSaves()),
                                            ::testing::Values(Deleted::BeforeTheSave, Deleted::WhileSaving)),
                         [](const ::testing::TestParamInfo<std::tuple<DeletedStoreCase, Deleted>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Deleted::BeforeTheSave ? "_before"
                                                                                       : "_while_saving");
                         });

// The same saves with their stores in place store their documents without a word.
class StoreInPlaceEverySaveTest : public DeletedStoreSaveTest,
                                  public ::testing::WithParamInterface<DeletedStoreCase> {};

TEST_P(StoreInPlaceEverySaveTest, TheDocumentIsStored) {
    const DeletedStoreCase& c = GetParam();
    EXPECT_TRUE(c.save(*this));
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_NE(rowsOf(c.documentRows), QStringList());
}

INSTANTIATE_TEST_SUITE_P(EveryStoreWritingSave, StoreInPlaceEverySaveTest,
                         ::testing::ValuesIn(StoreWritingSaves()),
                         [](const ::testing::TestParamInfo<DeletedStoreCase>& info) {
                             return std::string(info.param.name);
                         });

// A cash operation made without an active store names no store and needs none.
TEST_F(DeletedStoreSaveTest, ACashOperationWithoutAStoreIsStored) {
    st_cash_operation operation;
    operation.description = u"Наем"_s;
    operation.partner_id = 7;
    operation.amount = 100;
    operation.store_id = -1;
    const std::optional<CashOperationStore::Statements> statements =
        CashOperationStore::NewOperation(operation, {});
    ASSERT_TRUE(statements.has_value());
    EXPECT_TRUE(CashOperationStore::Run(doc(), *statements));
    EXPECT_EQ(rows("SELECT store_id FROM cash_register;"), QStringList{u"-1"_s});
}

// The stock statement of the data layer writes no row for a store that does not exist, whoever
// runs it, and still moves a store that exists but lacks the item's row.
TEST_F(DeletedStoreSaveTest, TheStockStatementWritesNoRowForAStoreThatDoesNotExist) {
    const double quantity = 4;
    QStringList statements;
    ASSERT_EQ(doc().AddStockQuantity(u"A"_s, &quantity, 9, 0, 1, &statements), 1);
    ASSERT_EQ(doc().SubtractStockQuantity(u"B"_s, &quantity, 9, -1.0, 1, &statements), 1);
    exec("DELETE FROM stores_qtty WHERE store_id = 4;");
    ASSERT_EQ(doc().AddStockQuantity(u"A"_s, &quantity, OtherStore, 0, 1, &statements), 1);
    ASSERT_TRUE(RunStatementTransaction(db(), statements));
    EXPECT_EQ(
        rows("SELECT store_id || code || ':' || ROUND(quantity, 5) FROM stores_qtty WHERE store_id <> 3 "
             "ORDER BY store_id, code;"),
        QStringList{u"4A:4.0"_s});
}

// A new store's id --------------------------------------------------------------------------------

class StoreIdTest : public DeletedStoreSaveTest {
public:
    static QByteArray Transfer(int from, int to) {
        return "INSERT INTO transfers_main (doc_id, object_from, object_to, given_by, received_by, "
               "transported_by, reason) VALUES (1, " +
               QByteArray::number(from) + ", " + QByteArray::number(to) + ", '', '', '', '');";
    }

    int newStore(const QString& name) {
        st_store store;
        store.description = name;
        StoresData::Range range = StoresData::Range::Valid;
        QString other;
        return StoresData::Store(doc(), store, st_store(), &range, &other);
    }
};

// The last store deleted through the stores dialog gives its id to nobody, also after the database
// was closed and opened again; the one after takes the next id above it.
TEST_F(StoreIdTest, ADeletedStoresIdIsNeverGivenAgain) {
    const int north = newStore(u"Склад Север"_s);
    ASSERT_EQ(north, 5);
    ASSERT_EQ(StoresData::Remove(doc(), north), StoresData::Removal::Deleted);
    closeDoc();
    EXPECT_EQ(newStore(u"Склад Запад"_s), 6);
    EXPECT_EQ(rows("SELECT id FROM stores ORDER BY id;"), (QStringList{u"3"_s, u"4"_s, u"6"_s}));
    EXPECT_EQ(recorder().texts(), QStringList());
}

// Stores removed before their ids were kept, by hand or by an older copy: what still names them (a
// transfer, a stock row, a cash operation) keeps their ids from a new store, which would otherwise
// take over the goods and the documents.
TEST_F(StoreIdTest, AnIdStillNamedByTheDataIsNotGivenAgain) {
    const struct {
        const char* name;
        QByteArray leftover;
    } cases[] = {
        {"transfer into it", Transfer(3, 11)},
        {"transfer from it", Transfer(11, 3)},
        {"a stock row", "INSERT INTO stores_qtty (store_id, code, quantity) VALUES (11, 'A', 4);"},
        {"a cash operation", "INSERT INTO cash_register (osnovanie, doc_dt, pay_to_dt, description, "
                             "store_id) VALUES ('', '', '', '', 11);"},
        {"a delivery", "INSERT INTO supplies_main (doc_id, store_id) VALUES (1, 11);"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM transfers_main; DELETE FROM cash_register; DELETE FROM supplies_main; DELETE FROM "
             "stores_qtty WHERE store_id > 4; DELETE FROM stores WHERE id > 4; DELETE FROM settings WHERE "
             "key_name = 'stores_last_id';");
        exec(c.leftover);
        EXPECT_EQ(newStore(u"Склад Запад"_s), 12);
    }
    EXPECT_EQ(recorder().texts(), QStringList());
}

} // namespace
