#pragma once

#include "app/data/LoadedRecord.h"
#include "app/data/records/st_user.h"

#include <QHash>
#include <QList>
#include <QString>

class CBrinvastelDoc;

// The statements of the users dialog on the tables `users` and `stores`. The list and the
// deactivation wait for a busy database at most 2500 times 100 ms apart; a failure is reported
// (shown and logged) and answered as false.
class UsersData {
public:
    // One row of the users list.
    struct Listed {
        QString username;
        QString realname;
        int is_admin = 0;
        int is_deactivated = 0;
        QString signing_code;
    };
    // One store the users dialog offers, with its list of allowed users.
    struct StoreUsers {
        int id = 0;
        QString description;
        QString users;
    };

    // A user as the editor loaded it: its record, the stores it was allowed then, and its row (what
    // tells it from a newcomer given its name since).
    struct Loaded {
        st_user user;
        QList<int> allowedStores;
        LoadedRecord row;
    };

    // The user name of the program's own administrator account, never deactivated.
    static QString AdminName() { return QStringLiteral("admin"); }
    // A store's list of allowed users is the names each followed by ";": a name holding ";" would
    // name other users there, so such a name is never stored, nor written into a store's list.
    static bool IsStorableName(const QString& username) { return !username.contains(u';'); }
    // The refusal of a new user's name that another user holds already.
    static QString TakenNameText();
    // What the operator is told of a name that holds ";".
    static QString NameRefusal();

    // Every user in descending order of name into *users (emptied first).
    static bool LoadList(CBrinvastelDoc& doc, QList<Listed>* users);
    // Every store in ascending order of description into *stores (emptied first).
    static bool LoadStores(CBrinvastelDoc& doc, QList<StoreUsers>* stores);
    // Marks the user deactivated.
    static bool Deactivate(CBrinvastelDoc& doc, const QString& username);
    // Whether a user of that name exists; false also after a reported failure (*failed set).
    static bool Exists(CBrinvastelDoc& doc, const QString& username, bool* failed);
    // The row of the user the editor loads, to be read at its load.
    static LoadedRecord StoredRow(const QString& username);
    // Loads the user for the editor: its record, the stores whose lists name it (of `stores`, as
    // the dialog read them) and its row.
    static bool LoadForEdit(CBrinvastelDoc& doc, const QString& username, const QList<StoreUsers>& stores,
                            Loaded* loaded);

    // Stores the user as one change. A new user is inserted and the stores of `allowedStores` list
    // it. An existing one is changed from `loaded`: only the fields, the rights (each position of
    // the permissions text on its own) and the stores' access the operator changed are written,
    // each while it still holds what was loaded or already the operator's value (else refused
    // naming the field or right as the dialog shows it; `rightCaptions` by position), so a right or
    // an access given or taken meanwhile by another window or copy is kept; a user deleted
    // meanwhile, or another stored under the name since, is refused. The password digest is
    // written only when `password` is not empty. A name holding ";" is refused with NameRefusal()
    // (shown and logged), nothing stored.
    static bool Store(CBrinvastelDoc& doc, const st_user& user, bool isNew, const QString& password,
                      const QList<int>& allowedStores, const Loaded& loaded = {},
                      const QHash<int, QString>& rightCaptions = {});

    // The permissions text with the character at the 1-based position set; a shorter text is first
    // padded with "0" up to the position.
    static QString WithPermission(QString permissions, int position, bool granted);
    // A store's list of allowed users with the user's entry ("name;") added or removed; a name
    // holding ";" is never added.
    static QString WithStoreUser(const QString& storeUsers, const QString& username, bool allowed);
};
