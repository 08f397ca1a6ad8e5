#pragma once

#include "app/data/StatementTransaction.h"

#include <QList>
#include <QString>

class CBrinvastelDoc;

// The stores a save writes into. A store deleted after the document was begun (from the stores
// dialog of this copy or of another) stops the save with a message, so that no document, stock
// row or cash operation is stored for a store that no longer exists.
class RequiredStore {
public:
    // Whether every store still exists, read before a save's transaction: the earlier word, so that
    // a store already gone is named before its missing stock could be taken for a shortage. The
    // first that does not is refused with MissingText; false also after a reported failure. A
    // negative id names no store and passes.
    static bool AllExist(CBrinvastelDoc& doc, const QList<int>& storeIds);
    // The check that the store still exists, made inside a save's transaction: a query that must
    // find the store's row, else the save is undone with MissingText. Every save puts one in its
    // statement list for each store it writes into, before its statements.
    static CountedStatement StillExists(int storeId);
    // StillExists for each store id, once per id, appended in order. A negative id names no store
    // (the whole firm, or none chosen) and needs no check.
    static void AppendStillExist(const QList<int>& storeIds, QList<CountedStatement>* statements);
    // What the operator is told of a store that no longer exists.
    static QString MissingText();
};
