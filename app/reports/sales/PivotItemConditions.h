#pragma once

#include <QByteArray>

// What a yearly pivot by items is loaded for, taken from the view and the options at each load.
struct PivotItemConditions {
    int year = 0;
    // Decimals of the month sums in the statement (the cost-price precision).
    int precision = 2;
    // The active store's id; below 0 the whole firm.
    int storeId = -1;
    // The chosen groups' ids as the group filter writes them ("3, 7"); empty lists every group.
    QByteArray groupIds;
    // 1 orders the items by code, anything else by name.
    int itemSortMode = 0;
    // Item codes are whole numbers: ordered by their value.
    bool numericCodes = false;
};
