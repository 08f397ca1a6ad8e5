#pragma once

#include <QString>
#include <QStringList>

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
    // What the operator is told of a code that names no item.
    static QString MissingText(const QString& code);
};
