#pragma once

#include "app/data/records/st_firm_data.h"
#include "app/data/records/st_partner.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <array>

// One printed row of a delivery: the lines list's texts as the view shows them.
struct DeliveryPrintLine {
    QString code;
    QString name;
    QString unit;
    QString quantity;
    QString price;
    QString discount;
    QString value;
};

// A delivery (or a return) as its goods receipt note prints it, taken from the delivery view when
// printing starts. Printing reads it and writes nothing back.
struct DeliveryPrintDocument {
    static constexpr int TotalRows = 5; // sum, discount, taxable amount, VAT, total

    qint64 number = 0;
    QDateTime date;
    QString invoiceNumber;
    QString carrier;
    QString storeName;
    st_partner supplier;
    st_firm_data firm;
    QList<DeliveryPrintLine> lines;
    bool lineDiscount = false; // any line's discount percent is above 0
    // The texts of the totals list's second column, in its row order.
    std::array<QString, TotalRows> totals;
    double discountPercent = 0;         // the view's document discount
    double discountSum = 0;             // the discount amount of the totals
    double vatAmount = 0;               // the VAT amount of the totals
    double documentDiscountPercent = 0; // the built document's discount percent
    QString receivedBy;
    QString givenBy;
};
