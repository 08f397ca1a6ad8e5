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
    // What a use check found.
    enum class Use { NotUsed, Used, CheckFailed };
    // What the range rule found.
    enum class Range { Valid, FromAfterTo, Overlaps };

    // Every store, hidden ones too, in id order into *stores (emptied first).
    static bool LoadAll(CBrinvastelDoc& doc, QList<st_store>* stores);
    // The manual invoice range of `store` against the other stores: the first number may not
    // pass the last, and two manual ranges never share a number. A range of 0 to 0 is no range;
    // with automatic numbering the numbers do not count. *other names the store overlapped.
    static Range CheckRange(const QList<st_store>& stores, const st_store& store, QString* other);
    // Stores the store; a store with id -1 is inserted with the largest id + 1. Its range is checked
    // against the stored ones inside the write transaction. Answers the stored store's id; -1 after a
    // refused range (*range says why, *other names the store overlapped; nothing is reported), a
    // failure (reported) or a store deleted meanwhile (refused with a message). Each leaves `stores`
    // as it was.
    static int Store(CBrinvastelDoc& doc, const st_store& store, Range* range, QString* other);
    // Whether a document or a stock row names the store.
    static Use CheckUse(CBrinvastelDoc& doc, int id);
    static bool Hide(CBrinvastelDoc& doc, int id);
    static bool Delete(CBrinvastelDoc& doc, int id);
};
