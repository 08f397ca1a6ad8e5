// A partner, an item group, a bank account, a recipe's material or the document a cash operation is
// based on deleted after a save's window read it: removed by this copy's own deletion (the partners
// register, the groups editor, the banks dialog, the items register, which allow it while the record
// is unused; the frame's deletion of a stock note or a delivery) before the save, or by another copy
// while the save waits for the database. Every save that names the record refuses in the operator's
// words: nothing stored, no stock moved.
#include "app/data/BankAccountsData.h"
#include "app/data/RequiredRecord.h"
#include "app/data/UsersData.h"
#include "app/data/records/st_bank_account.h"
#include "app/data/records/st_user.h"
#include "app/items/CardMode.h"
#include "app/items/GroupTree.h"
#include "app/items/ItemCardSave.h"
#include "app/items/ItemDeletion.h"
#include "app/items/ItemMassChanges.h"
#include "app/items/ItemsCsvImport.h"
#include "app/items/PartnerItemData.h"
#include "app/items/RecipeSave.h"
#include "app/partners/PartnerDeletion.h"
#include "app/purchasing/OfferSave.h"
#include "app/purchasing/st_offer_header.h"
#include "app/purchasing/st_offer_line.h"
#include "app/sales/SaleUpdateStatements.h"
#include "app/shell/CsvImport.h"
#include "app/stockops/WarrantyCard.h"
#include "app/stockops/WarrantyCardStorage.h"
#include "helperfunc/TextConversion.h"
#include "tests/app/saves/DocumentSaves.h"
#include "tests/support/LoadedSale.h"

#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The kinds of record a save names, each with the number the saves below give it.
enum class Named {
    Partner,
    Group,
    BankAccount,
    Material,
    CorrectedInvoice,
    BasedOnStockNote,
    BasedOnDelivery
};

constexpr int kPartner = 9;
constexpr int kGroup = 77;
constexpr int kOtherGroup = 78;
constexpr int kBankAccount = 5;
// The stock note and the delivery a cash operation is based on.
constexpr qint64 kStockNote = 120;
constexpr qint64 kDelivery = 121;

class DeletedRecordSaveTest;

struct NamedRecordCase {
    const char* name;
    Named record;
    // Stores what the save finds already stored (the document saved again); may be empty.
    std::function<void(DeletedRecordSaveTest&)> before;
    // The save, naming the record; answers whether it stored.
    std::function<bool(DeletedRecordSaveTest&)> save;
};

void PrintTo(const NamedRecordCase& c, std::ostream* os) {
    *os << c.name;
}

QString Missing(const QString& subject, const QString& deleted) {
    return subject + u" вече не съществува в базата данни ("_s + deleted +
           u" е междувременно).\n\nОперацията не е извършена."_s;
}

QString RefusalOf(Named record) {
    switch (record) {
    case Named::Partner:
        return Missing(u"Контрагентът на операцията"_s, u"изтрит"_s);
    case Named::Group:
        return Missing(u"Артикулната група"_s, u"изтрита"_s);
    case Named::BankAccount:
        return Missing(u"Банковата сметка на документа"_s, u"изтрита"_s);
    case Named::Material:
        return u"Артикулът с код \"M2\" вече не съществува в базата данни (изтрит е междувременно).\n\n"
               u"Операцията не е извършена."_s;
    case Named::CorrectedInvoice:
        return Missing(u"Фактурата 0000000120, която документът коригира,"_s, u"изтрита"_s);
    case Named::BasedOnStockNote:
        return Missing(u"Стоковата разписка, на която се основава операцията,"_s, u"изтрита"_s);
    case Named::BasedOnDelivery:
        return Missing(u"Доставката, на която се основава операцията,"_s, u"изтрита"_s);
    }
    return {};
}

// What another copy of the program runs: the record's row (and a material's own rows) gone.
QByteArray DeletionByAnotherCopy(Named record) {
    switch (record) {
    case Named::Partner:
        return "DELETE FROM partners WHERE partner_id = 9;";
    case Named::Group:
        return "DELETE FROM groups WHERE id = 77;";
    case Named::BankAccount:
        return "DELETE FROM banks WHERE id = 5;";
    case Named::Material:
        return "DELETE FROM stocks WHERE code = 'M2'; DELETE FROM stores_qtty WHERE code = 'M2';";
    case Named::CorrectedInvoice:
        return "DELETE FROM invoices_main WHERE doc_id = 120;";
    case Named::BasedOnStockNote:
        return "DELETE FROM stokovi_main WHERE doc_id = 120;";
    case Named::BasedOnDelivery:
        return "DELETE FROM supplies_main WHERE doc_id = 121;";
    }
    return {};
}

// Where the record is removed: by this copy before the save, or by another copy while it saves.
enum class RemovedBy { ThisProgram, AnotherCopy };

// Every table a save of the cases below writes, read whole: the picture that a refused save must
// leave as it found it, the stock of every item in every store with it. The deleted record's own
// row is left out, and so are the cash operations based on a deleted document, which its deletion
// takes with it.
const QList<QByteArray> kEverySavedRow{
    "SELECT * FROM stokovi_main WHERE doc_id <> 120 ORDER BY doc_id;",
    "SELECT * FROM stokovi_items ORDER BY doc_id, seq_id;",
    "SELECT * FROM stokovi_partners ORDER BY doc_id;",
    "SELECT * FROM stokovi_firmdata ORDER BY doc_id;",
    "SELECT * FROM invoices_main WHERE doc_id <> 120 ORDER BY doc_id;",
    "SELECT * FROM invoices_items ORDER BY doc_id, seq_id;",
    "SELECT * FROM invoices_partners ORDER BY doc_id;",
    "SELECT * FROM invoices_firmdata ORDER BY doc_id;",
    "SELECT * FROM proforms_main ORDER BY doc_id;",
    "SELECT * FROM proforms_items ORDER BY doc_id, seq_id;",
    "SELECT * FROM proforms_firmdata ORDER BY doc_id;",
    "SELECT * FROM soldmat;",
    "SELECT * FROM supplies_main WHERE doc_id <> 121 ORDER BY doc_id;",
    "SELECT * FROM supplies_items ORDER BY doc_id;",
    "SELECT * FROM supplies_partners ORDER BY doc_id;",
    "SELECT * FROM requests_main ORDER BY doc_id;",
    "SELECT * FROM requests_items ORDER BY doc_id;",
    "SELECT * FROM offers ORDER BY doc_id;",
    "SELECT * FROM offers_cmp ORDER BY doc_id;",
    "SELECT * FROM gk_main ORDER BY doc_id;",
    "SELECT * FROM gk_items ORDER BY doc_id;",
    "SELECT * FROM cash_register WHERE based_on_doc_id NOT IN (120, 121) ORDER BY rec_id;",
    "SELECT * FROM cash_register_cmp ORDER BY rec_id;",
    "SELECT * FROM stock_prices ORDER BY rec_id;",
    "SELECT * FROM stock_discounts ORDER BY rec_id;",
    "SELECT * FROM stocks WHERE code <> 'M2' ORDER BY code;",
    "SELECT * FROM stocks_cmp ORDER BY owner_code, code;",
    "SELECT * FROM stores_qtty WHERE code <> 'M2' ORDER BY store_id, code;",
    "SELECT * FROM groups WHERE id <> 77 ORDER BY id;",
};

class DeletedRecordSaveTest : public DocumentSavesFixture {
public:
    void SetUp() override {
        DocumentSavesFixture::SetUp();
        // The records the saves name, none of them used yet, so this copy may delete each.
        TestPartner(kPartner, u"Нов Клиент ЕООД"_s).Insert(doc());
        exec(ToAnsi(u"INSERT INTO groups VALUES (77, 'Група 77', 0), (78, 'Група 78', 0);"_s));
        exec(ToAnsi(u"INSERT INTO banks VALUES (5, 'Банка', 'клон', 'BIC', 'IBAN', 0, 0);"_s));
        TestItem(u"M2"_s).Name(u"Материал"_s).Material().Quantity(0).CostPrice(1).Insert(doc());
        exec("UPDATE stocks SET stock_group = 78;");
        // The stock note that an invoice of a stock note invoices, or a cash income is based on; the
        // delivery a cash expense is based on.
        exec("INSERT INTO stokovi_main (doc_id, doc_dt, invoiced, store_id, partner_id) VALUES (120, "
             "'2026-03-10', 0, 3, 0);");
        exec("INSERT INTO supplies_main (doc_id, doc_dt, store_id, partner_id) VALUES (121, '2026-03-10', 3, "
             "7);");
        partnerId = kPartner;
    }

    void remove(Named record) {
        switch (record) {
        case Named::Partner:
            ASSERT_EQ(PartnerDeletion::Delete(db(), kPartner), PartnerDeletion::Result::Deleted);
            break;
        case Named::Group:
            ASSERT_EQ(GroupTree::Delete(doc(), kGroup), GroupTree::Deletion::Deleted);
            break;
        case Named::BankAccount:
            ASSERT_EQ(BankAccountsData::Remove(doc(), kBankAccount), BankAccountsData::Removal::Deleted);
            break;
        case Named::Material:
            ASSERT_EQ(ItemDeletion::Delete(doc(), u"M2"_s), ItemDeletion::Result::Deleted);
            break;
        case Named::CorrectedInvoice:
            ASSERT_EQ(doc().DeleteInvoice(120, 0), 1);
            break;
        case Named::BasedOnStockNote:
            ASSERT_EQ(doc().DeleteStockNote(kStockNote, -1), 1);
            break;
        case Named::BasedOnDelivery:
            ASSERT_EQ(doc().DeleteSupplyDocument(kDelivery, Store), 1);
            break;
        }
    }

    // A sale of the kind stored under number 20 for partner 7, as an earlier save left it.
    void storeSale(int kind) {
        const QByteArray prefix(SaleKindTablePrefix(kind));
        exec("INSERT INTO " + prefix + "_main (doc_id, doc_dt, partner_id) VALUES (20, '2026-03-14', 7);");
        if (prefix != "proforms") // the pro formas have one kind
            exec("UPDATE " + prefix +
                 "_main SET doc_type = " + QByteArray::number(SaleKindOf(kind).mainDocType) + ";");
        exec("INSERT INTO " + prefix +
             "_partners (doc_id, doc_dt, partner_name) VALUES (20, '2026-03-14', 'K');");
        exec("INSERT INTO " + prefix +
             "_firmdata (doc_id, doc_dt, firm_name) VALUES (20, '2026-03-14', 'F');");
    }
    // The stored sale saved again for partner 9 (with the firm's bank account when one is given).
    bool saveSaleAgain(int kind) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = 20;
        in.isNew = false;
        in.docDate = in.recvDate = in.payDate = in.taxEventDate = SaleDay();
        in.partner.partner_id = partnerId;
        in.partner.partner_name = u"Нов Клиент ЕООД"_s;
        in.bankAccountId = bankAccountId;
        in.storeId = Store;
        const SaleSaveStatementList list =
            SaleUpdateStatements::Build(doc(), in, LoadedSale(doc(), in.docType, in.docId));
        return list.ok && RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(list));
    }

    bool saveDeliveryAgain() {
        partnerId = 7;
        if (!saveDelivery())
            return false;
        partnerId = kPartner;
        recorder().clear();
        return true;
    }

    st_offer_header offer() const {
        st_offer_header h;
        h.number = 8;
        h.date = SaleDay();
        h.customerId = partnerId;
        h.customerName = u"Нов Клиент ЕООД"_s;
        return h;
    }
    bool saveOffer(bool isNew) {
        st_offer_header h = offer();
        return OfferSave::Store(doc(), &h, {}, isNew, 2);
    }

    WarrantyCard card() const {
        WarrantyCard c;
        c.number = 11;
        c.date = SaleDay();
        c.customerId = partnerId;
        c.customerName = u"Нов Клиент ЕООД"_s;
        c.lines = {{u"A"_s, u"Стока A"_s, u"бр."_s, 1, u"SN-1"_s, WarrantyTerm::CardTerm, QString()}};
        return c;
    }
    bool saveCard(bool isNew) {
        WarrantyCard c = card();
        if (isNew)
            return WarrantyCardStorage::Store(doc(), &c, isNew);
        // the stored card as its window loaded it, for partner 7
        WarrantyCard loaded = c;
        loaded.customerId = 7;
        LoadedRecord row = WarrantyCardStorage::StoredRow(c.number);
        row.Read(db());
        return WarrantyCardStorage::Store(doc(), &c, isNew, loaded, row);
    }
    // The card with a second line of the material, put on it from the item picker; saved again, over
    // the card as stored by saveCard(true) and loaded by its window.
    bool saveCardWithMaterial(bool isNew) {
        WarrantyCard c = card();
        const WarrantyCard loaded = c;
        c.lines.append({u"M2"_s, u"Материал"_s, u"бр."_s, 1, u"SN-2"_s, WarrantyTerm::CardTerm, QString(),
                        true, u"Материал"_s});
        if (isNew)
            return WarrantyCardStorage::Store(doc(), &c, isNew);
        LoadedRecord row = WarrantyCardStorage::StoredRow(c.number);
        row.Read(db());
        return WarrantyCardStorage::Store(doc(), &c, isNew, loaded, row);
    }

    // A cash income based on the stock note or an expense based on the delivery (as the cash operation
    // dialog stores what its labels show), for partner 7.
    static st_cash_operation BasedOn(Named source) {
        st_cash_operation operation;
        operation.op_type = source == Named::BasedOnDelivery ? 1 : 0;
        operation.based_on_doc_id = source == Named::BasedOnDelivery ? kDelivery : kStockNote;
        operation.based_on_doc_type = source == Named::BasedOnDelivery ? RequiredCashSource::DeliveryKind
                                                                       : RequiredCashSource::StockNoteKind;
        operation.doc_dt = operation.pay_to_dt = SaleDay();
        operation.description = u"Плащане"_s;
        operation.partner_id = 7;
        operation.amount = 100;
        operation.store_id = Store;
        return operation;
    }
    bool saveCashOperationBasedOn(Named source) {
        const std::optional<CashOperationStore::Statements> statements =
            CashOperationStore::NewOperation(BasedOn(source), {CDBCaseRecordEntry(0, SaleDay(), 40)});
        return statements && CashOperationStore::Run(doc(), *statements);
    }
    // The stored operation 1 based on the document, loaded as the cash register opens it for a change.
    void storeCashOperationBasedOn(Named source) {
        const bool income = source == Named::BasedOnStockNote;
        exec("INSERT INTO cash_register (rec_id, op_type, osnovanie, doc_dt, pay_to_dt, description, "
             "partner_id, "
             "amount, based_on_doc_id, invoice_id, bank_payment, store_id) VALUES (1, " +
             QByteArray(income ? "0" : "1") + ", '', '2026-03-14', '2026-03-14', 'P', 7, 100, " +
             QByteArray(income ? "120" : "121") + ", 0, 0, 3);");
        ASSERT_EQ(doc().LoadCashOperation(&m_loadedOperation, 1), 1);
    }
    // The loaded operation changed to 150, paid 150, and saved.
    bool changeCashOperationBasedOn() {
        st_cash_operation operation = m_loadedOperation;
        operation.amount = 150;
        const std::optional<CashOperationStore::Statements> statements = CashOperationStore::ChangedOperation(
            m_loadedOperation, {}, operation, {CDBCaseRecordEntry(1, SaleDay(), 150)});
        return statements && CashOperationStore::Run(doc(), *statements);
    }

    // The cash operation 1, stored for partner 7, changed to name partner 9.
    bool changeCashOperation() {
        st_cash_operation loaded;
        QList<CDBCaseRecordEntry> payments;
        if (doc().LoadCashOperation(&loaded, 1, &payments) != 1)
            return false;
        st_cash_operation operation = loaded;
        operation.description = u"Наем"_s;
        operation.partner_id = partnerId;
        operation.amount = 100;
        const std::optional<CashOperationStore::Statements> statements =
            CashOperationStore::ChangedOperation(loaded, payments, operation, payments);
        return statements && CashOperationStore::Run(doc(), *statements);
    }

    static st_stock_item NewCardItem(const QString& code) {
        st_stock_item item;
        item.code = code;
        item.stock_name = u"Нов артикул"_s;
        item.stock_group = kGroup;
        item.units = u"бр."_s;
        return item;
    }
    st_stock_item storedItem(const QString& code) {
        st_stock_item item;
        EXPECT_EQ(doc().LoadItem(code, &item, 0, 5, -1, -1), 1);
        return item;
    }
    // A component as the recipe card took it from its item.
    static st_recipe_component_entry Component(const QString& code) {
        st_recipe_component_entry component;
        component.code = code;
        component.itemName = code == u"M"_s ? u"Дъска"_s : u"Материал"_s;
        component.quantity = 2;
        return component;
    }

    st_cash_operation m_loadedOperation;

    bool importNewItems() {
        QList<CCsvField> fields = ItemsCsvImport::Fields(ItemsCsvImport::Kind::NewItems);
        for (int at = 0; at < 3; ++at)
            fields[at].column = at + 1;
        const CsvChosenLines lines(QList<QStringList>{{u"1"_s, u"Н-2"_s, u"Внос 2"_s, u"бр."_s}});
        return ItemsCsvImport::Run(doc(), ItemsCsvImport::Kind::NewItems, fields, lines, {}, kGroup).stored;
    }
};

std::vector<NamedRecordCase> SavesNamingARecord() {
    using T = DeletedRecordSaveTest;
    std::vector<NamedRecordCase> cases;
    const auto second = [] { return T::SaleLine(2, u"B"_s, 1); };
    // Partners: every document kind new and saved again, a conversion, the partner's item data.
    const struct {
        const char* name;
        int kind;
    } newSales[] = {
        {"stock_note", SaleKind::StockNote}, {"invoice", SaleKind::Invoice},
        {"debit_note", SaleKind::DebitNote}, {"credit_note", SaleKind::CreditNote},
        {"proforma", SaleKind::Proforma},    {"invoice_of_a_stock_note", SaleKind::InvoiceForStockNote}};
    for (const auto& sale : newSales) {
        const int kind = sale.kind;
        cases.push_back(
            {sale.name, Named::Partner, {}, [kind, second](T& t) { return t.saveSale(kind, second()); }});
    }
    const struct {
        const char* name;
        int kind;
    } savedAgain[] = {{"stock_note_saved_again", SaleKind::StockNote},
                      {"invoice_saved_again", SaleKind::Invoice},
                      {"debit_note_saved_again", SaleKind::DebitNote},
                      {"credit_note_saved_again", SaleKind::CreditNote},
                      {"proforma_saved_again", SaleKind::Proforma}};
    for (const auto& sale : savedAgain) {
        const int kind = sale.kind;
        cases.push_back({sale.name, Named::Partner, [kind](T& t) { t.storeSale(kind); },
                         [kind](T& t) { return t.saveSaleAgain(kind); }});
    }
    cases.push_back({"delivery", Named::Partner, {}, [](T& t) { return t.saveDelivery(); }});
    cases.push_back({"delivery_saved_again", Named::Partner, [](T& t) { ASSERT_TRUE(t.saveDeliveryAgain()); },
                     [](T& t) {
                         DeliverySaveInput in;
                         CGenericSellDoc delivery;
                         delivery.doc_id = 5;
                         delivery.doc_dt = delivery.pay_dt = T::SaleDay();
                         delivery.partner.partner_id = kPartner;
                         in.document = &delivery;
                         in.isNew = false;
                         in.storeId = T::Store;
                         return DeliverySave::Store(t.doc(), in);
                     }});
    cases.push_back({"request", Named::Partner, {}, [](T& t) { return t.saveRequest(); }});
    cases.push_back({"request_saved_again", Named::Partner,
                     [](T& t) {
                         t.partnerId = 7;
                         ASSERT_TRUE(t.saveRequest());
                         t.partnerId = kPartner;
                     },
                     [](T& t) {
                         RequestDocument request;
                         request.number = 8;
                         request.date = T::SaleDay();
                         request.supplier.partner_id = kPartner;
                         return RequestSave::Store(t.doc(), request, false, T::Store);
                     }});
    cases.push_back({"offer", Named::Partner, {}, [](T& t) { return t.saveOffer(true); }});
    cases.push_back({"offer_saved_again", Named::Partner,
                     [](T& t) {
                         t.partnerId = 7;
                         ASSERT_TRUE(t.saveOffer(true));
                         t.partnerId = kPartner;
                     },
                     [](T& t) { return t.saveOffer(false); }});
    cases.push_back({"warranty_card", Named::Partner, {}, [](T& t) { return t.saveCard(true); }});
    cases.push_back({"warranty_card_saved_again", Named::Partner,
                     [](T& t) {
                         t.partnerId = 7;
                         ASSERT_TRUE(t.saveCard(true));
                         t.partnerId = kPartner;
                     },
                     [](T& t) { return t.saveCard(false); }});
    cases.push_back({"cash_operation", Named::Partner, {}, [](T& t) { return t.saveCashOperation(); }});
    cases.push_back({"cash_operation_changed", Named::Partner,
                     [](T& t) {
                         t.partnerId = 7;
                         ASSERT_TRUE(t.saveCashOperation());
                         t.partnerId = kPartner;
                     },
                     [](T& t) { return t.changeCashOperation(); }});
    cases.push_back({"partner_price_of_an_item", Named::Partner, {}, [](T& t) {
                         PartnerItemData::Value price;
                         price.number = 4;
                         return PartnerItemData::Add(t.doc(), PartnerItemData::Prices, u"A"_s, u"Стока A"_s,
                                                     kPartner, price);
                     }});
    cases.push_back({"client_discount_mass_change", Named::Partner, {}, [](T& t) {
                         return ItemMassChanges::SetClientDiscount(
                             t.doc(), {{u"A"_s, u"Стока A"_s}, {u"B"_s, u"Стока B"_s}}, kPartner, 5);
                     }});
    // The invoice a debit or credit note corrects.
    for (const int kind : {SaleKind::DebitNote, SaleKind::CreditNote})
        cases.push_back(
            {kind == SaleKind::DebitNote ? "debit_note_of_an_invoice" : "credit_note_of_an_invoice",
             Named::CorrectedInvoice,
             {},
             [kind, second](T& t) {
                 t.partnerId = 7;
                 return t.saveSale(kind, second());
             }});
    // The document a cash operation is based on: a stock note for an income, a delivery for an
    // expense; stored again, the operation names the document it was stored with.
    for (const Named source : {Named::BasedOnStockNote, Named::BasedOnDelivery}) {
        const bool income = source == Named::BasedOnStockNote;
        cases.push_back({income ? "cash_income_of_a_stock_note" : "cash_expense_of_a_delivery",
                         source,
                         {},
                         [source](T& t) { return t.saveCashOperationBasedOn(source); }});
        cases.push_back(
            {income ? "cash_income_of_a_stock_note_changed" : "cash_expense_of_a_delivery_changed", source,
             [source](T& t) { t.storeCashOperationBasedOn(source); },
             [](T& t) { return t.changeCashOperationBasedOn(); }});
    }
    // The firm's bank account a sale prints.
    cases.push_back({"invoice_with_a_bank_account", Named::BankAccount, {}, [second](T& t) {
                         t.partnerId = 7;
                         t.bankAccountId = kBankAccount;
                         return t.saveSale(SaleKind::Invoice, second());
                     }});
    cases.push_back({"invoice_saved_again_with_a_bank_account", Named::BankAccount,
                     [](T& t) { t.storeSale(SaleKind::Invoice); },
                     [](T& t) {
                         t.partnerId = 7;
                         t.bankAccountId = kBankAccount;
                         return t.saveSaleAgain(SaleKind::Invoice);
                     }});
    // Item groups: every writer of an item's group, and a group stored below another.
    cases.push_back({"new_item_card", Named::Group, {}, [](T& t) {
                         st_stock_item item = T::NewCardItem(u"Н-1"_s);
                         return ItemCardSave::Save(t.doc(), CardMode::New, &item, st_stock_item(), 5.0, 2) ==
                                ItemCardSave::Outcome::Stored;
                     }});
    cases.push_back({"item_card_saved_again", Named::Group, {}, [](T& t) {
                         st_stock_item item = t.storedItem(u"B"_s);
                         const st_stock_item loaded = item;
                         item.stock_group = kGroup;
                         return ItemCardSave::Save(t.doc(), CardMode::Edit, &item, loaded, 0.0, 5) ==
                                ItemCardSave::Outcome::Stored;
                     }});
    cases.push_back({"new_recipe", Named::Group, {}, [](T& t) {
                         st_stock_item recipe = T::NewCardItem(u"Р-1"_s);
                         recipe.is_recipe = 1;
                         return RecipeSave::SaveNew(t.doc(), recipe, {T::Component(u"M"_s)}, 0.0) ==
                                RecipeSave::NewResult::Saved;
                     }});
    cases.push_back({"recipe_saved_again", Named::Group, {}, [](T& t) {
                         st_stock_item recipe = t.storedItem(u"P"_s);
                         RecipeSave::Opened opened;
                         RecipeSave::Open(t.doc(), u"P"_s, &opened);
                         recipe.stock_group = kGroup;
                         return RecipeSave::SaveEdit(t.doc(), recipe, opened, {T::Component(u"M"_s)}, 2, 2) ==
                                1;
                     }});
    cases.push_back({"group_mass_change", Named::Group, {}, [](T& t) {
                         return ItemMassChanges::ChangeGroup(t.doc(), {u"A"_s, u"B"_s}, kGroup);
                     }});
    cases.push_back({"csv_import_of_new_items", Named::Group, {}, [](T& t) { return t.importNewItems(); }});
    cases.push_back({"group_created_below", Named::Group, {}, [](T& t) {
                         return GroupTree::Create(t.doc(), u"Подгрупа"_s, kGroup) != 0;
                     }});
    cases.push_back({"group_moved_below", Named::Group, {}, [](T& t) {
                         return GroupTree::Update(t.doc(), st_group{kOtherGroup, u"Група 78"_s, 0},
                                                  st_group{kOtherGroup, u"Група 78"_s, kGroup});
                     }});
    cases.push_back({"group_created_in_the_picker", Named::Group, {}, [](T& t) {
                         st_group group{90, u"Подгрупа"_s, kGroup};
                         return t.doc().InsertGroup(&group) == 1;
                     }});
    // A recipe's materials.
    cases.push_back({"new_recipe_of_a_material", Named::Material, {}, [](T& t) {
                         st_stock_item recipe = T::NewCardItem(u"Р-1"_s);
                         recipe.stock_group = kOtherGroup;
                         recipe.is_recipe = 1;
                         return RecipeSave::SaveNew(t.doc(), recipe, {T::Component(u"M2"_s)}, 0.0) ==
                                RecipeSave::NewResult::Saved;
                     }});
    cases.push_back({"recipe_saved_again_with_a_material", Named::Material, {}, [](T& t) {
                         st_stock_item recipe = t.storedItem(u"P"_s);
                         RecipeSave::Opened opened;
                         RecipeSave::Open(t.doc(), u"P"_s, &opened);
                         return RecipeSave::SaveEdit(t.doc(), recipe, opened, {T::Component(u"M2"_s)}, 2,
                                                     2) == 1;
                     }});
    // A warranty card's line of an item.
    cases.push_back({"warranty_card_of_a_material", Named::Material, {}, [](T& t) {
                         return t.saveCardWithMaterial(true);
                     }});
    cases.push_back({"warranty_card_saved_again_with_a_material", Named::Material,
                     [](T& t) { ASSERT_TRUE(t.saveCard(true)); },
                     [](T& t) { return t.saveCardWithMaterial(false); }});
    return cases;
}

class DeletedRecordEverySaveTest
    : public DeletedRecordSaveTest,
      public ::testing::WithParamInterface<std::tuple<NamedRecordCase, RemovedBy>> {};

TEST_P(DeletedRecordEverySaveTest, TheSaveIsRefusedAndNothingIsStored) {
    const auto& [c, by] = GetParam();
    if (c.before)
        c.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList stored = rowsOf(kEverySavedRow);
    if (by == RemovedBy::ThisProgram) {
        remove(c.record);
    } else {
        ASSERT_TRUE(storeMeanwhile(DeletionByAnotherCopy(c.record)));
    }
    ASSERT_FALSE(HasFatalFailure());
    recorder().clear();
    EXPECT_FALSE(c.save(*this));
    if (by == RemovedBy::AnotherCopy) {
        EXPECT_TRUE(storedMeanwhile());
    }
    EXPECT_EQ(recorder().texts(), QStringList{RefusalOf(c.record)});
    EXPECT_EQ(rowsOf(kEverySavedRow), stored);
}

INSTANTIATE_TEST_SUITE_P(EverySaveNamingARecord, DeletedRecordEverySaveTest,
                         ::testing::Combine(::testing::ValuesIn(SavesNamingARecord()),
                                            ::testing::Values(RemovedBy::ThisProgram,
                                                              RemovedBy::AnotherCopy)),
                         [](const ::testing::TestParamInfo<std::tuple<NamedRecordCase, RemovedBy>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == RemovedBy::ThisProgram
                                         ? "_removed_here"
                                         : "_removed_by_another_copy");
                         });

// The same saves with their records in place store without a word.
class RecordInPlaceEverySaveTest : public DeletedRecordSaveTest,
                                   public ::testing::WithParamInterface<NamedRecordCase> {};

TEST_P(RecordInPlaceEverySaveTest, TheSaveStores) {
    const NamedRecordCase& c = GetParam();
    if (c.before)
        c.before(*this);
    ASSERT_FALSE(HasFatalFailure());
    const QStringList stored = rowsOf(kEverySavedRow);
    recorder().clear();
    EXPECT_TRUE(c.save(*this));
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_NE(rowsOf(kEverySavedRow), stored);
}

INSTANTIATE_TEST_SUITE_P(EverySaveNamingARecord, RecordInPlaceEverySaveTest,
                         ::testing::ValuesIn(SavesNamingARecord()),
                         [](const ::testing::TestParamInfo<NamedRecordCase>& info) {
                             return std::string(info.param.name);
                         });

// A credit note's invoice typed by hand may be one this database never held: the note is stored
// for it, while one whose invoice was chosen from the list is refused once that invoice is gone.
TEST_F(DeletedRecordSaveTest, ACreditNoteForAnInvoiceTypedByHandNeedsNoStoredInvoice) {
    exec("DELETE FROM invoices_main WHERE doc_id = 120;");
    recorder().clear();
    EXPECT_FALSE(saveSale(SaleKind::CreditNote, SaleLine(2, u"B"_s, 1)));
    EXPECT_EQ(recorder().count(), 1);
    EXPECT_EQ(rows("SELECT doc_id FROM invoices_main;"), QStringList());
    toInvoiceTypedByHand = true;
    recorder().clear();
    EXPECT_TRUE(saveSale(SaleKind::CreditNote, SaleLine(2, u"B"_s, 1)));
    EXPECT_EQ(recorder().texts(), QStringList());
    EXPECT_EQ(rows("SELECT doc_id || ':' || to_invoice FROM invoices_main;"), QStringList{u"150:120"_s});
}

// A partner named only by an offer is in use: the partners register keeps him, so a stored offer
// can always be saved again.
TEST_F(DeletedRecordSaveTest, APartnerNamedByAnOfferIsNotDeleted) {
    ASSERT_TRUE(saveOffer(true));
    EXPECT_EQ(PartnerDeletion::Delete(db(), kPartner), PartnerDeletion::Result::InUse);
    EXPECT_EQ(rows("SELECT partner_id FROM partners WHERE partner_id = 9;"), QStringList{u"9"_s});
}

// A partner, a group or a bank account deleted as the last one passes its id to nobody, also once
// the database was opened again: a document begun for the deleted partner or with the deleted account
// is refused, not stored for a newcomer.
TEST_F(DeletedRecordSaveTest, ADeletedPartnersGroupsOrBankAccountsIdIsNeverGivenAgain) {
    remove(Named::Partner);
    // the account 5 (BG11) is the last of two: deleted, its id would go to the next one added
    exec(ToAnsi(u"INSERT INTO banks VALUES (4, 'Банка', 'клон', 'BIC', 'BG44', 0, 0);"_s));
    remove(Named::BankAccount);
    const int lastGroup = GroupTree::Create(doc(), u"Група 79"_s, 0);
    ASSERT_EQ(lastGroup, 79);
    ASSERT_EQ(GroupTree::Delete(doc(), lastGroup), GroupTree::Deletion::Deleted);
    closeDoc();
    st_partner newcomer;
    newcomer.partner_name = u"Трети ООД"_s;
    ASSERT_EQ(doc().AddPartner(&newcomer), 1);
    EXPECT_EQ(newcomer.partner_id, 10);
    EXPECT_EQ(GroupTree::Create(doc(), u"Група 80"_s, 0), 80);
    EXPECT_FALSE(saveCashOperation());
    EXPECT_EQ(recorder().texts(), QStringList{RefusalOf(Named::Partner)});
    EXPECT_EQ(rows("SELECT rec_id FROM cash_register;"), QStringList());
    // the account BG11 deleted, BG99 added: a sale begun with BG11 does not name BG99
    st_bank_account account;
    account.name = u"Банка"_s;
    account.acc = u"BG99"_s;
    EXPECT_EQ(BankAccountsData::Store(doc(), account, st_bank_account()), 6);
    partnerId = 7;
    bankAccountId = kBankAccount;
    recorder().clear();
    EXPECT_FALSE(saveSale(SaleKind::Invoice, SaleLine(2, u"B"_s, 1)));
    EXPECT_EQ(recorder().texts(), QStringList{RefusalOf(Named::BankAccount)});
    EXPECT_EQ(rows("SELECT doc_id FROM invoices_main WHERE doc_id <> 120;"), QStringList());
}

// A user stored while another copy gives a store a user of its own: the store's list of users keeps
// the other copy's user beside the new one.
TEST_F(DeletedRecordSaveTest, AUserIsAddedToAStoresUsersAsTheyAreWhenStored) {
    ASSERT_TRUE(storeMeanwhile("UPDATE stores SET users = 'maria;' WHERE id = 3;"));
    st_user user;
    user.username = u"ivan"_s;
    EXPECT_TRUE(UsersData::Store(doc(), user, true, u"парола"_s, {Store}));
    EXPECT_TRUE(storedMeanwhile());
    EXPECT_EQ(rows("SELECT users FROM stores WHERE id = 3;"), QStringList{u"maria;ivan;"_s});
}

// The item card tells the operator once: the group's refusal, no error message after it.
TEST_F(DeletedRecordSaveTest, TheItemCardAnswersThatTheGroupIsGone) {
    remove(Named::Group);
    st_stock_item item = NewCardItem(u"Н-1"_s);
    EXPECT_EQ(ItemCardSave::Save(doc(), CardMode::New, &item, st_stock_item(), 0.0, 2),
              ItemCardSave::Outcome::GroupGone);
    EXPECT_EQ(recorder().texts(), QStringList{RefusalOf(Named::Group)});
}

} // namespace
