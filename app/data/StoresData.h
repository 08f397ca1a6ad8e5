#pragma once

#include <QList>
#include <QString>

class CBrinvastelDoc;
struct st_store;

// The statements of the stores dialog on the table `stores`, and the rules a store must keep
// before it is stored. Every change runs under the busy rule (it waits for a busy database at most
// 50 times 100 ms apart); a failure is reported (shown and logged) and answered as false or 0.
class StoresData {
public:
    // What a removal came to: deleted, hidden (documents or a quantity in the store name it), or
    // nothing changed after a use check that failed or a failed change (both reported).
    enum class Removal { Deleted, Hidden, CheckFailed, Failed };
    // What the range rule found.
    enum class Range { Valid, FromAfterTo, Overlaps };

    // Every store, hidden ones too, in id order into *stores (emptied first).
    static bool LoadAll(CBrinvastelDoc& doc, QList<st_store>* stores);
    // The manual invoice range of `store` against the other stores: the first number may not
    // pass the last, and two manual ranges never share a number. A range of 0 to 0 is no range;
    // with automatic numbering the numbers do not count. *other names the store overlapped.
    static Range CheckRange(const QList<st_store>& stores, const st_store& store, QString* other);
    // Stores the store; a store with id -1 is inserted with an id above every id ever given (a
    // deleted store's id is never given again), with a row of quantity 0 for every item. A stored
    // store is changed only in the fields the operator changed from `loaded` (the store as the
    // window loaded it), each only while it still holds what was loaded (else refused in the
    // operator's words); its users are the users stored now with the operator's marks and unmarks.
    // Its range is checked against the stored ones inside the write transaction. Answers the stored
    // store's id; -1 after a refused range (*range says why, *other names the store overlapped;
    // nothing is reported), a failure (reported) or a store deleted or changed meanwhile (refused
    // with a message). Each leaves `stores` as it was.
    static int Store(CBrinvastelDoc& doc, const st_store& store, const st_store& loaded, Range* range,
                     QString* other);
    // Removes a store from the list: one that no document names and that holds no quantity of any
    // item is deleted with its items' rows, any other is hidden. The use is checked inside the
    // transaction that deletes or hides.
    static Removal Remove(CBrinvastelDoc& doc, int id);
};
