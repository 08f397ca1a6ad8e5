// Reading and moving stock: every document changes quantities only through the add and subtract
// routines here, so that an item's firm-wide quantity (`stocks`) and its quantity in each store
// (`stores_qtty`) move together. The routines either run their statements at once or hand them to
// the caller, who runs them in the same transaction as the document's own rows.
#include "app/data/CBrinvastelDoc.h"
#include "app/data/ItemCopy.h"

#include "app/data/RequiredStore.h"
#include "app/data/RewrittenRecord.h"
#include "app/data/SqlGateway.h"
#include "app/data/SqlTable.h"
#include "app/data/StockStatements.h"
#include "app/data/StorableValues.h"
#include "app/data/TransactionGuard.h"
#include "helperfunc/Numbers.h"
#include "helperfunc/TextConversion.h"

namespace {

// The whole firm rather than one store.

// Quantity and minimum from the quantity query's result: the first row, 0 and 0 when there is none
// or either cell is empty.
void ReadQuantity(const SqlTable& table, double* quantity, double* minQuantity) {
    *quantity = 0.0;
    *minQuantity = 0.0;
    if (table.rows() < 1 || table.isNull(1, 0) || table.isNull(1, 1))
        return;
    *quantity = RoundNumber(table.toDouble(1, 0), 5);
    *minQuantity = RoundNumber(table.toDouble(1, 1), 5);
}

// Whether the item is a service, telling a failed lookup (reported) from an answer: false after a
// failure. An unknown item counts as a service, so that no store row is made for it.
bool LookUpService(sqlite* db, const QByteArray& code, bool* isService) {
    SqlTable table;
    if (!SqlGateway::Query(db, StockStatements::ServiceFlag(code), &table))
        return false;
    *isService = table.rows() < 1 || table.toInt(1, 0) != 0;
    return true;
}

// The statements of one stock movement, in the order they run: the item, then its store. The store
// statement is left out for a service and for the whole firm, which has no store row.
struct StockMove {
    QByteArray item;
    QByteArray store;
};

// Runs the movement on the connection: true when both statements ran (failures are reported).
bool RunMove(sqlite* db, const StockMove& move) {
    return SqlGateway::Exec(db, move.item) && (move.store.isEmpty() || SqlGateway::Exec(db, move.store));
}

// Appends the movement to the caller's statement list.
void CollectMove(const StockMove& move, QStringList* statements) {
    statements->append(FromAnsi(move.item));
    if (!move.store.isEmpty())
        statements->append(FromAnsi(move.store));
}

} // namespace

double CBrinvastelDoc::GetItemQuantity(const QString& code, double* minQuantity, int storeId) {
    double quantity = 0.0;
    double minimum = 0.0;
    SqlTable table;
    if (SqlGateway::Query(GetDB(1), StockStatements::Quantity(ToAnsi(code), storeId), &table))
        ReadQuantity(table, &quantity, &minimum);
    if (minQuantity != nullptr)
        *minQuantity = minimum;
    return quantity;
}

int CBrinvastelDoc::AddStockQuantity(const QString& code, const double* quantity, int storeId,
                                     int ownTransaction, int collectOnly, QStringList* statements) {
    if (!StorableValues().Texts({code}).Column(3, {*quantity}).Check())
        return 0;
    const QByteArray ansiCode = ToAnsi(code);
    // Asked before anything changes: a failed lookup stops the movement with nothing done.
    bool isService = true;
    if (!LookUpService(GetDB(1), ansiCode, &isService))
        return 0;
    const bool hasStoreRow = !isService && storeId != kWholeFirm;

    // The caller's list runs later, in the caller's transaction: there the sum is left unrounded.
    const bool collect = collectOnly != 0;
    StockMove move;
    move.item = StockStatements::AddToFirm(ansiCode, *quantity, !collect);
    if (hasStoreRow)
        move.store = StockStatements::MoveInStore(ansiCode, storeId, '+', *quantity, !collect);
    if (collect) {
        if (statements != nullptr)
            CollectMove(move, statements);
        return 1;
    }
    if (ownTransaction != 1)
        return RunMove(GetDB(1), move) ? 1 : 0;
    TransactionGuard transaction(GetDB(1));
    const bool done = transaction.Exec(move.item) && (move.store.isEmpty() || transaction.Exec(move.store));
    return done && transaction.Commit() ? 1 : 0;
}

int CBrinvastelDoc::SubtractStockQuantity(const QString& code, const double* quantity, int storeId,
                                          double costPrice, int collectOnly, QStringList* statements) {
    if (!StorableValues().Texts({code}).Column(3, {*quantity}).Column(5, {costPrice}).Check())
        return 0;
    const QByteArray ansiCode = ToAnsi(code);
    bool isService = true;
    if (!LookUpService(GetDB(1), ansiCode, &isService))
        return 0;

    StockMove move;
    move.item = StockStatements::SubtractFromFirm(ansiCode, *quantity, costPrice);
    if (!isService && storeId != kWholeFirm)
        move.store = StockStatements::MoveInStore(ansiCode, storeId, '-', *quantity, true);

    if (collectOnly != 0) {
        if (statements != nullptr)
            CollectMove(move, statements);
        return 1;
    }
    return RunMove(GetDB(1), move) ? 1 : 0;
}

int CBrinvastelDoc::CanSetInitialQuantity(const QString& code) {
    const int storeId = GetActiveStore().id;
    if (storeId < 0)
        return 0;
    SqlTable table;
    if (!SqlGateway::Query(
            GetDB(1),
            SqlGateway::Format("SELECT item_code FROM revisions_cmp WHERE item_code = '%q' AND "
                               "store_id = '%d';",
                               ToAnsi(code).constData(), storeId),
            &table))
        return 0;
    return table.rows() == 0 ? 1 : 0;
}

int CBrinvastelDoc::SetInitialQuantity(const QString& code, int groupId, double quantity) {
    const int storeId = GetActiveStore().id;
    if (storeId < 0 || !StorableValues().Texts({code}).Column(3, {quantity}).Check())
        return 0;
    const QByteArray ansiCode = ToAnsi(code);
    TransactionGuard transaction(GetDB(1));
    // The store must still exist: one deleted meanwhile gets no row back.
    if (!RunCountedStatement(transaction, GetDB(1), RequiredStore::StillExists(storeId)))
        return 0;
    // The store quantity is read inside the transaction, so that no other workstation's movement
    // can fall between the reading and the writing, and a failed reading stores nothing.
    SqlTable table;
    if (!transaction.Query(StockStatements::Quantity(ansiCode, storeId), &table))
        return 0;
    double current = 0.0;
    double minimum = 0.0;
    ReadQuantity(table, &current, &minimum);
    const double storeQuantity = RoundNumber(RoundNumber(current, 5) + RoundNumber(quantity, 5), 5);

    const bool done =
        // The opening line keeps the item's group as it stands now.
        transaction.Exec(SqlGateway::Format("REPLACE INTO revisions_cmp VALUES('0', '2000-01-01', '%q', '', "
                                            "%s, '', '', '0.00000', '%.5f', '0.00', '%d');",
                                            ansiCode.constData(),
                                            ItemCopy::OfOr(code, ItemCopy::Field::Group, groupId).constData(),
                                            quantity, storeId)) &&
        transaction.Exec(SqlGateway::Format("REPLACE INTO stores_qtty VALUES('%d', '%q', '%.5f');", storeId,
                                            ansiCode.constData(), storeQuantity)) &&
        // The item must still be stored: the rows above are undone for one deleted meanwhile.
        RunCountedStatement(
            transaction, GetDB(1),
            RewrittenRecord::Header(
                RewrittenRecord::Kind::Item,
                FromAnsi(SqlGateway::Format("UPDATE stocks SET quantity = ROUND(quantity + '%.5f', %d) "
                                            "WHERE code = '%q';",
                                            quantity, 5, ansiCode.constData()))));
    return done && transaction.Commit() ? 1 : 0;
}

double CBrinvastelDoc::GetComponentQuantity(const QString& componentCode, const QString& ownerCode) {
    SqlTable table;
    if (!SqlGateway::Query(GetDB(1),
                           SqlGateway::Format("SELECT quantity FROM stocks_cmp WHERE code = '%q' AND "
                                              "owner_code = '%q';",
                                              ToAnsi(componentCode).constData(),
                                              ToAnsi(ownerCode).constData()),
                           &table) ||
        table.rows() < 1 || table.isNull(1, 0))
        return 0.0;
    return RoundNumber(table.toDouble(1, 0), 5);
}
