#pragma once

#include <QDateTime>
#include <QString>

class CBrinvastelDoc;
class CProductionOperation;

// What a production save stores besides the lines: the view's header.
struct ProductionSaveInput {
    qint64 number = 0;
    QDateTime date;
    QString producer;
    int storeId = -1;
    int precision = 2;
    const CProductionOperation* operation = nullptr;
};

// Stores a production operation. A new one is one transaction: the materials leave the store, the
// operation's rows are written and the products enter the store at their unit cost; every
// statement, the begin and the commit are checked, and any failure (reported) undoes all of it.
class ProductionSave {
public:
    // The full save of a new operation. A number already stored is replaced by the largest + 1
    // (written back into input.number). True once committed.
    static bool StoreNew(CBrinvastelDoc& doc, ProductionSaveInput& input);
    // Whether every product and material of the operation still names an item; the first one gone
    // (deleted meanwhile) is refused with a message naming its code. false also after a reported
    // failure.
    static bool ItemsExist(CBrinvastelDoc& doc, const CProductionOperation& operation);
    // A stored operation: only its date and producer are written, in all three tables. An operation
    // deleted meanwhile is refused (shown), nothing written.
    static bool UpdateHeader(CBrinvastelDoc& doc, const ProductionSaveInput& input);
};
