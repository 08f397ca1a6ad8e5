#include "app/data/StoresData.h"

#include "app/data/CBrinvastelDoc.h"
#include "app/data/KeptLastId.h"
#include "app/data/LoadedRecord.h"
#include "app/data/RecordUse.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/StorableValues.h"
#include "app/data/StoreRows.h"
#include "app/data/TransactionGuard.h"
#include "app/data/records/st_store.h"
#include "helperfunc/TextConversion.h"

namespace {

// Changes of `stores` wait for a busy database at most 50 times, 100 ms apart.
BusyPolicy StoreChangeBusy() {
    return {50, 100};
}

bool HasManualRange(const st_store& store) {
    return store.invoice_auto == 0 && !(store.invoice_from == 0 && store.invoice_to == 0);
}

// The setting that keeps the largest store id ever given, so that a store deleted as the last
// one does not pass its id on to the next.
constexpr const char* kLastStoreIdKey = "stores_last_id";

// Every column of a document that names a store.
const QList<KeptLastId::IdColumn> kDocumentStoreColumns{
    {"stokovi_main", "store_id"},      {"invoices_main", "store_id"},   {"supplies_main", "store_id"},
    {"requests_main", "store_id"},     {"revisions", "store_id"},       {"revisions_cmp", "store_id"},
    {"production", "store_id"},        {"cash_register", "store_id"},   {"soldmat", "store_id"},
    {"transfers_main", "object_from"}, {"transfers_main", "object_to"},
};

// The id a new store takes: above every id ever given, that is above every store, every id still
// named by a document or a stock row (left by a store removed before ids were kept), and the
// largest id kept in the settings.
QByteArray NextStoreIdStatement() {
    return KeptLastId::NextIdQuery(
        kLastStoreIdKey,
        QList<KeptLastId::IdColumn>{{"stores", "id"}, {"stores_qtty", "store_id"}} + kDocumentStoreColumns);
}

// Keeps `id` as the largest store id given, unless a larger one is kept already.
QByteArray KeepLastStoreIdStatement(int id) {
    return KeptLastId::KeepStatement(kLastStoreIdKey, id);
}

QByteArray AllStoresStatement() {
    return QByteArrayLiteral(
        "SELECT id, description, city, mol, invoice_auto, invoice_from, invoice_to, users, "
        "is_hidden FROM stores ORDER BY id ASC;");
}

void ReadStores(const SqlTable& table, QList<st_store>* stores) {
    stores->clear();
    for (int row = 1; row <= table.rows(); ++row) {
        st_store store;
        store.id = table.toInt(row, 0);
        store.description = table.text(row, 1);
        store.city = table.text(row, 2);
        store.mol = table.text(row, 3);
        store.invoice_auto = table.toInt(row, 4);
        store.invoice_from = table.text(row, 5).toLongLong();
        store.invoice_to = table.text(row, 6).toLongLong();
        store.users = table.text(row, 7);
        store.is_hidden = table.toInt(row, 8);
        stores->append(store);
    }
}

} // namespace

bool StoresData::LoadAll(CBrinvastelDoc& doc, QList<st_store>* stores) {
    stores->clear();
    SqlTable table;
    if (!SqlGateway::Query(doc.GetDB(1), AllStoresStatement(), &table))
        return false;
    ReadStores(table, stores);
    return true;
}

StoresData::Range StoresData::CheckRange(const QList<st_store>& stores, const st_store& store,
                                         QString* other) {
    if (!HasManualRange(store))
        return Range::Valid;
    if (store.invoice_from > store.invoice_to)
        return Range::FromAfterTo;
    for (const st_store& stored : stores) {
        if (stored.id == store.id || !HasManualRange(stored))
            continue;
        if (store.invoice_from <= stored.invoice_to && stored.invoice_from <= store.invoice_to) {
            *other = stored.description;
            return Range::Overlaps;
        }
    }
    return Range::Valid;
}

namespace {

// The names of a store's users text, each followed by ";".
QStringList UserNames(const QString& users) {
    return users.split(u';', Qt::SkipEmptyParts);
}

// The users stored now with the operator's changes to the users the window loaded: a user whose
// mark the operator took away loses the access, one the operator marked gains it, and every other
// keeps what is stored now (an access another window or copy gave or took meanwhile).
QString MergedUsers(const QString& storedNow, const QString& loaded, const QString& edited) {
    const QStringList was = UserNames(loaded);
    const QStringList is = UserNames(edited);
    QStringList merged;
    for (const QString& name : UserNames(storedNow))
        if (is.contains(name) || !was.contains(name))
            merged.append(name);
    for (const QString& name : is)
        if (!was.contains(name) && !merged.contains(name))
            merged.append(name);
    QString users;
    for (const QString& name : merged)
        users += name + u';';
    return users;
}

// The store's fields as the window loaded and as the operator left them; the users as merged.
RecordChange EditedStore(const st_store& store, const st_store& loaded, const QString& storedUsers,
                         const QString& mergedUsers) {
    using namespace Qt::StringLiterals;
    RecordChange edited(RewrittenRecord::Kind::Store, "stores", SqlGateway::Format("id = '%d'", store.id));
    edited.Text("description", u"Наименование"_s, loaded.description, store.description)
        .Text("city", u"Град"_s, loaded.city, store.city)
        .Text("mol", u"МОЛ"_s, loaded.mol, store.mol)
        .Integer("invoice_auto", u"Автоматична номерация на фактурите"_s, loaded.invoice_auto,
                 store.invoice_auto)
        .Integer("invoice_from", u"Фактури от номер"_s, loaded.invoice_from, store.invoice_from)
        .Integer("invoice_to", u"Фактури до номер"_s, loaded.invoice_to, store.invoice_to)
        .Text("users", u"Разрешени потребители"_s, storedUsers, mergedUsers)
        .Integer("is_hidden", u"Обектът е скрит"_s, loaded.is_hidden, store.is_hidden);
    return edited;
}

} // namespace

int StoresData::Store(CBrinvastelDoc& doc, const st_store& store, const st_store& loaded, Range* range,
                      QString* other) {
    *range = Range::Valid;
    StorableValues values;
    const QByteArray description = values.Ansi(store.description);
    const QByteArray city = values.Ansi(store.city);
    const QByteArray mol = values.Ansi(store.mol);
    const QByteArray users = values.Ansi(store.users);
    if (!values.Check())
        return -1;
    TransactionGuard transaction(doc.GetDB(1), StoreChangeBusy());
    // The stores as they are now, read inside the write transaction: the ranges are compared with
    // them, so two copies saving overlapping ranges at once cannot both succeed, and a stored store
    // is changed from what it holds now.
    SqlTable table;
    if (!transaction.Query(AllStoresStatement(), &table))
        return -1;
    QList<st_store> stores;
    ReadStores(table, &stores);
    int id = store.id;
    if (id < 0) {
        *range = CheckRange(stores, store, other);
        if (*range != Range::Valid)
            return -1;
        SqlTable next;
        if (!transaction.Query(NextStoreIdStatement(), &next))
            return -1;
        id = next.toInt(1, 0);
        if (!transaction.Exec(SqlGateway::Format(
                "INSERT INTO stores (id, description, city, mol, invoice_auto, invoice_from, invoice_to, "
                "users, is_hidden) VALUES ('%d', '%q', '%q', '%q', '%d', '%lld', '%lld', '%q', '%d');",
                id, description.constData(), city.constData(), mol.constData(), store.invoice_auto,
                store.invoice_from, store.invoice_to, users.constData(), store.is_hidden)))
            return -1;
        // Every item gets its row in the new store, in this same transaction; the id is kept as
        // given, never to be given again.
        if (!transaction.Exec(StoreRows::OfStore(id)) || !transaction.Exec(KeepLastStoreIdStatement(id)))
            return -1;
        return transaction.Commit() ? id : -1;
    }
    // The store as it will stand: what is stored now, with the fields the operator changed.
    st_store storedNow;
    storedNow.id = -1;
    for (const st_store& stored : stores)
        if (stored.id == id)
            storedNow = stored;
    const QString mergedUsers = MergedUsers(storedNow.users, loaded.users, store.users);
    if (storedNow.id == id) {
        st_store result = storedNow;
        if (store.invoice_auto != loaded.invoice_auto)
            result.invoice_auto = store.invoice_auto;
        if (store.invoice_from != loaded.invoice_from)
            result.invoice_from = store.invoice_from;
        if (store.invoice_to != loaded.invoice_to)
            result.invoice_to = store.invoice_to;
        *range = CheckRange(stores, result, other);
        if (*range != Range::Valid)
            return -1;
    }
    // The row must still be there (one deleted meanwhile is refused), each changed field must hold
    // what the window loaded, and only the changed fields are written.
    if (!EditedStore(store, loaded, storedNow.users, mergedUsers).StoreInside(transaction, doc.GetDB(1)))
        return -1;
    return transaction.Commit() ? id : -1;
}

StoresData::Removal StoresData::Remove(CBrinvastelDoc& doc, int id) {
    QList<QByteArray> uses;
    for (const KeptLastId::IdColumn& named : kDocumentStoreColumns)
        uses.append(
            SqlGateway::Format("SELECT 1 FROM %s WHERE %s = '%d' LIMIT 1;", named.table, named.column, id));
    // Every item has its row in every store: only a quantity held there is a use.
    uses.append(SqlGateway::Format(
        "SELECT 1 FROM stores_qtty WHERE store_id = '%d' AND ROUND(quantity, 5) <> 0 LIMIT 1;", id));
    TransactionGuard transaction(doc.GetDB(1), StoreChangeBusy());
    // The use decides inside the transaction: a document stored meanwhile keeps the store (hidden).
    switch (RemoveUnlessUsed(
        transaction, uses,
        {SqlGateway::Format("DELETE FROM stores_qtty WHERE store_id = '%d';", id),
         SqlGateway::Format("DELETE FROM stores WHERE id = '%d';", id), KeepLastStoreIdStatement(id)},
        {SqlGateway::Format("UPDATE stores SET is_hidden = '1' WHERE id = '%d';", id)})) {
    case RecordRemoval::Deleted:
        return Removal::Deleted;
    case RecordRemoval::Hidden:
        return Removal::Hidden;
    case RecordRemoval::CheckFailed:
        return Removal::CheckFailed;
    default:
        return Removal::Failed;
    }
}
