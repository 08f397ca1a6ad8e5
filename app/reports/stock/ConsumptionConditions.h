#pragma once

#include <QDate>
#include <QList>
#include <QStringList>

// The conditions of one consumption report, taken from its filter panel and the document when the
// operator applies them: everything its statement depends on.
struct ConsumptionConditions {
    QDate from;                      // first day of the period
    QDate to;                        // last day of the period
    int storeId = -1;                // the active store; -1 every store
    bool soldMaterials = true;       // materials of sold products and services made from a recipe
    bool productionMaterials = true; // materials consumed by production documents
    QList<int> customerIds;          // the chosen customers (sold materials only); empty: all
    QStringList recipeCodes;         // the chosen products and services; empty: all
    QList<int> groupIds;             // the chosen item groups; empty: every group
    int pricePrecision = 2;          // decimals of unit prices and values
};
