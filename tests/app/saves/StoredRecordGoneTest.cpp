// A stored document or card that is deleted while it is on screen (from the document browser, or by
// another workstation in its turn) and then saved again: every routine that rewrites a stored record
// refuses it with the refusal naming the record, and writes nothing.
#include "app/cash/CashOperationStore.h"
#include "app/data/BankAccountsData.h"
#include "app/data/StoresData.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/CDBRevisionEntry.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/data/records/st_bank_account.h"
#include "app/data/records/st_cash_operation.h"
#include "app/data/records/st_group.h"
#include "app/data/records/st_partner.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/GroupTree.h"
#include "app/items/ItemCardSave.h"
#include "app/items/PartnerItemData.h"
#include "app/items/RecipeSave.h"
#include "app/items/UnitsData.h"
#include "app/purchasing/DeliverySave.h"
#include "app/purchasing/OfferSave.h"
#include "app/purchasing/RequestSave.h"
#include "app/sales/SaleDocKinds.h"
#include "app/stockops/ProductionSave.h"
#include "app/stockops/RevisionSave.h"
#include "app/stockops/WarrantyCardStorage.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/saves/SavesFixture.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The date every first save gives its record; the changed saves use kNewDay where a date is one of
// the changed values.
const QDateTime kStoredDay = SavesFixture::StoredDay();
const QDateTime kNewDay = SavesFixture::NewDay();

class StoredRecordGoneTest;

// One parameter of the test. Both lambdas run on the same fixture instance, so a value the store
// lambda keeps in a member is what saveAgain edits. The deletion text is handed to storeMeanwhile,
// not run directly.
struct GoneCase {
    const char* name;
    // Stores the record as an earlier save left it.
    std::function<void(StoredRecordGoneTest&)> store;
    // What the document browser or another workstation deletes while the record is on screen.
    QByteArray deletion;
    // The save of the record on screen, with changed values.
    std::function<bool(StoredRecordGoneTest&)> saveAgain;
    // What the operator is told.
    QString refusal;
    // Queries that must find nothing afterwards: no row of the record. The names a save remembers
    // beside it (people, transporters, VAT grounds) are checked for every case.
    QList<QByteArray> nothingLeft;
};

// Googletest calls this through argument-dependent lookup when it prints a parameter, so a failing
// case shows its name instead of the bytes of the struct.
void PrintTo(const GoneCase& c, std::ostream* os) {
    *os << c.name;
}

// Builds the exact refusal text: the subject, the fixed middle, the participle, then the fixed
// tail. The participle is passed separately because its ending follows the subject, e.g.
// Gone(u"Групата"_s, u"изтрита"_s) against Gone(u"Плащането"_s, u"изтрито"_s).
QString Gone(const QString& subject, const QString& deleted) {
    return subject + u" вече не съществува в базата данни ("_s + deleted +
           u" е междувременно).\n\nОперацията не е извършена."_s;
}

// Adds to SavesFixture the builders and held state that the cases need. Store, OtherStore,
// storeSale, saveSaleAgain, exec, intValue and the deferred-write helpers come from SavesFixture.
class StoredRecordGoneTest : public SavesFixture, public ::testing::WithParamInterface<GoneCase> {
public:
    // Gives one query per table that a sale of this kind writes (_main, _partners, _firmdata,
    // _items), each with the table prefix for the kind. These are the same four tables that the
    // sale case's deletion empties.
    static QList<QByteArray> saleLeft(int kind) {
        const QByteArray prefix(SaleKindTablePrefix(kind));
        return {"SELECT doc_id FROM " + prefix + "_main;", "SELECT doc_id FROM " + prefix + "_partners;",
                "SELECT doc_id FROM " + prefix + "_firmdata;", "SELECT doc_id FROM " + prefix + "_items;"};
    }

    // Made on the first call and kept, so the second save rewrites the same document with the same
    // id, partner and line.
    std::unique_ptr<CGenericSellDoc> m_delivery;
    // With isNew true, stores the delivery as first saved, given by Петров with invoice F-1. With
    // false, it changes the given-by name and the invoice number to F-2, so the second save
    // carries values that would show if anything were written.
    bool storeDelivery(bool isNew) {
        if (!m_delivery) {
            m_delivery = std::make_unique<CGenericSellDoc>();
            m_delivery->doc_id = 5;
            m_delivery->doc_dt = m_delivery->pay_dt = kStoredDay;
            m_delivery->partner.partner_id = 7;
            m_delivery->partner.partner_name = u"Контрагент ООД"_s;
            CDBStockSellEntry line;
            line.seq_id = 1;
            line.item_code = u"A"_s;
            line.item_name = u"Стока A"_s;
            line.item_units = u"бр."_s;
            line.quantity = 2;
            line.price = 3;
            // One line of quantity 2 at price 3 gives 6, which is the sum and total the input
            // declares.
            m_delivery->AddLine(&line);
        }
        m_delivery->given_by = isNew ? u"Петров"_s : u"Георгиев"_s;
        DeliverySaveInput in;
        in.document = m_delivery.get();
        in.isNew = isNew;
        in.invoiceNumber = isNew ? u"F-1"_s : u"F-2"_s;
        in.sum = in.total = 6;
        in.storeId = Store;
        return DeliverySave::Store(doc(), in);
    }

    // Static and rebuilt on each call, so both saves start from identical content. The second save
    // differs only in its notes.
    static RequestDocument request() {
        RequestDocument r;
        r.number = 6;
        r.date = kStoredDay;
        r.supplier.partner_id = 7;
        r.supplier.partner_name = u"Контрагент ООД"_s;
        st_request_line line;
        line.seqId = 1;
        line.code = u"A"_s;
        line.name = u"Стока A"_s;
        line.itemName = u"Стока A"_s;
        line.units = u"бр."_s;
        line.quantity = 4;
        r.lines = {line};
        return r;
    }

    // Header of offer 8. The offer case calls this once for each save, because Store takes the
    // header by pointer.
    static st_offer_header offerHeader() {
        st_offer_header h;
        h.number = 8;
        h.date = kStoredDay;
        h.customerId = 7;
        h.customerName = u"Контрагент ООД"_s;
        return h;
    }
    // The line's columns are set as text by index: quantity 1 at price 5.
    static QList<st_offer_line> offerLines() {
        st_offer_line line;
        line[st_offer_line::Code] = u"A"_s;
        line[st_offer_line::Name] = u"Стока A"_s;
        line.itemName = u"Стока A"_s;
        line[st_offer_line::Unit] = u"бр."_s;
        line[st_offer_line::Quantity] = u"1"_s;
        line[st_offer_line::Price] = u"5"_s;
        line[st_offer_line::Discount] = u"0"_s;
        line.UpdateValue(2);
        return {line};
    }

    // Held between the two saves so that the second save rewrites the count the first one stored.
    CDBRevisionEntry m_count{kStoredDay, 9};
    bool storeCount(bool isNew) {
        // The first save resets the count to one component for item A. The stock_count case then
        // expects A at 11 in stocks and stores_qtty, the correction the first save leaves.
        if (isNew) {
            m_count = CDBRevisionEntry(kStoredDay, 9);
            m_count.components = {
                CDBRevisionComponent(u"A"_s, u"Стока A"_s, 1, u"Група"_s, u"бр."_s, 10, 11, 2.0, 0.0, 0.0)};
        } else {
            // The second save changes only the counted quantity, to 13. Any posting it made would
            // move A away from 11, which the case's queries would find.
            m_count.components[0].actual_quantity = 13;
        }
        RevisionSaveInput in;
        in.isNew = isNew;
        in.storeId = Store;
        return RevisionSave::Store(doc(), &m_count, in);
    }

    WarrantyCard m_card;
    // The first save stores card 11 as new. The second save passes the card as its window held it,
    // together with the stored row read for number 11, then changes who received it.
    bool storeCard(bool isNew) {
        if (isNew) {
            m_card.number = 11;
            m_card.date = kStoredDay;
            m_card.customerId = 7;
            m_card.customerName = u"Контрагент ООД"_s;
            m_card.lines = {
                {u"A"_s, u"Стока A"_s, u"бр."_s, 1, u"SN-1"_s, WarrantyTerm::CardTerm, QString()}};
            return WarrantyCardStorage::Store(doc(), &m_card, isNew);
        }
        // saved again as its window loaded it: as stored now, or nothing when gone
        const WarrantyCard loaded = m_card;
        LoadedRecord row = WarrantyCardStorage::StoredRow(11);
        row.Read(db());
        m_card.receivedBy = u"Иван"_s;
        return WarrantyCardStorage::Store(doc(), &m_card, isNew, loaded, row);
    }

    // Operation 1 for 250, dated kStoredDay, to partner 7 in the fixture's store. Both cash cases
    // use it as the stored original.
    static st_cash_operation cashOperation() {
        st_cash_operation operation;
        operation.rec_id = 1;
        operation.op_type = 1;
        operation.doc_dt = operation.pay_to_dt = kStoredDay;
        operation.description = u"Наем"_s;
        operation.partner_id = 7;
        operation.amount = 250;
        operation.store_id = Store;
        return operation;
    }
    // Fails when the statement builder returned nothing, so a refusal made while the statements
    // are built counts the same as a refusal from Run.
    bool runCash(const std::optional<CashOperationStore::Statements>& statements) {
        return statements.has_value() && CashOperationStore::Run(doc(), *statements);
    }

    // Loads the item as a card would. A load that does not return 1 records a non-fatal failure
    // and gives back a default item.
    st_stock_item loadedItem(const QString& code) {
        st_stock_item item;
        EXPECT_EQ(doc().LoadItem(code, &item, 0, 5, -1, -1), 1);
        return item;
    }
    // The item, opened recipe and partner as their card loaded them in the store step. The
    // saveAgain step edits copies of these and passes the originals as the loaded state.
    st_stock_item m_item;
    RecipeSave::Opened m_recipe;
    st_partner m_partner;
};

// Builds 26 cases: one for each of the seven sale kinds and one for each of the other rewriting
// routines, counting each kind of partner-specific value separately. Each case name is used as a
// test name, so the names must be unique and made only of letters, digits and underscores.
std::vector<GoneCase> RewritingSaves() {
    using T = StoredRecordGoneTest;
    std::vector<GoneCase> cases;
    const struct {
        const char* name;
        int kind;
    } saleKinds[] = {
        {"stock_note", SaleKind::StockNote},
        {"invoice", SaleKind::Invoice},
        {"debit_note", SaleKind::DebitNote},
        {"credit_note", SaleKind::CreditNote},
        {"proforma", SaleKind::Proforma},
        {"returned_goods", SaleKind::ReturnedGoods},
        {"stock_note_invoice", SaleKind::InvoiceForStockNote},
    };
    // The kind is captured by value, so each case keeps its own kind after the loop moves on. The
    // deletion empties all four tables of that kind, in the way the document browser removes a
    // whole document.
    for (const auto& sale : saleKinds) {
        const int kind = sale.kind;
        const QByteArray prefix(SaleKindTablePrefix(kind));
        cases.push_back({sale.name, [kind](T& t) { t.storeSale(kind); },
                         "DELETE FROM " + prefix + "_main; DELETE FROM " + prefix +
                             "_partners; DELETE FROM " + prefix + "_firmdata; DELETE FROM " + prefix +
                             "_items;",
                         [kind](T& t) { return t.saveSaleAgain(kind); }, Gone(u"Документът"_s, u"изтрит"_s),
                         T::saleLeft(kind)});
    }
    // The deletion empties all four delivery tables. The second save is the same document with the
    // changed given-by name and invoice number.
    cases.push_back(
        {"delivery",
         [](T& t) { ASSERT_TRUE(t.storeDelivery(true)); },
         "DELETE FROM supplies_main; DELETE FROM supplies_items; DELETE FROM supplies_partners; DELETE FROM "
         "supplies_firmdata;",
         [](T& t) { return t.storeDelivery(false); },
         Gone(u"Доставката"_s, u"изтрита"_s),
         {"SELECT doc_id FROM supplies_main;", "SELECT doc_id FROM supplies_items;",
          "SELECT doc_id FROM supplies_partners;", "SELECT doc_id FROM supplies_firmdata;"}});
    // Production 6 is written directly in its three tables, with store 3, rather than through a
    // save. The second save rewrites only its header, with a new date and producer.
    cases.push_back(
        {"production",
         [](T& t) {
             t.exec("INSERT INTO production VALUES (6, '2026-03-14', 'Цех', 3);");
             t.exec("INSERT INTO production_cmp (doc_id, doc_dt, seq_id, code, produced_by, store_id) VALUES "
                    "(6, "
                    "'2026-03-14', 1, 'P', 'Цех', 3);");
             t.exec(
                 "INSERT INTO production_cmp_entries (doc_id, doc_dt, owner_id, code, store_id) VALUES (6, "
                 "'2026-03-14', 1, 'M', 3);");
         },
         "DELETE FROM production; DELETE FROM production_cmp; DELETE FROM production_cmp_entries;",
         [](T& t) {
             ProductionSaveInput in;
             in.number = 6;
             in.date = kNewDay;
             in.producer = u"Цех 2"_s;
             in.storeId = T::Store;
             return ProductionSave::UpdateHeader(t.doc(), in);
         },
         Gone(u"Документът за производство"_s, u"изтрит"_s),
         {"SELECT doc_id FROM production;", "SELECT doc_id FROM production_cmp;",
          "SELECT doc_id FROM production_cmp_entries;"}});
    // The first save stores the request as new. The second stores the same number as an existing
    // request, with notes added.
    cases.push_back({"request",
                     [](T& t) { ASSERT_TRUE(RequestSave::Store(t.doc(), T::request(), true, T::Store)); },
                     "DELETE FROM requests_main; DELETE FROM requests_items;",
                     [](T& t) {
                         RequestDocument changed = T::request();
                         changed.notes = u"спешно"_s;
                         return RequestSave::Store(t.doc(), changed, false, T::Store);
                     },
                     Gone(u"Заявката"_s, u"изтрита"_s),
                     {"SELECT doc_id FROM requests_main;", "SELECT doc_id FROM requests_items;"}});
    // Both saves build their own header from offerHeader. The second adds a note and stores the
    // offer as existing.
    cases.push_back({"offer",
                     [](T& t) {
                         st_offer_header header = T::offerHeader();
                         ASSERT_TRUE(OfferSave::Store(t.doc(), &header, T::offerLines(), true, 2));
                     },
                     "DELETE FROM offers; DELETE FROM offers_cmp;",
                     [](T& t) {
                         st_offer_header header = T::offerHeader();
                         header.note = u"нова бележка"_s;
                         return OfferSave::Store(t.doc(), &header, T::offerLines(), false, 2);
                     },
                     Gone(u"Офертата"_s, u"изтрита"_s),
                     {"SELECT doc_id FROM offers;", "SELECT doc_id FROM offers_cmp;"}});
    // The deletion and the first query reach only revisions_cmp rows with doc_id above 0, so rows
    // with other doc_id values are neither removed nor counted.
    cases.push_back({"stock_count",
                     [](T& t) { ASSERT_TRUE(t.storeCount(true)); },
                     "DELETE FROM revisions; DELETE FROM revisions_cmp WHERE doc_id > 0;",
                     [](T& t) { return t.storeCount(false); },
                     Gone(u"Ревизията"_s, u"изтрита"_s),
                     // The correction of the first save stays; the second posts nothing.
                     {"SELECT doc_id FROM revisions;", "SELECT doc_id FROM revisions_cmp WHERE doc_id > 0;",
                      "SELECT code FROM stocks WHERE code = 'A' AND ROUND(quantity, 5) <> 11;",
                      "SELECT code FROM stores_qtty WHERE code = 'A' AND ROUND(quantity, 5) <> 11;"}});
    // Both saves go through storeCard, which keeps the card between them in m_card.
    cases.push_back({"warranty_card",
                     [](T& t) { ASSERT_TRUE(t.storeCard(true)); },
                     "DELETE FROM gk_main; DELETE FROM gk_items;",
                     [](T& t) { return t.storeCard(false); },
                     Gone(u"Гаранционната карта"_s, u"изтрита"_s),
                     {"SELECT doc_id FROM gk_main;", "SELECT doc_id FROM gk_items;"}});
    // The first save stores the operation without payments. The second changes the amount from 250
    // to 300 and adds a payment entry for 100. The operation and its payment rows are both
    // deleted.
    cases.push_back(
        {"cash_operation",
         [](T& t) { ASSERT_TRUE(t.runCash(CashOperationStore::NewOperation(T::cashOperation(), {}))); },
         "DELETE FROM cash_register; DELETE FROM cash_register_cmp;",
         [](T& t) {
             st_cash_operation changed = T::cashOperation();
             changed.amount = 300;
             return t.runCash(CashOperationStore::ChangedOperation(T::cashOperation(), {}, changed,
                                                                   {CDBCaseRecordEntry(1, kNewDay, 100)}));
         },
         Gone(u"Операцията"_s, u"изтрита"_s),
         {"SELECT rec_id FROM cash_register;", "SELECT rec_id FROM cash_register_cmp;"}});
    // Only the payment rows are deleted, so the operation itself stays. The second save reads the
    // id the first save gave the payment as the largest id in cash_register_cmp, then moves its
    // date to kNewDay and its amount from 100 to 120.
    cases.push_back({"payment",
                     [](T& t) {
                         ASSERT_TRUE(t.runCash(CashOperationStore::NewOperation(
                             T::cashOperation(), {CDBCaseRecordEntry(0, kStoredDay, 100)})));
                     },
                     "DELETE FROM cash_register_cmp;",
                     [](T& t) {
                         const int payment = t.intValue("SELECT MAX(id) FROM cash_register_cmp;");
                         return t.runCash(CashOperationStore::ChangedPayment(
                             1, CDBCaseRecordEntry(payment, kStoredDay, 100), kNewDay, 120));
                     },
                     Gone(u"Плащането"_s, u"изтрито"_s),
                     {"SELECT rec_id FROM cash_register_cmp;"}});
    // The edit also renames the code to B2. The queries therefore look for both codes, so a rename
    // that re-inserted the item under B2 would be caught.
    cases.push_back({"item_card",
                     [](T& t) { t.m_item = t.loadedItem(u"B"_s); },
                     "DELETE FROM stocks WHERE code = 'B'; DELETE FROM stores_qtty WHERE code = 'B';",
                     [](T& t) {
                         st_stock_item changed = t.m_item;
                         changed.code = u"B2"_s;
                         changed.stock_name = u"Болт"_s;
                         return ItemCardSave::StoreEdited(t.doc(), changed, t.m_item, 5) == 1;
                     },
                     Gone(u"Артикулът"_s, u"изтрит"_s),
                     {"SELECT code FROM stocks WHERE code IN ('B', 'B2');",
                      "SELECT code FROM stores_qtty WHERE code IN ('B', 'B2');"}});
    // The recipe is opened while it exists, and its components are deleted with it. The last query
    // takes no owner filter, so any component row left after the edit fails the case.
    cases.push_back(
        {"recipe_card",
         [](T& t) {
             t.m_item = t.loadedItem(u"P"_s);
             ASSERT_TRUE(RecipeSave::Open(t.doc(), u"P"_s, &t.m_recipe));
         },
         "DELETE FROM stocks WHERE code = 'P'; DELETE FROM stocks_cmp WHERE owner_code = 'P'; DELETE "
         "FROM stores_qtty WHERE code = 'P';",
         [](T& t) {
             st_stock_item changed = t.m_item;
             changed.stock_name = u"Маса"_s;
             st_recipe_component_entry component;
             component.code = u"M"_s;
             component.itemName = u"Дъска"_s;
             component.quantity = 2;
             return RecipeSave::SaveEdit(t.doc(), changed, t.m_recipe, {component}, 2, 2) == 1;
         },
         Gone(u"Артикулът"_s, u"изтрит"_s),
         {"SELECT code FROM stocks WHERE code = 'P';", "SELECT code FROM stocks_cmp;"}});
    // Group 14 is inserted directly. The update renames it from its loaded name to Винтове.
    cases.push_back(
        {"group",
         [](T& t) { t.exec("INSERT INTO groups VALUES (14, 'Болтове', 0);"); },
         "DELETE FROM groups WHERE id = 14;",
         [](T& t) {
             return GroupTree::Update(t.doc(), st_group{14, u"Болтове"_s, 0}, st_group{14, u"Винтове"_s, 0});
         },
         Gone(u"Групата"_s, u"изтрита"_s),
         {"SELECT id FROM groups WHERE id = 14;"}});
    // The new transporter is one of the remembered names, which the test compares before and
    // after.
    cases.push_back({"partner_card",
                     [](T& t) { ASSERT_EQ(t.doc().LoadPartner(7, &t.m_partner), 1); },
                     "DELETE FROM partners WHERE partner_id = 7;",
                     [](T& t) {
                         st_partner changed = t.m_partner;
                         changed.partner_city = u"Русе"_s;
                         changed.transporter = u"Спиди"_s;
                         return t.doc().UpdatePartner(t.m_partner, &changed) == 1;
                     },
                     Gone(u"Контрагентът"_s, u"изтрит"_s),
                     {"SELECT partner_id FROM partners;"}});
    // The unit is replaced by another in every item (its deletion from the units editor).
    const QByteArray box = ToAnsi(u"кашон"_s);
    // Converted like box to the byte encoding of the SQL text, so the queries can match the
    // renamed unit.
    const QByteArray crate = ToAnsi(u"каса"_s);
    // The deletion removes the unit and moves its items to 'pcs', as the units editor does. The
    // rename must then find neither name in units or in stocks.
    cases.push_back({"unit",
                     [box](T& t) {
                         t.exec("INSERT INTO units VALUES ('" + box + "');");
                         t.exec("UPDATE stocks SET units = '" + box + "' WHERE code = 'A';");
                     },
                     "DELETE FROM units WHERE unit = '" + box +
                         "'; UPDATE stocks SET units = 'pcs' WHERE units = '" + box + "';",
                     [](T& t) { return UnitsData::Rename(t.doc(), u"кашон"_s, u"каса"_s); },
                     Gone(u"Мерната единица"_s, u"изтрита"_s),
                     {"SELECT unit FROM units WHERE unit IN ('" + box + "', '" + crate + "');",
                      "SELECT code FROM stocks WHERE units IN ('" + box + "', '" + crate + "');"}});
    // The item is deleted with its partner-specific data while its list is on screen.
    const struct {
        const char* name;
        int mode;
        const char* table;
        const char* column;
        const char* subject;
        const char* deleted;
    } partnerValues[] = {
        {"partner_code", PartnerItemData::Codes, "stock_codes", "partner_code", "Специалният код", "изтрит"},
        {"partner_discount", PartnerItemData::Discounts, "stock_discounts", "discount",
         "Специалната отстъпка", "изтрита"},
        {"partner_price", PartnerItemData::Prices, "stock_prices", "partner_price", "Специалната цена",
         "изтрита"},
    };
    // For each kind of partner value, the row for item B and partner 7 is inserted with value '5'.
    // The deletion removes the item, its store rows and that row. The update passes the row as
    // loaded, with recId 1 and stored value 5, and asks for new values.
    for (const auto& v : partnerValues) {
        const QByteArray table(v.table);
        const QByteArray column(v.column);
        const int mode = v.mode;
        cases.push_back(
            {v.name,
             [table, column](T& t) {
                 t.exec("INSERT INTO " + table + " (stock_code, partner_id, " + column +
                        ") VALUES ('B', 7, '5');");
             },
             "DELETE FROM stocks WHERE code = 'B'; DELETE FROM stores_qtty WHERE code = 'B'; DELETE FROM " +
                 table + " WHERE stock_code = 'B';",
             [mode](T& t) {
                 PartnerItemData::Row loaded;
                 loaded.itemCode = u"B"_s;
                 loaded.partnerId = 7;
                 loaded.recId = 1;
                 loaded.stored = {u"5"_s, 5, 0};
                 return PartnerItemData::Update(t.doc(), mode, loaded,
                                                PartnerItemData::Value{u"X-7"_s, 8, 1});
             },
             Gone(QString::fromUtf8(v.subject), QString::fromUtf8(v.deleted)),
             {"SELECT rec_id FROM " + table + ";"}});
    }
    // Nothing is stored first: the store the fixture made is deleted and then saved under its
    // loaded description. A result of 0 or above counts as stored, so a refusal is a negative
    // result.
    cases.push_back({"store",
                     [](T&) {},
                     "DELETE FROM stores WHERE id = 4;",
                     [](T& t) {
                         st_store loaded;
                         loaded.id = T::OtherStore;
                         loaded.description = u"Магазин"_s;
                         st_store store = loaded;
                         store.description = u"Магазин 2"_s;
                         store.city = u"Русе"_s;
                         StoresData::Range range = StoresData::Range::Valid;
                         QString other;
                         return StoresData::Store(t.doc(), store, loaded, &range, &other) >= 0;
                     },
                     Gone(u"Обектът"_s, u"изтрит"_s),
                     {"SELECT id FROM stores WHERE id = 4;"}});
    // The account becomes the default one: the other account keeps its mark.
    cases.push_back({"bank_account",
                     [](T& t) {
                         t.exec("DELETE FROM banks;");
                         t.exec("INSERT INTO banks VALUES (5, 'Bank', '', 'BIC5', 'IBAN5', '0', '0');");
                         t.exec("INSERT INTO banks VALUES (6, 'Bank', '', 'BIC6', 'IBAN6', '0', '1');");
                     },
                     "DELETE FROM banks WHERE id = 5;",
                     [](T& t) {
                         st_bank_account loaded;
                         loaded.id = 5;
                         loaded.name = u"Bank"_s;
                         loaded.code = u"BIC5"_s;
                         loaded.acc = u"IBAN5"_s;
                         st_bank_account account = loaded;
                         account.name = u"Банка"_s;
                         account.acc = u"IBAN7"_s;
                         account.defacc = 1;
                         return BankAccountsData::Store(t.doc(), account, loaded) != 0;
                     },
                     Gone(u"Банковата сметка"_s, u"изтрита"_s),
                     {"SELECT id FROM banks WHERE id = 5;", "SELECT id FROM banks WHERE defacc <> 1;"}});
    // The opening quantity a card stores after the item itself.
    cases.push_back(
        {"opening_quantity",
         [](T&) {},
         "DELETE FROM stocks WHERE code = 'B'; DELETE FROM stores_qtty WHERE code = 'B';",
         [](T& t) { return t.doc().SetInitialQuantity(u"B"_s, 1, 5) == 1; },
         Gone(u"Артикулът"_s, u"изтрит"_s),
         {"SELECT item_code FROM revisions_cmp WHERE item_code = 'B';",
          "SELECT code FROM stores_qtty WHERE code = 'B';", "SELECT code FROM stocks WHERE code = 'B';"}});
    return cases;
}

// Shared by every case: store the record, arm the deletion, save again, then check the refusal,
// the tables and the remembered names.
TEST_P(StoredRecordGoneTest, ARecordDeletedWhileOnScreenIsRefusedAndNothingIsWritten) {
    const GoneCase& c = GetParam();
    c.store(*this);
    // An ASSERT inside the store lambda returns only from the lambda, so the fatal failure is
    // checked here to stop the test.
    ASSERT_FALSE(HasFatalFailure());
    // Clears the messages of the first save, so only what the second save says is compared with
    // the refusal.
    recorder().clear();
    const QStringList rememberedBefore = rememberedNames();
    // The deletion is committed while the save waits for the database: after any reading the save
    // makes before its transaction, before the transaction's first statement.
    ASSERT_TRUE(storeMeanwhile(c.deletion));
    EXPECT_FALSE(c.saveAgain(*this));
    // Proves the deletion was committed while the save ran. Without this, a save that never
    // reached the database would pass the same checks.
    EXPECT_TRUE(storedMeanwhile());
    // Exactly one message, and exactly the refusal text.
    EXPECT_EQ(recorder().texts(), QStringList{c.refusal});
    EXPECT_EQ(rowsOf(c.nothingLeft), QStringList());
    // The refused save must not add any remembered person, transporter or VAT ground.
    EXPECT_EQ(rememberedNames(), rememberedBefore);
}

// RewritingSaves runs once when the suite registers. The generator makes each case's name the test
// name.
INSTANTIATE_TEST_SUITE_P(EveryRewritingSave, StoredRecordGoneTest, ::testing::ValuesIn(RewritingSaves()),
                         [](const ::testing::TestParamInfo<GoneCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
