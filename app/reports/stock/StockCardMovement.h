#pragma once

#include <QDate>
#include <QString>

// One document line that moves the card's item, as read from its table.
struct StockCardMovement {
    // The kinds, in the order in which one day's movements are listed (a stock count is the last
    // operation of its day).
    enum Kind {
        Delivery,
        Production,
        Transfer,
        UsedInProduction,
        UsedInSale, // a material of a sold recipe or service
        Sale,
        Revision,
    };
    static constexpr int KindCount = Revision + 1;
    // The kind's name in the card's "тип операция" column.
    static QString KindName(Kind kind);

    Kind kind = Delivery;
    QDate day;
    qint64 docId = 0;
    double quantity = 0;    // the line's quantity (a count: the quantity expected)
    double found = 0;       // a count: the quantity found
    double price = 0;       // unit price of a delivery or sale
    double discountSum = 0; // a line's own discount amount
    double lineValue = 0;   // the line's stored value after its own discount
    double docDiscount = 0; // the document's discount in percent, of the lines' values
    double vatRate = 0;     // percent charged on the document; 0 when none
    bool vatInCost = false; // a delivery's VAT is part of the cost (firm not VAT-registered)
    double transport = 0;   // a delivery line's transport costs
    double cost = 0;        // unit cost price
    QString partner;        // supplier, customer, producer or the product the item went into
    QString invoice;        // a delivery's invoice text or a sale's invoice number ("" none)
    int store = 0;          // the store (a transfer's source)
    int otherStore = -1;    // a transfer's destination

    // The quantity by which the line changes the stock of a store (-1: the firm).
    double StockChange(int storeId) const;
};
