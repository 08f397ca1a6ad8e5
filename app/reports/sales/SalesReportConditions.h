#pragma once

#include "app/reports/stock/SellReportPanelRules.h"

#include <QDate>
#include <QList>
#include <QString>

// The conditions of one sales report, taken from its filter panel and the document when the
// operator applies them: everything its statement depends on.
struct SalesReportConditions {
    QDate from; // first day of the period
    QDate to;   // last day of the period
    // Where the sales are read from: SellReportPanelRules::StockNotes or Invoices.
    int dataSource = SellReportPanelRules::StockNotes;
    bool summary = false; // one row per item code, else one row per sold line

    // The kinds of sale price included.
    struct PriceKinds {
        bool costPrice = true;
        bool salePrice1 = true;
        bool salePrice2 = true;
        bool manualPrice = true;
        bool deliveryPrice = true;
        bool specialPrice = true;
    } priceKinds;
    SellReportPanelRules::PaymentKinds paymentKinds; // every kind cleared: no payment condition

    QList<int> partnerIds;     // the chosen customers; empty: every customer
    QList<int> groupIds;       // the chosen item groups; empty: every group
    int storeId = -1;          // the active store; -1 every store
    QString author;            // the document's author; empty: any
    QString transporter;       // the document's transporter; empty: any
    bool orderByCode = false;  // else by name
    bool numericCodes = false; // codes ordered as numbers
    int salePrecision = 2;     // decimals of sale prices and values
    int costPrecision = 2;     // decimals of cost prices
};
