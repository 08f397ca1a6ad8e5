// An item deleted after it was put on a document, before or while the document is saved: every save
// that moves stock refuses the document naming the item's code, and stores nothing. A sale line typed
// as free text is no item's line and stays free text.
#include "app/data/records/CDBRevisionEntry.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/purchasing/DeliverySave.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "app/stockops/CProductionOperation.h"
#include "app/stockops/ProductionSave.h"
#include "app/stockops/RevisionSave.h"
#include "app/stockops/TransferSave.h"
#include "tests/app/saves/SavesFixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kSaleDay(QDate(2026, 3, 14), QTime(10, 0));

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

// When the item goes: before the save begins, or while the save waits for the database (after the
// readings it makes before its transaction).
enum class Deleted { BeforeTheSave, WhileSaving };

CDBStockSellEntry SaleLine(int seq, const QString& code, int group) {
    CDBStockSellEntry line;
    line.seq_id = seq;
    line.sel_price = 1;
    line.item_code = code;
    line.item_name = u"Стока "_s + code;
    line.item_group = group;
    line.item_units = u"бр."_s;
    line.quantity = 1;
    line.price = 5;
    line.cost_price = 2;
    return line;
}

class DeletedItemSaveTest : public SavesFixture {
public:
    void SetUp() override {
        SavesFixture::SetUp();
        // The sales of the invoice family are numbered within the store's invoice range.
        exec("UPDATE stores SET invoice_auto = 0, invoice_from = 100, invoice_to = 199 WHERE id = 3;");
        st_store store;
        store.id = Store;
        store.invoice_auto = 0;
        store.invoice_from = 100;
        store.invoice_to = 199;
        doc().SetActiveStore(store);
    }

    // A sale of the kind with a line of A and a line of `second`, as the sale view saves it.
    bool saveSale(int kind, const CDBStockSellEntry& second) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = 150;
        in.docDate = in.recvDate = in.payDate = in.taxEventDate = kSaleDay;
        in.partner.partner_id = 7;
        in.partner.partner_name = u"Контрагент ООД"_s;
        in.storeId = Store;
        in.toInvoiceId = 120;
        in.toInvoiceDate = kSaleDay;
        in.sums = {10, 0, 10, 2, 12};
        in.lines = {SaleLine(1, u"A"_s, 1), second};
        SaleStockStatements stock(doc(), 2);
        const SaleSaveStatementList list =
            SaleSaveStatements::BuildNew(doc(), in, SaleSaveStatements::StockBuilder(doc(), stock));
        return list.ok && RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(list));
    }

    std::unique_ptr<CGenericSellDoc> m_delivery;
    bool saveDelivery() {
        m_delivery = std::make_unique<CGenericSellDoc>();
        m_delivery->doc_id = 5;
        m_delivery->doc_dt = m_delivery->pay_dt = kSaleDay;
        m_delivery->partner.partner_id = 7;
        m_delivery->partner.partner_name = u"Контрагент ООД"_s;
        for (const QString& code : {u"A"_s, u"B"_s}) {
            CDBStockSellEntry line = SaleLine(m_delivery->GetLines().size() + 1, code, 1);
            m_delivery->AddLine(&line);
        }
        DeliverySaveInput in;
        in.document = m_delivery.get();
        in.sum = in.total = 10;
        in.storeId = Store;
        return DeliverySave::Store(doc(), in);
    }

    CProductionOperation m_operation;
    bool saveProduction() {
        m_operation = CProductionOperation();
        CProductionItem product(1, u"P"_s, u"Маса"_s, 0, u"бр."_s, 2, 1.0, 0.0, 2);
        product.AddMaterial(CProductionMaterial(u"M"_s, u"Дъска"_s, 0, u"м"_s, 1, 2, 2));
        m_operation.AddItem(product);
        ProductionSaveInput in;
        in.number = 6;
        in.date = kSaleDay;
        in.producer = u"Цех"_s;
        in.storeId = Store;
        in.operation = &m_operation;
        return ProductionSave::StoreNew(doc(), in);
    }

    bool saveTransfer() {
        TransferSaveInput in;
        in.number = 7;
        in.date = kSaleDay;
        in.storeFrom = Store;
        in.storeTo = OtherStore;
        in.lines = {{u"A"_s, u"Стока A"_s, u"бр."_s, 1, 2, 2}, {u"B"_s, u"Стока B"_s, u"бр."_s, 1, 3, 3}};
        return TransferSave::StoreNew(doc(), in);
    }

    bool saveStockCount() {
        CDBRevisionEntry count(kSaleDay, 9);
        for (const QString& code : {u"A"_s, u"B"_s})
            count.components.append(CDBRevisionComponent(code, u"Стока "_s + code, 1, u"Група"_s, u"бр."_s,
                                                         10, 12, 2.0, 0.0, 0.0));
        RevisionSaveInput in;
        in.storeId = Store;
        return RevisionSave::Store(doc(), &count, in);
    }

    // The stock of every item but the deleted one.
    QString stockBeside(const char* code) {
        const QByteArray c(code);
        return rows("SELECT code || ':' || ROUND(quantity, 5) || ':' || ROUND(cost_price, 5) FROM stocks "
                    "WHERE "
                    "code <> '" +
                    c + "' ORDER BY code;")
                   .join(u' ') +
               u" / "_s +
               rows("SELECT store_id || code || ':' || ROUND(quantity, 5) FROM stores_qtty WHERE code <> '" +
                    c + "' ORDER BY store_id, code;")
                   .join(u' ');
    }
};

const QList<QByteArray> kNoSale{"SELECT doc_id FROM stokovi_main;", "SELECT doc_id FROM stokovi_items;",
                                "SELECT doc_id FROM invoices_main;", "SELECT doc_id FROM invoices_items;",
                                "SELECT doc_id FROM soldmat;"};

std::vector<DeletedItemCase> StockMovingSaves() {
    using T = DeletedItemSaveTest;
    std::vector<DeletedItemCase> cases;
    const struct {
        const char* name;
        int kind;
    } saleKinds[] = {{"stock_note", SaleKind::StockNote},
                     {"invoice", SaleKind::Invoice},
                     {"debit_note", SaleKind::DebitNote},
                     {"credit_note", SaleKind::CreditNote}};
    for (const auto& sale : saleKinds) {
        const int kind = sale.kind;
        cases.push_back(
            {sale.name, "B", [kind](T& t) { return t.saveSale(kind, SaleLine(2, u"B"_s, 1)); }, kNoSale});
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
