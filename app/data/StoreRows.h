#pragma once

#include <QByteArray>

struct sqlite;

// Every item has its row in `stores_qtty` in every store from the moment the item or the store
// comes into being: the stock routines replace those rows, and the item lists and the item's
// loading in a store join them. Each routine that makes an item or a store runs the matching
// statement inside the transaction that stores it, so the rows never lag behind, whatever another
// copy stores meanwhile. Each statement adds only the rows missing, with quantity 0.
namespace StoreRows {

// The rows of one item (code page 1251) in every store.
QByteArray OfItem(const QByteArray& ansiCode);
// The rows of every item in one store.
QByteArray OfStore(int storeId);
// The rows in every store of the items stored after the row id `lastRowId` (a large import's new
// items, in one statement).
QByteArray OfItemsAfter(long long lastRowId);

// Gives a database that already lacks rows its missing ones, in one transaction. The missing pairs
// themselves decide, store by store, so rows a closed store or a gone item left behind never hide
// them; a database that lacks none is only read, never written. False after a reported failure
// (nothing added).
bool AddMissing(sqlite* db);

} // namespace StoreRows
