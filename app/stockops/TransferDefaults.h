#pragma once

#include <QList>
#include <QString>

class CBrinvastelDoc;

// What a new transfer is filled with before the operator types anything.
class TransferDefaults {
public:
    // "Предал:": the source store's materially responsible person; without one, by the Settings
    // value "AutoCompleteNameMode": 1 (the default) the name last given on a sale, 2 the current
    // user's real name, any other value nothing.
    static QString GivenBy(CBrinvastelDoc& doc, const QString& sourceStoreMol);

    // A store the goods may go to.
    struct Store {
        int id = -1;
        QString name;
    };
    // Every store of the firm but the source store, hidden ones left out, by id (a store the user
    // may not work in still receives goods). *ok (when given) is false after a reported failure.
    static QList<Store> ReceivingStores(CBrinvastelDoc& doc, int sourceStoreId, bool* ok = nullptr);
};
