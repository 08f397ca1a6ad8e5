#pragma once

#include <QDate>
#include <QString>

// What one load of the stock card is asked for, taken from the view when it loads.
struct StockCardConditions {
    QString itemCode;
    QString itemName;
    bool service = false; // the item is a service, which holds no stock
    QDate from;
    QDate to;
    int mode = 0;     // the tab
    int storeId = -1; // the active store; -1 the whole firm
    int costPrecision = 2;
    int salePrecision = 2;
    bool maySeeCosts = false; // cost and delivery amounts are shown, else "скрито"
};
