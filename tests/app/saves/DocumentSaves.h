#pragma once

#include "app/cash/CashOperationStore.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/CDBRevisionEntry.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/data/records/st_cash_operation.h"
#include "app/data/records/st_stock_item.h"
#include "app/items/RecipeSave.h"
#include "app/purchasing/DeliverySave.h"
#include "app/purchasing/OfferSave.h"
#include "app/purchasing/RequestDocument.h"
#include "app/purchasing/RequestSave.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "app/stockops/CProductionOperation.h"
#include "app/stockops/ProductionSave.h"
#include "app/stockops/RevisionSave.h"
#include "app/stockops/TransferSave.h"
#include "tests/app/saves/SavesFixture.h"

#include <gtest/gtest.h>
#include <memory>

// The sale kinds that move stock, each with the name its case takes.
struct StockMovingSaleKind {
    const char* name;
    int kind;
};
inline const StockMovingSaleKind kStockMovingSaleKinds[] = {{"stock_note", SaleKind::StockNote},
                                                            {"invoice", SaleKind::Invoice},
                                                            {"debit_note", SaleKind::DebitNote},
                                                            {"credit_note", SaleKind::CreditNote}};

// Queries that find every row a sale writes (beside the invoice 120 that the notes correct): none must
// answer after a refused sale.
inline const QList<QByteArray> kNoSale{"SELECT doc_id FROM stokovi_main;",
                                       "SELECT doc_id FROM stokovi_items;",
                                       "SELECT doc_id FROM invoices_main WHERE doc_id <> 120;",
                                       "SELECT doc_id FROM invoices_items;", "SELECT doc_id FROM soldmat;"};

// When a record a document names goes: before the save begins, or while the save waits for the
// database (after the readings it makes before its transaction), as another copy deletes it.
enum class Deleted { BeforeTheSave, WhileSaving };

// Every save of a document that writes stock or a store, each as its view calls it, on the documents
// of the firm of SavesFixture: lines of A and a second item, in the active store unless a save
// takes a store. Each answers whether the document was stored.
class DocumentSavesFixture : public SavesFixture {
public:
    static QDateTime SaleDay() { return QDateTime(QDate(2026, 3, 14), QTime(10, 0)); }

    // The partner the documents below name, and the firm's bank account a sale names (0: none).
    int partnerId = 7;
    int bankAccountId = 0;
    // A credit note's invoice typed by hand rather than chosen from the list.
    bool toInvoiceTypedByHand = false;

    static CDBStockSellEntry SaleLine(int seq, const QString& code, int group) {
        CDBStockSellEntry line;
        line.seq_id = seq;
        line.sel_price = 1;
        line.item_code = code;
        line.item_name = QStringLiteral("Стока ") + code;
        line.begun_name = line.item_name; // taken from the item of that name
        line.item_group = group;
        line.item_units = QStringLiteral("бр.");
        line.quantity = 1;
        line.price = 5;
        line.cost_price = 2;
        return line;
    }

    // A sale of the kind with a line of A and a line of `second`, as the sale view saves it; an
    // invoice of a stock note invoices the note 120.
    bool saveSale(int kind, const CDBStockSellEntry& second) {
        SaleSaveInput in;
        in.docType = kind;
        in.docId = 150;
        in.docDate = in.recvDate = in.payDate = in.taxEventDate = SaleDay();
        in.partner.partner_id = partnerId;
        in.partner.partner_name = QStringLiteral("Контрагент ООД");
        in.bankAccountId = bankAccountId;
        in.storeId = Store;
        in.toInvoiceId = 120;
        in.toInvoiceDate = SaleDay();
        in.toInvoiceTypedByHand = toInvoiceTypedByHand;
        in.sums = {10, 0, 10, 2, 12};
        in.lines = {SaleLine(1, QStringLiteral("A"), 1), second};
        beginWithItems(&in.lines);
        SaleStockStatements stock(doc(), 2);
        const SaleSaveStatementList list =
            SaleSaveStatements::BuildNew(doc(), in, SaleSaveStatements::StockBuilder(doc(), stock));
        return list.ok && RunSaleTransaction(db(), SaleSaveStatements::ForTransaction(list));
    }

    bool saveDelivery() {
        m_delivery = std::make_unique<CGenericSellDoc>();
        m_delivery->doc_id = 5;
        m_delivery->doc_dt = m_delivery->pay_dt = SaleDay();
        m_delivery->partner.partner_id = partnerId;
        m_delivery->partner.partner_name = QStringLiteral("Контрагент ООД");
        for (const QString& code : {QStringLiteral("A"), QStringLiteral("B")}) {
            CDBStockSellEntry line = SaleLine(m_delivery->GetLines().size() + 1, code, 1);
            line.begun_row = itemRow(code);
            m_delivery->AddLine(&line);
        }
        DeliverySaveInput in;
        in.document = m_delivery.get();
        in.sum = in.total = 10;
        in.storeId = Store;
        return DeliverySave::Store(doc(), in);
    }

    bool saveProduction() {
        m_operation = CProductionOperation();
        CProductionItem product(1, QStringLiteral("P"), QStringLiteral("Маса"), 0, QStringLiteral("бр."), 2,
                                1.0, 0.0, 2);
        product.itemRow = itemRow(QStringLiteral("P"));
        CProductionMaterial material(QStringLiteral("M"), QStringLiteral("Дъска"), 0, QStringLiteral("м"), 1,
                                     2, 2);
        material.itemRow = itemRow(QStringLiteral("M"));
        product.AddMaterial(material);
        m_operation.AddItem(product);
        ProductionSaveInput in;
        in.number = 6;
        in.date = SaleDay();
        in.producer = QStringLiteral("Цех");
        in.storeId = Store;
        in.operation = &m_operation;
        return ProductionSave::StoreNew(doc(), in);
    }

    bool saveTransfer(int from = Store, int to = OtherStore) {
        TransferSaveInput in;
        in.number = 7;
        in.date = SaleDay();
        in.storeFrom = from;
        in.storeTo = to;
        in.lines = {{QStringLiteral("A"), QStringLiteral("Стока A"), QStringLiteral("бр."), 1, 2, 2,
                     itemRow(QStringLiteral("A"))},
                    {QStringLiteral("B"), QStringLiteral("Стока B"), QStringLiteral("бр."), 1, 3, 3,
                     itemRow(QStringLiteral("B"))}};
        return TransferSave::StoreNew(doc(), in);
    }

    bool saveStockCount() {
        CDBRevisionEntry count(SaleDay(), 9);
        for (const QString& code : {QStringLiteral("A"), QStringLiteral("B")}) {
            count.components.append(CDBRevisionComponent(code, QStringLiteral("Стока ") + code, 1,
                                                         QStringLiteral("Група"), QStringLiteral("бр."), 10,
                                                         12, 2.0, 0.0, 0.0));
            count.components.last().begun_row = itemRow(code);
        }
        RevisionSaveInput in;
        in.storeId = Store;
        return RevisionSave::Store(doc(), &count, in);
    }

    // A cash operation of the active store with one payment, as the cash operation dialog stores it.
    bool saveCashOperation() {
        st_cash_operation operation;
        operation.op_type = 0;
        operation.description = QStringLiteral("Наем");
        operation.partner_id = partnerId;
        operation.amount = 100;
        operation.store_id = Store;
        const std::optional<CashOperationStore::Statements> statements =
            CashOperationStore::NewOperation(operation, {CDBCaseRecordEntry(0, SaleDay(), 40)});
        return statements && CashOperationStore::Run(doc(), *statements);
    }

    // A request to the supplier for the active store.
    bool saveRequest() {
        RequestDocument request;
        request.number = 8;
        request.date = SaleDay();
        request.supplier.partner_id = partnerId;
        request.supplier.partner_name = QStringLiteral("Контрагент ООД");
        st_request_line line;
        line.seqId = 1;
        line.code = QStringLiteral("A");
        line.name = QStringLiteral("Стока A");
        line.itemName = QStringLiteral("Стока A");
        line.itemRow = itemRow(QStringLiteral("A"));
        line.units = QStringLiteral("бр.");
        line.quantity = 3;
        request.lines = {line};
        return RequestSave::Store(doc(), request, true, Store);
    }

    // An offer to the client with a line of A and a line typed as free text.
    bool saveOffer() {
        st_offer_header header;
        header.number = 11;
        header.date = SaleDay();
        header.customerId = 7;
        header.customerName = QStringLiteral("Контрагент ООД");
        QList<st_offer_line> lines(2);
        lines[0][st_offer_line::Code] = QStringLiteral("A");
        lines[0][st_offer_line::Name] = QStringLiteral("Стока A");
        lines[0].itemName = QStringLiteral("Стока A");
        lines[0].itemRow = itemRow(QStringLiteral("A"));
        lines[1][st_offer_line::Name] = QStringLiteral("Монтаж");
        for (st_offer_line& line : lines) {
            line[st_offer_line::Unit] = QStringLiteral("бр.");
            line[st_offer_line::Quantity] = QStringLiteral("1");
            line[st_offer_line::Price] = QStringLiteral("5.00");
            line.UpdateValue(2);
        }
        return OfferSave::Store(doc(), &header, lines, true, 2);
    }

    // A new product made of the material, as the recipe card stores it.
    bool saveRecipe() {
        st_stock_item record;
        record.code = QStringLiteral("R");
        record.stock_name = QStringLiteral("Рафт");
        record.stock_group = 1;
        record.units = QStringLiteral("бр.");
        record.is_recipe = 1;
        st_recipe_component_entry component;
        component.code = QStringLiteral("M");
        component.itemName = QStringLiteral("Дъска");
        component.itemRow = itemRow(QStringLiteral("M"));
        component.quantity = 3;
        return RecipeSave::SaveNew(doc(), record, {component}, 0) == RecipeSave::NewResult::Saved;
    }

    // The item card's opening quantity of B in the active store.
    bool saveOpeningQuantity() { return doc().SetInitialQuantity(QStringLiteral("B"), 1, 5) == 1; }

    // Every item the documents' lines name (A, B, the material M and the product P) renamed so.
    void renameEveryLineItem() {
        for (const char* code : {"A", "B", "M", "P"}) {
            renameOnItsCard(code, u"Преименуван "_s + QString::fromLatin1(code));
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    // Each item line knows the row of the item it was begun with, as a view's line does.
    void beginWithItems(QList<CDBStockSellEntry>* lines) {
        for (CDBStockSellEntry& line : *lines)
            if (line.begun_row == 0 && !line.begun_name.isEmpty())
                line.begun_row = itemRow(line.item_code);
    }

protected:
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
        // The invoice that a debit or credit note corrects.
        exec("INSERT INTO invoices_main (doc_id, doc_dt, doc_type, store_id) VALUES (120, '2026-03-10', 0, "
             "3);");
    }

    // The delivery saveDelivery stored, as its view holds it.
    std::unique_ptr<CGenericSellDoc> m_delivery;

private:
    CProductionOperation m_operation;
};
