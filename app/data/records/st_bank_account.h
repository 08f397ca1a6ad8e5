#pragma once

#include <QString>

// One bank account of the firm (a `banks` row).
struct st_bank_account {
    int id = 0; // 0 = no account
    QString name;
    QString branch;
    QString code;
    QString acc;
    int hidden = 0;
    int defacc = 0; // 1 = the default account

    // Gives every field its blank value.
    void Reset() { *this = st_bank_account(); }
};
