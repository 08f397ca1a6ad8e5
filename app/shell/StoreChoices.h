#pragma once

#include <QList>
#include <QString>

class CBrinvastelDoc;
struct st_user;

// The stores the current user may choose as the active store in the dialog bar.
class StoreChoices {
public:
    struct Entry {
        int id = -1;
        QString name;
    };

    // The stores open to the current user, hidden ones left out, by id. ok (when given) is false
    // after a failure, which has then been reported.
    static QList<Entry> Load(CBrinvastelDoc& doc, bool* ok = nullptr);
    // True when the user may work in a store with this list of user names ("name;" each): an empty
    // list is open to everyone, administrators may use every store.
    static bool IsOpenTo(CBrinvastelDoc& doc, const st_user& user, int storeId, const QString& storeUsers);
    // The store shown first: the user's last store when it is listed (or -1, no store), else
    // store 0 when listed, else -1.
    static int InitialStore(const QList<Entry>& stores, int lastStoreId);
};
