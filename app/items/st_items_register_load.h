#pragma once

#include <QByteArray>
#include <QString>

// What one load of the items register needs. The loader keeps its own copy, so the view may change
// or go while the loader runs.
struct st_items_register_load {
    QString databasePath;
    QByteArray statement;      // code page 1251, the whole list
    QByteArray firstStatement; // the same limited to the first rows (may be empty)
    int costRights = 1;        // rights position 4: 0 shows "скрито" for cost and last price
    int costPrecision = 2;
    int sellPrecision = 2;
    QString searchText; // as typed
    int vatRegistered = 0;
    int pricesWithVat = 0; // Settings "ItemsSalePricesInclVAT" (VAT-registered firms only)
    double vatRate = 20.0;

    void Reset() { *this = st_items_register_load(); }
};
