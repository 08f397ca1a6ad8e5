#pragma once

#include <QString>

// One user account (a `users` row) as the session holds it.
struct st_user {
    // The number of rights positions a full rights text has.
    static constexpr int kRightsPositions = 170;

    QString username;
    QString password; // the stored password digest
    QString realname;
    int is_admin = 0; // an administrator passes every rights test
    // One character '1' (allowed) or '0' (denied) per rights position, position 1 first.
    QString permissions = QString(kRightsPositions, u'1');
    QString signing_code;
    int is_loaded = 0; // 1 once the record was loaded from the database
    int last_store_id = 0;
    int is_deactivated = 0;

    // Gives every field its blank value: no rights refused, not an administrator.
    void Reset() { *this = st_user(); }
};
