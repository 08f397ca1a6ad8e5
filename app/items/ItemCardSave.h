#pragma once

#include "app/data/records/st_stock_item.h"
#include "app/items/CardMode.h"

#include <QString>

class CBrinvastelDoc;

// The rules behind the item card's OK, on plain records: the field checks in the card's order,
// and the stores of a new and of an edited item.
class ItemCardSave {
public:
    // What the checks found wrong first.
    enum class Failure { None, EmptyCode, EmptyName, NoGroup, EmptyUnit, CodeTaken };

    // What the save of a card came to.
    enum class Outcome {
        Stored,                // the item, and its opening quantity when one was entered
        StoreFailed,           // nothing stored (already reported where the database failed)
        OpeningQuantityFailed, // the item stored without its opening quantity
        CodeTaken,             // nothing stored: another item took the code meanwhile (new or changed)
        GroupGone,             // nothing stored: the group was deleted meanwhile (the operator told)
    };

    // The card's record checked in order: code, name, group, unit, then a code that another item
    // uses (for an edit only a changed code is looked up).
    static Failure Validate(CBrinvastelDoc& doc, const st_stock_item& item, CardMode mode,
                            const QString& openedCode);
    // The balloon title and text of a failure (empty for None and NoGroup, which has none).
    static QString FailureTitle(Failure failure);
    static QString FailureText(Failure failure);

    // Stores the card's record: mode 0 and 2 as a new item (quantity 0, not stale), mode 1 over the
    // stored item the card opened (loaded: the record as the card loaded it; the code as opened is
    // its code) and, for an opening quantity above 0, records it in the active store, all in one
    // transaction (a refused opening quantity leaves the item stored without it). saleDecimals:
    // the decimals the card loaded and shows the sale prices with.
    static Outcome Save(CBrinvastelDoc& doc, CardMode mode, st_stock_item* item, const st_stock_item& loaded,
                        double openingQuantity, int saleDecimals);

    // The edit transaction alone: writes only the fields the operator changed (item against
    // loaded), each only while the stored item still holds what the card loaded in it (a field
    // changed meanwhile is refused in the operator's words), with the cascade of a changed code or
    // group and the recipes made stale by a changed cost. 1 committed, 0 after a reported failure or
    // refusal, or when a changed code belongs to another item by the time the transaction looks it
    // up (*codeTaken set, no message); nothing changed on 0.
    static int StoreEdited(CBrinvastelDoc& doc, const st_stock_item& item, const st_stock_item& loaded,
                           int saleDecimals, bool* codeTaken = nullptr);
};
