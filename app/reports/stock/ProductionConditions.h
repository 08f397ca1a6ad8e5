#pragma once

#include <QByteArray>
#include <QDate>
#include <QStringList>

// The conditions of one production report, taken from its filter panel and the document when the
// operator applies them: everything its statement depends on.
struct ProductionConditions {
    QDate from;            // first day of the period
    QDate to;              // last day of the period
    int storeId = -1;      // the active store; -1 every store
    QByteArray groupIds;   // the chosen item groups written from their ids ("3, 7"); empty: all
    QStringList producers; // the chosen makers, as stored; empty: every maker
    bool summary = false;  // one row per item code instead of one per product line
    bool orderByCode = false;
    bool numericCodes = false; // codes are whole numbers: ordered by their value
    int pricePrecision = 2;    // decimals of cost prices and values
};
