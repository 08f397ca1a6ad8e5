#pragma once

#include "app/data/StatementTransaction.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class CBrinvastelDoc;
struct st_stock_item;

// Reading an item that a save or a printout cannot go on without. An item deleted meanwhile (its
// code names no item any more) stops the operation with a message naming the code, so that nothing
// is stored or printed without a word.
class RequiredItem {
public:
    // CBrinvastelDoc::LoadItem with the same arguments: 1 read; 0 when no item has the code (the
    // operator is told) or after a reported failure.
    static int Load(CBrinvastelDoc& doc, const QString& code, st_stock_item* out, int computeDirtyCost,
                    int costPrecision, int sellPrecision, int storeId);
    // Whether every code names an item, in order; the first that does not is refused as Load
    // refuses it. false also after a reported failure.
    static bool AllExist(CBrinvastelDoc& doc, const QStringList& codes);
    // The check that the item still exists, made inside a save's transaction: a query that must
    // find the item's row, else the save is undone with MissingText. A save that moves stock puts
    // one in its statement list for each item it moves, so that an item deleted after any earlier
    // reading is still refused.
    static CountedStatement StillExists(const QString& code);
    // StillExists for each code, once per code, appended in order; for the items a save reads itself
    // (a service's materials) it is the whole check.
    static void AppendStillExist(const QStringList& codes, QList<CountedStatement>* statements);
    // The check that the item under the code is still the one a document's line was begun with, by
    // its name as the line loaded it: item codes are given again (an automatic code is the largest
    // + 1), so an item deleted meanwhile may have passed its code to a newcomer. A query that must
    // find the item of that code and name, else the save is undone with ReplacedText. A save puts
    // it beside StillExists (which names a missing item first) for each line taken from an item.
    static CountedStatement StillTheOne(const QString& code, const QString& loadedName);
    // Each line's item code with the item's name as the line was begun with it (taken from the item,
    // or read with the document).
    using BegunLines = QList<std::pair<QString, QString>>;
    // StillExists and StillTheOne for each line's code and loaded name, once per pair, in order.
    static void AppendStillTheOnes(const BegunLines& codesAndNames, QList<CountedStatement>* statements);
    // AppendStillTheOnes run in a transaction the caller holds: false after the first line whose code
    // names no item or another item (the operator is told) or a reported failure, the transaction
    // then rolled back.
    static bool CheckStillTheOnes(TransactionGuard& transaction, sqlite* db, const BegunLines& codesAndNames);
    // What the operator is told of a code that names another item than the one a line was begun with.
    static QString ReplacedText(const QString& code, const QString& loadedName);
    // What the operator is told of a code that names no item.
    static QString MissingText(const QString& code);
};
