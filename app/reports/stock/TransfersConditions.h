#pragma once

#include <QByteArray>
#include <QDate>

// The conditions of one transfers report, taken from its filter panel and the document when the
// operator applies them: everything its statement depends on.
struct TransfersConditions {
    QDate from;            // first day of the period
    QDate to;              // last day of the period
    int storeId = -1;      // the store whose transfers are listed; -1 the transfers of every store
    bool leaves = false;   // the store's outgoing transfers
    bool receives = false; // the store's incoming transfers (neither or both: either direction)
    int otherStoreId = -1; // only the transfers between the store and this one; -1 with any store
    QByteArray groupIds;   // the chosen item groups written from their ids ("3, 7"); empty: all
    bool summary = false;  // one row per item code instead of one per transfer line
    bool orderByCode = false;
    bool numericCodes = false; // codes are whole numbers: ordered by their value
    int pricePrecision = 2;    // decimals of cost prices and values
};
