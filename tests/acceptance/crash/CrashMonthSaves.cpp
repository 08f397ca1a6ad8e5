/*
 * Builds the month's saves as one ordered list and runs an entry by its index: each entry pairs a
 * short name with a function that takes the document and an Observer. Deliveries, sales, the
 * transfer and the cash operation take the save lock their own view takes, report it through
 * `lockTaken`, call `moment` once the lock is held and again after the store, then release it.
 * Production, the stock count, the card saves, the annulment and the deletions call neither hook.
 * Every number, count and source document is read from the database when the save runs, so later
 * entries rely on what earlier entries stored and the list's order matters.
 */
#include "tests/acceptance/crash/CrashMonthSaves.h"
#include "tests/acceptance/crash/CrashMonthRecordSaves.h"
#include "tests/support/LoadedSale.h"

#include "app/cash/CashOperationStore.h"
#include "app/cash/CashSaveLocks.h"
#include "app/data/CBrinvastelDoc.h"
#include "app/data/DocumentSaveLock.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/records/CDBCaseRecordEntry.h"
#include "app/data/records/CDBRevisionEntry.h"
#include "app/data/records/CGenericSellDoc.h"
#include "app/data/records/st_cash_operation.h"
#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_stock_item.h"
#include "app/purchasing/DeliveryNumbering.h"
#include "app/purchasing/DeliverySave.h"
#include "app/sales/SaleDocKinds.h"
#include "app/sales/SaleNumbering.h"
#include "app/sales/SaleSaveLock.h"
#include "app/sales/SaleSaveStatements.h"
#include "app/sales/SaleStockStatements.h"
#include "app/sales/SaleTransaction.h"
#include "app/sales/SaleUpdateStatements.h"
#include "app/shell/DocumentRemoval.h"
#include "app/shell/widgets/SaveLockWaitBox.h"
#include "app/stockops/CProductionOperation.h"
#include "app/stockops/ProductionNumbering.h"
#include "app/stockops/ProductionSave.h"
#include "app/stockops/RevisionSave.h"
#include "app/stockops/TransferNumbering.h"
#include "app/stockops/TransferSave.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace CrashMonthSaves {

namespace {

// The lock the view of the save takes, held until the object ends.
class ViewLock {
public:
    // Reports the lock only once it is held: `lockTaken` gets the file name and whether a lock
    // left by an ended holder was taken over, then `moment` lets the test stop between the lock
    // and the store.
    ViewLock(const QString& fileName, const Observer& observer)
        : m_lock(CBrinvastelDoc::GetDBFolder(0), fileName) {
        m_held = SaveLockWaitBox(nullptr, u"Друго работно място записва в базата данни."_s).Take(m_lock);
        if (m_held && observer.lockTaken)
            observer.lockTaken(fileName, m_lock.TookOver());
        if (m_held && observer.moment)
            observer.moment();
    }
    bool held() const { return m_held; }
    void release() { m_lock.Release(); }

private:
    DocumentSaveLock m_lock;
    bool m_held = false;
};

// One document line by item code; for example {A, 20, 3} is 20 of item A at 3 each.
struct Line {
    QString code;
    double quantity;
    double price;
};

// The item's name as stored now: a line is begun with the item its code names at the moment.
QString ItemName(CBrinvastelDoc& doc, const QString& code) {
    st_stock_item item;
    // `LoadItem` returning 1 means the code was found; any other result gives an empty name rather
    // than a failure.
    return doc.LoadItem(code, &item, 0, 5, 2, -1) == 1 ? item.stock_name : QString();
}

// Callers number `seq` from 1 in the order of their lines. The name is read at call time, so a
// line carries whatever name the code has in the database then.
CDBStockSellEntry Entry(CBrinvastelDoc& doc, int seq, const Line& line) {
    CDBStockSellEntry entry;
    entry.seq_id = seq;
    entry.sel_price = 1;
    entry.item_code = line.code;
    entry.vis_code = line.code;
    entry.item_name = ItemName(doc, line.code);
    entry.item_group = 1;
    entry.item_units = u"бр."_s;
    entry.quantity = line.quantity;
    entry.price = line.price;
    return entry;
}

// Builds the supplier's delivery for day 2 and sums its lines. For the first delivery, {A,20,3},
// {B,10,5} and {M,40,2} give 60 + 50 + 80 = 190, so VAT is 38 and the total is 228.
bool Deliver(CBrinvastelDoc& doc, const Observer& observer, const QList<Line>& lines) {
    CGenericSellDoc document;
    document.doc_dt = Day(2);
    document.pay_dt = Day(9);
    document.recv_dt = Day(2);
    document.given_by = u"Доставчик"_s;
    document.received_by = u"Склад"_s;
    // Fails before any lock is taken if the supplier cannot be loaded.
    if (doc.LoadPartner(Supplier, &document.partner) != 1)
        return false;
    doc.LoadFirmData(&document.firm);
    double sum = 0.0;
    int seq = 0;
    for (const Line& line : lines) {
        const CDBStockSellEntry entry = Entry(doc, ++seq, line);
        document.AddLine(&entry);
        sum += line.quantity * line.price;
    }
    // The lock is taken only after the lines are built, and the number is read after that, so the
    // whole lock span covers just the numbering and the store.
    ViewLock lock(DeliverySave::LockFileName(), observer);
    qint64 number = DeliveryNumbering::GetMaxDeliveryNumber(doc) + 1;
    // `ResolveNewNumber` may replace the max-plus-one number. When the lock was not taken, the
    // number is not used at all.
    if (!lock.held() || !DeliveryNumbering::ResolveNewNumber(doc, &number))
        return false;
    document.doc_id = number;
    DeliverySaveInput input;
    input.document = &document;
    // The supplier's invoice number is the delivery number with the "Ф-" prefix, e.g. Ф-1 for
    // delivery 1.
    input.invoiceNumber = u"Ф-%1"_s.arg(number);
    input.sum = sum;
    input.vatAmount = sum * 0.2;
    input.total = sum * 1.2;
    input.storeId = Warehouse;
    const bool stored = DeliverySave::Store(doc, input);
    // The second moment falls after the delivery is stored but before its lock is released.
    if (stored && observer.moment)
        observer.moment();
    lock.release();
    return stored;
}

// Stores one production of P with M as its material. It takes no lock and reports no moments, so
// the test can stop it only at engine steps.
bool Produce(CBrinvastelDoc& doc) {
    CProductionOperation operation;
    CProductionItem product(1, u"P"_s, u"Маса"_s, 1, u"бр."_s, 4, 1.5, 0.0, 2);
    product.AddMaterial(CProductionMaterial(u"M"_s, u"Дъска"_s, 1, u"м"_s, 2, 2, 2));
    operation.AddItem(product);
    ProductionSaveInput input;
    // The number is the stored maximum plus one, read when the save runs.
    input.number = ProductionNumbering::GetMaxDocId(doc) + 1;
    input.date = Day(4);
    input.producer = u"Цех"_s;
    input.storeId = Warehouse;
    input.operation = &operation;
    return ProductionSave::StoreNew(doc, input);
}

// The sale view's save lock, taken as the view takes it.
bool TakeSaleLock(SaleSaveLock& lock, const Observer& observer) {
    // When the wait box does not take the lock, the function returns before anything is reported.
    if (!SaveLockWaitBox(nullptr, u"Друго работно място записва продажба."_s).Take(lock))
        return false;
    if (observer.lockTaken)
        observer.lockTaken(SaleSaveLock::FileName(), lock.TookOver());
    if (observer.moment)
        observer.moment();
    return true;
}

// A new sale document of the kind; `source` is the document it is made for (the invoiced stock note
// of an invoice for a stock note, the corrected invoice of a credit note).
bool Sell(CBrinvastelDoc& doc, const Observer& observer, int kind, const QList<Line>& lines,
          qint64 source = 0) {
    // The lock is taken before the number is drawn, so `NextNumberOfKind` reads the numbers as
    // they stand while the lock is held.
    SaleSaveLock lock(CBrinvastelDoc::GetDBFolder(0));
    if (!TakeSaleLock(lock, observer))
        return false;

    SaleSaveInput input;
    input.docType = kind;
    bool ok = true;
    input.docId = SaleNumbering::NextNumberOfKind(doc, kind, &ok);
    // A failed numbering ends the save before any statement is built.
    if (!ok)
        return false;
    input.docDate = Day(10);
    input.recvDate = input.docDate;
    input.payDate = Day(17);
    input.taxEventDate = input.docDate;
    input.givenBy = u"Иван"_s;
    input.receivedBy = u"Петър"_s;
    input.compiledBy = u"Мария"_s;
    if (doc.LoadPartner(Customer, &input.partner) != 1)
        return false;
    doc.LoadFirmData(&input.firm);
    input.storeId = Warehouse;
    // `source` is 0 for kinds that are made for no other document.
    input.toInvoiceId = source;
    input.toInvoiceDate = Day(10);
    double sum = 0.0;
    int seq = 0;
    for (const Line& line : lines) {
        input.lines.append(Entry(doc, ++seq, line));
        sum += line.quantity * line.price;
    }
    // The sums are the net sum, 0, the sum again, 20% VAT and the total. For the first invoice,
    // {A,2,6} and {B,1,9} give 21, 0, 21, 4.2 and 25.2.
    input.sums = {sum, 0.0, sum, sum * 0.2, sum * 1.2};

    SaleStockStatements stock(doc, 2);
    const SaleSaveStatementList list =
        SaleSaveStatements::BuildNew(doc, input, SaleSaveStatements::StockBuilder(doc, stock));
    // The statements are built first and run as one transaction on database 1. A build that is not
    // ok stops the save before anything is written.
    if (!list.ok || !RunSaleTransaction(doc.GetDB(1), SaleSaveStatements::ForTransaction(list)))
        return false;
    // Remembered values are written only after the transaction has run.
    SaleSaveStatements::WriteRememberedValues(list.remembered);
    if (observer.moment)
        observer.moment();
    lock.Release();
    return true;
}

bool Transfer(CBrinvastelDoc& doc, const Observer& observer) {
    // The transfer takes "modsales.lock", the same lock file as the sale view's lock that the
    // test's `SaveLocks` lists.
    ViewLock lock(u"modsales.lock"_s, observer);
    if (!lock.held())
        return false;
    TransferSaveInput input;
    // Read after the lock is held, so the number follows whatever the saves before it stored.
    input.number = TransferNumbering::GetNextTransferNumber(doc);
    input.date = Day(12);
    input.storeFrom = Warehouse;
    input.storeTo = Shop;
    input.givenBy = u"Иван"_s;
    input.receivedBy = u"Мария"_s;
    input.reason = u"Зареждане"_s;
    input.lines = {{u"A"_s, u"Артикул A"_s, u"бр."_s, 1, 5, 3}, {u"P"_s, u"Маса"_s, u"бр."_s, 1, 1, 5.5}};
    const bool stored = TransferSave::StoreNew(doc, input);
    if (stored && observer.moment)
        observer.moment();
    lock.release();
    return stored;
}

// A count of the warehouse: one item found short, one over, one as expected.
bool StockCount(CBrinvastelDoc& doc) {
    // The count gets the number after the last stored count.
    CDBRevisionEntry entry(Day(15), doc.GetLastRevisionID() + 1);
    const struct {
        const char16_t* code;
        double difference;
    } counted[] = {{u"A", -1.5}, {u"B", 2}, {u"M", 0}};
    for (const auto& item : counted) {
        const QString code = QString::fromUtf16(item.code);
        SqlTable table;
        // Reads the item's current warehouse quantity. No row, or more than one, fails the whole
        // count before it is stored.
        if (!SqlGateway::Query(doc.GetDB(1),
                               SqlGateway::Format("SELECT quantity FROM stores_qtty WHERE store_id = %d AND "
                                                  "code = '%q';",
                                                  Warehouse, code.toLatin1().constData()),
                               &table) ||
            table.rows() != 1)
            return false;
        const double expected = table.toDouble(1, 0);
        // The counted quantity is the stored one plus the difference; had A held 10, it would be
        // counted at 8.5.
        entry.components.append(CDBRevisionComponent(code, ItemName(doc, code), 1, u"Стоки"_s, u"бр."_s,
                                                     expected, expected + item.difference, 2, 0, 0));
    }
    RevisionSaveInput input;
    input.notes = u"Месечна"_s;
    input.storeId = Warehouse;
    return RevisionSave::Store(doc, &entry, input);
}

// Stored as the cash view stores it (CashOperationStore::RunUnderSaveLocks), with its two locks seen.
bool Cash(CBrinvastelDoc& doc, const Observer& observer) {
    st_cash_operation operation;
    operation.op_type = 1;
    operation.osnovanie = u"Наем"_s;
    operation.doc_dt = Day(20);
    operation.pay_to_dt = Day(25);
    operation.description = u"Наем за март"_s;
    operation.partner_id = Supplier;
    operation.amount = 300;
    operation.store_id = Warehouse;
    const auto statements =
        CashOperationStore::NewOperation(operation, {CDBCaseRecordEntry(1, Day(21), 120)});
    // The statements are built before any lock, so a failed build returns without touching either
    // lock.
    if (!statements)
        return false;
    CashSaveLocks locks(CBrinvastelDoc::GetDBFolder(0));
    if (!locks.AcquireWithWaitBox(nullptr))
        return false;
    if (observer.lockTaken) {
        // `section(u'/', -1)` cuts the lock's path down to its file name, the form `lockTaken`
        // gets from the other saves.
        observer.lockTaken(locks.SalesLock().Path().section(u'/', -1), locks.SalesLock().TookOver());
        observer.lockTaken(locks.SuppliesLock().Path().section(u'/', -1), locks.SuppliesLock().TookOver());
    }
    // This moment lies between taking both locks and running the statements.
    if (observer.moment)
        observer.moment();
    const bool stored = CashOperationStore::Run(doc, *statements);
    if (stored && observer.moment)
        observer.moment();
    locks.Release();
    return stored;
}

// The invoice (not a note) stored last.
qint64 LastInvoice(CBrinvastelDoc& doc) {
    // The cast makes the maximum numeric, so 10 ranks above 9 instead of sorting as text. doc_type
    // '0' leaves out the notes.
    return Number(doc, "SELECT MAX(CAST(doc_id AS INTEGER)) FROM invoices_main WHERE doc_type = '0';");
}

// The returned goods of the credit note opened in the sale view and saved again with other people
// on it, as the view saves a stored document of the kind (its lines and stock stay).
bool ResaveReturnedGoods(CBrinvastelDoc& doc, const Observer& observer) {
    // Picks the newest stock document of type 2. Number gives -1 when its query fails, so both
    // that and an empty table end the save here.
    const qint64 number =
        Number(doc, "SELECT MAX(CAST(doc_id AS INTEGER)) FROM stokovi_main WHERE doc_type = '2';");
    if (number <= 0)
        return false;
    SaleSaveLock lock(CBrinvastelDoc::GetDBFolder(0));
    if (!TakeSaleLock(lock, observer))
        return false;
    SaleSaveInput input;
    input.docType = SaleKind::ReturnedGoods;
    input.docId = number;
    // The save updates a stored document. `LoadedSale` supplies that document as it is stored, so
    // only the header fields set here change.
    input.isNew = false;
    input.docDate = Day(14);
    input.recvDate = input.docDate;
    input.payDate = input.docDate;
    input.taxEventDate = input.docDate;
    input.givenBy = u"Стоян"_s;
    input.receivedBy = u"Петър"_s;
    input.compiledBy = u"Теодора"_s;
    // The people, the transporter and the VAT reason are the values that differ from the stored
    // document.
    input.transportedBy = u"Куриер Експрес"_s;
    input.vatReason = u"Върната стока"_s;
    if (doc.LoadPartner(Customer, &input.partner) != 1)
        return false;
    doc.LoadFirmData(&input.firm);
    input.storeId = Warehouse;
    const SaleSaveStatementList list =
        SaleUpdateStatements::Build(doc, input, LoadedSale(doc, input.docType, input.docId));
    if (!list.ok || !RunSaleTransaction(doc.GetDB(1), SaleSaveStatements::ForTransaction(list)))
        return false;
    SaleSaveStatements::WriteRememberedValues(list.remembered);
    if (observer.moment)
        observer.moment();
    lock.Release();
    return true;
}

// The debit note annulled as the frame's annulment command does it, its stock note deleted.
bool AnnulDebitNote(CBrinvastelDoc& doc) {
    const qint64 number =
        Number(doc, "SELECT MAX(CAST(doc_id AS INTEGER)) FROM invoices_main WHERE doc_type = '1';");
    if (number <= 0)
        return false;
    // A negative type means the number was resolved to neither kind; the bound stock note is then
    // not looked up and the function returns false.
    const int docType = DocumentRemoval::ResolveInvoiceType(doc, number, DocumentRemoval::DebitNoteType,
                                                            DocumentRemoval::InvoiceType);
    const std::optional<qint64> note =
        docType >= 0 ? DocumentRemoval::BoundStockNote(doc, number, docType) : std::nullopt;
    // Only a `Done` result counts as stored; a missing stock note fails before any annulment is
    // tried.
    return note && DocumentRemoval::AnnulInvoice(doc, number, docType, *note,
                                                 DocumentRemoval::NoteAfterAnnulment::Delete) ==
                       DocumentRemoval::AnnulmentResult::Done;
}

bool DeleteLastStockNote(CBrinvastelDoc& doc) {
    const qint64 number =
        Number(doc, "SELECT MAX(CAST(doc_id AS INTEGER)) FROM stokovi_main WHERE invoiced = '0';");
    return number > 0 && doc.DeleteStockNote(number, -1) == 1;
}

bool DeleteLastDelivery(CBrinvastelDoc& doc) {
    const qint64 number = DeliveryNumbering::GetMaxDeliveryNumber(doc);
    // The newest delivery is deleted from the warehouse; `DeleteSupplyDocument` must return 1 for
    // success.
    return number > 0 && doc.DeleteSupplyDocument(number, Warehouse) == 1;
}

bool DeleteLastInvoice(CBrinvastelDoc& doc) {
    const qint64 number = LastInvoice(doc);
    // The newest invoice is found with doc_type '0', the same query `LastInvoice` uses.
    return number > 0 && DocumentRemoval::DeleteInvoiceDocument(doc, number, DocumentRemoval::InvoiceType, 0);
}

// `name` feeds failure output through Name; `run` is the save itself.
struct Save {
    const char16_t* name;
    std::function<bool(CBrinvastelDoc&, const Observer&)> run;
};

// Built once on the first call. Its order is the month's, and entries such as the credit note, the
// debit note and the deletions find the documents that earlier entries stored.
const QList<Save>& Saves() {
    static const QList<Save> saves = {
        {u"delivery",
         [](CBrinvastelDoc& doc, const Observer& o) {
             return Deliver(doc, o, {{u"A"_s, 20, 3}, {u"B"_s, 10, 5}, {u"M"_s, 40, 2}});
         }},
        {u"production", [](CBrinvastelDoc& doc, const Observer&) { return Produce(doc); }},
        {u"stock note",
         [](CBrinvastelDoc& doc, const Observer& o) {
             return Sell(doc, o, SaleKind::StockNote, {{u"A"_s, 3, 6}, {u"P"_s, 1, 12}});
         }},
        {u"invoice",
         [](CBrinvastelDoc& doc, const Observer& o) {
             return Sell(doc, o, SaleKind::Invoice, {{u"A"_s, 2, 6}, {u"B"_s, 1, 9}});
         }},
        {u"invoice for the stock note",
         [](CBrinvastelDoc& doc, const Observer& o) {
             // The source passed is one less than what `GetLastStockNoteNumber` returns at this
             // point of the month.
             return Sell(doc, o, SaleKind::InvoiceForStockNote, {{u"A"_s, 3, 6}, {u"P"_s, 1, 12}},
                         SaleNumbering::GetLastStockNoteNumber(doc) - 1);
         }},
        {u"credit note",
         [](CBrinvastelDoc& doc, const Observer& o) {
             // The credit note's source is one less than the newest invoice's number, read when
             // this entry runs.
             return Sell(doc, o, SaleKind::CreditNote, {{u"A"_s, 1, 6}}, LastInvoice(doc) - 1);
         }},
        {u"proforma",
         [](CBrinvastelDoc& doc, const Observer& o) {
             return Sell(doc, o, SaleKind::Proforma, {{u"B"_s, 4, 9}});
         }},
        {u"transfer", [](CBrinvastelDoc& doc, const Observer& o) { return Transfer(doc, o); }},
        {u"stock count", [](CBrinvastelDoc& doc, const Observer&) { return StockCount(doc); }},
        {u"cash operation", [](CBrinvastelDoc& doc, const Observer& o) { return Cash(doc, o); }},
        {u"second stock note",
         [](CBrinvastelDoc& doc, const Observer& o) {
             return Sell(doc, o, SaleKind::StockNote, {{u"B"_s, 2, 9}, {u"M"_s, 1, 4}});
         }},
        {u"second delivery",
         [](CBrinvastelDoc& doc, const Observer& o) {
             return Deliver(doc, o, {{u"A"_s, 10, 4}});
         }},
        {u"debit note",
         [](CBrinvastelDoc& doc, const Observer& o) {
             return Sell(
                 doc, o, SaleKind::DebitNote, {{u"B"_s, 1, 9}, {u"M"_s, 2, 4}},
                 Number(doc, "SELECT MIN(CAST(doc_id AS INTEGER)) FROM invoices_main WHERE doc_type = '0';"));
         }},
        {u"returned goods saved again",
         [](CBrinvastelDoc& doc, const Observer& o) { return ResaveReturnedGoods(doc, o); }},
        {u"new item card", [](CBrinvastelDoc& doc, const Observer&) { return NewItemCard(doc); }},
        {u"item card edited", [](CBrinvastelDoc& doc, const Observer&) { return EditedItemCard(doc); }},
        {u"new partner card", [](CBrinvastelDoc& doc, const Observer&) { return NewPartnerCard(doc); }},
        {u"partner card edited",
         [](CBrinvastelDoc& doc, const Observer&) { return EditedPartnerCard(doc, Customer); }},
        {u"offer", [](CBrinvastelDoc& doc, const Observer&) { return NewOffer(doc); }},
        {u"request",
         [](CBrinvastelDoc& doc, const Observer&) { return NewRequest(doc, Supplier, Warehouse); }},
        {u"warranty card",
         [](CBrinvastelDoc& doc, const Observer&) { return NewWarrantyCard(doc, Customer); }},
        {u"debit note annulled", [](CBrinvastelDoc& doc, const Observer&) { return AnnulDebitNote(doc); }},
        {u"stock note deleted",
         [](CBrinvastelDoc& doc, const Observer&) { return DeleteLastStockNote(doc); }},
        {u"delivery deleted", [](CBrinvastelDoc& doc, const Observer&) { return DeleteLastDelivery(doc); }},
        {u"invoice deleted", [](CBrinvastelDoc& doc, const Observer&) { return DeleteLastInvoice(doc); }},
        {u"transfer deleted",
         [](CBrinvastelDoc& doc, const Observer&) {
             // Deletes the transfer numbered one below the next transfer number, read at this
             // point.
             return doc.DeleteTransfer(TransferNumbering::GetNextTransferNumber(doc) - 1) == 1;
         }},
    };
    return saves;
}

} // namespace

int Count() {
    return int(Saves().size());
}

QString Name(int index) {
    // Any index outside the list gives "?" rather than failing.
    return index >= 0 && index < Count() ? QString::fromUtf16(Saves().at(index).name) : u"?"_s;
}

bool Run(CBrinvastelDoc& doc, int index, const Observer& observer) {
    // An index outside the list returns false without running anything.
    return index >= 0 && index < Count() && Saves().at(index).run(doc, observer);
}

} // namespace CrashMonthSaves
