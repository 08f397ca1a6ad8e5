#pragma once

#include <QString>

// One store of the `stores` table. An id of -1 means no store (and, in filters, all stores).
struct st_store {
    int id = -1;
    QString description;
    QString city;
    QString mol;
    int invoice_auto = 1; // automatic invoice numbering
    long long invoice_from = 0;
    long long invoice_to = 0;
    QString users; // user names allowed in the store, each followed by ";"
    int is_hidden = 0;

    // Gives every field its blank value.
    void Reset() { *this = st_store(); }
};
