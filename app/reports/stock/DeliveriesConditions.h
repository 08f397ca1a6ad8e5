#pragma once

#include <QDate>
#include <QList>

// The conditions of one deliveries report, taken from its filter panel and the document when the
// operator applies them: everything its statement depends on.
struct DeliveriesConditions {
    QDate from;               // first day of the period
    QDate to;                 // last day of the period
    bool summary = false;     // one row per item code instead of every line
    int storeId = -1;         // the active store (the lines delivered into it); -1 every store
    QList<int> supplierIds;   // the chosen suppliers; empty: all
    QList<int> groupIds;      // the chosen item groups; empty: every group
    bool orderByCode = false; // within a document (or in the summary) by code, else by name
    int pricePrecision = 2;   // decimals of unit prices, values and transport costs
};
