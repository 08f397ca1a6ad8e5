#pragma once

#include "app/data/LoadedRecord.h"

#include <QDateTime>
#include <QString>
#include <QtGlobal>

class CBrinvastelDoc;
class CProductionOperation;

// A stored operation as the production view loaded it (or last saved it): its date and producer
// as the view showed them and its stored row as it stood then. A save again writes only what the
// operator changed since, over this row alone. The lines of a stored operation are never changed
// (the view changes them only while composing): with the store they tell the row from a newcomer
// under the number.
struct ProductionLoaded {
    QDateTime date;
    QString producer;
    // False: nothing of a window is kept (a save of a stored operation that no window showed): the
    // row as it stands when the save runs is written over, every field.
    bool kept = false;
    LoadedRecord row;

    // Keeps the date and producer as the view shows them and reads the row of the operation `number`
    // as stored now; false after a reported failure (the save again then finds nothing to write
    // over).
    bool Keep(CBrinvastelDoc& doc, qint64 number, const QDateTime& shownDate, const QString& shownProducer);
    // After a save again of the operation: keeps the shown date and producer and reads again only the
    // columns the save wrote (and what tells the row from a newcomer); a column the operator left
    // alone keeps what the window loaded, so a change made meanwhile there is never taken as shown.
    bool KeepSaved(CBrinvastelDoc& doc, qint64 number, const QDateTime& shownDate,
                   const QString& shownProducer);
    // The row of the operation `number` as stored now, nothing of a window kept.
    bool ReadNow(CBrinvastelDoc& doc, qint64 number);
    // The stored row of the operation `number` as a window keeps it (to be read).
    static LoadedRecord StoredRow(qint64 number);
};

// What a production save stores besides the lines: the view's header.
struct ProductionSaveInput {
    qint64 number = 0;
    QDateTime date;
    QString producer;
    int storeId = -1;
    int precision = 2;
    const CProductionOperation* operation = nullptr;
    // A stored operation's save again: the operation as its window loaded it (nullptr: the row as
    // stored when the save runs is written over).
    const ProductionLoaded* loaded = nullptr;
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
    // Each product and material takes the code its item's row has now (the item's card may have
    // given it another since the line was taken); false after a reported failure.
    static bool FollowItemRows(CBrinvastelDoc& doc, CProductionOperation* operation);
    // A stored operation saved again over the row input.loaded holds: inside the transaction, the
    // row under the number must be the one loaded (its store and lines tell a newcomer: refused)
    // and the date or producer the operator changed must still read as loaded or already as the
    // operator's (else refused naming the field); then only those are written, in all three tables
    // (the lines' copies follow their header). An operation deleted meanwhile is refused. Every
    // refusal is shown, with nothing written.
    static bool UpdateHeader(CBrinvastelDoc& doc, const ProductionSaveInput& input);
};
