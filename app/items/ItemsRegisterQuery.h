#pragma once

#include <QByteArray>
#include <QString>

// What the items register's list statement depends on.
struct ItemsRegisterQueryInput {
    int storeId = -1;     // the active store, -1 none (quantities of the whole firm)
    int showHidden = 0;   // Settings "ShowHiddenItems"
    int autoHideZero = 0; // Settings "AutoHideZeroQttyItems"
    int showWithoutStock = 1; // the view's check box "покажи и артикулите без наличност"
    QString groupIds{};   // the group filter's ids for IN(...), empty = no filter
    int tab = 0;          // 0 all, 1 goods and materials, 2 materials, 3 products, 4 services
    int sortMode = 0;     // Settings "ItemSortMode": 0 by name, 1 by code
    int numericCodes = 0; // item codes are numeric (codes sort as numbers)
};

// The items register's list statement (24 result columns), in code page 1251.
class ItemsRegisterQuery {
public:
    // The whole list, ending in ";".
    static QByteArray Build(const ItemsRegisterQueryInput& input);
    // The same list limited to its first `rows` rows, for the first page of a load.
    static QByteArray BuildFirstRows(const ItemsRegisterQueryInput& input, int rows);
};
